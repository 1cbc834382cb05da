// The whole program on a 1600 x 1200 screen: full screen draws the canvas at
// twice its size and loads the pictures drawn at twice the pixels; a window
// of the canvas's own size loads the main set; switching between them swaps
// the set. Either set draws everything at the same place and size.
#include "ProgramFixture.h"

#include "core/FileSystem.h"
#include "game/GameResources.h"
#include "media/PictureSet.h"
#include "media/Sprite.h"
#include "media/Texture.h"
#include "media/TextureManager.h"
#include "widgets/MenuCursor.h"
#include "widgets/UiContext.h"
#include "menus/OptionsWindow.h"
#include "widgets/UiButton.h"
#include "widgets/UiCheckBox.h"
#include "widgets/UiResources.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kF11 = 122;
constexpr int kEscape = 27;

// What the pictures measure in canvas units, whatever set they came from.
struct Measures {
    int background = 0, backgroundHigh = 0, button = 0, buttonHigh = 0, flowers = 0, font = 0;
    float cursor = 0, flower = 0, menuText = 0, gameText = 0;
    bool operator==(const Measures&) const = default;
};

Measures measure(const GameProgram& program)
{
    Measures m;
    const GameResources& game = *program.gameResources();
    const UiResources* ui = &program.ui()->resources();
    m.background = ui->picture(UiResources::kMainWindowBack)->width();
    m.backgroundHigh = ui->picture(UiResources::kMainWindowBack)->height();
    m.button = ui->picture(UiResources::kNewGameBtn)->width();
    m.buttonHigh = ui->picture(UiResources::kNewGameBtn)->height();
    m.flowers = game.skin()->texture()->width();
    m.font = ui->fontTexture()->width();
    m.cursor = program.ui()->cursor().sprite()->frameWidth();
    m.flower = game.skin()->frameWidth();
    m.menuText = ui->font().textWidth("Tintra: 1234 flowers, $0,25!", 24.0f);
    m.gameText = game.textWidth("LEVEL COMPLETED 99", 30.0f);
    return m;
}

// How sharp the edges on the screen are: for every pixel row of the client
// area the largest step in brightness between neighbouring pixels, averaged
// over the rows. An edge spread over two pixels steps half as high as one
// drawn within one pixel, so a picture magnified twice scores about half.
double edgeSharpness(Application& app)
{
    app.render();
    glFinish();
    const int w = app.windowWidth(), h = app.windowHeight();
    std::vector<unsigned char> rgb(static_cast<size_t>(w) * static_cast<size_t>(h) * 3);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    double sum = 0;
    for (int y = 0; y < h; ++y) {
        int largest = 0;
        for (int x = 0; x + 1 < w; ++x) {
            const unsigned char* p = &rgb[(static_cast<size_t>(y) * w + x) * 3];
            const int a = p[0] + p[1] + p[2], b = p[3] + p[4] + p[5];
            largest = std::max(largest, std::abs(a - b));
        }
        sum += largest / 3.0;
    }
    return sum / h;
}

class PictureSetFlow : public ProgramTest {
protected:
    int scaleInUse() const { return program->pictures().scale(); }
};

}  // namespace

// The first run goes full screen: on this 1600 x 1200 screen the canvas is
// drawn twice its size, with the pictures drawn at twice the pixels. They
// measure the same in canvas units as the main set in a window of the
// canvas's size, and the screen is at least as sharp as that window is.
TEST_F(PictureSetFlow, FullScreenLoadsTheFineSetWhichDrawsAsLargeAndAsSharpAsTheMainSetInASmallWindow)
{
    windowedSettings();
    start();
    ASSERT_EQ(app->windowWidth(), 800);
    EXPECT_EQ(scaleInUse(), 1);
    EXPECT_EQ(program->ui()->resources().picture(UiResources::kMainWindowBack)->scale(), 1);
    const Measures small = measure(*program);
    const double smallSharpness = edgeSharpness(*app);
    stop();

    std::filesystem::remove(path("data/dx.cfg"));  // the first run: full screen
    start();
    ASSERT_TRUE(app->isFullScreen());
    ASSERT_EQ(app->windowWidth(), 1600);
    EXPECT_EQ(scaleInUse(), 2);
    const UiResources* ui = &program->ui()->resources();
    EXPECT_EQ(ui->picture(UiResources::kMainWindowBack)->scale(), 2);
    EXPECT_EQ(ui->picture(UiResources::kMainWindowBack)->pixelWidth(), 2048);
    EXPECT_EQ(ui->fontTexture()->scale(), 2);
    EXPECT_EQ(program->gameResources()->skin()->texture()->scale(), 2);
    EXPECT_EQ(measure(*program), small) << "the fine set measures what the main set measures";
    const double fineSharpness = edgeSharpness(*app);
    EXPECT_GE(fineSharpness, 0.9 * smallSharpness);

    // The same screen with the main set, as the game drew it before: soft.
    FileSystem* fs = program->files();
    program->pictures().offer(fs, nullptr, 1);
    TextureManager::uploadAll();
    EXPECT_EQ(ui->picture(UiResources::kMainWindowBack)->scale(), 1);
    EXPECT_EQ(measure(*program), small);
    const double magnifiedSharpness = edgeSharpness(*app);
    EXPECT_GT(fineSharpness, 1.3 * magnifiedSharpness)
        << "fine " << fineSharpness << ", magnified " << magnifiedSharpness << ", small " << smallSharpness;
}

// F11 and the options' box switch between a window of the canvas's size and
// full screen; the set follows the pixels each time, and the windows keep
// answering clicks where their controls are drawn.
TEST_F(PictureSetFlow, SwitchingBetweenWindowAndFullScreenSwitchesTheSet)
{
    windowedSettings(100, 120);
    start();
    const Texture* back = program->ui()->resources().picture(UiResources::kMainWindowBack);
    EXPECT_EQ(scaleInUse(), 1);
    EXPECT_EQ(back->pixelWidth(), 1024);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        key(kF11);
        ASSERT_TRUE(app->isFullScreen());
        EXPECT_EQ(scaleInUse(), 2);
        EXPECT_EQ(back->pixelWidth(), 2048);
        EXPECT_EQ(back->width(), 1024);

        // The options window in full screen: its box is found where it is drawn.
        const UiButton* optionsButton = menu().button(MainMenuWindow::kOptions);
        click(optionsButton->position().x + optionsButton->width() / 2.0f,
              optionsButton->position().y + optionsButton->height() / 2.0f);
        OptionsWindow* options = menu().optionsWindow();
        ASSERT_NE(options, nullptr);
        ASSERT_EQ(app->topScreen(), options);
        const UiCheckBox* box = options->fullScreenBox();
        click(box->position().x + UiControl::textureWidth(box->texture()) / 2.0f,
              box->position().y + UiControl::bandHeight(box->texture(), 4) / 2.0f);
        EXPECT_FALSE(app->isFullScreen());
        EXPECT_EQ(scaleInUse(), 1);
        EXPECT_EQ(back->pixelWidth(), 1024);
        key(kEscape);
        ASSERT_EQ(app->topScreen(), &menu());
    }
}
