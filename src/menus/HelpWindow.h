#pragma once
#include "menus/PagedWindow.h"

#include <memory>
#include <string>
#include <vector>

class HelpElement;
class XmlNode;

// Pages through the game's illustrated rules, read from "mui/help.xml": the
// root holds one element per page, each page one element per piece of text
// or picture. Pages count from 1; only the current page is drawn and
// animated; the paging buttons that lead nowhere are greyed.
class HelpWindow : public PagedWindow {
public:
    // Builds every page from "mui/help.xml" (missing: no pages) and the buttons from "mui/help_wnd.txt".
    HelpWindow(float designWidth, float designHeight, AppSettings& settings, UiContext& context);
    ~HelpWindow() override;

    // Controls, pointer, dragons, the current page's animations.
    void update(float dt) override;
    // Background, buttons (those that lead nowhere greyed), the page, dragons, pointer.
    void render() override;

    // Appends the pages of a help document (root > page > element).
    void addPages(const XmlNode& root);

    int pageCount() const { return pageCount_; }
    const std::vector<std::unique_ptr<HelpElement>>& elements() const { return elements_; }

protected:
    int lastPage() const override { return pageCount_; }

private:
    std::vector<std::unique_ptr<HelpElement>> elements_;
    int pageCount_ = 0;
};
