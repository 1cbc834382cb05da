/*
 * Turns the pages of a window whose first page is fixed and whose last page the subclass reports.
 * The shown page is kept within those bounds, and the dead-end buttons are greyed or hidden as
 * chosen.
 */
#include "menus/PagedWindow.h"

#include "core/PropertyFile.h"
#include "widgets/UiButton.h"

#include <algorithm>

PagedWindow::PagedWindow(float designWidth, float designHeight, const PropertyFile& layout, UiResources::Picture next,
                         UiResources::Picture prev, int firstPage, DeadEnd deadEnd, AppSettings& settings,
                         UiContext& context)
    : MenuScreen(designWidth, designHeight, settings, context),
      close_(placeButton(layout, "m_close_btn", UiResources::kBackBtn)),
      next_(placeButton(layout, "m_next_btn", next)), prev_(placeButton(layout, "m_prev_btn", prev)),
      firstPage_(firstPage), deadEnd_(deadEnd), page_(firstPage)
{
    setCloseControl(close_);
}

// With pages 0 to 4, a request for 7 gives 4 and a request for -1 gives 0. When lastPage is below
// firstPage, every request gives firstPage.
void PagedWindow::setPage(int page) { page_ = std::max(firstPage_, std::min(page, lastPage())); }

void PagedWindow::updateButtons()
{
    const bool back = page_ > firstPage_;
    const bool forward = page_ < lastPage();
    // Greyed buttons stay visible but disabled; hidden ones disappear entirely.
    if (deadEnd_ == DeadEnd::kGreyed) {
        prev_->setDisabled(!back);
        next_->setDisabled(!forward);
    } else {
        prev_->setVisible(back);
        next_->setVisible(forward);
    }
}

void PagedWindow::onControl(UiControl* control)
{
    MenuScreen::onControl(control);
    if (control == next_) setPage(page_ + 1);
    else if (control == prev_) setPage(page_ - 1);
}
