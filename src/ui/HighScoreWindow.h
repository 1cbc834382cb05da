#pragma once
#include "ui/UiWindow.h"

#include <array>
#include <cstddef>

class Font;
class HighScoreTable;
class UiButton;

// The full-screen high-score window: one page per table ("CLASSIC GAME",
// "ADVANCED GAME"), turned with the next and previous buttons, closed with
// the close button or Escape. Laid out by "mui/top_wnd.txt" with the pictures
// of the menu resources; the main menu creates it on each opening and deletes
// it when it is popped.
class HighScoreWindow : public UiWindow {
public:
    // Shows `table` (not owned) on the classic page, laid out in the design size.
    HighScoreWindow(float designWidth, float designHeight, const HighScoreTable* table);
    ~HighScoreWindow() override;

    // Controls and the menu pointer's animation.
    void update(float dt) override;
    // Background, the page's rows and title, buttons, pointer.
    void render() override;
    // Close pops the window; next and previous turn the page within the tables.
    void onControl(UiControl* control) override;
    // The settings' cancel key (Escape) acts as the close button.
    void onKeyDown(int key) override;

    // Shows the page of a table (the game type just played).
    void setPage(int page);
    // The table shown: 0 classic, 1 advanced.
    int page() const { return page_; }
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

    // The buttons, in the order they get events.
    UiButton* closeButton() const { return close_; }
    UiButton* nextButton() const { return next_; }
    UiButton* prevButton() const { return prev_; }

private:
    // Shows only the buttons that lead somewhere from this page.
    void updateButtons();

    UiButton* close_;
    UiButton* next_;
    UiButton* prev_;
    const HighScoreTable* table_;
    const Font* font_ = nullptr;
    int page_ = 0;
    std::array<Row, 7> rows_{};
    float scoreSpace_ = 400.0f;
    float numberSpace_ = 30.0f;
    float fontSize_ = 10.0f;
};
