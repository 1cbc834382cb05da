/*
 * Builds the help window's pages from "mui/help.xml": each child of the root is one page, and each
 * of its children becomes a HelpElement tagged with that page's number. Update and render then
 * touch only the elements whose page matches the current one, while the paged base class moves
 * between pages.
 */
#include "menus/HelpWindow.h"

#include "core/FileSystem.h"
#include "core/PropertyFile.h"
#include "core/XmlNode.h"
#include "menus/HelpElement.h"
#include "widgets/UiContext.h"

HelpWindow::HelpWindow(float designWidth, float designHeight, AppSettings& settings, UiContext& context)
    : PagedWindow(designWidth, designHeight, context.resources().layout("mui/help_wnd.txt"),
                  UiResources::kHelpNextBtn, UiResources::kHelpPrevBtn, 1, DeadEnd::kGreyed, settings, context)
{
    holdBackground(UiResources::kHelpWindowBack);
    XmlNode root;
    // With no file system or an unreadable file, no pages are added and the window stays empty.
    if (FileSystem* fs = context.resources().files(); fs && root.load(fs, "mui/help.xml")) addPages(root);
    updateButtons();
}

HelpWindow::~HelpWindow() = default;

void HelpWindow::addPages(const XmlNode& root)
{
    for (const XmlNode& page : root.children()) {
        // Counted before its elements are made, so the first page is 1, the 1-based number
        // HelpElement expects.
        ++pageCount_;
        for (const XmlNode& element : page.children())
            elements_.push_back(std::make_unique<HelpElement>(element, pageCount_, context().resources()));
    }
}

void HelpWindow::update(float dt)
{
    MenuScreen::update(dt);
    for (const auto& e : elements_)
        if (e->page() == page()) e->update(dt);
}

void HelpWindow::render()
{
    beginFrame();
    updateButtons();
    MenuScreen::render();
    // The page's pictures and text are drawn after the controls, so they lie over them.
    for (const auto& e : elements_)
        if (e->page() == page()) e->render();
    endFrame();
    finishFrame();
}
