#pragma once
#include "menus/MenuScreen.h"

class PropertyFile;
class UiButton;

// A menu window of pages (the help, the high scores): a close button (Escape
// acts as it) and a next and a previous button that turn the page, all placed
// by the window's layout ("m_close_btn", "m_next_btn", "m_prev_btn"), in the
// order they get events. A button that leads nowhere from the page shown is
// greyed or hidden, as the window chooses; it follows the page when the
// window is drawn, so a press cannot reach a button that appears under the
// pointer in the same event.
class PagedWindow : public MenuScreen {
public:
    // How a button that leads nowhere shows.
    enum class DeadEnd { kGreyed, kHidden };

    // The page shown.
    int page() const { return page_; }
    // Shows a page, kept between the first and the last.
    void setPage(int page);

    // Close pops the window; next and previous turn the page.
    void onControl(UiControl* control) override;

    UiButton* closeButton() const { return close_; }
    UiButton* nextButton() const { return next_; }
    UiButton* prevButton() const { return prev_; }

protected:
    // Pages are counted from firstPage; the buttons show next and prev.
    PagedWindow(float designWidth, float designHeight, const PropertyFile& layout, UiResources::Picture next,
                UiResources::Picture prev, int firstPage, DeadEnd deadEnd, AppSettings& settings,
                UiContext& context);
    // The last page there is (below the first when there are none).
    virtual int lastPage() const = 0;
    // Greys or hides the buttons that lead nowhere from this page.
    void updateButtons();

private:
    UiButton* close_;
    UiButton* next_;
    UiButton* prev_;
    int firstPage_;
    DeadEnd deadEnd_;
    int page_;
};
