/*
 * Shows one table of a high-score table object per page, with rank, name and points on seven rows
 * placed by "mui/top_wnd.txt". The window deletes its three buttons itself and only reads the
 * table. setPage clamps the page to the table's range, and render calls updateButtons before
 * drawing the controls, so a page turn shows or hides previous and next from that frame on. The
 * close button, or the settings' cancel key routed through onControl, pops the window from the
 * application.
 */
#include "ui/HighScoreWindow.h"

#include "core/AppSettings.h"
#include "core/Application.h"
#include "core/FileSystem.h"
#include "core/PropertyFile.h"
#include "media/Font.h"
#include "ui/HighScoreTable.h"
#include "ui/MenuCursor.h"
#include "ui/UiButton.h"
#include "ui/UiResources.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

Texture* picture(UiResources::Picture p)
{
    // Null while the menu resources do not exist.
    const UiResources* res = UiResources::instance();
    return res ? res->picture(p) : nullptr;
}

std::string rowKey(const char* format, int row)
{
    // With "string_pos_%02d.x" and row 3 this gives "string_pos_03.x"; snprintf cuts anything
    // longer to 31 characters.
    char key[32];
    std::snprintf(key, sizeof key, format, row);
    return key;
}

// Pages run 0..tableCount()-1, so a table object holding 2 tables gives last page 1; without a
// table only page 0 exists.
int lastPageOf(const HighScoreTable* table) { return table ? table->tableCount() - 1 : 0; }

}  // namespace

HighScoreWindow::HighScoreWindow(float designWidth, float designHeight, const HighScoreTable* table)
    : close_(new UiButton(this, picture(UiResources::kBackBtn))),
      next_(new UiButton(this, picture(UiResources::kTopNextBtn))),
      prev_(new UiButton(this, picture(UiResources::kTopPrevBtn))), table_(table)
{
    setDesignSize(designWidth, designHeight);
    PropertyFile layout;
    // Without the file system the layout stays unloaded; the reads below pass defaults equal to
    // the members' initial values.
    if (FileSystem* fs = FileSystem::get("main")) layout.load(*fs, "mui/top_wnd.txt", true);
    const Application* app = Application::instance();
    // The window can be dragged only in windowed mode.
    setMovable(!(app && app->isFullScreen()));

    close_->loadPosition(layout, "m_close_btn");
    next_->loadPosition(layout, "m_next_btn");
    prev_->loadPosition(layout, "m_prev_btn");
    addControl(close_);
    addControl(next_);
    addControl(prev_);

    scoreSpace_ = layout.getFloat("m_score_space", 400.0f);
    numberSpace_ = layout.getFloat("m_num_space", 30.0f);
    fontSize_ = layout.getFloat("m_font_size", 10.0f);
    // Keys string_pos_00 to string_pos_06 give the rows' positions, with 0 as the default.
    for (int k = 0; k < static_cast<int>(rows_.size()); ++k)
        rows_[static_cast<size_t>(k)] = {layout.getFloat(rowKey("string_pos_%02d.x", k), 0.0f),
                                         layout.getFloat(rowKey("string_pos_%02d.y", k), 0.0f)};
    if (const UiResources* res = UiResources::instance()) font_ = &res->font();
    updateButtons();
}

HighScoreWindow::~HighScoreWindow()
{
    delete close_;
    delete next_;
    delete prev_;
}

const char* HighScoreWindow::title(int page) { return page == 0 ? "CLASSIC GAME" : "ADVANCED GAME"; }

void HighScoreWindow::setPage(int page)
{
    // The buttons follow at the next drawing, so a press cannot reach a
    // button that appears under the pointer in the same event.
    page_ = std::clamp(page, 0, lastPageOf(table_));
}

void HighScoreWindow::updateButtons()
{
    prev_->setVisible(page_ > 0);
    next_->setVisible(page_ < lastPageOf(table_));
}

void HighScoreWindow::update(float dt)
{
    UiWindow::update(dt);
    updateCursor(dt);
}

void HighScoreWindow::render()
{
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glPushMatrix();
    glEnable(GL_TEXTURE_2D);
    drawBackground(picture(UiResources::kTopWindowBack));
    updateButtons();
    if (font_ && table_) {
        for (int k = 0; k < static_cast<int>(rows_.size()); ++k) {
            const Row& row = rows_[static_cast<size_t>(k)];
            const std::string rank = std::to_string(k + 1) + ".";
            const std::string points = std::to_string(table_->entryPoints(page_, k));
            // Rank is drawn numberSpace_ left of the name and points scoreSpace_ right of it: with
            // the defaults and a row at x 200, rank at 170 and points at 600.
            font_->drawTextOutlined(rank, fontSize_, row.x - numberSpace_, row.y, 0.0f, 1, 1, 1, 1);
            font_->drawTextOutlined(table_->entryName(page_, k), fontSize_, row.x, row.y, 0.0f, 1, 1, 1, 1);
            font_->drawTextOutlined(points, fontSize_, row.x + scoreSpace_, row.y, 0.0f, 1, 1, 1, 1);
        }
        const float size = fontSize_ * 1.4f;
        const char* heading = title(page_);
        // Centred across 800 units: a heading 300 wide at 1.4 times the font size starts at 250.
        font_->drawTextOutlined(heading, size, (800.0f - font_->textWidth(heading, size)) / 2.0f, 155.0f, 0.0f, 1, 1,
                                1, 1);
    }
    UiWindow::render();
    glPopMatrix();
    AppSettings::instance().music().update();
    drawCursor();
}

void HighScoreWindow::onControl(UiControl* control)
{
    UiWindow::onControl(control);
    if (control == close_) {
        if (Application* app = Application::instance()) app->pop(false);
    } else if (control == next_) {
        setPage(page_ + 1);
    } else if (control == prev_) {
        setPage(page_ - 1);
    }
}

void HighScoreWindow::onKeyDown(int key)
{
    // The key becomes the close button's command before the controls see it.
    if (key == AppSettings::instance().cancelKey) onControl(close_);
    UiWindow::onKeyDown(key);
}
