// The magnifier: the right mouse button held over a big board enlarges the
// flower under the pointer. Driven through the real input path: the X
// server's pointer and buttons (xdotool), the window system's events, the
// program's input and the board.
#include "GameHarness.h"

#include "game/FieldView.h"
#include "platform/Clock.h"

#include <string>

namespace {

class Magnifier : public GameHarness {
protected:
    // A real pointer action, then the events it caused and a frame.
    void pointer(const std::string& action)
    {
        ASSERT_TRUE(shell("xdotool " + action));
        for (int i = 0; i < 10; ++i) {
            drain();
            platform::Clock::sleep(10);
        }
        for (int i = 0; i < 8; ++i) step(30.0f, false);
    }
};

TEST_F(Magnifier, HoldingTheRightButtonEnlargesTheFlowerUnderThePointer)
{
    if (!haveXdotool()) GTEST_SKIP() << "xdotool is needed to press the real buttons";
    startGame(GameScreen::kClassic);
    ASSERT_TRUE(waitForHumanTurn());
    const Field& f = screen->field();
    ASSERT_TRUE(FieldView::magnifierOn(f.grid().cellSize())) << "the first board is a big one";
    const Field::Position target{f.grid().middle() - 2, 6};
    int x = 0, y = 0;
    cellPoint(target, x, y);
    const float size = f.grid().cellSize();
    const FieldView& view = screen->fieldView();

    // The window lies at the desktop's corner: its pixels are the desktop's.
    pointer("mousemove " + std::to_string(x) + " " + std::to_string(y));
    EXPECT_EQ(view.hover(), (Field::Position{}));
    // Pressed and held still: no motion follows the press.
    pointer("mousedown 3");
    EXPECT_EQ(view.hover(), target);
    EXPECT_GT(view.look(target.row, target.col).size, size * 1.25f);
    // Moved while held: the magnifier follows.
    const Field::Position next{target.row, target.col + 1};
    int nx = 0, ny = 0;
    cellPoint(next, nx, ny);
    pointer("mousemove " + std::to_string(nx) + " " + std::to_string(ny));
    EXPECT_EQ(view.hover(), next);
    // Released: gone, and the flower eases back.
    pointer("mouseup 3");
    EXPECT_EQ(view.hover(), (Field::Position{}));
    for (int i = 0; i < 30; ++i) step(30.0f, false);
    EXPECT_NEAR(view.look(next.row, next.col).size, size, 0.5f);
}

}  // namespace
