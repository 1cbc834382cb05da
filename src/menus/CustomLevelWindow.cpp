#include "menus/CustomLevelWindow.h"

#include "core/AppSettings.h"
#include "core/Application.h"
#include "core/PropertyFile.h"
#include "game/FieldRenderer.h"
#include "game/GameResources.h"
#include "media/Texture.h"
#include "platform/GlState.h"
#include "rules/Field.h"
#include "rules/GameType.h"
#include "widgets/UiButton.h"
#include "widgets/UiCheckBox.h"
#include "widgets/UiContext.h"
#include "widgets/UiTrackBar.h"

#include <GL/gl.h>

#include <cmath>

namespace {

constexpr int kClassic = 0;
constexpr int kAdvanced = 1;
constexpr int kSolo = 2;
// One notch of the mouse wheel, in the units the input reports.
constexpr float kWheelNotch = 120.0f;

std::unique_ptr<Field> makePreview(const GameResources& game, int gameType, int level, Random& random)
{
    const GameType& type = GameType::of(gameType);
    auto field = std::make_unique<Field>(type.levelFolder, game.levelCount(gameType), type.duel, random,
                                         game.rulesResources());
    if (level != 0) field->setLevel(level);
    return field;
}

// The green well the background draws round the preview, in canvas units.
constexpr float kWellLeft = 172.0f, kWellTop = 188.0f, kWellRight = 384.0f, kWellBottom = 336.0f;
// How far its rounded corners are cut off when the well is dimmed.
constexpr float kWellCorner = 2.0f;

// Darkens the whole well under the lock (the lock picture stands lower than
// the preview's top and cannot cover it).
void dimWell()
{
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glColor4f(0.1f, 0.08f, 0.05f, 0.55f);
    glBegin(GL_POLYGON);
    glVertex3f(kWellLeft + kWellCorner, kWellTop, 0.0f);
    glVertex3f(kWellRight - kWellCorner, kWellTop, 0.0f);
    glVertex3f(kWellRight, kWellTop + kWellCorner, 0.0f);
    glVertex3f(kWellRight, kWellBottom - kWellCorner, 0.0f);
    glVertex3f(kWellRight - kWellCorner, kWellBottom, 0.0f);
    glVertex3f(kWellLeft + kWellCorner, kWellBottom, 0.0f);
    glVertex3f(kWellLeft, kWellBottom - kWellCorner, 0.0f);
    glVertex3f(kWellLeft, kWellTop + kWellCorner, 0.0f);
    glEnd();
    glDisable(GL_BLEND);
}

// Keeps drawing inside the well (insects fly in to the preview from beyond
// its edges) while it lives; the clip drawn with before comes back after.
class WellClip {
public:
    WellClip(float designWidth, float designHeight)
    {
        // The viewport is the canvas area in window pixels, from the bottom.
        GLint view[4];
        glGetIntegerv(GL_VIEWPORT, view);
        const double sx = view[2] / designWidth, sy = view[3] / designHeight;
        const auto left = static_cast<GLint>(std::lround(view[0] + kWellLeft * sx));
        const auto right = static_cast<GLint>(std::lround(view[0] + kWellRight * sx));
        const auto bottom = static_cast<GLint>(std::lround(view[1] + (designHeight - kWellBottom) * sy));
        const auto top = static_cast<GLint>(std::lround(view[1] + (designHeight - kWellTop) * sy));
        glScissor(left, bottom, right - left, top - bottom);
        glEnable(GL_SCISSOR_TEST);
    }
    WellClip(const WellClip&) = delete;
    WellClip& operator=(const WellClip&) = delete;

private:
    const platform::GlState::ClipKeeper before_;  // made before the body clips, back when the well's drawing ends
};

UiCheckBox* typeBox(MenuScreen* parent)
{
    return new UiCheckBox(parent, parent->picture(UiResources::kCheckBox2), 220.0f);
}

}  // namespace

CustomLevelWindow::CustomLevelWindow(float designWidth, float designHeight, GameResources& game,
                                     AppSettings& settings, UiContext& context)
    : MenuScreen(designWidth, designHeight, settings, context), game_(game)
{
    const PropertyFile layout = context.resources().layout("mui/custom_wnd.txt");
    holdBackground(UiResources::kCustLevWnd);
    close_ = placeButton(layout, "m_close_btn", UiResources::kCancelBtn);
    ok_ = placeButton(layout, "m_ok_btn", UiResources::kStartBtn);
    classic_ = place(typeBox(this), layout, "m_cb_classic");
    advanced_ = place(typeBox(this), layout, "m_cb_advanced");
    solo_ = place(typeBox(this), layout, "m_cb_solo");
    levelBar_ = place(new UiTrackBar(this, picture(UiResources::kMusicTrackBar)), layout, "m_level_track_bar");
    setCloseControl(close_);
    levelBar_->setRange(0.0f, 99.0f);
    levelBar_->setLength(495.0f);
    levelBar_->setValue(0.0f);
    levelBar_->setStep(1.0f);
    // The keys start on the level: the arrows choose it, Down goes on to Start.
    setFirstFocus(levelBar_);
    // Classic the first time (the gentle start), then the type last played.
    const int last = settings.lastGameType;
    chooseType(last == kAdvanced || last == kSolo ? last : kClassic);
}

CustomLevelWindow::~CustomLevelWindow() = default;

int CustomLevelWindow::gameType() const
{
    return solo_->isTicked() ? kSolo : advanced_->isTicked() ? kAdvanced : kClassic;
}

int CustomLevelWindow::level() const { return static_cast<int>(std::trunc(levelBar_->value())); }

bool CustomLevelWindow::levelOpen() const
{
    return level() < settings().*GameType::of(gameType()).furthestLevel;
}

void CustomLevelWindow::chooseType(int type)
{
    classic_->setTicked(type != kAdvanced && type != kSolo);
    advanced_->setTicked(type == kAdvanced);
    solo_->setTicked(type == kSolo);
    preview_ = makePreview(game_, type, level(), previewDraws_);
}

void CustomLevelWindow::followLevel()
{
    if (preview_->levelNumber() != level()) preview_->setLevel(level());
}

void CustomLevelWindow::followLock() { ok_->setDisabled(!levelOpen()); }

void CustomLevelWindow::onControl(UiControl* control)
{
    // The start button may still look enabled when a drag to a locked level
    // arrives with the click on it: the level is checked again here.
    if (control == close_ || control == ok_) confirmed_ = control == ok_ && levelOpen();
    if (control == ok_ && confirmed_)
        if (Application* app = context().application()) app->pop(false);
    if (control == classic_) chooseType(kClassic);
    else if (control == advanced_) chooseType(kAdvanced);
    else if (control == solo_) chooseType(kSolo);
    else if (control == levelBar_) followLevel();
    followLock();
    MenuScreen::onControl(control);
}

void CustomLevelWindow::update(float dt)
{
    MenuScreen::update(dt);
    // The wheel moves the level a notch at a time (the pointer read above took it in).
    if (Application* app = context().application()) {
        float dx = 0.0f, dy = 0.0f, wheel = 0.0f;
        app->input().mouseMotion(dx, dy, wheel);
        if (const int notches = static_cast<int>(wheel / kWheelNotch)) levelBar_->stepBy(notches);
    }
    followLevel();
    followLock();
    // The preview lives: its flowers grow in and its coins drop as in a game.
    preview_->update(dt);
}

void CustomLevelWindow::render()
{
    beginFrame();
    const UiResources& menus = context().resources();
    menus.font().drawNumber(level() + 1, 40.0f, 324.0f, 401.0f, 10.0f, 1, 1, 1, 1);

    {
        const WellClip clip(designWidth(), designHeight());
        glPushMatrix();
        glTranslatef(173.0f, 188.0f, 0.0f);
        glScalef(0.262f, 0.262f, 0.2625f);
        previewRenderer_.draw(*preview_, game_.boardSprites());
        glPopMatrix();
    }

    followLock();
    if (!levelOpen()) {
        dimWell();
        if (Texture* lock = menus.locked()) {
            glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
            glEnable(GL_TEXTURE_2D);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            glEnable(GL_BLEND);
            lock->bind();
            lock->drawAt(120.0f, 210.0f, 0.0f);
            glDisable(GL_BLEND);
        }
    }
    MenuScreen::render();
    endFrame();
    finishFrame();
}
