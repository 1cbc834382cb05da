#pragma once
#include "ui/MenuScreen.h"

#include <memory>
#include <string>
#include <vector>

class HelpElement;
class UiButton;
class XmlNode;

// Pages through the game's illustrated rules, read from "mui/help.xml": the
// root holds one element per page, each page one element per piece of text
// or picture. Only the current page is drawn and animated.
class HelpWindow : public MenuScreen {
public:
    // Builds every page from "mui/help.xml" (missing: no pages) and the buttons from "mui/help_wnd.txt".
    HelpWindow(float designWidth, float designHeight);
    ~HelpWindow() override;

    // Controls, pointer, dragons, the current page's animations, the music.
    void update(float dt) override;
    // Background, buttons (those that lead nowhere greyed), the page, dragons, pointer.
    void render() override;
    // Close (or Escape) pops the window; next and previous turn the page.
    void onControl(UiControl* control) override;

    // Appends the pages of a help document (root > page > element).
    void addPages(const XmlNode& root);

    int pageCount() const { return pageCount_; }
    int currentPage() const { return currentPage_; }
    const std::vector<std::unique_ptr<HelpElement>>& elements() const { return elements_; }
    UiButton* closeButton() const { return close_; }
    UiButton* nextButton() const { return next_; }
    UiButton* prevButton() const { return prev_; }

private:
    // Greys the buttons that lead nowhere from this page.
    void updateButtons();

    UiButton* close_;
    UiButton* next_;
    UiButton* prev_;
    std::vector<std::unique_ptr<HelpElement>> elements_;
    int pageCount_ = 0;
    int currentPage_ = 1;
};
