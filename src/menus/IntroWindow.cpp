/*
 * Shows one picture over the whole canvas from a texture the window owns. activate sets the 2D
 * projection and the alpha test before the base activation, and render clears the screen and draws
 * the picture.
 */
#include "menus/IntroWindow.h"

#include "core/Application.h"
#include "core/FileSystem.h"
#include "media/Texture.h"
#include "widgets/UiContext.h"

#include <GL/gl.h>

IntroWindow::IntroWindow(UiContext& context, FileSystem& files, const PictureSet& pictures)
    : UiWindow(context), picture_(std::make_unique<Texture>())
{
    picture_->load(files, "mui/bgs/intro.jpg", false, false, pictures);
}

IntroWindow::~IntroWindow() = default;

void IntroWindow::activate()
{
    const Application* app = context().application();
    if (!app || !app->hasWindow()) return;
    app->view().setStandard2D(app->windowWidth(), app->windowHeight());
    glEnable(GL_ALPHA_TEST);
    // Only fragments whose alpha is above 0.5 are drawn.
    glAlphaFunc(GL_GREATER, 0.5f);
    UiWindow::activate();
}

void IntroWindow::render()
{
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    // Until the texture has a GL name, the screen stays cleared to black.
    if (picture_->glName() != 0) drawBackground(picture_.get());
    UiWindow::render();
}
