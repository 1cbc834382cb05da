// How the game shows a board beyond its rules: the magnifier's cell, the
// turning flower whose turn it is, the sizes, and what changed in a frame.
// The view follows a headless board through its frame hook.
#include "game/FieldView.h"
#include "rules/RulesFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using namespace fixtures;

namespace {

constexpr float kFrameMs = 16.0f;

// A board past its intro (level 0: 21 wide, its flowers small enough for the
// magnifier) with a view following it.
struct Shown {
    MaskFiles masks;
    SeededField field = makeField(masks, 0);
    FieldView view{*field};
    Shown()
    {
        field->setFrameHook([this](float) { view.follow(); });
    }
    void frames(int n)
    {
        for (int i = 0; i < n; ++i) field->update(kFrameMs);
    }
    bool changed(Field::Position p) const
    {
        const auto& c = view.changedCells();
        return std::find(c.begin(), c.end(), p) != c.end();
    }
};

}  // namespace

TEST(FieldView, MagnifierUpToCellSize48)
{
    EXPECT_TRUE(FieldView::magnifierOn(48.0f));
    EXPECT_FALSE(FieldView::magnifierOn(48.01f));

    Shown s;
    const float size = s.field->grid().cellSize();
    const Vec3 p = s.field->centre(4, 6);
    s.view.setPointer(p.x, p.y, true);
    s.frames(1);
    EXPECT_EQ(s.view.hover(), (Field::Position{4, 6}));
    s.frames(40);
    EXPECT_GT(s.view.look(4, 6).size, size + 1.0f);
    EXPECT_NEAR(s.view.look(4, 5).size, size, 0.01f);

    s.view.setPointer(p.x, p.y, false);
    s.frames(1);
    EXPECT_EQ(s.view.hover(), (Field::Position{}));
}

// A new board has no magnifier's cell until the view has followed a frame of it.
TEST(FieldView, ANewBoardShowsNoMagnifierBeforeItsFirstFrame)
{
    Shown s;
    const Vec3 p = s.field->centre(4, 6);
    s.view.setPointer(p.x, p.y, true);
    s.frames(10);
    ASSERT_EQ(s.view.hover(), (Field::Position{4, 6}));
    s.field->advanceLevel(0);
    EXPECT_EQ(s.view.hover(), (Field::Position{}));
    EXPECT_FLOAT_EQ(s.view.look(4, 6).size, s.field->grid().cellSize()) << "its flowers start at rest";
    s.frames(1);
    EXPECT_EQ(s.view.hover(), (Field::Position{4, 6}));
}

// The start flower whose turn it is swells and turns, keeping its size; when
// the turn passes it shrinks back and stays at the angle it reached.
TEST(FieldView, TheFlowerWhoseTurnItIsPulsesAndTurns)
{
    Shown s;
    const Field::Position h = s.field->humanStart();
    const FieldView::Look before = s.view.look(h.row, h.col);
    ASSERT_TRUE(s.field->setTurnHighlight(h.row, h.col, true));
    s.frames(60);
    const FieldView::Look turning = s.view.look(h.row, h.col);
    EXPECT_FLOAT_EQ(turning.pulse, 1.5f);
    EXPECT_NE(turning.rotation, before.rotation);
    EXPECT_FLOAT_EQ(turning.size, before.size);

    ASSERT_TRUE(s.field->setTurnHighlight(h.row, h.col, false));
    s.frames(60);
    const FieldView::Look after = s.view.look(h.row, h.col);
    EXPECT_FLOAT_EQ(after.pulse, 1.0f);
    EXPECT_FLOAT_EQ(after.rotation, turning.rotation);
}

// Each flower's look belongs to the flower: when the solo board shifts one
// column to the left, the angle a flower turned to goes with it, and the
// flowers that come in on the right show at rest.
TEST(FieldView, AFlowersLookMovesWithItWhenTheBoardShifts)
{
    Shown s;
    const int m = s.field->grid().middle();
    ASSERT_TRUE(s.field->setTurnHighlight(m, 5, true));
    s.frames(30);
    ASSERT_TRUE(s.field->setTurnHighlight(m, 5, false));
    s.frames(60);
    const FieldView::Look turned = s.view.look(m, 5);
    const FieldView::Look neighbour = s.view.look(m, 4);
    ASSERT_NE(turned.rotation, neighbour.rotation);

    s.field->shift(1);
    settle(*s.field);
    s.frames(1);
    EXPECT_FLOAT_EQ(s.view.look(m, 4).rotation, turned.rotation);
    EXPECT_FLOAT_EQ(s.view.look(m, 3).rotation, neighbour.rotation);
    const int last = s.field->rowLength(m) - 1;
    EXPECT_FLOAT_EQ(s.view.look(m, last).size, s.field->grid().cellSize());
    EXPECT_FLOAT_EQ(s.view.look(m, last).pulse, 1.0f);
}

// What changed in a frame: the magnifier's old and new cells while the
// magnifier moves, and nothing once every flower rests.
TEST(FieldView, ChangedCellsNameWhatTheFrameChanged)
{
    Shown s;
    const Vec3 a = s.field->centre(4, 6);
    const Vec3 b = s.field->centre(4, 8);
    s.view.setPointer(a.x, a.y, true);
    s.frames(1);
    EXPECT_TRUE(s.changed({4, 6}));
    s.view.setPointer(b.x, b.y, true);
    s.frames(1);
    EXPECT_TRUE(s.changed({4, 6})) << "the old cell shrinks back";
    EXPECT_TRUE(s.changed({4, 8}));
    s.view.setPointer(b.x, b.y, false);
    s.frames(200);
    EXPECT_TRUE(s.view.changedCells().empty());

    s.view.grow(4, 6);
    EXPECT_TRUE(s.changed({4, 6}));
    EXPECT_GT(s.view.look(4, 6).size, s.field->grid().cellSize());
}
