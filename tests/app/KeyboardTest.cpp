// Real key presses from the X server reach the screens in the game's key codes.
#include "support/AppHarness.h"

#include "platform/Clock.h"

using Log = std::vector<std::string>;

namespace {
// The log entries that start with the prefix, prefix removed.
std::vector<int> entries(const Log& log, const std::string& prefix)
{
    // rfind(prefix, 0) == 0 is a starts-with test. The remainder is parsed as a number: "S key 53"
    // with prefix "S key " gives 53. Entries with other prefixes are skipped.
    std::vector<int> out;
    for (const std::string& e : log)
        if (e.rfind(prefix, 0) == 0) out.push_back(std::stoi(e.substr(prefix.size())));
    return out;
}
}

// Waiting for key 53, the final "5", ensures that every earlier key has arrived, since they are
// sent in order. Letters arrive as the upper-case code (a as 65) but type the lower-case character
// (97).
TEST_F(AppTest, KeysArriveAsVirtualKeyCodesAndTypedCharacters)
{
    if (!haveXdotool()) GTEST_SKIP() << "xdotool is missing";
    windowed();
    Recorder screen("S", log);
    app->pushScreen(&screen);
    log.clear();
    ASSERT_TRUE(shell("xdotool key Escape Return BackSpace Delete Home End Left Up Right Down Insert F1 F12 a 5"));
    ASSERT_TRUE(waitForLog("S key 53"));
    EXPECT_EQ(entries(log, "S key "),
              (std::vector<int>{27, 13, 8, 46, 36, 35, 37, 38, 39, 40, 45, 112, 123, 65, 53}));
    // The control keys type their control characters too, as on Windows.
    EXPECT_EQ(entries(log, "S char "), (std::vector<int>{27, 13, 8, 97, 53}));

    log.clear();
    // Typed text yields characters as typed, with case and shift applied: Z, q and ! give 90, 113
    // and 33. Waiting for 33, the last of them, ensures that all three have arrived.
    ASSERT_TRUE(shell("xdotool type 'Zq!'"));
    ASSERT_TRUE(waitForLog("S char 33"));
    EXPECT_EQ(entries(log, "S char "), (std::vector<int>{90, 113, 33}));
}

// Alt+F4 reaches the screen only as a close request. It never arrives as a key, and it does not
// end the application.
TEST_F(AppTest, AltF4IsACloseRequestNotAKey)
{
    if (!haveXdotool()) GTEST_SKIP() << "xdotool is missing";
    windowed();
    Recorder screen("S", log);
    app->pushScreen(&screen);
    log.clear();
    ASSERT_TRUE(shell("xdotool key alt+F4"));
    ASSERT_TRUE(waitForLog("S closeRequest"));
    EXPECT_EQ(entries(log, "S key 115"), std::vector<int>{});
    EXPECT_FALSE(app->quitRequested());
}

// Input answers from its last poll, not from the event log. Holding shift makes both 16 and 160
// read as down after a poll, and 16 is the first key down. After the release, polls are repeated
// for up to 200 rounds of 5 ms until shift no longer reads as down.
TEST_F(AppTest, InputReportsHeldKeysOnlyAfterAKeyboardRead)
{
    if (!haveXdotool()) GTEST_SKIP() << "xdotool is missing";
    windowed();
    Recorder screen("S", log);
    app->pushScreen(&screen);
    Input& input = app->input();
    EXPECT_FALSE(input.isKeyDown(16));
    EXPECT_EQ(input.firstKeyDown(), -1);

    ASSERT_TRUE(shell("xdotool keydown shift"));
    ASSERT_TRUE(waitForLog("S key 16"));
    input.poll();
    EXPECT_TRUE(input.isKeyDown(16));
    EXPECT_TRUE(input.isKeyDown(160));
    EXPECT_EQ(input.firstKeyDown(), 16);

    ASSERT_TRUE(shell("xdotool keyup shift"));
    for (int i = 0; i < 200 && input.isKeyDown(16); ++i) {
        drain();
        input.poll();
        platform::Clock::sleep(5);
    }
    EXPECT_FALSE(input.isKeyDown(16));
    EXPECT_EQ(input.firstKeyDown(), -1);
}

// Each round sends three Alt chords and then Alt+Return, which toggles full screen: the first
// round switches on, the second switches back. settle waits up to 300 × 10 ms for that switch.
TEST_F(AppTest, AltChordsReachNoScreenAndAltEnterSwitchesFullScreen)
{
    if (!haveXdotool()) GTEST_SKIP() << "xdotool is missing";
    windowed(100, 100);
    Recorder screen("S", log);
    app->pushScreen(&screen);
    auto settle = [&](bool fullScreen) {
        for (int i = 0; i < 300 && app->isFullScreen() != fullScreen; ++i) {
            drain();
            platform::Clock::sleep(10);
        }
        return app->isFullScreen() == fullScreen;
    };
    for (bool fullScreen : {true, false}) {
        SCOPED_TRACE(fullScreen ? "to full screen" : "back to the window");
        log.clear();
        ASSERT_TRUE(shell("xdotool key alt+1 alt+6 alt+a alt+Return"));
        EXPECT_TRUE(settle(fullScreen));
        // A plain key after the chords: everything before it has arrived.
        ASSERT_TRUE(shell("xdotool key b"));
        ASSERT_TRUE(waitForLog("S char 98"));
        for (const char* prefix : {"S key ", "S char "}) {
            std::vector<int> got = entries(log, prefix);
            // Alt's own codes are dropped, so only the plain b must remain: key 66 and character
            // 98. The third character of the prefix tells "S key " from "S char ".
            std::erase_if(got, [](int k) { return k == 18 || k == 164 || k == 165; });   // Alt itself
            EXPECT_EQ(got, (std::vector<int>{prefix[2] == 'k' ? 66 : 98})) << prefix;
        }
    }
}
