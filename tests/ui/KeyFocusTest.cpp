// The keyboard focus of a window: Tab and the arrows move it between the
// controls that take it, Enter and Space press the focused one, a focused
// track bar or edit box keeps the keys it uses, and the ring shows only once
// the keys move about.
#include "UiFixtures.h"

#include "platform/Keyboard.h"
#include "widgets/UiCheckBox.h"
#include "widgets/UiEditBox.h"
#include "widgets/UiTrackBar.h"

#include <map>
#include <string>

using namespace uitest;
namespace Key = platform::Keyboard;

namespace {

// A window laid out like a small options page, its controls added out of
// reading order:
//   row 50:  [top]
//   row 100: [box]  caption          [right]
//   row 150: [bar --------------]
//   row 200: [low]            (disabled) (hidden)
class KeyFocusTest : public WindowCanvas {
protected:
    void SetUp() override
    {
        WindowCanvas::SetUp();
        if (IsSkipped()) return;
        bare.context.setKeyReader([this](int key) { return key == held; });
        low = &addButton(100, 200);
        right = &addButton(300, 100);
        top = &addButton(100, 50);
        disabled = &addButton(300, 200);
        disabled->setDisabled(true);
        hidden = &addButton(500, 200);
        hidden->setVisible(false);
        box.setPosition(40, 100);
        window.addControl(&box);
        bar.setPosition(40, 150);
        bar.setRange(0, 10);
        bar.setLength(200);
        bar.setValue(5);
        bar.setStep(1);
        window.addControl(&bar);
        names = {{top, "top"}, {right, "right"}, {low, "low"}, {&box, "box"}, {&bar, "bar"}, {nullptr, "none"}};
    }
    // A key as the Application hands it: first to the focus, then, unless used up, to the window.
    void route(int key)
    {
        if (!window.onNavigationKey(key)) window.onKeyDown(key);
    }
    std::string focused() const { return names.at(window.keyFocus()); }

    int held = 0;
    std::unique_ptr<Texture> boxPicture = bandTexture(16, 16, 4);
    std::unique_ptr<Texture> thumbPicture = bandTexture(10, 20, 2);
    UiCheckBox box{&window, boxPicture.get(), 100.0f};
    UiTrackBar bar{&window, thumbPicture.get()};
    UiButton* top = nullptr;
    UiButton* right = nullptr;
    UiButton* low = nullptr;
    UiButton* disabled = nullptr;
    UiButton* hidden = nullptr;
    std::map<const UiControl*, std::string> names;
};

TEST_F(KeyFocusTest, TabGoesInReadingOrderOverTheEnabledControlsAndShiftTabGoesBack)
{
    route(Key::kTab);
    EXPECT_EQ(focused(), "top") << "the first Tab only shows the ring on the first control";
    EXPECT_TRUE(window.keysInUse());
    std::string path;
    for (int i = 0; i < 5; ++i) {
        route(Key::kTab);
        path += focused() + " ";
    }
    EXPECT_EQ(path, "box right bar low top ") << "disabled and hidden buttons are passed over; the end wraps";
    held = Key::kShift;
    path.clear();
    for (int i = 0; i < 3; ++i) {
        route(Key::kTab);
        path += focused() + " ";
    }
    EXPECT_EQ(path, "low bar right ");
    EXPECT_TRUE(window.reports.empty()) << "moving the focus presses nothing";
}

TEST_F(KeyFocusTest, ArrowsGoToTheNearestControlThatWay)
{
    const struct {
        UiControl* from;
        int key;
        const char* to;
    } cases[] = {
        {top, Key::kDown, "box"},       // the box's row lies below, its left end nearest
        {top, Key::kRight, "right"},
        {top, Key::kUp, "top"},         // nothing above: the focus stays
        {&box, Key::kRight, "right"},
        {&box, Key::kDown, "bar"},
        {low, Key::kUp, "bar"},
        {low, Key::kRight, "right"},    // the disabled button on the way is passed over
        {right, Key::kLeft, "box"},
    };
    route(Key::kTab);
    for (const auto& c : cases) {
        window.setKeyFocus(c.from);
        route(c.key);
        EXPECT_EQ(focused(), c.to) << names[c.from] << " key " << c.key;
    }
}

TEST_F(KeyFocusTest, EnterAndSpacePressTheFocusedControlOnlyOnceTheRingShows)
{
    EXPECT_FALSE(window.onNavigationKey(Key::kEnter)) << "before the ring Enter keeps its own meaning";
    EXPECT_FALSE(window.onNavigationKey(Key::kSpace));
    EXPECT_TRUE(window.reports.empty());

    route(Key::kTab);
    EXPECT_TRUE(window.onNavigationKey(Key::kEnter));
    EXPECT_EQ(window.reportsOf(top), 1);
    route(Key::kTab);
    ASSERT_EQ(focused(), "box");
    route(Key::kSpace);
    EXPECT_TRUE(box.isTicked());
    route(Key::kEnter);
    EXPECT_FALSE(box.isTicked());
    EXPECT_EQ(window.reportsOf(&box), 2);
}

TEST_F(KeyFocusTest, AFocusedTrackBarKeepsLeftAndRightAndLetsUpAndDownMoveOn)
{
    route(Key::kTab);
    window.setKeyFocus(&bar);
    route(Key::kRight);
    route(Key::kRight);
    route(Key::kLeft);
    EXPECT_FLOAT_EQ(bar.value(), 6.0f);
    EXPECT_EQ(window.reportsOf(&bar), 3);
    route(Key::kDown);
    EXPECT_EQ(focused(), "low");
    EXPECT_FLOAT_EQ(bar.value(), 6.0f);
    route(Key::kRight);
    EXPECT_FLOAT_EQ(bar.value(), 6.0f) << "an unfocused bar leaves the arrows to the focus";
    EXPECT_EQ(focused(), "right");
}

TEST_F(KeyFocusTest, AMousePressHidesTheRingAndTheNextKeyOnlyShowsItAgain)
{
    route(Key::kTab);
    route(Key::kTab);
    ASSERT_EQ(focused(), "box");
    player.press(700, 500);
    EXPECT_FALSE(window.keysInUse());
    EXPECT_FALSE(window.onNavigationKey(Key::kEnter)) << "Enter is the window's again";
    route(Key::kTab);
    EXPECT_EQ(focused(), "box") << "the ring comes back where it was";
}

TEST_F(KeyFocusTest, TheRingIsDrawnRoundTheFocusedControlWhileTheKeysAreInUse)
{
    // Just outside the top button's left edge (it spans 100..164 x 50..66).
    auto ringPixel = [&] {
        context_->clear(0, 0, 1);
        window.render();
        return at(95, 58);
    };
    EXPECT_TRUE(near(ringPixel(), kBackground)) << "no ring before a navigation key";
    route(Key::kTab);
    const Pixel ring = ringPixel();
    EXPECT_GT(ring.r, 200) << "a golden ring";
    EXPECT_GT(ring.g, 150);
    EXPECT_LT(ring.b, 120);
    route(Key::kTab);
    EXPECT_TRUE(near(ringPixel(), kBackground)) << "the ring moved on with the focus";
}

// The name dialog's case: an edit box beside the OK button.
class DialogFocusTest : public WindowCanvas {
protected:
    void SetUp() override
    {
        WindowCanvas::SetUp();
        if (IsSkipped()) return;
        box.setPosition(36, 122);
        dialog.addControl(&box);
        ok.setPosition(368, 122);
        dialog.addControl(&ok);
        box.setFocused(true);
    }
    RecordingDialog dialog{bare.context};
    std::unique_ptr<Texture> boxPicture = bandTexture(200, 30, 2);
    std::unique_ptr<Texture> okPicture = bandTexture(64, 16, 4);
    UiEditBox box{&dialog, nullptr, 20, boxPicture.get()};
    UiButton ok{&dialog, okPicture.get()};
};

TEST_F(DialogFocusTest, TheEditBoxKeepsItsKeysAndEnterPressesTheFocusedButtonInsteadOfClosing)
{
    dialog.onChar('a', 1);
    dialog.onChar('b', 1);
    EXPECT_TRUE(dialog.onNavigationKey(Key::kTab)) << "the first Tab shows the ring";
    EXPECT_EQ(dialog.keyFocus(), &box);
    EXPECT_TRUE(box.isFocused());
    EXPECT_FALSE(dialog.onNavigationKey(Key::kLeft)) << "the caret can go left: the box keeps the key";
    EXPECT_FALSE(dialog.onNavigationKey(Key::kSpace)) << "Space types a blank into the box";
    EXPECT_FALSE(dialog.onNavigationKey(Key::kEnter)) << "Enter on the box closes the dialog as before";
    box.setText("ab");
    EXPECT_TRUE(dialog.onNavigationKey(Key::kRight)) << "at the end of the text Right moves on";
    EXPECT_EQ(dialog.keyFocus(), &ok);
    EXPECT_FALSE(box.isFocused()) << "the box no longer takes what is typed";
    EXPECT_TRUE(dialog.onNavigationKey(Key::kEnter));
    ASSERT_EQ(dialog.reports.size(), 1u);
    EXPECT_EQ(dialog.reports[0], &ok);
}

}  // namespace
