// Windows and dialogs on the real Application: events from its queue, frames
// from its loop, the desktop window moved by a drag.
#include "UiFixtures.h"

#include "support/AppHarness.h"
#include "media/Sprite.h"
#include "platform/Clock.h"
#include "platform/Keyboard.h"
#include "widgets/MenuCursor.h"
#include "widgets/UiButton.h"
#include "widgets/UiCheckBox.h"
#include "widgets/UiEditBox.h"
#include "widgets/UiTrackBar.h"

#include <GL/gl.h>

#include <string>

using namespace uitest;
using Type = platform::Event::Type;
using Log = std::vector<std::string>;

namespace {

// Fills both key and ch with the same code so one helper can send the KeyDown and Char events used
// below; the event waits in the platform queue until the test drains it or runs a frame.
void injectKey(Type type, int code)
{
    platform::Event e;
    e.type = type;
    e.key = code;
    e.ch = code;
    platform::Events::inject(e);
}

// A full-screen window laid out in 800 x 600 that notes closed dialogs.
class MenuScreen : public RecordingWindow {
public:
    // Keeps a reference to the fixture's log, so the log must outlive the screen; the 800 x 600
    // design size is what mouse positions are scaled into, as the mouse test below checks.
    MenuScreen(Log& log, UiContext& context) : RecordingWindow(context), log_(log) { setDesignSize(800, 600); }
    void activate() override
    {
        Application* app = context().application();
        // Sizes the standard 2D view to the window the Application has at this moment, before the
        // base activation runs.
        app->view().setStandard2D(app->windowWidth(), app->windowHeight());
        RecordingWindow::activate();
    }
    void render() override
    {
        // Clears colour and depth to opaque blue before the base class draws the controls, so
        // pixels that no control covers read as that blue.
        glClearColor(0, 0, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        RecordingWindow::render();
    }
    void onChildClosed(int result, WindowSlots* window) override
    {
        // Records only the result and ignores which child closed; the dialog test compares these
        // lines.
        log_.push_back("closed " + std::to_string(result));
    }

private:
    Log& log_;
};

// The colour of a canvas pixel in the frame just drawn (the window is 800 x 600).
Pixel framePixel(int x, int y)
{
    uint8_t p[4] = {};
    glReadBuffer(GL_BACK);
    // glReadPixels counts rows from the bottom of the buffer, so canvas y is flipped against the
    // 600 rows: y = 108 reads row 491.
    glReadPixels(x, 599 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
    return {p[0], p[1], p[2], p[3]};
}

}  // namespace

// Escape gives result 1 and Enter gives result 0 even though the dialog was given 7; the key
// reaches the probe control as well, and the close shows only after a further frame.
TEST_F(AppTest, DialogClosesOnEscapeOrEnterWithItsResultOneFrameLater)
{
    struct Case { int key; const char* closed; };
    const Case cases[] = {{platform::Keyboard::kEscape, "closed 1"}, {platform::Keyboard::kEnter, "closed 0"}};
    for (const Case& c : cases) {
        // Each case starts a fresh Application so the log and windows of the previous case do not
        // carry over.
        restart();
        BareContext bare(app);
        MenuScreen screen(log, bare.context);
        RecordingDialog dialog(bare.context);
        dialog.setResult(7);
        ProbeControl probe(&dialog);
        dialog.addControl(&probe);
        app->pushScreen(&screen);
        app->pushWindow(&dialog);
        frames(1);
        injectKey(Type::KeyDown, c.key);
        // Draining handles the queued key without running a frame, which is why the log is still
        // empty and the dialog is still on top.
        drain();
        EXPECT_EQ(probe.keys, std::vector<int>{c.key}) << "the key also reaches the controls";
        EXPECT_TRUE(log.empty());
        EXPECT_EQ(app->topWindow(), &dialog) << "the close waits for the next frame";
        frames(1);
        EXPECT_EQ(log, Log{c.closed});
        EXPECT_EQ(app->windowCount(), 0);
    }
}

// The client is twice the design size on each axis, so positions are halved and rounded down:
// 1001,401 becomes 500,200 and 1599,1199 becomes 799,599.
TEST_F(AppTest, MouseScalesFromTheClientSizeToTheDesignSize)
{
    windowed(0, 0, 1600, 1200);
    ASSERT_EQ(app->clientRect().width(), 1600);
    BareContext bare(app);
    MenuScreen screen(log, bare.context);
    ProbeControl onScreen(&screen);
    screen.addControl(&onScreen);
    app->pushScreen(&screen);
    inject(Type::LButtonDown, 1001, 401);
    inject(Type::MouseMove, 1599, 1199);
    drain();
    EXPECT_EQ(onScreen.points, (Log{"down 500,200", "move 799,599"}));

    RecordingDialog dialog(bare.context);
    // After scaling, the dialog subtracts its corner: 500 - 144 = 356 and 200 - 44 = 156 are the
    // positions its probe records.
    dialog.setPosition(144, 44);
    dialog.setSize(512, 512);
    ProbeControl onDialog(&dialog);
    dialog.addControl(&onDialog);
    app->pushWindow(&dialog);
    inject(Type::LButtonUp, 1001, 401);
    drain();
    EXPECT_EQ(onDialog.points, Log{"up 356,156"});
    EXPECT_EQ(onScreen.points.size(), 2u) << "the dialog takes the mouse while it is open";
}

TEST_F(AppTest, WindowWithEveryKindOfControlDrawsAndAnswersInput)
{
    windowed();
    auto buttonPicture = bandTexture(64, 16, 4);
    auto boxPicture = bandTexture(20, 20, 4);
    auto thumbPicture = bandTexture(10, 20, 2);
    auto editPicture = bandTexture(200, 30, 2);
    BareContext bare(app);
    MenuScreen screen(log, bare.context);
    UiButton button(&screen, buttonPicture.get());
    UiCheckBox box(&screen, boxPicture.get(), 80);
    UiTrackBar bar(&screen, thumbPicture.get());
    UiEditBox edit(&screen, nullptr, 16, editPicture.get());
    button.setPosition(100, 100);
    box.setPosition(100, 200);
    bar.setPosition(100, 300);
    edit.setPosition(100, 400);
    for (UiControl* c : std::initializer_list<UiControl*>{&button, &box, &bar, &edit}) screen.addControl(c);
    app->pushScreen(&screen);

    auto click = [&](int x, int y) {
        inject(Type::MouseMove, x, y);
        inject(Type::LButtonDown, x, y);
        inject(Type::LButtonUp, x, y);
    };
    click(110, 105);            // the button
    click(150, 210);            // the check box's caption
    inject(Type::MouseMove, 155, 310);
    inject(Type::LButtonDown, 155, 310);   // the thumb (value 5 of 0..10)
    // The bar keeps its default range, where 10 units make one level, so the thumb grabbed at
    // value 5 and dragged 30 units right ends at 5 + 30 / 10 = 8.
    inject(Type::MouseMove, 185, 310);
    inject(Type::LButtonUp, 185, 310);
    click(120, 410);            // the edit box
    // Six Char events and then a Backspace KeyDown leave the first five characters, as the text
    // check expects.
    for (char ch : std::string("Tintra")) injectKey(Type::Char, ch);
    injectKey(Type::KeyDown, platform::Keyboard::kBackspace);
    // Only this frame delivers the queued clicks, characters and key, in the order they were
    // injected.
    frames(1);

    // The edit box is absent from the reports: clicking and typing into it report nothing, while
    // the other three report once each.
    EXPECT_EQ(screen.reports, (std::vector<UiControl*>{&button, &box, &bar}));
    EXPECT_TRUE(box.isTicked());
    EXPECT_FLOAT_EQ(bar.value(), 8.0f);
    EXPECT_EQ(edit.text(), "Tintr");
    EXPECT_TRUE(edit.isFocused());

    // Renders into the back buffer that framePixel reads.
    app->render();
    EXPECT_TRUE(near(framePixel(130, 108), kBandColours[0])) << "button normal: the pointer left it";
    EXPECT_TRUE(near(framePixel(110, 210), kBandColours[2])) << "check box ticked";
    EXPECT_TRUE(near(framePixel(185, 310), kBandColours[0])) << "thumb at value 8";
    EXPECT_TRUE(near(framePixel(250, 405), kBandColours[1])) << "edit box focused";
}

// With the desktop window at 100,100, a pointer at 110,105 is client point 10,5 on the button, and
// 400,400 is empty client space where a press starts a drag.
TEST_F(AppTest, DraggingAMovableWindowCarriesTheDesktopWindow)
{
    if (!haveXdotool()) GTEST_SKIP() << "xdotool is needed to move the real pointer";
    windowed(100, 100, 800, 600);
    BareContext bare(app);
    MenuScreen screen(log, bare.context);
    auto picture = bandTexture(64, 16, 4);
    UiButton button(&screen, picture.get());
    button.setPosition(0, 0);
    screen.addControl(&button);
    screen.setMovable(true);
    app->pushScreen(&screen);
    auto windowAt = [&] {
        int l, t, r, b;
        app->windowRect(l, t, r, b);
        return std::to_string(l) + "," + std::to_string(t);
    };
    // Real pointer actions; the window's events and the pointer position
    // arrive once the queue has been read.
    auto pointer = [&](const std::string& action) {
        ASSERT_TRUE(shell("xdotool " + action));
        // Ten drains 10 ms apart give the desktop about 100 ms to deliver what xdotool caused.
        for (int i = 0; i < 10; ++i) {
            drain();
            platform::Clock::sleep(10);
        }
    };
    ASSERT_EQ(windowAt(), "100,100");

    pointer("mousemove 110 105");
    pointer("mousedown 1");
    EXPECT_FALSE(screen.isDragging()) << "a press on a button is no drag";
    EXPECT_EQ(screen.reportsOf(&button), 1);
    pointer("mouseup 1");

    pointer("mousemove 400 400");
    pointer("mousedown 1");
    ASSERT_TRUE(screen.isDragging());
    // From 400,400 the step +50,+20 gives 150,120; the next step -20,+20 from 450,420 gives
    // 130,140.
    pointer("mousemove 450 420");
    EXPECT_EQ(windowAt(), "150,120");
    pointer("mousemove 430 440");
    EXPECT_EQ(windowAt(), "130,140") << "each move carries the window by the pointer's step";

    // A window that does not follow lets the pointer leave it: the next frame ends the drag.
    screen.setMovable(false);
    // 1500,1100 lies far outside the 800 x 600 client at 130,140.
    pointer("mousemove 1500 1100");
    EXPECT_EQ(windowAt(), "130,140");
    EXPECT_TRUE(screen.isDragging());
    app->runFrame();
    EXPECT_FALSE(screen.isDragging());
    // Releases the real button so the desktop pointer is not left held.
    pointer("mouseup 1");
}

TEST_F(AppTest, MenuPointerIsDrawnWhereTheMouseIsOnTheCanvas)
{
    if (!haveXdotool()) GTEST_SKIP() << "xdotool is needed to move the real pointer";
    windowed(0, 0, 1600, 1200);
    BareContext bare(app);
    MenuScreen screen(log, bare.context);
    app->pushScreen(&screen);
    auto sheet = bandTexture(8, 8, 2);
    Sprite prototype;
    prototype.setSheet(sheet.get(), 2, 1);
    MenuCursor& cursor = bare.cursor;
    cursor.setSprite(&prototype);
    ASSERT_NE(cursor.sprite(), nullptr);
    // An update of 10.9 leaves the sprite's elapsed count at 10: the fraction is dropped.
    cursor.update(10.9f);
    EXPECT_EQ(cursor.sprite()->elapsed(), 10);
    // The 1600 x 1200 window halves pointer positions into the 800 x 600 design space, so desktop
    // 1000,400 is drawn at 500,200.
    ASSERT_TRUE(shell("xdotool mousemove 1000 400"));
    for (int i = 0; i < 10; ++i) {
        drain();
        platform::Clock::sleep(10);
    }
    cursor.draw(app);
    EXPECT_FLOAT_EQ(cursor.sprite()->position().x, 500.0f);
    EXPECT_FLOAT_EQ(cursor.sprite()->position().y, 200.0f);
    cursor.setSprite(nullptr);
    EXPECT_EQ(cursor.sprite(), nullptr);
    cursor.draw(app);   // nothing to draw, nothing happens
}
