/*
 * Provides a gtest fixture that owns one hidden 800 x 600 GL context per test suite and resets it
 * before each test to a blue canvas with white colour, blending off and 2D texturing on. After
 * each test it checks that GL reported no error. The context is made in SetUpTestSuite only when a
 * display exists, and each test is skipped in SetUp otherwise. Tests read single pixels with at,
 * compare them with near, compare whole readbacks with sameImage, and query the bound texture's
 * parameters with texParameter.
 */
#pragma once
// A shared 800 x 600 canvas for the media tests that draw: a hidden window
// with the game's projection (y down), cleared to blue before each test.
#include "platform/GlTestContext.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

using Pixel = GlTestContext::Rgba;

// Matches the clear(0, 0, 1) in SetUp, so it is the colour expected wherever nothing was drawn.
inline constexpr Pixel kBackground{0, 0, 255, 255};

class GlCanvas : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        if (GlTestContext::displayAvailable()) context_ = std::make_unique<GlTestContext>(800, 600);
    }
    static void TearDownTestSuite() { context_.reset(); }

    void SetUp() override
    {
        if (!context_) GTEST_SKIP() << "no display (run under xvfb-run)";
        // A context that exists but failed to start fails the test here instead of letting later
        // GL calls misbehave.
        ASSERT_TRUE(context_->ok()) << context_->error();
        context_->makeCurrent();
        context_->useCanvasProjection();
        context_->clear(0, 0, 1);
        glColor4f(1, 1, 1, 1);
        glDisable(GL_BLEND);
        glEnable(GL_TEXTURE_2D);
    }
    void TearDown() override
    {
        if (context_) {
            EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        }
    }

    static Pixel at(int x, int y) { return context_->pixel(x, y); }
    // One context shared by every fixture deriving from GlCanvas; each suite creates it in
    // SetUpTestSuite and releases it in TearDownTestSuite.
    inline static std::unique_ptr<GlTestContext> context_;
};

inline ::testing::AssertionResult sameImage(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b,
                                            int tolerance)
{
    if (a.size() != b.size()) return ::testing::AssertionFailure() << "sizes differ";
    // The uint8_t values are promoted to int before subtracting, so a difference never wraps; i /
    // 4 turns a byte index of an RGBA readback into a pixel index.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::abs(a[i] - b[i]) > tolerance)
            return ::testing::AssertionFailure() << "pixel " << i / 4 << " differs: " << +a[i] << " vs " << +b[i];
    return ::testing::AssertionSuccess();
}

// Colour only: the window's buffer may have no alpha bits.
inline ::testing::AssertionResult near(Pixel got, Pixel want, int tolerance = 2)
{
    // Only red, green and blue are compared; alpha is left out.
    const int d[3] = {got.r - want.r, got.g - want.g, got.b - want.b};
    for (int v : d)
        if (std::abs(v) > tolerance)
            return ::testing::AssertionFailure() << "got (" << +got.r << "," << +got.g << "," << +got.b
                                                 << ") want (" << +want.r << "," << +want.g << "," << +want.b
                                                 << ")";
    return ::testing::AssertionSuccess();
}

inline GLint texParameter(GLenum what)
{
    GLint v = 0;
    // Reads from whatever texture is bound to GL_TEXTURE_2D, so callers must bind the texture they
    // mean first.
    glGetTexParameteriv(GL_TEXTURE_2D, what, &v);
    return v;
}
