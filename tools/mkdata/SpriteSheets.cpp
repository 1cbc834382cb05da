/*
 * Paints multi-part pictures cell by cell, each clipped and translated so its painter draws at the
 * origin, then previews and stores them: sheets as a top-down TGA with a text description,
 * controls as a bottom-up TGA.
 */
#include "SpriteSheets.h"

#include "Canvas.h"

void addSpriteSheet(ContentSink& sink, const std::string& sprName, const std::string& tgaName, int frames, int groups,
                    int w, int h, bool mipmaps, const CellPainter& paint)
{
    Canvas sheet(frames * w, groups * h);
    for (int g = 0; g < groups; ++g)
        for (int f = 0; f < frames; ++f) {
            cairo_t* cr = sheet.cr();
            // Save and restore drop the clip and translation, so each cell starts from the
            // untransformed canvas.
            cairo_save(cr);
            cairo_rectangle(cr, f * w, g * h, w, h);
            cairo_clip(cr);
            cairo_translate(cr, f * w, g * h);
            paint(cr, g, f, w, h);
            cairo_restore(cr);
        }
    // For 2 groups, 4 frames and no mipmaps this reads file_name, groups 2, frames 4, tex_wrap 0
    // and tex_dynamic 0, one per line.
    const std::string spr = "file_name " + tgaName + "\ngroups " + std::to_string(groups) + "\nframes " +
                            std::to_string(frames) + "\ntex_wrap 0\ntex_dynamic " + (mipmaps ? "1" : "0") + "\n";
    sink.add(sprName, textBytes(spr), true);
    sink.preview("sprites", sprName, sheet.width(), sheet.height(), sheet.rgba());
    sink.add(tgaName, sheet.tga(true), false);
}

void addBandedPicture(ContentSink& sink, const std::string& tgaName, int bands, int w, int h, const BandPainter& paint)
{
    Canvas pic(w, bands * h);
    for (int state = 1; state <= bands; ++state) {
        cairo_t* cr = pic.cr();
        // With 3 bands of 40 pixels, state 1 starts at y 80 and state 3 at y 0.
        const int top = (bands - state) * h;  // state 1 at the bottom
        cairo_save(cr);
        cairo_rectangle(cr, 0, top, w, h);
        cairo_clip(cr);
        cairo_translate(cr, 0, top);
        paint(cr, state, w, h);
        cairo_restore(cr);
    }
    sink.preview("controls", tgaName, pic.width(), pic.height(), pic.rgba());
    sink.add(tgaName, pic.tga(false), false);
}
