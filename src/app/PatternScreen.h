#pragma once
// A stand-in first screen until the menus exist: a moving pattern of the
// game's six colours and a marker that follows the mouse. Escape or Alt+F4
// ends the program. The frame benchmark draws it too.
#include "core/Application.h"
#include "core/WindowSlots.h"
#include "platform/Keyboard.h"

#include <GL/gl.h>

#include <cmath>

class PatternScreen : public WindowSlots {
public:
    void activate() override
    {
        Application* app = Application::instance();
        app->view().setStandard2D(app->windowWidth(), app->windowHeight());
        glDisable(GL_TEXTURE_2D);
        glDisable(GL_DEPTH_TEST);
    }

    void update(float dt) override { timeMs_ += dt; }

    void render() override
    {
        // The background covers the whole canvas and nothing is depth-tested,
        // so there is nothing to clear.
        const float t = timeMs_ / 1000.0f;
        drawBackground(t);
        // Six hexagons circling a pulsing centre, one per colour of the board.
        for (int i = 0; i < 6; ++i) {
            float angle = t * 0.6f + static_cast<float>(i) * kPi / 3.0f;
            float cx = 400.0f + 170.0f * std::cos(angle);
            float cy = 300.0f + 170.0f * std::sin(angle);
            const float* c = kColours[i];
            drawHexagon(cx, cy, 60.0f + 8.0f * std::sin(t * 2.0f + static_cast<float>(i)), c[0], c[1], c[2]);
        }
        float pulse = 0.5f + 0.5f * std::sin(t * 3.0f);
        drawHexagon(400.0f, 300.0f, 50.0f + 25.0f * pulse, 1.0f, 1.0f, 1.0f);
        drawMarker();
        glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    }

    void onMouseMove(int x, int y, int) override
    {
        // Client pixels to canvas units, as every full-screen window scales them.
        const Application::ClientRect& client = Application::instance()->clientRect();
        const View& view = Application::instance()->view();
        if (client.width() <= 0 || client.height() <= 0) return;
        markerX_ = static_cast<float>(x) * static_cast<float>(view.canvasWidth()) / static_cast<float>(client.width());
        markerY_ = static_cast<float>(y) * static_cast<float>(view.canvasHeight()) / static_cast<float>(client.height());
    }

    void onKeyDown(int key) override
    {
        if (key == platform::Keyboard::kEscape) Application::instance()->postClose();
    }

    void onCloseRequest() override { Application::instance()->postClose(); }

private:
    static constexpr float kPi = 3.14159265f;
    static constexpr float kColours[6][3] = {
        {0.90f, 0.20f, 0.20f}, {0.95f, 0.75f, 0.15f}, {0.25f, 0.75f, 0.30f},
        {0.20f, 0.55f, 0.90f}, {0.60f, 0.30f, 0.85f}, {0.95f, 0.50f, 0.75f}};

    static void drawBackground(float t)
    {
        // Horizontal bands whose shade drifts downward over time.
        constexpr int kBands = 12;
        glBegin(GL_QUADS);
        for (int b = 0; b < kBands; ++b) {
            float y0 = 600.0f * static_cast<float>(b) / kBands;
            float y1 = 600.0f * static_cast<float>(b + 1) / kBands;
            float shade = 0.5f + 0.5f * std::sin(t * 1.5f - static_cast<float>(b) * 0.5f);
            glColor3f(0.08f + 0.10f * shade, 0.10f + 0.12f * shade, 0.25f + 0.20f * shade);
            glVertex2f(0.0f, y0);
            glVertex2f(800.0f, y0);
            glVertex2f(800.0f, y1);
            glVertex2f(0.0f, y1);
        }
        glEnd();
    }

    static void drawHexagon(float cx, float cy, float radius, float r, float g, float b)
    {
        glColor3f(r, g, b);
        glBegin(GL_TRIANGLE_FAN);
        glVertex2f(cx, cy);
        for (int k = 0; k <= 6; ++k) {
            float a = static_cast<float>(k) * kPi / 3.0f;
            glVertex2f(cx + radius * std::cos(a), cy + radius * std::sin(a));
        }
        glEnd();
    }

    void drawMarker() const
    {
        glColor3f(1.0f, 1.0f, 1.0f);
        glBegin(GL_QUADS);
        glVertex2f(markerX_, markerY_ - 8.0f);
        glVertex2f(markerX_ + 8.0f, markerY_);
        glVertex2f(markerX_, markerY_ + 8.0f);
        glVertex2f(markerX_ - 8.0f, markerY_);
        glEnd();
    }

    float timeMs_ = 0.0f;
    float markerX_ = 400.0f;
    float markerY_ = 300.0f;
};
