/*
 * Builds the help pages from an XML document and the buttons from a layout file, then shows one
 * page at a time. Every element sits in one flat list tagged with its 1-based page number, so
 * update and render filter that list by currentPage_. onControl moves currentPage_ within
 * 1..pageCount_, and render re-greys the buttons from it before drawing them.
 */
#include "ui/HelpWindow.h"

#include "core/AppSettings.h"
#include "core/Application.h"
#include "core/FileSystem.h"
#include "core/PropertyFile.h"
#include "core/XmlNode.h"
#include "ui/HelpElement.h"
#include "ui/MenuCursor.h"
#include "ui/UiButton.h"

HelpWindow::HelpWindow(float designWidth, float designHeight) : MenuScreen(designWidth, designHeight)
{
    const PropertyFile layout = loadLayout("mui/help_wnd.txt");
    XmlNode root;
    if (FileSystem* fs = FileSystem::get("main"); fs && root.load(fs, "mui/help.xml")) addPages(root);
    close_ = placeButton(layout, "m_close_btn", UiResources::kBackBtn);
    next_ = placeButton(layout, "m_next_btn", UiResources::kHelpNextBtn);
    prev_ = placeButton(layout, "m_prev_btn", UiResources::kHelpPrevBtn);
    setCloseControl(close_);
    updateButtons();
}

HelpWindow::~HelpWindow() = default;

void HelpWindow::addPages(const XmlNode& root)
{
    for (const XmlNode& page : root.children()) {
        // The counter is raised before the page's elements are tagged, so the first page's
        // elements carry 1, matching where currentPage_ starts; a second call continues the
        // numbering.
        ++pageCount_;
        for (const XmlNode& element : page.children())
            elements_.push_back(std::make_unique<HelpElement>(element, pageCount_));
    }
}

void HelpWindow::updateButtons()
{
    // With three pages: page 1 greys previous, page 2 enables both, page 3 greys next.
    if (currentPage_ == 1) {
        prev_->setDisabled(true);
        next_->setDisabled(false);
    } else {
        prev_->setDisabled(false);
        next_->setDisabled(currentPage_ == pageCount_);
    }
}

void HelpWindow::update(float dt)
{
    MenuScreen::update(dt);
    for (const auto& e : elements_)
        if (e->page() == currentPage_) e->update(dt);
    AppSettings::instance().music().update();
}

void HelpWindow::render()
{
    beginFrame(UiResources::kHelpWindowBack);
    // Done each frame before the controls draw, so a page turn made in onControl shows in the
    // buttons from the next frame on.
    updateButtons();
    MenuScreen::render();
    for (const auto& e : elements_)
        if (e->page() == currentPage_) e->render();
    endFrame();
    drawCursor();
}

void HelpWindow::onControl(UiControl* control)
{
    MenuScreen::onControl(control);
    if (control == next_) {
        if (currentPage_ < pageCount_) ++currentPage_;
    } else if (control == prev_) {
        if (currentPage_ > 1) --currentPage_;
    }
}
