#pragma once
#include "widgets/UiWindow.h"

#include <functional>

// A pop-up window over the top screen: laid out in a design area (800 x 600),
// placed at (x, y) in it with a size, optionally dimming everything under it.
// Its controls work relative to its top-left corner. Escape closes it with
// result 1, Enter with result 0 (the opener gets it through onChildClosed).
// Concrete dialogs supply onControl and draw their dimming, background and
// texts before calling render (the menus' dialogs: renderFadingIn).
class UiDialog : public UiWindow {
public:
    // Design size 800 x 600, at (0, 0), 100 x 100, no dimming; `context` must outlive the dialog.
    explicit UiDialog(UiContext& context);

    // Draws the controls relative to the dialog's corner, textured.
    void render() override;
    // Escape: result 1 and close; Enter: result 0 and close; then the controls get the key.
    void onKeyDown(int key) override;
    // Concrete dialogs tell their controls apart here.
    void onControl(UiControl* control) override = 0;
    // Scaled to the design size, then relative to the dialog's corner.
    void toLogical(int& x, int& y) const override;

    // Whether drawDim covers the design area.
    void setDimBackground(bool dim) { dimBackground_ = dim; }
    bool dimsBackground() const { return dimBackground_; }
    // The top-left corner in design units.
    void setPosition(int x, int y);
    float x() const { return x_; }
    float y() const { return y_; }
    // The size of the dialog's background picture in design units.
    void setSize(int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }
    // Covers the whole design area with a translucent colour, when dimming is on.
    void drawDim(float r, float g, float b, float a) const;
    // How far the dialog has faded in, 0 to 1.
    float fadeAlpha() const { return fadeAlpha_; }

protected:
    // One frame of the menus' dialogs fading in: the alpha grows by 0.025,
    // the screen under the dialog darkens up to half and `back` (may be null)
    // fills the dialog's area at that alpha; then `content` draws the
    // dialog's own texts (blending on, the colour white), then the controls
    // and, over everything, the pointer.
    void renderFadingIn(const Texture* back, const std::function<void()>& content);

private:
    bool dimBackground_ = false;
    float x_ = 0.0f;
    float y_ = 0.0f;
    int width_ = 100;
    int height_ = 100;
    float fadeAlpha_ = 0.0f;
};
