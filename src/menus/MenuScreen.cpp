/*
 * Provides the shared base of the menu windows. It holds the background picture, the controls it
 * owns, the dragon flock and the screen-mode handling. A subclass renders in a fixed order:
 * beginFrame clears the screen, pushes the matrix and draws the background; render draws the
 * dragons and controls; endFrame pops the matrix; finishFrame draws the pointer last. The window
 * stays movable only outside full screen, and update re-checks this every frame. movingAreas
 * reports the canvas areas that can change between inputs.
 */
#include "menus/MenuScreen.h"

#include "core/AppSettings.h"
#include "core/Application.h"
#include "core/PropertyFile.h"
#include "media/PictureSet.h"
#include "media/Texture.h"
#include "media/TextureManager.h"
#include "widgets/MenuCursor.h"
#include "widgets/UiButton.h"
#include "widgets/UiContext.h"

#include <GL/gl.h>

MenuScreen::MenuScreen(float designWidth, float designHeight, AppSettings& settings, UiContext& context)
    : UiWindow(context), settings_(settings),
      dragons_(MenuDragon::flock(context.resources().dragonSprite(), dragonDraws_))
{
    // The window can be dragged only while not in full screen.
    setDesignSize(designWidth, designHeight);
    followScreenMode();
}

MenuScreen::~MenuScreen() = default;

void MenuScreen::activate()
{
    // After putAway releases the picture, the next activation takes it again; kPictureCount stands
    // for no background held.
    if (!background_.texture() && backgroundKey_ != UiResources::kPictureCount) holdBackground(backgroundKey_);
    UiWindow::activate();
}

void MenuScreen::putAway() { background_.reset(); }

void MenuScreen::holdBackground(UiResources::Picture background)
{
    backgroundKey_ = background;
    // The held key lets activate bring the picture back after putAway.
    background_ = context().resources().use(background);
}

void MenuScreen::adopt(UiControl* control, const PropertyFile& layout, const char* name)
{
    // The control is owned from here on, then positioned from the layout under its name and added
    // to the window.
    owned_.emplace_back(control);
    control->loadPosition(layout, name);
    addControl(control);
}

UiButton* MenuScreen::placeButton(const PropertyFile& layout, const char* name, UiResources::Picture p)
{
    return place(new UiButton(this, picture(p)), layout, name);
}

Texture* MenuScreen::picture(UiResources::Picture p) const { return context().resources().picture(p); }

void MenuScreen::playMenuMusic(MusicControl& music, bool restart)
{
    // The playlist is set on every call; restart forces the tune to start even while another
    // plays.
    music.setPlaylist({"music/menu.xm"});
    // A tune that is heard fades out before the menu's starts.
    if (restart || !music.isSongPlaying()) music.play(-1);
}

void MenuScreen::followScreenMode()
{
    const Application* app = context().application();
    setMovable(!(app && app->isFullScreen()));
}

void MenuScreen::setUpProjection() const
{
    const Application* app = context().application();
    if (!app || !app->hasWindow()) return;
    app->view().setStandard2D(app->windowWidth(), app->windowHeight());
}

bool MenuScreen::applyScreenMode(bool fullScreen)
{
    Application* app = context().application();
    // Asking for the current mode just reports whether an application exists.
    if (!app || app->isFullScreen() == fullScreen) return app != nullptr;
    const int canvasWidth = app->view().canvasWidth();
    const int canvasHeight = app->view().canvasHeight();
    if (fullScreen) {
        // Full screen uses the canvas size as the mode; if the switch fails, nothing else changes.
        if (!app->setFullScreen(canvasWidth, canvasHeight)) return false;
    } else {
        app->leaveFullScreen();
    }
    // The drag switch and the projection are brought in line with the new window size.
    followScreenMode();
    setUpProjection();
    return true;
}

void MenuScreen::toggleScreenMode()
{
    if (const Application* app = context().application()) applyScreenMode(!app->isFullScreen());
}

void MenuScreen::update(float dt)
{
    // The mode may change under any screen (the desktop's shortcut).
    followScreenMode();
    UiWindow::update(dt);
    context().cursor().update(dt);
    MenuDragon::updateFlock(dragons_, dt, dragonDraws_);
}

void MenuScreen::onKeyDown(int key)
{
    // The cancel key acts as a click on the close control, which pops this screen.
    if (closeControl_ && key == UiWindow::kCancelKey) onControl(closeControl_);
    if (key == kFullScreenKey) toggleScreenMode();
    UiWindow::onKeyDown(key);
}

void MenuScreen::onControl(UiControl* control)
{
    UiWindow::onControl(control);
    // Any close control pops this screen from the application's stack.
    if (control && control == closeControl_)
        if (Application* app = context().application()) app->pop(false);
}

void MenuScreen::beginFrame() const
{
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Everything of a menu lies at depth 0 and is drawn back to front: what
    // comes later must pass the depth test at the same depth.
    glDepthFunc(GL_LEQUAL);
    // This matrix is popped by endFrame, so every beginFrame needs one endFrame.
    glPushMatrix();
    glEnable(GL_TEXTURE_2D);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    // Where the background's texels fall one on each pixel, nearest
    // filtering gives the same picture as linear filtering, and the first
    // layer needs no depth test: a software renderer fills the screen far
    // faster that way.
    const Application* app = context().application();
    const TextureManager* textures = context().resources().textures();
    const int scale = textures ? textures->pictures().scale() : 1;
    Texture* texture = background_.texture();
    // The background's texels fall one per pixel only when the window is exactly the canvas times
    // the picture scale: a canvas of 800 by 600 at scale 2 needs a window of 1600 by 1200.
    const bool texelPerPixel = app && texture && app->windowWidth() == app->view().canvasWidth() * scale &&
                               app->windowHeight() == app->view().canvasHeight() * scale;
    GLint minFilter = GL_LINEAR;
    GLint magFilter = GL_LINEAR;
    const GLboolean depthTest = glIsEnabled(GL_DEPTH_TEST);
    if (texelPerPixel) {
        texture->bind();
        // The texture's own filters are saved here and put back after the draw, as is the depth
        // test.
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minFilter);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &magFilter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glDisable(GL_DEPTH_TEST);
    }
    drawBackground(texture);
    if (texelPerPixel) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magFilter);
        if (depthTest) glEnable(GL_DEPTH_TEST);
    }
}

void MenuScreen::render()
{
    // When the dragons are hidden, they are still moved by update but not drawn.
    if (settings_.showDragons) MenuDragon::drawFlock(dragons_);
    UiWindow::render();
}

void MenuScreen::endFrame() const { glPopMatrix(); }

std::vector<View::CanvasArea> MenuScreen::movingAreas() const
{
    std::vector<View::CanvasArea> areas;
    // The dragons count only while shown; the pointer is added when the cursor reports an area.
    if (settings_.showDragons)
        for (const MenuDragon& d : dragons_) areas.push_back(d.area());
    View::CanvasArea pointer;
    if (context().cursor().area(context().application(), pointer)) areas.push_back(pointer);
    return areas;
}

// The pointer is drawn after endFrame, on top of everything else.
void MenuScreen::finishFrame() const { context().cursor().draw(context().application()); }
