// The backgrounds of the menu windows and dialogs, the lock picture of the
// custom level window and the start-up picture. Full-screen backgrounds are
// 1024 x 1024 pictures of which the game shows the middle 800 x 600.
#include "MenuLayout.h"
#include "MenuParts.h"
#include "MenuTheme.h"

#include <cmath>
#include <string>

namespace menuart {

namespace {

// A full-screen background: the garden scene, then the window's own parts in canvas units.
template <class Paint>
void addScreenBack(ContentSink& sink, const std::string& key, uint32_t seed, Paint paint)
{
    Canvas canvas(kBackSize, kBackSize);
    cairo_t* cr = canvas.cr();
    cairo_translate(cr, kBackLeft, kBackTop);
    gardenScene(cr, seed, kScreenW, kScreenH);
    paint(cr);
    addJpeg(sink, picturePath(key), canvas);
}

// The game's name in large letters, centred on (cx, cy).
void titleLogo(cairo_t* cr, double cx, double cy, double size)
{
    cairo_save(cr);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, "Tintra", &ext);
    const double x = cx - ext.x_advance / 2, base = cy + size * 0.36;
    cairo_move_to(cr, x, base);
    cairo_text_path(cr, "Tintra");
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    setColour(cr, kCream);
    cairo_set_line_width(cr, size * 0.2);
    cairo_stroke_preserve(cr);
    setColour(cr, kWoodDark);
    cairo_set_line_width(cr, size * 0.09);
    cairo_stroke_preserve(cr);
    gradientFill(cr, base - size * 0.75, base, {1.0, 0.86, 0.35}, {0.90, 0.45, 0.16});
    cairo_new_path(cr);
    cairo_restore(cr);
}

// A little cluster of the six board colours as hexagonal cells, centred on (cx, cy).
void hexCluster(cairo_t* cr, double cx, double cy, double radius)
{
    const double dx = radius * std::sqrt(3.0), dy = radius * 1.5;
    const double cells[7][2] = {{0, 0}, {-dx, 0}, {dx, 0}, {-dx / 2, -dy}, {dx / 2, -dy}, {-dx / 2, dy}, {dx / 2, dy}};
    for (int i = 0; i < 7; ++i) flowerCell(cr, cx + cells[i][0], cy + cells[i][1], radius, i - 1);
}

// The groove a track bar's thumb slides along.
void trackGroove(cairo_t* cr, const Spot& bar, double length)
{
    const double x0 = bar.x + kThumb.w / 2.0, y = bar.y + kThumb.h / 2.0;
    roundedRect(cr, x0 - 6, y - 6, length + 12, 12, 6);
    setColour(cr, kWoodDark);
    cairo_fill(cr);
    roundedRect(cr, x0 - 4, y - 3, length + 8, 6, 3);
    setColour(cr, kWood);
    cairo_fill(cr);
    for (int i = 0; i <= 10; ++i) {
        const double tx = x0 + length * i / 10;
        cairo_move_to(cr, tx, y + 9);
        cairo_line_to(cr, tx, y + (i % 5 == 0 ? 17 : 13));
    }
    setColour(cr, kWood);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

// A dark green slot for the white numbers the windows print.
void darkSlot(cairo_t* cr, double x, double y, double w, double h)
{
    roundedRect(cr, x, y, w, h, 12);
    fillOutlined(cr, {0.24, 0.36, 0.18}, kWoodDark, 2.5);
}

// The caption right of a check box, inside its hit area.
void boxCaption(cairo_t* cr, const Spot& box, const std::string& text)
{
    captionText(cr, text, box.x + kCheckCell.w + 2, box.y + kCheckCell.h / 2.0, 24, kInk);
}

void mainBack(cairo_t* cr)
{
    titleLogo(cr, 400, 80, 96);
    panel(cr, 240, 150, 320, 412);
    hexCluster(cr, 120, 300, 26);
    hexCluster(cr, 680, 300, 26);
}

void optionsBack(cairo_t* cr)
{
    panel(cr, 130, 100, 540, 440);
    titleRibbon(cr, "Options", 400, 100, 260);
    captionText(cr, "Music volume", 170, options::volume.y + kThumb.h / 2.0, 24, kInk);
    trackGroove(cr, options::volume, options::kVolumeLength);
    boxCaption(cr, options::sound, "Sound");
    boxCaption(cr, options::hints, "Hints");
    boxCaption(cr, options::dragons, "Dragons");
    boxCaption(cr, options::fullScreen, "Full screen");
}

void topBack(cairo_t* cr)
{
    panel(cr, 110, 70, 580, 490);
    titleRibbon(cr, "", 400, 138, 400, false);  // the window prints the table's title on it
    well(cr, 166, 186, 468, 280, 12);
    for (int k = 0; k < 7; ++k) {
        const double base = top::kRowY + k * top::kRowStep;
        if (k % 2 == 0) {
            roundedRect(cr, 176, base - 29, 448, top::kRowStep - 2, 8);
            setColour(cr, kLeaf, 0.55);
            cairo_fill(cr);
        } else {
            roundedRect(cr, 176, base - 29, 448, top::kRowStep - 2, 8);
            setColour(cr, kWood, 0.45);
            cairo_fill(cr);
        }
    }
    // A golden flower for the best three.
    const Rgb medals[3] = {{1.0, 0.80, 0.15}, {0.85, 0.87, 0.90}, {0.85, 0.55, 0.25}};
    for (int k = 0; k < 3; ++k)
        flower(cr, 182, top::kRowY + k * top::kRowStep - 10, 11, 6, medals[k], kTerracotta);  // clear of the rank
}

void helpBack(cairo_t* cr)
{
    panel(cr, help::kPanelX, help::kPanelY, help::kPanelW, help::kPanelH);
}

void customBack(cairo_t* cr)
{
    panel(cr, 100, 100, 600, 470);
    titleRibbon(cr, "New game", 400, 100, 260);
    // The frame of the level preview.
    well(cr, custom::kPreviewX - 12, custom::kPreviewY - 12, custom::kPreviewW + 24, custom::kPreviewH + 24, 12);
    roundedRect(cr, custom::kPreviewX - 4, custom::kPreviewY - 4, custom::kPreviewW + 8, custom::kPreviewH + 8, 6);
    setColour(cr, {0.25, 0.42, 0.20});
    cairo_fill(cr);
    captionText(cr, "Game type", custom::classic.x + 8, custom::classic.y - 16, 18, kWood);
    boxCaption(cr, custom::classic, "Classic");
    boxCaption(cr, custom::advanced, "Advanced");
    boxCaption(cr, custom::solo, "Solo garden");
    captionText(cr, "open meadows", custom::classic.x + kCheckCell.w + 2, custom::classic.y + 56, 14, kWood);
    captionText(cr, "walls and ponds", custom::advanced.x + kCheckCell.w + 2, custom::advanced.y + 56, 14, kWood);
    captionText(cr, "alone: grow to the target", custom::solo.x + kCheckCell.w + 2, custom::solo.y + 56, 14, kWood);
    // The level number stands on this line in the window's own digits.
    captionText(cr, "Level", 206, custom::kNumberBaseline - custom::kNumberSize * 0.4, 28, kInk);
    darkSlot(cr, custom::kNumberX - 12, custom::kNumberBaseline - 48, 104, 58);
    trackGroove(cr, custom::level, custom::kLevelLength);
    const double x0 = custom::level.x + kThumb.w / 2.0, ty = custom::level.y + kThumb.h + 12;
    outlinedText(cr, "1", x0, ty, 14, kWood, kWood, 0);
    outlinedText(cr, "100", x0 + custom::kLevelLength, ty, 14, kWood, kWood, 0);
}

// A dialog background: a panel filling the picture, its corners transparent.
template <class Paint>
void addDialogBack(ContentSink& sink, const std::string& key, Size size, Paint paint)
{
    Canvas canvas(size.w, size.h);
    cairo_t* cr = canvas.cr();
    panel(cr, 4, 4, size.w - 14, size.h - 16, false);
    paint(cr);
    addPicture(sink, picturePath(key), canvas);
}

void continueBack(cairo_t* cr)
{
    titleRibbon(cr, "Game in progress", 256, 56, 330);
    outlinedText(cr, "Your garden is waiting for you", 256, 118, 18, kInk, kInk, 0);
    for (int i = 0; i < 6; ++i) flowerCell(cr, 256 + (i - 2.5) * 44, 160, 20, i);
    // The level and score lines are printed by the dialog on this slot.
    darkSlot(cr, continuedlg::kTextX - 40, continuedlg::kLevelBaseline - continuedlg::kTop - 36, 300, 80);
}

void nameBack(cairo_t* cr)
{
    titleRibbon(cr, "New high score!", 256, 42, 320);
    outlinedText(cr, "Enter your name:", 256, 96, 22, kInk, kInk, 0);
    outlinedText(cr, "Press Enter when you are done", 256, 218, 14, kWood, kWood, 0);
}

// Drawn over the level preview when the level is not open yet: the padlock
// and its label only (the window dims the whole preview under it, which this
// picture, standing lower than the preview's top, could not).
void addLocked(ContentSink& sink)
{
    Canvas canvas(kLocked.w, kLocked.h);
    cairo_t* cr = canvas.cr();
    // Picture coordinates of the preview's middle.
    const double px = custom::kPreviewX - custom::kLockX;
    const double cx = px + custom::kPreviewW / 2, cy = 52;
    // The padlock: shackle, then body.
    cairo_arc(cr, cx, cy - 6, 15, kPi, 2 * kPi);
    cairo_line_to(cr, cx + 15, cy + 4);
    cairo_move_to(cr, cx - 15, cy + 4);
    cairo_line_to(cr, cx - 15, cy - 6);
    setColour(cr, kWoodDark);
    cairo_set_line_width(cr, 10);
    cairo_stroke_preserve(cr);
    setColour(cr, {0.85, 0.86, 0.88});
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    roundedRect(cr, cx - 24, cy, 48, 40, 7);
    gradientFill(cr, cy, cy + 40, {1.0, 0.85, 0.35}, {0.80, 0.52, 0.12});
    outline(cr, kWoodDark, 3);
    cairo_arc(cr, cx, cy + 16, 5, 0, 2 * kPi);
    cairo_rectangle(cr, cx - 2, cy + 16, 4, 13);
    setColour(cr, kWoodDark);
    cairo_fill(cr);
    outlinedText(cr, "Locked", cx, cy + 60, 18, kCream, kWoodDark, 3.5);
    addPicture(sink, "mui/locked.tga", canvas);
}

// The start-up picture, shown while the game loads.
void addIntro(ContentSink& sink)
{
    Canvas canvas(kBackSize, kBackSize);
    cairo_t* cr = canvas.cr();
    cairo_translate(cr, kBackLeft, kBackTop);
    gardenScene(cr, 7, kScreenW, kScreenH);
    // Logo, subtitle and the cluster each keep clear of the next.
    titleLogo(cr, 400, 185, 150);
    outlinedText(cr, "A garden of colours", 400, 298, 26, kCream, kWoodDark, 4);
    hexCluster(cr, 400, 412, 34);
    outlinedText(cr, "Loading...", 400, 540, 22, kCream, kWoodDark, 3.5);
    addJpeg(sink, "mui/bgs/intro.jpg", canvas);
}

}  // namespace

void addBackgrounds(ContentSink& sink)
{
    addScreenBack(sink, "m_main_window_back", 1, mainBack);
    addScreenBack(sink, "m_options_window_back", 2, optionsBack);
    addScreenBack(sink, "m_help_window_back", 3, helpBack);
    addScreenBack(sink, "m_top_window_back", 4, topBack);
    addScreenBack(sink, "m_cust_lev_wnd", 5, customBack);
    addDialogBack(sink, "m_continue_dlg_back", continuedlg::kSize, continueBack);
    addDialogBack(sink, "m_enter_name_dlg_back", namedlg::kSize, nameBack);
    // The message dialog prints its own words: the panel alone.
    addDialogBack(sink, "m_message_dlg_back", messagedlg::kSize, [](cairo_t*) {});
    addLocked(sink);
    addIntro(sink);
}

}  // namespace menuart
