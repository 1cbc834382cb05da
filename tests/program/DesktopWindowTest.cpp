// The program's window as a desktop application: the size the player gives
// it is the next run's, the first run picks a size from the desktop, a
// remembered place on no monitor comes back onto the screen, and the
// screensaver may come over a window but not over full screen.
#include "ProgramFixture.h"

#include "media/PictureSet.h"
#include "platform/Display.h"

#include <array>

namespace {

constexpr int kEscape = 27;
constexpr int kF11 = 122;

std::string xdotool(const std::string& args) { return testfiles::commandOutput("xdotool " + args); }

}  // namespace

TEST(FirstWindow, IsTheLargestWholeMultipleOfTheCanvasWithinMostOfTheDesktop)
{
    struct Case { int desktopWidth, desktopHeight, width, height; };
    const Case cases[] = {
        {3840, 2160, 2400, 1800},   // 4K at 100 %
        {1920, 1080, 800, 600},     // also 4K at 200 %, in its desktop units
        {2560, 1600, 1600, 1200},
        {1600, 1200, 800, 600},     // twice would fill it, more than 85 %
        {1024, 768, 800, 600},
        {800, 600, 800, 600},       // never smaller than the canvas
    };
    for (const Case& c : cases) {
        int w = 0, h = 0;
        GameProgram::firstWindowSize(c.desktopWidth, c.desktopHeight, w, h);
        EXPECT_EQ((std::array<int, 2>{w, h}), (std::array<int, 2>{c.width, c.height}))
            << c.desktopWidth << "x" << c.desktopHeight;
    }
}

class DesktopWindow : public ProgramTest {};

TEST_F(DesktopWindow, TheSizeThePlayerGivesTheWindowIsTheNextRunsAlsoAfterFullScreen)
{
    if (system("command -v xdotool >/dev/null 2>&1") != 0) GTEST_SKIP() << "xdotool is missing";
    windowedSettings(100, 100);
    start();
    std::string id = xdotool("search --name '^Tintra$' | head -n1");
    ASSERT_FALSE(id.empty());
    id.pop_back();
    ASSERT_EQ(system(("xdotool windowsize " + id + " 1000 640").c_str()), 0);
    ASSERT_TRUE(until([&] { return app->clientRect().height() == 640; }));
    EXPECT_EQ(app->clientRect().width(), 640 * 4 / 3) << "letterboxed: bars left and right";
    // Full screen and back returns to the player's size.
    key(kF11);
    EXPECT_TRUE(app->isFullScreen());
    key(kF11);
    int l, t, r, b;
    ASSERT_TRUE(app->windowRect(l, t, r, b));
    EXPECT_EQ((std::array<int, 2>{r - l, b - t}), (std::array<int, 2>{1000, 640}));
    key(kEscape);
    stop();
    const PropertyFile cfg = decode("data/dx.cfg", "settings");
    EXPECT_EQ(cfg.getString("m_window_width", ""), "1000");
    EXPECT_EQ(cfg.getString("m_window_height", ""), "640");

    start();
    ASSERT_TRUE(app->windowRect(l, t, r, b));
    EXPECT_EQ((std::array<int, 2>{r - l, b - t}), (std::array<int, 2>{1000, 640}));
}

TEST_F(DesktopWindow, APlaceOnNoMonitorComesBackOntoThePrimaryOne)
{
    // The test's screen is 1600 x 1200; the place lay on a monitor to its right.
    windowedSettings(5000, 300);
    start();
    int l, t, r, b;
    ASSERT_TRUE(app->windowRect(l, t, r, b));
    EXPECT_TRUE(platform::Display::onSomeMonitor(l, t, r - l, b - t)) << l << "," << t;
    EXPECT_EQ((std::array<int, 2>{l, t}), (std::array<int, 2>{400, 300})) << "centred";
}

TEST_F(DesktopWindow, TheScreensaverMayComeOverAWindowButNotOverFullScreen)
{
    windowedSettings();
    start();
    EXPECT_TRUE(platform::Display::screenSaverAllowed());
    key(kF11);
    ASSERT_TRUE(app->isFullScreen());
    EXPECT_FALSE(platform::Display::screenSaverAllowed());
    key(kF11);
    ASSERT_FALSE(app->isFullScreen());
    EXPECT_TRUE(platform::Display::screenSaverAllowed());
}

TEST_F(DesktopWindow, TheWindowShowsTheGeneratedIcon)
{
    if (system("command -v xdotool >/dev/null 2>&1 && command -v xprop >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "xdotool or xprop is missing";
    windowedSettings();
    start();
    std::string id = xdotool("search --name '^Tintra$' | head -n1");
    ASSERT_FALSE(id.empty());
    id.pop_back();
    // xprop shows _NET_WM_ICON as a picture with its size.
    const std::string icon = testfiles::commandOutput("xprop -id " + id + " _NET_WM_ICON | head -c 200");
    EXPECT_NE(icon.find("Icon (64 x 64)"), std::string::npos) << icon;
}

TEST_F(DesktopWindow, AWindowResizedPastOneAndAHalfTimesTheCanvasTakesTheFinerPictures)
{
    if (system("command -v xdotool >/dev/null 2>&1") != 0) GTEST_SKIP() << "xdotool is missing";
    windowedSettings(100, 100);
    start();
    EXPECT_EQ(program->pictures().scale(), 1);
    std::string id = xdotool("search --name '^Tintra$' | head -n1");
    ASSERT_FALSE(id.empty());
    id.pop_back();
    ASSERT_EQ(system(("xdotool windowsize " + id + " 1200 900").c_str()), 0);
    EXPECT_TRUE(until([&] { return program->pictures().scale() == 2; }));
    ASSERT_EQ(system(("xdotool windowsize " + id + " 900 675").c_str()), 0);
    EXPECT_TRUE(until([&] { return program->pictures().scale() == 1; }));
}
