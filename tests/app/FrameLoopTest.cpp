// The frame loop and the two stacks of the Application.
#include "support/AppHarness.h"

#include "core/FrameTimer.h"
#include "platform/Clock.h"
#include "platform/GlState.h"

#include <GL/gl.h>

#include <cstdint>
#include <limits>
#include <memory>

using Type = platform::Event::Type;
using Log = std::vector<std::string>;

// After a pause longer than the step cap, the screen receives a clamped step of exactly 30 ms. The
// frame after that measures only the short time since the stalled frame, so its step lies strictly
// between 0 and 30 ms.
TEST_F(AppTest, StallGivesAStepOfExactlyThirtyMilliseconds)
{
    windowed();
    Recorder screen("S", log);
    app->pushScreen(&screen);
    // One frame first, so that the next frame's measured time starts at a known tick and includes
    // the whole 80 ms sleep.
    frames(1);
    platform::Clock::sleep(80);
    app->runFrame();
    // The 80 ms sleep measures well beyond the cap, so the step handed to the screen is the cap
    // itself, compared exactly.
    EXPECT_EQ(screen.lastDt, 30.0f);
    app->runFrame();
    EXPECT_GT(screen.lastDt, 0.0f);
    EXPECT_LT(screen.lastDt, 30.0f);
}

// Each case checks the raw frame time and the clamped step. Worked examples: 1016 - 1000 = 16
// ticks at 1000 per second is 16 ms. For the wrap case, unsigned subtraction gives 500 - (max -
// 499) = 1000 ticks, which is 1 ms at 1,000,000 per second. A stall of 5000 ticks at 1000 per
// second is 5000 ms; step() cuts that down to kMaxStepMs.
TEST(FrameTimer, MeasuresTheCounterDifference)
{
    constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();
    struct Case { std::uint64_t from, to, frequency; float ms; };
    const Case cases[] = {
        {1000, 1016, 1000, 16.0f},            // a plain frame
        {kMax - 499, 500, 1000000, 1.0f},     // the counter wraps
        {0, 5000, 1000, 5000.0f},             // a stall is measured whole; step() clamps it
    };
    for (const Case& c : cases) {
        std::uint64_t now = c.from;
        // The counter lambda captures now by reference, so assigning now after construction
        // simulates the counter advancing before tick().
        FrameTimer timer([&now] { return now; }, c.frequency);
        now = c.to;
        timer.tick();
        EXPECT_FLOAT_EQ(timer.lastFrameMs(), c.ms) << c.from << " -> " << c.to;
        EXPECT_FLOAT_EQ(timer.step(), std::min(c.ms, FrameTimer::kMaxStepMs));
    }
}

// pop() with no argument only marks a pop for the next update, and two such marks in one frame
// remove one screen. A stays, B becomes the top, and B alone is told of C's removal and then
// activated.
TEST_F(AppTest, TwoDeferredPopsInOneFramePopOnce)
{
    windowed();
    Recorder a("A", log), b("B", log), c("C", log);
    app->pushScreen(&a);
    app->pushScreen(&b);
    app->pushScreen(&c);
    log.clear();
    app->pop();
    app->pop();
    // Right after the two calls nothing has changed yet; the pop only happens during an update.
    EXPECT_EQ(app->topScreen(), &c) << "a deferred pop waits for the next update";
    frames(2);
    EXPECT_EQ(app->topScreen(), &b);
    EXPECT_EQ(app->screenCount(), 2);
    EXPECT_EQ(log, (Log{"B screenPopped C", "B activate"}));
}

// Both the immediate pop(true) and the deferred pop() are ignored when they would leave the stack
// empty. Nothing is logged, not even an activation.
TEST_F(AppTest, PopWithOnlyOneScreenDoesNothing)
{
    windowed();
    Recorder only("S", log);
    app->pushScreen(&only);
    log.clear();
    app->pop(true);
    app->pop();
    frames(2);
    EXPECT_EQ(app->topScreen(), &only);
    EXPECT_EQ(app->screenCount(), 1);
    EXPECT_TRUE(log.empty());
}

// The dialog pops itself from its own key handler, immediately or deferred. Either way the screen
// learns of it, with the dialog's result code 7, only in the following update. In that same frame
// the screen is updated as the new top and the dialog is not updated again.
TEST_F(AppTest, ClosedDialogIsReportedInTheNextUpdateWithItsResult)
{
    for (bool immediate : {false, true}) {
        SCOPED_TRACE(immediate ? "immediate pop" : "deferred pop");
        restart();
        Recorder screen("S", log), dialog("D", log);
        dialog.resultCode = 7;
        // The pop runs inside event dispatch, while the dialog is still the receiver of the key.
        dialog.onKey = [&](int) { app->pop(immediate); };
        app->pushScreen(&screen);
        app->pushWindow(&dialog);
        frames(1);
        log.clear();

        inject(Type::KeyDown);
        drain();
        EXPECT_EQ(log, (Log{"D key 0"})) << "nobody hears of the close before the next update";

        int screenUpdates = screen.updates;
        int dialogUpdates = dialog.updates;
        frames(1);
        EXPECT_EQ(log, (Log{"D key 0", "S childClosed 7 D"}));
        EXPECT_EQ(app->windowCount(), 0);
        EXPECT_EQ(app->topScreen(), &screen);
        EXPECT_EQ(screen.updates, screenUpdates + 1) << "the screen is the top again in the same frame";
        EXPECT_EQ(dialog.updates, dialogUpdates);
        frames(1);
        // A further frame adds nothing, so the close report is not repeated.
        EXPECT_EQ(log.size(), 2u) << "reported once";
    }
}

// Every event kind goes to one receiver only. That is the newest dialog when any dialog is open,
// otherwise the top screen; the lower screen B and the older dialog D1 never hear anything.
TEST_F(AppTest, EventsGoToTheTopDialogElseTheTopScreen)
{
    windowed();
    Recorder below("B", log), screen("S", log), older("D1", log), newer("D2", log);
    app->pushScreen(&below);
    app->pushScreen(&screen);
    // A key and four mouse events with distinct coordinates, so the log shows that each one
    // arrives and keeps its own position.
    auto send = [] {
        inject(Type::KeyDown);
        inject(Type::MouseMove, 10, 20);
        inject(Type::LButtonDown, 11, 21);
        inject(Type::LButtonUp, 12, 22);
        inject(Type::RButtonUp, 13, 23);
    };
    log.clear();
    send();
    drain();
    EXPECT_EQ(log, (Log{"S key 0", "S move 10,20", "S ldown 11,21", "S lup 12,22", "S rup 13,23"}));

    app->pushWindow(&older);
    app->pushWindow(&newer);
    log.clear();
    send();
    drain();
    EXPECT_EQ(log, (Log{"D2 key 0", "D2 move 10,20", "D2 ldown 11,21", "D2 lup 12,22", "D2 rup 13,23"}));
}

TEST_F(AppTest, PushingADialogActivatesItThenTheScreen)
{
    windowed();
    Recorder screen("S", log), dialog("D", log);
    app->pushScreen(&screen);
    app->pushWindow(&dialog);
    // The first entry comes from pushScreen; pushing the dialog activates the dialog and then the
    // screen below it again.
    EXPECT_EQ(log, (Log{"S activate", "D activate", "S activate"}));
}

// Alt+F4 (the fourth inject argument) removes both dialogs without a report and hands the close to
// the top screen, and runPass reports that the loop goes on. The close button makes runPass return
// false and sets quitRequested with exit code 0, leaving both dialogs in place and logging
// nothing.
TEST_F(AppTest, CloseRequests)
{
    struct Case { bool altF4; bool quits; Log expected; int dialogsLeft; };
    const Case cases[] = {
        // Alt+F4: the dialogs go silently, the top screen decides, the program runs on.
        {true, false, {"S closeRequest"}, 0},
        // The window's close button ends the program with exit code 0.
        {false, true, {}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.altF4 ? "Alt+F4" : "close button");
        restart();
        Recorder screen("S", log), d1("D1", log), d2("D2", log);
        app->pushScreen(&screen);
        app->pushWindow(&d1);
        app->pushWindow(&d2);
        log.clear();
        inject(Type::Close, 0, 0, c.altF4);
        bool runsOn = app->runPass();
        frames(1);
        EXPECT_EQ(runsOn, !c.quits);
        EXPECT_EQ(app->quitRequested(), c.quits);
        EXPECT_EQ(app->exitCode(), 0);
        EXPECT_EQ(app->windowCount(), c.dialogsLeft);
        EXPECT_EQ(log, c.expected) << "removed dialogs report nothing";
    }
}

TEST_F(AppTest, RestoringAfterMinimiseActivatesTheTopScreen)
{
    windowed();
    Recorder screen("S", log);
    app->pushScreen(&screen);
    log.clear();
    inject(Type::Minimized);
    drain();
    EXPECT_TRUE(app->isMinimized());
    inject(Type::Restored);
    drain();
    EXPECT_FALSE(app->isMinimized());
    // A minimise logs nothing; the restore activates the top screen once.
    EXPECT_EQ(log, (Log{"S activate"}));
}

namespace {

// Draws a flat-coloured quad in immediate mode in whatever projection is current; the dialogs here
// rely on the screen's pixel ortho.
void fill(float x0, float y0, float x1, float y1, float r, float g, float b)
{
    glColor3f(r, g, b);
    glBegin(GL_QUADS);
    glVertex2f(x0, y0);
    glVertex2f(x1, y0);
    glVertex2f(x1, y1);
    glVertex2f(x0, y1);
    glEnd();
}

// The pixel under canvas point (x, y), y downward, of an 800x600 client area.
std::vector<int> pixel(int x, int y)
{
    unsigned char rgb[3] = {0, 0, 0};
    // GL rows count from the bottom, so canvas row y becomes row 599 - y; for example canvas y 20
    // is GL row 579.
    platform::GlState::readPixel(x, 600 - 1 - y, rgb);
    return {rgb[0], rgb[1], rgb[2]};
}

} // namespace

// Only the top screen and the dialogs above it are drawn. If the hidden screen were drawn, its
// blue fill would cover the red. The point (20,20) lies outside both dialogs and must be red;
// (250,300) lies in D1 only and must be green; (400,300) lies in both and must be white, so D2 is
// drawn after D1.
TEST_F(AppTest, RenderDrawsTheTopScreenThenTheDialogsOldestFirst)
{
    windowed();
    Recorder hidden("H", log), screen("S", log), older("D1", log), newer("D2", log);
    hidden.onRender = [] { fill(0, 0, 800, 600, 0, 0, 1); };
    screen.onRender = [this] {
        // The screen sets a pixel ortho for the whole window and switches off texturing and depth
        // testing. The later fills then use canvas pixels and come out in their exact colours.
        app->view().setOrtho(app->windowWidth(), app->windowHeight());
        glDisable(GL_TEXTURE_2D);
        glDisable(GL_DEPTH_TEST);
        glClearColor(1, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    };
    older.onRender = [] { fill(200, 150, 600, 450, 0, 1, 0); };
    newer.onRender = [] { fill(350, 250, 450, 350, 1, 1, 1); };
    app->pushScreen(&hidden);
    app->pushScreen(&screen);
    app->pushWindow(&older);
    app->pushWindow(&newer);
    app->render();
    EXPECT_EQ(pixel(20, 20), (std::vector<int>{255, 0, 0}));
    EXPECT_EQ(pixel(250, 300), (std::vector<int>{0, 255, 0}));
    EXPECT_EQ(pixel(400, 300), (std::vector<int>{255, 255, 255}));
}

namespace {

// Records every play index and stop. It sets *gone in its destructor, so a test can see when the
// owner destroyed it.
class FakeMusic : public MusicControl {
public:
    bool isSongPlaying() const override { return playing; }
    void setPlaylist(std::vector<std::string>) override {}
    void play(int index) override { plays.push_back(index); playing = true; }
    void stop() override { ++stops; playing = false; }
    void setVolume(int) override {}
    void update() override {}
    ~FakeMusic() override
    {
        if (gone) *gone = true;
    }
    bool playing = false;
    int stops = 0;
    std::vector<int> plays;
    bool* gone = nullptr;
};

} // namespace

// The application owns the music player it is given: the player goes with
// it, and the next application starts with a silent one of its own, never
// with the one an earlier program or test left behind.
TEST_F(AppTest, AMusicPlayerGoesWithItsApplication)
{
    bool gone = false;
    auto owned = std::make_unique<FakeMusic>();
    owned->gone = &gone;
    owned->playing = true;
    FakeMusic* music = owned.get();
    // setMusic takes ownership; music stays valid only for as long as the application that owns
    // it.
    app->setMusic(std::move(owned));
    EXPECT_EQ(&app->music(), music);
    EXPECT_TRUE(app->music().isSongPlaying());
    // restart destroys the old application and with it the player it owns.
    restart();
    EXPECT_TRUE(gone) << "the player went with its application";
    EXPECT_FALSE(app->music().isSongPlaying());
    app->music().play(-1);
    EXPECT_FALSE(app->music().isSongPlaying()) << "the new application's music is the silent stand-in";
}

// Losing focus calls stop once, even when nothing was playing. Regaining focus calls play(-1) only
// if a song was playing when focus was lost. Two passes run before the check, to give the restart
// a pass to happen in.
TEST_F(AppTest, FocusLossStopsTheMusicAndReturnRestartsItOnlyIfItWasPlaying)
{
    for (bool wasPlaying : {true, false}) {
        SCOPED_TRACE(wasPlaying ? "music was playing" : "music was silent");
        restart();
        auto owned = std::make_unique<FakeMusic>();
        FakeMusic* music = owned.get();
        app->setMusic(std::move(owned));
        music->playing = wasPlaying;
        app->runPass();
        EXPECT_EQ(music->stops, 0);

        inject(Type::FocusLost);
        app->runPass();
        EXPECT_FALSE(app->isActive());
        EXPECT_EQ(music->stops, 1);

        inject(Type::FocusGained);
        app->runPass();
        app->runPass();
        EXPECT_EQ(music->plays, wasPlaying ? std::vector<int>{-1} : std::vector<int>{});
    }
}

// Events stamped with a window id that does not belong to this run change neither the active nor
// the minimised state, and they reach no screen.
TEST_F(AppTest, EventsOfAWindowThatIsGoneAreNotThisWindows)
{
    windowed();
    Recorder screen("S", log);
    app->pushScreen(&screen);
    log.clear();
    for (Type type : {Type::FocusLost, Type::Minimized, Type::LButtonDown}) {
        platform::Event late;
        late.type = type;
        late.window = 4242;   // no window of this run
        platform::Events::inject(late);
    }
    drain();
    EXPECT_TRUE(app->isActive());
    EXPECT_FALSE(app->isMinimized());
    EXPECT_EQ(log, Log{});
    // Injected events without a window are the current window's.
    inject(Type::FocusLost);
    drain();
    EXPECT_FALSE(app->isActive());
}

// A screen that tells where its picture changes is drawn only there (nowhere
// when nothing changes) once the loop knows the swap keeps no pace; any
// event, and any screen that cannot tell, gets the whole picture drawn.
TEST_F(AppTest, FramesWithoutInputDrawOnlyWhatTheScreenSaysChanged)
{
    // Reports the areas in changes and returns tells; a false return stands for a screen that
    // cannot say what changed.
    struct Parts : Recorder {
        using Recorder::Recorder;
        bool changedAreas(std::vector<View::CanvasArea>& areas) override
        {
            areas = changes;
            return tells;
        }
        std::vector<View::CanvasArea> changes;
        bool tells = true;
    };
    windowed();
    Parts screen("S", log);
    int renders = 0;
    screen.onRender = [&] { ++renders; };
    app->pushScreen(&screen);
    // Runs passes until the pacer decides to pace, for at most 200 passes. When the swap itself
    // keeps the display's pace, partial drawing never starts and the test is skipped.
    for (int pass = 0; pass < 200 && !app->framePacer().pacing(); ++pass) app->runPass();
    if (app->framePacer().synchronised()) GTEST_SKIP() << "the swap keeps the display's pace here";
    ASSERT_TRUE(app->framePacer().pacing());
    const struct {
        const char* what;
        std::vector<View::CanvasArea> changes;
        bool tells, event;
        int renders;
    } cases[] = {
        {"nothing changed", {}, true, false, 0},
        {"two areas apart", {{10, 10, 20, 20}, {500, 400, 520, 430}}, true, false, 2},
        {"two overlapping areas are one", {{10, 10, 60, 60}, {50, 50, 90, 90}}, true, false, 1},
        {"an event came", {}, true, true, 1},
        {"the screen cannot tell", {}, false, false, 1},
    };
    // The frame after an event is swapped whole; the next one keeps its picture.
    app->runFrame();
    // Two frames settle any whole-picture frames that the warm-up left pending, so the first case
    // starts from a frame that keeps its picture.
    app->runFrame();
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        screen.changes = k.changes;
        screen.tells = k.tells;
        if (k.event) {
            inject(Type::MouseMove, 5, 5);
            drain();
        }
        renders = 0;
        // renders counts how often the screen is drawn in one frame. Two separate areas give 2,
        // overlapping areas are merged into 1, and an event or an unknown change gives one whole
        // draw.
        app->runFrame();
        EXPECT_EQ(renders, k.renders);
    }
}
