// The window, full screen and the client area the mouse coordinates refer to.
#include "support/AppHarness.h"

#include "core/View.h"

#include <array>
#include <tuple>

using Log = std::vector<std::string>;

namespace {
std::array<int, 4> rectOf(const Application& app)
{
    std::array<int, 4> r{};
    app.windowRect(r[0], r[1], r[2], r[3]);
    return r;
}
}

TEST_F(AppTest, FullScreenIsRefusedForNarrowModes)
{
    windowed(100, 100, 800, 600);
    for (int width : {320, 400, 640}) {
        SCOPED_TRACE(width);
        EXPECT_FALSE(app->setFullScreen(width, width * 3 / 4));
        EXPECT_FALSE(app->isFullScreen());
        EXPECT_TRUE(app->hasWindow());
        EXPECT_EQ(rectOf(*app), (std::array<int, 4>{100, 100, 900, 700}));
    }
}

TEST_F(AppTest, LeavingFullScreenReturnsToTheWindowOrCentresIt)
{
    struct Case { int left, top; std::array<int, 4> after; };
    const Case cases[] = {
        {0, 0, {400, 300, 1200, 900}},     // started full screen at the corner: centred
        {0, 50, {400, 300, 1200, 900}},    // one edge at the desktop's edge is enough
        {100, 50, {100, 50, 900, 650}},    // a window elsewhere comes back where it was
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.left) + "," + std::to_string(c.top));
        TearDown();
        SetUp();
        app->setContextHooks([this] { log.push_back("release"); }, [this] { log.push_back("upload"); });
        // Start-up in full screen first makes a bare window with the settings' geometry.
        ASSERT_TRUE(app->createBareWindow("Tintra", c.left, c.top, 800, 600));
        ASSERT_TRUE(app->setFullScreen(800, 600));
        drain();
        EXPECT_TRUE(app->isFullScreen());
        EXPECT_EQ(app->clientRect().width(), 1600);
        EXPECT_EQ(app->clientRect().height(), 1200);

        app->leaveFullScreen();
        drain();
        EXPECT_FALSE(app->isFullScreen());
        EXPECT_EQ(rectOf(*app), c.after);
        EXPECT_EQ(app->windowWidth(), 800);
        EXPECT_EQ(log, (Log{"upload"})) << "the way back keeps the window, its context and the textures";
    }
}

TEST(View, LetterboxKeepsTheCanvasShapeCentred)
{
    struct Case { int width, height, x, y, w, h; };
    const Case cases[] = {
        {1600, 1200, 0, 0, 1600, 1200},   // already 4:3: the whole screen
        {1920, 1080, 240, 0, 1440, 1080}, // wide: bars left and right
        {1280, 1024, 0, 32, 1280, 960},   // tall: bars above and below
        {801, 600, 0, 0, 800, 600},       // an odd pixel goes to the right-hand bar
    };
    for (const Case& c : cases) {
        View::Area a = View::letterbox(c.width, c.height, 800, 600);
        EXPECT_EQ((std::array<int, 4>{a.x, a.y, a.width, a.height}), (std::array<int, 4>{c.x, c.y, c.w, c.h}))
            << c.width << "x" << c.height;
    }
}

TEST_F(AppTest, MouseClickMapsThroughTheClientAreaToTheCanvas)
{
    if (!haveXdotool()) GTEST_SKIP() << "xdotool is missing";
    for (bool fullScreen : {false, true}) {
        SCOPED_TRACE(fullScreen ? "full screen" : "1600x1200 window");
        TearDown();
        SetUp();
        if (fullScreen) {
            ASSERT_TRUE(app->createBareWindow("Tintra", 0, 0, 800, 600));
            ASSERT_TRUE(app->setFullScreen(800, 600));
        } else {
            ASSERT_TRUE(app->createWindow("Tintra", 0, 0, 1600, 1200));
        }
        drain();
        Recorder screen("S", log);
        app->pushScreen(&screen);
        ASSERT_TRUE(shell("xdotool mousemove 1001 401 click 1"));
        ASSERT_TRUE(waitForLog("S lup 1001,401")) << ::testing::PrintToString(log) << shell("xdotool getmouselocation; xdotool search --name Tintra getwindowgeometry");
        EXPECT_NE(std::find(log.begin(), log.end(), "S ldown 1001,401"), log.end());

        // What a full-screen menu window does with the client pixels.
        const Application::ClientRect& client = app->clientRect();
        double scaleX = client.width() / 800.0;
        double scaleY = client.height() / 600.0;
        EXPECT_EQ(static_cast<int>(1001 / scaleX), 500);
        EXPECT_EQ(static_cast<int>(401 / scaleY), 200);
    }
}

TEST_F(AppTest, CursorPositionIsInClientPixels)
{
    if (!haveXdotool()) GTEST_SKIP() << "xdotool is missing";
    windowed(100, 100, 800, 600);
    ASSERT_TRUE(shell("xdotool mousemove 300 250"));
    int x = 0, y = 0;
    for (int i = 0; i < 100 && (x != 200 || y != 150); ++i) {
        drain();
        app->input().cursorPosition(x, y);
    }
    EXPECT_EQ(x, 200);
    EXPECT_EQ(y, 150);
}

TEST_F(AppTest, CursorPositionFollowsMouseEventsWhileTheDesktopPointerStaysPut)
{
    // Some window systems stop reporting the pointer to queries while a
    // button is held; the drawn pointer must still follow the events.
    windowed(100, 100, 800, 600);
    for (auto [type, x, y] : {std::tuple{platform::Event::Type::LButtonDown, 50, 60},
                              std::tuple{platform::Event::Type::MouseMove, 250, 180},
                              std::tuple{platform::Event::Type::LButtonUp, 400, 300}}) {
        inject(type, x, y);
        drain();
        int cx = -1, cy = -1;
        app->input().cursorPosition(cx, cy);
        EXPECT_EQ(cx, x);
        EXPECT_EQ(cy, y);
    }
}
