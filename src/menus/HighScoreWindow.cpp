/*
 * Draws the high-score tables, one page per table. The layout file gives the seven row positions
 * and the spacing. For the page shown, render prints each row's rank, name and points, then
 * centres the page's title above them. The public constructor loads "mui/top_wnd.txt" and hands it
 * to the private one, so the layout is read once while the fields are filled. Without a table the
 * window has the single page 0 and draws no rows or title.
 */
#include "menus/HighScoreWindow.h"

#include "core/Canvas.h"
#include "core/PropertyFile.h"
#include "media/Font.h"
#include "rules/HighScoreTable.h"
#include "widgets/UiContext.h"

#include <cstdio>
#include <string>

namespace {

// Fills a printf-style key with the row number in two digits: the format "string_pos_%02d.x" with
// row 3 gives "string_pos_03.x".
std::string rowKey(const char* format, int row)
{
    char key[32];
    std::snprintf(key, sizeof key, format, row);
    return key;
}

}  // namespace

HighScoreWindow::HighScoreWindow(float designWidth, float designHeight, const HighScoreTable* table,
                                 AppSettings& settings, UiContext& context)
    : HighScoreWindow(designWidth, designHeight, table, settings, context,
                      context.resources().layout("mui/top_wnd.txt"))
{
}

HighScoreWindow::HighScoreWindow(float designWidth, float designHeight, const HighScoreTable* table,
                                 AppSettings& settings, UiContext& context, const PropertyFile& layout)
    : PagedWindow(designWidth, designHeight, layout, UiResources::kTopNextBtn, UiResources::kTopPrevBtn, 0,
                  DeadEnd::kHidden, settings, context),
      table_(table)
{
    // Each value keeps the header's default when the layout lacks its key.
    scoreSpace_ = layout.getFloat("m_score_space", 400.0f);
    numberSpace_ = layout.getFloat("m_num_space", 30.0f);
    fontSize_ = layout.getFloat("m_font_size", 10.0f);
    // One position is read per element of rows_; a row the layout does not name sits at 0,0.
    for (int k = 0; k < static_cast<int>(rows_.size()); ++k)
        rows_[static_cast<size_t>(k)] = {layout.getFloat(rowKey("string_pos_%02d.x", k), 0.0f),
                                         layout.getFloat(rowKey("string_pos_%02d.y", k), 0.0f)};
    holdBackground(UiResources::kTopWindowBack);
    // The paging buttons are matched to the starting page before the first frame.
    updateButtons();
}

HighScoreWindow::~HighScoreWindow() = default;

const char* HighScoreWindow::title(int page)
{
    // Any page from 2 up gets the third title.
    return page == 0 ? "CLASSIC GAME" : page == 1 ? "ADVANCED GAME" : "SOLO GARDEN";
}

// The pages run from 0 to one below the table count, so a table with 2 tables gives pages 0 and 1.
int HighScoreWindow::lastPage() const { return table_ ? table_->tableCount() - 1 : 0; }

void HighScoreWindow::render()
{
    beginFrame();
    // The buttons are checked again every frame, because the page may have changed since the last
    // one.
    updateButtons();
    MenuScreen::render();
    if (table_) {
        const Font& font = context().resources().font();
        const int shown = page();
        for (int k = 0; k < static_cast<int>(rows_.size()); ++k) {
            const Row& row = rows_[static_cast<size_t>(k)];
            const std::string rank = std::to_string(k + 1) + ".";
            const std::string points = std::to_string(table_->entryPoints(shown, k));
            // The rank ends numberSpace_ left of the name and the points start scoreSpace_ right
            // of it. With the defaults and a row at x 200, the rank is drawn at 170 and the points
            // at 600.
            font.drawTextOutlined(rank, fontSize_, row.x - numberSpace_, row.y, 0.0f, 1, 1, 1, 1);
            font.drawTextOutlined(table_->entryName(shown, k), fontSize_, row.x, row.y, 0.0f, 1, 1, 1, 1);
            font.drawTextOutlined(points, fontSize_, row.x + scoreSpace_, row.y, 0.0f, 1, 1, 1, 1);
        }
        const float size = fontSize_ * 1.4f;
        const char* heading = title(shown);
        // The title is 1.4 times the row size, centred across the canvas width at a fixed height.
        font.drawTextOutlined(heading, size, (kCanvasWidthUnits - font.textWidth(heading, size)) / 2.0f, 155.0f,
                              0.0f, 1, 1, 1, 1);
    }
    endFrame();
    finishFrame();
}
