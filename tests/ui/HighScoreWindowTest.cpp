// The high-score window: its layout keys and its pages.
#include "UiFixtures.h"

#include "core/AppSettings.h"
#include "rules/HighScoreTable.h"
#include "menus/HighScoreWindow.h"
#include "widgets/UiButton.h"

#include <memory>
#include <string>

using namespace uitest;

// The fixture loads a layout text as "mui/top_wnd.txt", one key and one value per line; each test
// builds its window from the context that was loaded.
class HighScoreWindowTest : public GlCanvas {
protected:
    void SetUp() override
    {
        GlCanvas::SetUp();
        // string_pos_03 and string_pos_3 both look like row 3, but only the two-digit form is
        // read. m_score_space is left out, so the window keeps its default.
        const std::string layout = "m_close_btn.x 700\nm_close_btn.y 20\nm_next_btn.x 600\nm_next_btn.y 500\n"
                                   "m_prev_btn.x 100\nm_prev_btn.y 500\nm_num_space 44\nm_font_size 18\n"
                                   "string_pos_03.y 250\nstring_pos_3.x 999\nstring_pos_06.x 123.5\n";
        data = std::make_unique<MenuData>();
        data->add("mui/top_wnd.txt", layout);
        data->load();
    }
    void TearDown() override
    {
        // The menu data is released before the base tears the canvas down.
        data.reset();
        GlCanvas::TearDown();
    }
    std::unique_ptr<MenuData> data;
    HighScoreTable table;
    AppSettings settings;
};

TEST_F(HighScoreWindowTest, LayoutKeysPlaceTheButtonsAndRows)
{
    HighScoreWindow window(800, 600, &table, settings, data->context);
    EXPECT_EQ(window.nextButton()->position().x, 600.0f);
    EXPECT_EQ(window.prevButton()->position().y, 500.0f);
    EXPECT_EQ(window.row(3).y, 250.0f);
    EXPECT_EQ(window.row(3).x, 0.0f) << "the index has two digits: string_pos_3.x is not read";
    EXPECT_EQ(window.row(6).x, 123.5f);
    EXPECT_EQ(window.numberSpace(), 44.0f);
    EXPECT_EQ(window.fontSize(), 18.0f);
    EXPECT_EQ(window.scoreSpace(), 400.0f) << "absent: the default";
    // The window's controls are listed in this order: close, then next, then previous.
    EXPECT_EQ(window.controls(),
              (std::vector<UiControl*>{window.closeButton(), window.nextButton(), window.prevButton()}));
}

TEST_F(HighScoreWindowTest, NextAndPreviousTurnThePagesWithinTheTables)
{
    HighScoreWindow window(800, 600, &table, settings, data->context);
    Player player{window};
    // The buttons' visibility is checked after each render, while the page already changes on the
    // press itself, as the check after the previous press shows.
    window.render();
    EXPECT_EQ(window.page(), 0);
    EXPECT_STREQ(HighScoreWindow::title(window.page()), "CLASSIC GAME");
    EXPECT_FALSE(window.prevButton()->isVisible());
    EXPECT_TRUE(window.nextButton()->isVisible());

    // The pictures are missing here, so each button is the single point of its corner.
    player.press(600, 500);
    window.render();
    EXPECT_EQ(window.page(), 1);
    EXPECT_STREQ(HighScoreWindow::title(window.page()), "ADVANCED GAME");
    EXPECT_TRUE(window.prevButton()->isVisible());
    EXPECT_TRUE(window.nextButton()->isVisible());
    player.press(600, 500);
    window.render();
    EXPECT_EQ(window.page(), 2);
    EXPECT_STREQ(HighScoreWindow::title(window.page()), "SOLO GARDEN");
    EXPECT_TRUE(window.prevButton()->isVisible());
    EXPECT_FALSE(window.nextButton()->isVisible());
    player.press(600, 500);
    window.render();
    EXPECT_EQ(window.page(), 2) << "a further press changes nothing";

    player.press(100, 500);
    EXPECT_EQ(window.page(), 1);
    // setPage clamps its argument, so 5 becomes 2, the last table.
    window.setPage(5);
    EXPECT_EQ(window.page(), 2) << "pages stay within the tables";
}
