#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Where the content generators put the files they make. tintra-mkdata packs
// them into data/data.pk (and, with --loose DIR, also writes them as files).
class ContentSink {
public:
    virtual ~ContentSink() = default;
    // Adds one file of the game's data under its data name ("dat/game.txt").
    // Text and level files are stored scrambled in the pack, pictures and sounds plain.
    virtual void add(const std::string& name, std::vector<uint8_t> bytes, bool scramble) = 0;
    // Adds a picture for the contact sheets of --preview (group name, RGBA pixels, top row first).
    virtual void preview(const std::string& group, const std::string& name, int width, int height,
                         const std::vector<uint8_t>& rgba) { (void)group; (void)name; (void)width; (void)height; (void)rgba; }
};

// The content groups. Each is deterministic: the same program writes the same bytes.
void addArtContent(ContentSink& sink);      // pictures, sprites, font, layouts, hints, help
void addAudioContent(ContentSink& sink);    // sound effects and music
void addLevelContent(ContentSink& sink);    // level masks and "dat/game.txt"
