// The controls driven through a window as a player drives them.
#include "UiFixtures.h"

#include "platform/Keyboard.h"
#include "widgets/UiButton.h"
#include "widgets/UiCheckBox.h"
#include "widgets/UiEditBox.h"
#include "widgets/UiTrackBar.h"

#include <string>

using namespace uitest;
namespace Key = platform::Keyboard;

TEST(HitRectangle, TruncatesEachEdgeAndIncludesAllFour)
{
    // The point itself is not truncated: 10.5,29.9 is out because 29.9 passes the bottom edge 29,
    // though it lies within the unrounded bottom 29.7.
    struct Case { float x, y; bool in; };
    // Rectangle (10.7, 20.2) size 30.6 x 9.5: edges 10 and 41 across, 20 and 29 down.
    const Case cases[] = {
        {10, 20, true}, {41, 29, true}, {9, 25, false}, {42, 25, false},
        {25, 19, false}, {25, 30, false}, {10.5f, 29.9f, false}, {41, 20, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UiControl::inside(c.x, c.y, 10.7f, 20.2f, 30.6f, 9.5f), c.in) << c.x << "," << c.y;
    // Toward zero, not down: a negative edge moves right.
    EXPECT_TRUE(UiControl::inside(-1, 0, -1.5f, 0, 10, 10));
    EXPECT_FALSE(UiControl::inside(-2, 0, -1.5f, 0, 10, 10));
}

// Reuses WindowCanvas as it is, giving these tests and the fixtures derived below its window,
// player and button helper under their own name.
class ControlTest : public WindowCanvas {};

// The button's 64 x 16 size comes from its picture; a press reports at once, and the inclusive far
// corner is 100 + 64, 50 + 16 = 164,66, so 165 is just outside.
TEST_F(ControlTest, ButtonFiresOnceOnThePressAndAMoveAwayCancelsTheRelease)
{
    UiButton& button = addButton(100, 50);
    EXPECT_EQ(button.width(), 64.0f);
    EXPECT_EQ(button.height(), 16.0f);

    player.move(110, 55);
    EXPECT_EQ(button.state(), UiButton::kHover);
    player.press(110, 55);
    EXPECT_EQ(button.state(), UiButton::kPressed);
    EXPECT_EQ(window.reportsOf(&button), 1);
    player.release(110, 55);
    EXPECT_EQ(button.state(), UiButton::kHover);
    EXPECT_EQ(window.reportsOf(&button), 1) << "the release reports nothing";

    player.press(164, 66);   // the far corner is inside
    EXPECT_EQ(window.reportsOf(&button), 2);
    player.move(165, 66);
    EXPECT_EQ(button.state(), UiButton::kNormal) << "the first move outside shows it normal again";
    // Called directly, the release outside the button returns false: it takes no click once the
    // press has been moved off.
    EXPECT_FALSE(button.onLButtonUp(165, 66, 0));
    player.release(165, 66);
    EXPECT_EQ(button.state(), UiButton::kNormal);
    EXPECT_EQ(window.reportsOf(&button), 2);
}

// Disabling shows the disabled look and re-enabling returns to normal; hiding stops both hover and
// press until the button is shown again.
TEST_F(ControlTest, HiddenOrDisabledButtonTakesNoPress)
{
    UiButton& button = addButton(0, 0);

    button.setDisabled(true);
    EXPECT_EQ(button.state(), UiButton::kDisabled);
    player.press(5, 5);
    EXPECT_TRUE(window.reports.empty());
    EXPECT_TRUE(window.isDragging()) << "a press that no control takes starts a drag";
    button.setDisabled(false);
    EXPECT_EQ(button.state(), UiButton::kNormal);

    button.setVisible(false);
    player.move(5, 5);
    EXPECT_EQ(button.state(), UiButton::kNormal);
    player.press(5, 5);
    EXPECT_TRUE(window.reports.empty());

    button.setVisible(true);
    player.press(5, 5);
    EXPECT_EQ(window.reportsOf(&button), 1);
    EXPECT_FALSE(window.isDragging()) << "a press on a button is no drag";
    window.activate();
    EXPECT_EQ(button.state(), UiButton::kNormal) << "activation drops the pressed look";
}

// Both buttons cover the same point and both report, in the order they were added: the window does
// not stop at the first control that takes the press.
TEST_F(ControlTest, EveryControlGetsTheEventEvenAfterAnEarlierHit)
{
    UiButton& under = addButton(0, 0);
    UiButton& over = addButton(0, 0);
    player.press(10, 10);
    EXPECT_EQ(window.reports, (std::vector<UiControl*>{&under, &over}));
}

// The constructor places the box at 200,40 before setPosition moves it; 120,20 lies right of the
// 20-unit picture but still counts as the box.
TEST_F(ControlTest, CheckBoxTogglesOnlyOnAReleaseOverIt)
{
    auto picture = bandTexture(20, 20, 4);
    UiCheckBox box(&window, picture.get(), 100);
    EXPECT_EQ(box.position().x, 200.0f);
    EXPECT_EQ(box.position().y, 40.0f);
    box.setPosition(10, 10);
    window.addControl(&box);

    player.move(120, 20);   // over the caption, right of the box
    EXPECT_EQ(box.state(), UiCheckBox::kClearHover);
    player.press(120, 20);
    EXPECT_FALSE(window.isDragging());
    EXPECT_FALSE(box.isTicked()) << "the press alone changes nothing";
    player.release(120, 20);
    EXPECT_TRUE(box.isTicked());
    EXPECT_EQ(box.state(), UiCheckBox::kTickedHover);
    EXPECT_EQ(window.reportsOf(&box), 1);

    player.press(120, 20);
    player.move(200, 200);
    EXPECT_EQ(box.state(), UiCheckBox::kTicked);
    player.release(200, 200);
    EXPECT_TRUE(box.isTicked()) << "released away from the box: no toggle";
    EXPECT_EQ(window.reportsOf(&box), 1);

    // A release over the box toggles it and reports even with no press before it, as this move and
    // release show.
    player.move(15, 15);
    player.release(15, 15);
    EXPECT_FALSE(box.isTicked());
    EXPECT_EQ(window.reportsOf(&box), 2);
}

// A level bar: 100 levels 5 units apart from x = 100, a 10 x 20 thumb, at level 0.
class TrackBarTest : public ControlTest {
protected:
    void SetUp() override
    {
        ControlTest::SetUp();
        // Nothing is built when the base setup has skipped the test; GoogleTest then runs no test
        // body.
        if (IsSkipped()) return;
        thumb = bandTexture(10, 20, 2);
        bar = std::make_unique<UiTrackBar>(&window, thumb.get());
        bar->setPosition(100, 300);
        // Range 0..99 over 495 units makes 495 / 99 = 5 units per level, so the thumb's left is
        // 100 + 5 x value and level 99 puts it at 595; the thumb's middle is 5 units further
        // right.
        bar->setRange(0, 99);
        bar->setLength(495);
        bar->setValue(0);
        window.addControl(bar.get());
    }
    std::unique_ptr<Texture> thumb;
    std::unique_ptr<UiTrackBar> bar;
};

TEST_F(TrackBarTest, ClampsAtBothEndsAndReportsOnRelease)
{

    player.press(105, 310);   // on the thumb
    ASSERT_TRUE(bar->isDragging());
    EXPECT_FALSE(window.isDragging());
    player.move(355, 310);    // 250 units in: (355 - 100 - 5) / 5
    EXPECT_FLOAT_EQ(bar->value(), 50.0f);
    // Positions past either end clamp: 2000 gives 99 with the thumb at 595, and -500 gives 0.
    player.move(2000, 310);
    EXPECT_FLOAT_EQ(bar->value(), 99.0f);
    EXPECT_FLOAT_EQ(bar->thumbLeft(), 595.0f);
    player.move(-500, 310);
    EXPECT_FLOAT_EQ(bar->value(), 0.0f);
    EXPECT_TRUE(window.reports.empty()) << "nothing is reported while dragging";
    player.move(600, 310);
    // The release at 0,0 is not applied: the value from the move to 600, (600 - 105) / 5 = 99,
    // stands, and the single report comes now.
    player.release(0, 0);
    EXPECT_EQ(window.reportsOf(bar.get()), 1);
    EXPECT_FLOAT_EQ(bar->value(), 99.0f);
    EXPECT_FALSE(bar->isDragging());
    player.move(100, 310);
    EXPECT_FLOAT_EQ(bar->value(), 99.0f) << "moves after the release change nothing";
}

TEST_F(TrackBarTest, JumpsToAPressOnTheTrackAndHoldsTheThumbThere)
{

    player.press(355, 310);   // on the track: the thumb's middle comes under the pointer
    EXPECT_FLOAT_EQ(bar->value(), 50.0f);
    EXPECT_TRUE(bar->isDragging()) << "the thumb is held from the press on";
    EXPECT_FALSE(window.isDragging());
    // From the jump on, the drag follows the pointer: (405 - 105) / 5 = 60.
    player.move(405, 310);
    EXPECT_FLOAT_EQ(bar->value(), 60.0f);
    player.release(405, 310);
    EXPECT_EQ(window.reportsOf(bar.get()), 1);
    // The 20-high thumb spans y 300 to 320, so y 330 misses it and leaves both the value and the
    // drag untouched.
    player.press(355, 330);   // below the track
    EXPECT_FLOAT_EQ(bar->value(), 60.0f);
    EXPECT_FALSE(bar->isDragging());
}

TEST_F(TrackBarTest, KeysMoveItByItsStepWithinTheRange)
{
    // With step 1, arrows move one level and the Page keys ten, all clamped to 0..99; Home and End
    // go to the ends, other keys are ignored, and a report comes only when the value changed.
    const struct {
        float from;
        int key;
        float to;
    } cases[] = {
        {5, platform::Keyboard::kRight, 6},   {5, platform::Keyboard::kUp, 6},
        {5, platform::Keyboard::kLeft, 4},    {5, platform::Keyboard::kDown, 4},
        {5, platform::Keyboard::kPageUp, 15}, {5, platform::Keyboard::kPageDown, 0},
        {98, platform::Keyboard::kPageUp, 99}, {0, platform::Keyboard::kLeft, 0},
        {40, platform::Keyboard::kHome, 0},   {40, platform::Keyboard::kEnd, 99},
        {40, 'A', 40},
    };
    bar->setStep(1);
    for (const auto& c : cases) {
        bar->setValue(c.from);
        window.reports.clear();
        player.key(c.key);
        EXPECT_FLOAT_EQ(bar->value(), c.to) << c.from << " key " << c.key;
        EXPECT_EQ(window.reportsOf(bar.get()), c.to != c.from ? 1 : 0) << c.from << " key " << c.key;
    }
    bar->setStep(0);
    bar->setValue(5);
    player.key(platform::Keyboard::kRight);
    EXPECT_FLOAT_EQ(bar->value(), 5.0f) << "without a step the keys are left alone";
}

class EditBoxTest : public ControlTest {
protected:
    void SetUp() override
    {
        ControlTest::SetUp();
        // The clipboard reader fills the text and answers hasClipboard; the key reader says a key
        // is held only when it equals held, so the tests fake Control and Shift through that one
        // field.
        bare.context.setClipboardReader([this](std::string& out) {
            out = clipboard;
            return hasClipboard;
        });
        bare.context.setKeyReader([this](int key) { return key == held; });
        box.setPosition(36, 122);
        window.addControl(&box);
    }
    void paste()
    {
        // Control is held only for the V key and let go after, so later keys are not read as
        // shortcuts.
        held = Key::kControl;
        player.key('V');
        held = 0;
    }

    std::string clipboard;
    bool hasClipboard = true;
    int held = 0;
    // picture is declared before box, so it is built first and picture.get() is valid when the box
    // takes it.
    std::unique_ptr<Texture> picture = bandTexture(200, 30, 2);
    UiEditBox box{&window, nullptr, 20, picture.get()};
};

// Pasted text goes in at the caret and the result is cut to the first 15 characters: abcde, then
// 40 X, then fghij keeps abcde and ten X, drops the tail after the caret, and leaves the caret at
// 15.
TEST_F(EditBoxTest, PasteIntoTheMiddleKeepsTheFirstMaxLengthCharacters)
{
    box.setMaxLength(15);
    player.click(40, 130);
    ASSERT_TRUE(box.isFocused());
    player.type("abcdefghij");
    for (int i = 0; i < 5; ++i) player.key(Key::kLeft);
    ASSERT_EQ(box.caret(), 5);
    clipboard = std::string(40, 'X');
    paste();
    EXPECT_EQ(box.text(), "abcdeXXXXXXXXXX");
    EXPECT_EQ(box.caret(), 15);

    player.type("more");
    EXPECT_EQ(box.text(), "abcdeXXXXXXXXXX") << "a full box takes nothing more";
}

TEST_F(EditBoxTest, PasteReplacesWhatCannotBeTypedAndNeedsAModifier)
{
    box.setMaxLength(30);
    box.setFocused(true);
    // Tab, newline, the control byte and the byte above 127 each become one space, which is how 8
    // characters come back as "a b c  d".
    clipboard = std::string("a\tb\nc\x1a") + "\xe9" + "d";
    player.key('V');
    EXPECT_EQ(box.text(), "") << "V alone is no paste";
    held = Key::kShift;
    player.key(Key::kInsert);
    EXPECT_EQ(box.text(), "a b c  d");
    hasClipboard = false;
    paste();
    EXPECT_EQ(box.text(), "a b c  d") << "an empty clipboard changes nothing";
}

TEST_F(EditBoxTest, EditingKeysAtTheEdgesDoNothing)
{
    box.setFocused(true);
    player.key(Key::kHome);
    player.key(Key::kEnd);
    EXPECT_EQ(box.caret(), 0) << "Home and End work on empty text";
    player.type("hello");
    player.key(Key::kDelete);
    EXPECT_EQ(box.text(), "hello") << "Delete at the end";
    player.key(Key::kRight);
    EXPECT_EQ(box.caret(), 5);
    player.key(Key::kHome);
    player.key(Key::kBackspace);
    player.key(Key::kLeft);
    EXPECT_EQ(box.text(), "hello") << "Backspace at 0";
    EXPECT_EQ(box.caret(), 0);
    // After Home, Delete removes h to leave ello; End and Backspace then remove o to leave ell
    // with the caret at 3.
    player.key(Key::kDelete);
    player.key(Key::kEnd);
    player.key(Key::kBackspace);
    EXPECT_EQ(box.text(), "ell");
    EXPECT_EQ(box.caret(), 3);
}

TEST_F(EditBoxTest, TypingNeedsTheFocusAndPrintableCharacters)
{
    player.type("ab");
    EXPECT_EQ(box.text(), "") << "not focused yet";
    player.click(40, 130);
    // The control characters 0x1f and 0x7f are dropped while tilde and space are kept, leaving
    // five characters.
    player.type(std::string("a\x1f") + "b\x7f" + "c~ ");
    EXPECT_EQ(box.text(), "abc~ ");
    player.click(10, 10);
    EXPECT_FALSE(box.isFocused()) << "a click elsewhere in the window removes the focus";
    player.type("x");
    player.key(Key::kBackspace);
    EXPECT_EQ(box.text(), "abc~ ");
    // Twenty characters typed without focus are ignored; after focusing, only five fit, bringing
    // the text to ten.
    player.type(std::string(20, 'z'));
    box.setFocused(true);
    player.type(std::string(20, 'z'));
    EXPECT_EQ(box.text(), "abc~ zzzzz") << "the default maximum is 10";
}

TEST_F(EditBoxTest, CaretBlinksEveryHalfSecondWhateverIsTyped)
{
    // setFocused starts the caret hidden; it flips only once more than 500 ms has built up, and
    // 300 + 201 = 501 ms after that first flip it is hidden again despite the typing in between.
    box.setFocused(true);
    EXPECT_FALSE(box.caretShown());
    window.update(500);
    EXPECT_FALSE(box.caretShown()) << "the period must be exceeded";
    window.update(1);
    EXPECT_TRUE(box.caretShown());
    window.update(300);
    player.type("a");
    window.update(201);
    EXPECT_FALSE(box.caretShown()) << "typing does not restart the timer";
}
