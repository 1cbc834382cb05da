#pragma once
#include <memory>
#include <string>
#include <vector>

class FileSystem;
class PictureSet;
class Font;
class Sprite;
class Texture;

// Textures and sprite prototypes by key, with where each came from, so that
// all of them can be released before the OpenGL context goes away and loaded
// again after it is created. Whoever needs pictures owns a manager (the
// program its menus' one, the game resources their own) and hands it on.
class TextureManager {
public:
    // Every manager alive: delete the OpenGL textures, keep the objects.
    static void releaseAll();
    // Every manager alive: load every texture and sprite again from its file.
    static void uploadAll();

    // Reads its pictures through `fs` (not owned; null loads nothing) from
    // the set `pictures` has in use (not owned; it outlives the manager).
    TextureManager(FileSystem* fs, const PictureSet& pictures);
    // Deletes the textures and sprites; holds on them let go harmlessly.
    ~TextureManager();
    TextureManager(const TextureManager&) = delete;
    TextureManager& operator=(const TextureManager&) = delete;

    // A pointer to this manager that empties when it goes, for holds that may outlive it.
    std::weak_ptr<TextureManager> watch() const { return self_; }

    // Loads a texture and keeps it under the key (no check for an existing key).
    Texture* addTexture(const std::string& fileName, const std::string& key, bool wrap, bool mipmap);
    // Keeps a texture's record under the key without loading it: its picture
    // is loaded while someone uses it (use) and released after the last one.
    Texture* addTextureOnDemand(const std::string& fileName, const std::string& key, bool wrap, bool mipmap);
    // One more user of an on-demand texture of this manager; the first loads its picture.
    void use(const Texture* texture);
    // One user fewer; the last one releases the picture. Other textures are kept as they are.
    void letGo(const Texture* texture);
    // Loads a sprite prototype from its description and keeps it under the key.
    Sprite* addSprite(const std::string& fileName, const std::string& key);
    // Loads a font picture as a texture under the key and builds the font
    // (not owned) from the same bytes; both are made again with every upload,
    // so the letters follow the picture set in use.
    Texture* addFont(const std::string& fileName, const std::string& key, Font& font);
    // Stops rebuilding this font (its owner goes away); its texture stays.
    void forgetFont(const Font& font);
    // The first texture with this key, or null.
    Texture* findTexture(const std::string& key) const;
    // The first sprite prototype with this key, or null.
    Sprite* findSprite(const std::string& key) const;

    // The file system the pictures are read through.
    FileSystem* fileSystem() const { return fs_; }
    // The choice of picture set the textures are read from.
    const PictureSet& pictures() const { return pictures_; }

private:
    struct Record {
        std::string key;
        std::string fileName;
        bool wrap = false;
        bool mipmap = false;
        Font* font = nullptr;   // built from the same picture, for textures added by addFont
        bool onDemand = false;  // loaded only while users > 0
        int users = 0;
    };
    // The record of a texture of this manager, or null.
    Record* recordOf(const Texture* texture);
    // Loads the texture of record i; a font record rebuilds its font from the same bytes.
    void loadTexture(size_t i);
    void releaseTextures();
    void uploadTextures();

    FileSystem* fs_;
    const PictureSet& pictures_;
    // Owns nothing: only tells the watchers whether the manager still lives.
    std::shared_ptr<TextureManager> self_;
    std::vector<std::unique_ptr<Texture>> textures_;
    std::vector<Record> textureRecords_;
    std::vector<std::unique_ptr<Sprite>> sprites_;
    std::vector<Record> spriteRecords_;
};
