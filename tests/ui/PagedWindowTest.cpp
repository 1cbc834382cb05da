// The paged menu windows (the help and the high scores) turn their pages
// through one base: the same buttons, the same bounds, and the buttons that
// lead nowhere greyed (help) or hidden (high scores). Like every menu
// window they animate the pointer of the context they were given.
#include "UiFixtures.h"

#include "core/AppSettings.h"
#include "media/Sprite.h"
#include "menus/HelpWindow.h"
#include "menus/HighScoreWindow.h"
#include "rules/HighScoreTable.h"
#include "widgets/UiButton.h"

#include <functional>
#include <memory>
#include <string>

using namespace uitest;

namespace {

// Both windows read the same button layout. help.xml holds three empty pages, and this case
// expects them as pages 1 to 3.
class PagedWindowTest : public GlCanvas {
protected:
    void SetUp() override
    {
        GlCanvas::SetUp();
        const std::string layout = "m_close_btn.x 700\nm_close_btn.y 20\nm_next_btn.x 600\nm_next_btn.y 500\n"
                                   "m_prev_btn.x 100\nm_prev_btn.y 500\n";
        const std::string help = "<help><page></page><page></page><page></page></help>";
        data = std::make_unique<MenuData>();
        data->add("mui/top_wnd.txt", layout);
        data->add("mui/help_wnd.txt", layout);
        data->add("mui/help.xml", help);
        data->load();
    }
    void TearDown() override
    {
        data.reset();
        GlCanvas::TearDown();
    }
    std::unique_ptr<MenuData> data;
    HighScoreTable table;
    AppSettings settings;
};

TEST_F(PagedWindowTest, NextAndPreviousTurnThePagesBetweenTheFirstAndTheLast)
{
    struct Case {
        const char* name;
        // A factory, so that each case builds its own fresh window.
        std::function<std::unique_ptr<PagedWindow>()> make;
        int first;
        int last;
        bool greyed;   // otherwise hidden
    };
    const Case cases[] = {
        {"help", [this] { return std::make_unique<HelpWindow>(800.0f, 600.0f, settings, data->context); }, 1, 3,
         true},
        {"high scores",
         [this] { return std::make_unique<HighScoreWindow>(800.0f, 600.0f, &table, settings, data->context); }, 0,
         table.tableCount() - 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<PagedWindow> window = c.make();
        Player player{*window};
        // In the greyed style a button leads somewhere only when it is enabled and visible; in the
        // hidden style, visibility alone decides.
        auto leads = [&](const UiButton* b) { return c.greyed ? !b->isDisabled() && b->isVisible() : b->isVisible(); };
        // Only the greyed style must keep its dead button on screen; the hidden style passes this
        // check whatever it does.
        auto shown = [&](const UiButton* b) { return c.greyed ? b->isVisible() : true; };
        window->render();
        EXPECT_EQ(window->page(), c.first);
        EXPECT_FALSE(leads(window->prevButton()));
        EXPECT_TRUE(shown(window->prevButton())) << "a greyed button stays in view";
        EXPECT_TRUE(leads(window->nextButton()));

        // The pictures are missing here, so each button is the single point of its corner.
        for (int page = c.first + 1; page <= c.last; ++page) {
            player.press(600, 500);
            window->render();
            EXPECT_EQ(window->page(), page);
            EXPECT_TRUE(leads(window->prevButton()));
            // Next leads somewhere only before the last page.
            EXPECT_EQ(leads(window->nextButton()), page < c.last);
        }
        player.press(600, 500);
        window->render();
        EXPECT_EQ(window->page(), c.last) << "a further press changes nothing";

        // Previous sits at (100, 500), so one press goes back one page from the last.
        player.press(100, 500);
        window->render();
        EXPECT_EQ(window->page(), c.last - 1);
        // setPage clamps at both ends: c.last + 5 gives the last page, c.first - 5 gives the
        // first.
        window->setPage(c.last + 5);
        EXPECT_EQ(window->page(), c.last);
        window->setPage(c.first - 5);
        EXPECT_EQ(window->page(), c.first);
    }
}

// Both pointers share one two-frame sprite prototype, but only the window's own context has its
// pointer advanced.
TEST_F(PagedWindowTest, AWindowAnimatesThePointerOfItsOwnContextOnly)
{
    const auto sheet = bandTexture(8, 8, 2);
    Sprite prototype;
    prototype.setSheet(sheet.get(), 2, 1);
    BareContext other;
    data->cursor.setSprite(&prototype);
    other.cursor.setSprite(&prototype);
    HelpWindow window(800.0f, 600.0f, settings, data->context);
    window.update(10.9f);
    // An update of 10.9 shows as an elapsed value of 10, so only whole units are counted.
    EXPECT_EQ(data->cursor.sprite()->elapsed(), 10);
    EXPECT_EQ(other.cursor.sprite()->elapsed(), 0) << "another context's pointer stands still";
}

}  // namespace
