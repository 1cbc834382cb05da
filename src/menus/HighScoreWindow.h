#pragma once
#include "menus/PagedWindow.h"

#include <array>
#include <cstddef>

class HighScoreTable;

// The full-screen high-score window: one page per table ("CLASSIC GAME",
// "ADVANCED GAME"), counted from 0, turned with the next and previous buttons
// (hidden where they lead nowhere), closed with the close button or Escape.
// Laid out by "mui/top_wnd.txt" with the pictures of the menu resources; the
// main menu creates it on each opening and deletes it when it is popped.
class HighScoreWindow : public PagedWindow {
public:
    // Shows `table` (not owned) on the classic page, laid out in the design size.
    HighScoreWindow(float designWidth, float designHeight, const HighScoreTable* table, AppSettings& settings,
                    UiContext& context);
    ~HighScoreWindow() override;

    // Background, buttons, dragons, the page's rows and title, pointer.
    void render() override;

    // The title of a page.
    static const char* title(int page);

    // Where row k (0..6) of the table is printed: the name's left end on its base line.
    struct Row {
        float x = 0.0f;
        float y = 0.0f;
    };
    const Row& row(int k) const { return rows_.at(static_cast<std::size_t>(k)); }
    // Layout: points this far right of the name, rank this far left, text size.
    float scoreSpace() const { return scoreSpace_; }
    float numberSpace() const { return numberSpace_; }
    float fontSize() const { return fontSize_; }

protected:
    int lastPage() const override;

private:
    HighScoreWindow(float designWidth, float designHeight, const HighScoreTable* table, AppSettings& settings,
                    UiContext& context, const PropertyFile& layout);

    const HighScoreTable* table_;
    std::array<Row, 7> rows_{};
    float scoreSpace_ = 400.0f;
    float numberSpace_ = 30.0f;
    float fontSize_ = 10.0f;
};
