#include "game/GameScreen.h"

#include "core/AppSettings.h"
#include "core/Application.h"
#include "core/PropertyFile.h"
#include "game/BonusPanel.h"
#include "game/FieldRenderer.h"
#include "game/GameMusic.h"
#include "game/GameResources.h"
#include "game/Hint.h"
#include "media/CSoundManager.h"
#include "media/Sprite.h"
#include "media/Texture.h"
#include "platform/Keyboard.h"
#include "platform/Events.h"
#include "rules/BonusEffect.h"
#include "rules/ComputerPlayer.h"
#include "rules/Field.h"
#include "rules/MovingPlayer.h"
#include "ui/EnterNameDialog.h"
#include "ui/HighScoreTable.h"
#include "ui/MenuCursor.h"
#include "ui/UiButton.h"

#include <GL/gl.h>

#include <algorithm>
#include <iterator>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr const char* kNameless = "Nemo";
// Redrawing more areas than this into the kept picture costs more than a fresh frame.
constexpr size_t kMostPatchedAreas = 48;
// Every HUD number lies within this far of the canvas's left or right edge
// and of its top or bottom edge.
constexpr float kHudWidth = 200.0f;
constexpr float kHudHeight = 130.0f;
// The end-of-level message fades by 0.02 in each 60th of a second.
constexpr float kFadePerMs = 0.02f * 60.0f / 1000.0f;

// The hints that each value of the hint counter shows together.
std::vector<int> hintGroup(int counter)
{
    switch (counter) {
    case 0: return {0};
    case 1: return {1};
    case 2: return {2, 3, 4};
    case 5: return {5};
    case 6: return {6, 7};
    case 8: return {8};
    case 9: return {9};
    default: return {};
    }
}

// The colour keys: 1 to 6 on the main keys or the number pad.
int colourOfKey(int key)
{
    if (key >= '1' && key <= '6') return key - '1';
    if (key >= platform::Keyboard::kNumpad0 + 1 && key <= platform::Keyboard::kNumpad0 + 6)
        return key - platform::Keyboard::kNumpad0 - 1;
    return -1;
}

void playOnce(int id) { CSoundManager::instance().play(id, false); }

}  // namespace

GameScreen::GameScreen(int gameType, HighScoreTable* highScores)
    : resources_(&GameResources::instance()), highScores_(highScores)
{
    session_ = std::make_unique<GameSession>(gameType, resources_->sessionConfig(gameType));
    field_ = &session_->field();
    // A full-screen client area is larger than the canvas; the panel's
    // buttons, the board and the hints all work in canvas units.
    setDesignSize(800.0f, 600.0f);
    GameMusic::next();
    panel_ = std::make_unique<BonusPanel>(*this, *resources_);
    marker_ = resources_->marker() ? std::make_unique<Sprite>(*resources_->marker()) : std::make_unique<Sprite>();
}

GameScreen::~GameScreen()
{
    hints_.clear();
    session_.reset();
}

// ---- levels ----

void GameScreen::restartAtLevel(int level)
{
    session_->restartAtLevel(level);
    messageAlpha_ = 0.0f;
}

int GameScreen::levelNumber() const { return field().levelNumber(); }

int GameScreen::currentScore() const { return session_->currentScore(); }

void GameScreen::close()
{
    if (Application* app = Application::instance()) app->pop(false);
}

void GameScreen::reportProgress(Progress what)
{
    if (progressHook_) progressHook_(what);
}

// ---- per frame ----

void GameScreen::update(float dt)
{
    marker_->update(dt);

    if (session_->highlightTurn() && hints_.empty() && hintCounter_ < resources_->hintLimit()) createHints();

    if (!AppSettings::instance().showHints) hints_.clear();
    std::erase_if(hints_, [dt](const std::unique_ptr<Hint>& h) { return h->update(dt); });

    field().setPointer(static_cast<float>(mouseX_), static_cast<float>(mouseY_), rightHeld_);
    session_->update(dt);
    handleEvents();
    fadeMessage(dt);

    AppSettings::instance().music().update();
    panel_->refresh(*session_);
    UiWindow::update(dt);
}

void GameScreen::handleEvents()
{
    for (GameSession::Event event : session_->takeEvents()) {
        switch (event) {
        case GameSession::Event::kSnapshot: reportProgress(Progress::kGame); break;
        case GameSession::Event::kLevelWon: playOnce(CSoundManager::kLevelComplete); break;
        case GameSession::Event::kLifeLost:
        case GameSession::Event::kLifeBought: playOnce(CSoundManager::kLifeLost); break;
        case GameSession::Event::kGameOver:
            playOnce(CSoundManager::kGameOver);
            // The saved game goes: a game that is over is never offered again.
            reportProgress(Progress::kGame);
            break;
        case GameSession::Event::kLevelStarted:
            messageAlpha_ = 0.0f;
            GameMusic::next();
            break;
        case GameSession::Event::kGameEnded: close(); break;
        }
    }
}

// ---- hints ----

void GameScreen::createHints()
{
    for (int index : hintGroup(hintCounter_)) {
        if (index >= static_cast<int>(resources_->hints().size())) break;
        if (index == 7) {
            // Hint 7 points at a flower of the board: its corner goes to the
            // centre of the cell the first coin lands on.
            GameResources::HintRect& rect = resources_->hints()[7];
            const Field::Position coin = field().firstCoinCell();
            const Vec3 corner = field().centre(coin.row, coin.col);
            rect.right = corner.x + (rect.right - rect.left);
            rect.bottom = corner.y + (rect.bottom - rect.top);
            rect.left = corner.x;
            rect.top = corner.y;
        }
        showHint(index);
        ++hintCounter_;
    }
}

void GameScreen::showHint(int index) { hints_.push_back(std::make_unique<Hint>(this, *resources_, index)); }

// ---- input ----

void GameScreen::onKeyDown(int key)
{
    if (key == AppSettings::instance().cancelKey) close();
    UiWindow::onKeyDown(key);
    const int colour = colourOfKey(key);
    if (colour < 0 || !boardTakesInput()) return;
    // The key acts as a click on any flower of that colour.
    const Field& board = field();
    for (int r = 0; r < board.rows(); ++r)
        for (int c = 0; c < board.rowLength(r); ++c)
            if (board.colourCode(r, c) == colour) {
                clickCell({r, c});
                return;
            }
}

void GameScreen::onMouseMove(int x, int y, int flags)
{
    UiWindow::onMouseMove(x, y, flags);
    toLogical(x, y);
    for (const auto& h : hints_) h->onMouseMove(x, y, flags);
    mouseX_ = x;
    mouseY_ = y;
    rightHeld_ = (flags & platform::Events::kRightButton) != 0;
}

void GameScreen::onLButtonDown(int x, int y, int flags)
{
    UiWindow::onLButtonDown(x, y, flags);
    toLogical(x, y);
    pressX_ = x;
    pressY_ = y;
    mouseX_ = x;
    mouseY_ = y;
    for (const auto& h : hints_) h->onLButtonDown(x, y, flags);
    field().cutIntro();
}

void GameScreen::onLButtonUp(int x, int y, int flags)
{
    UiWindow::onLButtonUp(x, y, flags);
    toLogical(x, y);
    for (const auto& h : hints_) h->onLButtonUp(x, y, flags);
    mouseX_ = x;
    mouseY_ = y;
    if (!hints_.empty()) return;
    if (std::abs(pressX_ - x) < 3 && std::abs(pressY_ - y) < 3 && boardTakesInput())
        clickCell(field().cellAt(static_cast<float>(x), static_cast<float>(y)));
    // While bonuses still fly the level's end waits for them.
    if (!session_->awaitsContinue()) return;
    if (!isGameOver()) {
        session_->startOutro();
    } else if (!nameDialog_ && highScores_ && highScores_->accepts(gameType(), totalScore())) {
        openNameDialog();
    } else if (!nameDialog_) {
        session_->startOutro();
    }
}

void GameScreen::onRButtonUp(int x, int y, int flags)
{
    UiWindow::onRButtonUp(x, y, flags);
    rightHeld_ = false;
}

void GameScreen::clickCell(Field::Position cell)
{
    const GameSession::MoveResult result = session_->playCell(cell.row, cell.col);
    const int wrongClickHint = resources_->hintLimit();
    if (result == GameSession::MoveResult::kNotAllowed && currentPlayer() == 0 && wrongClickHints_ < 2 &&
        wrongClickHint >= 0) {
        ++wrongClickHints_;
        showHint(wrongClickHint);
    }
}

void GameScreen::openNameDialog()
{
    nameDialog_ = std::make_unique<EnterNameDialog>();
    nameDialog_->setDesignSize(800.0f, 600.0f);
    nameDialog_->setDimBackground(false);
    nameDialog_->setBackgroundVisible(true);
    nameDialog_->setPosition(144, 172);
    nameDialog_->setSize(512, 256);
    if (Application* app = Application::instance()) app->pushWindow(nameDialog_.get());
}

void GameScreen::onChildClosed(int result, WindowSlots* window)
{
    if (!nameDialog_ || window != nameDialog_.get()) return;
    std::string name = nameDialog_->name();
    if (name.empty()) name = kNameless;
    if (highScores_) highScores_->insert(gameType(), totalScore(), name);
    nameDialog_.reset();
    reportProgress(Progress::kHighScores);
    session_->startOutro();
    finished_ = true;
}

void GameScreen::onCloseRequest()
{
    if (Application* app = Application::instance()) app->postClose();
}

void GameScreen::activate()
{
    UiWindow::activate();
    if (!nameDialog_) GameMusic::restart();
    if (Application* app = Application::instance()) app->input().poll();
}

// ---- bonus panel ----

void GameScreen::onControl(UiControl* control)
{
    UiWindow::onControl(control);
    if (panel_->isMainMenu(control)) {
        close();
        return;
    }
    const int kind = panel_->bonusOf(control);
    if (kind >= 0) session_->buyBonus(static_cast<BonusEffect::Kind>(kind));
}

// ---- save and restore ----

void GameScreen::saveGame(PropertyFile& file) { session_->save(file); }

bool GameScreen::restoreGame(const PropertyFile& file)
{
    if (!session_->restore(file)) return false;
    handleEvents();
    hints_.clear();
    messageAlpha_ = 0.0f;
    wrongClickHints_ = 0;
    hintCounter_ = resources_->hintLimit();
    return true;
}

// ---- drawing ----

void GameScreen::render()
{
    if (Application* app = Application::instance()) app->view().setStandard2D(app->windowWidth(), app->windowHeight());
    // Everything lies at depth 0 and is drawn in order.
    glDisable(GL_DEPTH_TEST);
    glClearColor(1.0f, 1.0f, 1.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glPushMatrix();
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    // Background, HUD and the resting board come from the layer cache while
    // they stay as they were; where only some flowers changed, just their
    // areas are drawn again into the kept picture.
    const Field::Position pointer = field_->cellAt(static_cast<float>(mouseX_), static_cast<float>(mouseY_));
    FieldRenderer::gatherResting(*field_, pointer);
    layerKey_.clear();
    const HudValues hud = hudValues();
    layerKey_.insert(layerKey_.end(), std::begin(hud.values), std::end(hud.values));
    const Texture* background = resources_->background();
    layerKey_.push_back(background ? static_cast<float>(background->glName()) : 0.0f);
    const Texture* flowers = field_->resources().flower ? field_->resources().flower->texture() : nullptr;
    layerKey_.push_back(flowers ? static_cast<float>(flowers->glName()) : 0.0f);
    const std::vector<float>& faces = FieldRenderer::restingFaces();
    const View* view = Application::instance() ? &Application::instance()->view() : nullptr;
    const int canvasWidth = view ? view->canvasWidth() : 800;
    const int canvasHeight = view ? view->canvasHeight() : 600;
    bool fromPicture = false;
    if (layerCacheOn_ && layers_.draw(layerKey_, canvasWidth, canvasHeight)) {
        fromPicture = faces == keptFaces_;
        const std::vector<LayerCache::Area> areas =
            fromPicture ? std::vector<LayerCache::Area>{}
                        : LayerCache::gather(FieldRenderer::changedAreas(keptFaces_, faces), canvasWidth, canvasHeight);
        if (!fromPicture && areas.size() <= kMostPatchedAreas) {
            layers_.patch(areas, canvasWidth, canvasHeight, [&](const LayerCache::Area& area) {
                drawLowerLayers(background, hud, &area);
            });
            keptFaces_ = faces;
            fromPicture = layers_.holdsPicture();
            patchedFrames_ += fromPicture ? 1 : 0;
        }
    }
    if (!fromPicture) {
        // Drawing the resting flowers uses their list up.
        if (layerCacheOn_) keptFaces_ = faces;
        drawLowerLayers(background, hud, nullptr);
        if (layerCacheOn_) layers_.capture(layerKey_);
    }
    FieldRenderer::drawActive(*field_, pointer);
    drawPreviewAndMarker();
    for (const auto& e : session_->effects()) FieldRenderer::drawFlying(e->flight());
    for (const auto& h : hints_) h->draw();
    drawMessages();
    glPopMatrix();
    panel_->mainMenuButton().setVisible(hints_.empty());
    glEnable(GL_TEXTURE_2D);
    UiWindow::render();
    if (hints_.empty()) panel_->drawDescription(mouseX_, mouseY_);
    drawCursor();
}

void GameScreen::drawLowerLayers(const Texture* background, const HudValues& hud, const LayerCache::Area* area)
{
    // The background is opaque and drawn about one texel per pixel:
    // without blending and with nearest filtering it looks the same and
    // costs a software renderer far less.
    glDisable(GL_BLEND);
    if (background) {
        background->bind();
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
    drawBackground(background);
    // The HUD's numbers stand in the canvas's corners.
    const bool hudInside = !area || ((area->left < kHudWidth || area->right > 800.0f - kHudWidth) &&
                                     (area->top < kHudHeight || area->bottom > 600.0f - kHudHeight));
    if (hudInside) drawHud(hud);
    if (area) FieldRenderer::drawRestingWithin(*field_, *area);
    else FieldRenderer::drawResting(*field_);
}

GameScreen::HudValues GameScreen::hudValues() const
{
    const Field::Position h = field_->humanStart();
    const Field::Position c = field_->computerStart();
    return {{static_cast<float>(field_->zoneSize(h.row, h.col)), static_cast<float>(field_->zoneSize(c.row, c.col)),
             static_cast<float>(totalScore()), static_cast<float>(human() ? human()->money : 0),
             static_cast<float>(human() ? human()->lives : 0), static_cast<float>(field_->levelNumber() + 1)}};
}

void GameScreen::drawHud(const HudValues& hud) const
{
    const Font& font = *resources_;
    auto number = [&](float value, float size, float x, float y) {
        font.drawNumber(static_cast<int>(value), size, x, y, 0.0f, 1.0f, 1.0f, 1.0f, 1.0f, false, true);
    };
    number(hud.values[HudValues::kHumanZone], 24.0f, 80.0f, 40.0f);
    number(hud.values[HudValues::kComputerZone], 24.0f, 718.0f, 40.0f);
    number(hud.values[HudValues::kScore], 24.0f, 81.0f, 550.0f);
    const int money = static_cast<int>(hud.values[HudValues::kMoney]);
    char text[32];
    std::snprintf(text, sizeof text, "$%d,%02d", money / 100, money % 100);
    font.drawTextOutlined(text, 22.0f, 67.0f, 90.0f, 0.0f, 1.0f, 1.0f, 0.0f, 1.0f, false, true);
    number(hud.values[HudValues::kLives], 24.0f, 72.0f, 500.0f);
    number(hud.values[HudValues::kLevel], 24.0f, 717.0f, 550.0f);
}

void GameScreen::fadeMessage(float dt)
{
    if (!isGameOver() && !field_->finished()) return;
    // The message fades in while the board rests and out while it moves, at
    // the same pace whatever the frame rate.
    const float change = kFadePerMs * dt;
    if (field_->state() == Field::kIdle) messageAlpha_ = std::min(1.0f, messageAlpha_ + change);
    else messageAlpha_ = std::max(0.0f, messageAlpha_ - change);
}

void GameScreen::drawMessages()
{
    struct Line {
        const char* text;
        float size;
        float y;
    };
    std::vector<Line> lines;
    char score[48];
    if (isGameOver()) {
        std::snprintf(score, sizeof score, "Your score : %d", totalScore());
        lines = {{"GAME OVER", 50.0f, 300.0f}, {score, 30.0f, 350.0f}, {"click to continue", 25.0f, 450.0f}};
    } else if (field_->finished()) {
        if (lifeLost())
            lines = {{"LEVEL NOT COMPLETED", 40.0f, 300.0f},
                     {"you lost one life", 30.0f, 345.0f},
                     {"click to continue", 30.0f, 450.0f}};
        else
            lines = {{"LEVEL COMPLETED", 40.0f, 300.0f}, {"click to continue", 30.0f, 450.0f}};
    } else {
        return;
    }
    for (const Line& line : lines)
        resources_->drawTextOutlined(line.text, line.size, 400.0f, line.y, 0.0f, 1.0f, 1.0f, 1.0f, messageAlpha_,
                                     false, true);
}

bool GameScreen::humanMayChoose(int colour) const
{
    if (colour < 0 || colour >= Field::kColourCount) return false;
    if (gameType() != kMoving) return field_->colourAllowed(colour);
    // The moving game's human may take any colour but its own.
    const Field::Position h = field_->humanStart();
    return colour != field_->colourCode(h.row, h.col);
}

void GameScreen::drawPreviewAndMarker()
{
    if (field_->state() != Field::kIdle || currentPlayer() != 0) return;
    const Field::Position p = field_->cellAt(static_cast<float>(mouseX_), static_cast<float>(mouseY_));
    if (mouseX_ < 0 || !field_->valid(p.row, p.col)) return;
    const int colour = field_->colourCode(p.row, p.col);
    if (humanMayChoose(colour)) {
        FieldRenderer::drawOutlined(*field_, FieldRenderer::previewCells(*field_, field_->humanStart(), colour));
        Cell* cell = field_->cell(p.row, p.col);
        if (cell && !cell->isHole && !cell->turnHighlight) cell->displaySize += (cell->displaySize * 1.2f - cell->displaySize) / 5.0f;
    }
    const float size = field_->grid().cellSize() * 1.2f;
    marker_->setSize(size, size);
    marker_->setPosition(field_->centre(p.row, p.col));
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    marker_->draw(true);
}
