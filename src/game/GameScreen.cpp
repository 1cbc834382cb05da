// The game screen: it drives a GameSession once per frame and draws it. In
// order: helpers (tutorial order, keys, sounds); construction; levels; the
// frame (session update, its events, sounds and messages); hints; input
// (mouse, keys, the shelf, the level's end and the name dialog); the bonus
// panel; save and restore; drawing (the kept board picture, the HUD, the
// message, the pointer and the magnifier).
#include "game/GameScreen.h"

#include "core/AppSettings.h"
#include "core/Application.h"
#include "core/Canvas.h"
#include "core/PropertyFile.h"
#include "game/BonusPanel.h"
#include "game/EnterNameDialog.h"
#include "game/HudPlace.h"
#include "game/FieldRenderer.h"
#include "game/FieldView.h"
#include "game/FlatShapes.h"
#include "game/GameMusic.h"
#include "game/GameResources.h"
#include "game/Hint.h"
#include "game/LegendKey.h"
#include "media/CSoundManager.h"
#include "media/Sprite.h"
#include "media/Texture.h"
#include "platform/Events.h"
#include "platform/GamePads.h"
#include "platform/Keyboard.h"
#include "rules/BonusEffect.h"
#include "rules/Cell.h"
#include "rules/ComputerPlayer.h"
#include "rules/Field.h"
#include "rules/GameType.h"
#include "rules/HighScoreTable.h"
#include "rules/MovingPlayer.h"
#include "widgets/MenuCursor.h"
#include "widgets/UiButton.h"
#include "widgets/UiContext.h"

#include <GL/gl.h>

#include <algorithm>
#include <iterator>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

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

// The tutorial, one hint at a time, in the order shown: before the first
// move what a move is, the two zones and the forbidden colours; then one at
// the start of each of the human's turns: coins, the counters, capturing,
// lives and score, bonuses. The advanced game shows only what is new to it:
// its walls and ponds make capturing the heart of the game. The solo garden
// has no computer: its goal, then coins, the zone, lives and score, bonuses.
const std::vector<int>& tutorial(int gameType)
{
    static const std::vector<int> basics{0, 1, 9, 6, 7, 2, 3, 5, 4, 8};
    static const std::vector<int> advanced{5};
    static const std::vector<int> solo{10, 6, 7, 2, 4, 8};
    return gameType == GameScreen::kAdvanced ? advanced : gameType == GameScreen::kMoving ? solo : basics;
}
// Hints the first turn may show (the wrong-click hint among them), and each later turn.
constexpr int kHintsBeforeFirstMove = 3;
constexpr int kHintsPerTurn = 1;
// How long a landed bonus rings the flowers it changed, in ms.
constexpr float kLandingRingMs = 700.0f;
// The rings of the bonuses: where one will land and around the flowers one
// changed, their radius in flowers and the half-width of their stroke.
constexpr float kTargetRing = 0.55f;
constexpr float kTargetRingEdge = 2.6f;
constexpr float kLandingRing = 0.5f;
constexpr float kLandingRingEdge = 1.5f;
// The hint that points at the first coin of the board: it belongs to the
// coins hint before it and follows it in the same turn.
constexpr int kCoinHint = 7;

// The colour keys: 1 to 6 on the main keys or the number pad.
int colourOfKey(int key)
{
    if (key >= '1' && key <= '6') return key - '1';
    if (key >= platform::Keyboard::kNumpad0 + 1 && key <= platform::Keyboard::kNumpad0 + 6)
        return key - platform::Keyboard::kNumpad0 - 1;
    return -1;
}

// The key that switches the magnifier on and off.
constexpr int kMagnifierKey = 'M';

// An opaque picture drawn about one texel per pixel (the background, the
// solo caption's band): without blending and with nearest filtering it looks
// the same and costs a software renderer far less.
void bindOpaque(const Texture& picture)
{
    glDisable(GL_BLEND);
    picture.bind();
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

}  // namespace

GameScreen::GameScreen(int gameType, HighScoreTable* highScores, Random& random, GameResources& resources,
                       AppSettings& settings, UiContext& context)
    : UiWindow(context), resources_(&resources), highScores_(highScores), settings_(settings)
{
    session_ = std::make_unique<GameSession>(gameType, resources_->sessionConfig(gameType), random);
    field_ = &session_->field();
    view_ = std::make_unique<FieldView>(*field_);
    // The view follows the board at the end of each of its frames.
    field_->setFrameHook([this](float) { view_->follow(); });
    // A full-screen client area is larger than the canvas; the panel's
    // buttons, the board and the hints all work in canvas units.
    setDesignSize(kCanvasWidthUnits, kCanvasHeightUnits);
    if (Application* app = context.application()) GameMusic::next(app->music());
    panel_ = std::make_unique<BonusPanel>(*this, *resources_);
    // The keys start on the legend's first colour.
    setFirstFocus(&panel_->legendKey(0));
    ColourLegend::Places places;
    for (int k = 0; k < Field::kColourCount; ++k) places[static_cast<size_t>(k)] = panel_->legendKey(k).area();
    legend_.setPlaces(places);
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
    if (Application* app = context().application()) app->pop(false);
}

void GameScreen::reportProgress(Progress what)
{
    if (progressHook_) progressHook_(what);
}

// ---- per frame ----

void GameScreen::update(float dt)
{
    marker_->update(dt);

    if (session_->highlightTurn() && currentPlayer() == 0 && hints_.empty()) createHints();

    if (!settings_.showHints) hints_.clear();
    std::erase_if(hints_, [dt](const std::unique_ptr<Hint>& h) { return h->update(dt); });

    // The magnifier follows the right button as it is held now: its press
    // reaches no window as an event, so a button held still shows only here.
    bool rightHeld = rightHeld_ || magnifierKey_;
    if (Application* app = context().application()) {
        app->input().poll();
        rightHeld = rightHeld || app->input().buttonHeld(platform::Events::kRightButton);
    }
    view_->setPointer(static_cast<float>(mouseX_), static_cast<float>(mouseY_), rightHeld);
    session_->update(dt);
    handleEvents();
    fadeMessage(dt);
    zones_.follow(*field_);
    std::array<bool, Field::kColourCount> mayChoose{};
    for (int k = 0; k < Field::kColourCount; ++k) mayChoose[static_cast<size_t>(k)] = humanMayChoose(k);
    legendEntries_ = ColourLegend::entries(*field_, mayChoose);
    legend_.update(dt);
    // A bonus that has just landed rings the flowers it changed for a moment.
    size_t applied = 0;
    for (const auto& e : session_->effects()) applied += e->applied() ? 1 : 0;
    if (applied > appliedEffects_) landedMs_ = kLandingRingMs;
    appliedEffects_ = applied;
    landedMs_ = std::max(0.0f, landedMs_ - dt);

    panel_->refresh(*session_);
    UiWindow::update(dt);
    // Drawing changes nothing: the hovered flower grows here.
    growHoveredChoice();
}

void GameScreen::handleEvents()
{
    // A sound of the session's events that is still playing is not started again.
    const auto playOnce = [&sound = resources_->sound()](int id) { sound.play(id, false); };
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
            if (Application* app = context().application()) GameMusic::next(app->music());
            break;
        case GameSession::Event::kGameEnded: close(); break;
        }
    }
}

// ---- hints ----

bool GameScreen::mayShowHint()
{
    // A new turn of the human's (its snapshot) opens a new allowance.
    if (field_->snapshotCount() != hintTurn_ || humanTurns_ == 0) {
        hintTurn_ = field_->snapshotCount();
        hintsThisTurn_ = 0;
        ++humanTurns_;
    }
    return hintsThisTurn_ < (humanTurns_ == 1 ? kHintsBeforeFirstMove : kHintsPerTurn);
}

void GameScreen::createHints()
{
    const std::vector<int>& order = tutorial(gameType());
    while (hintCounter_ < static_cast<int>(order.size())) {
        const int index = order[static_cast<size_t>(hintCounter_)];
        if (index >= static_cast<int>(resources_->hints().size())) {
            ++hintCounter_;
            continue;
        }
        if (index != kCoinHint && !mayShowHint()) return;
        if (index == kCoinHint) {
            // The hint points at the flower the first coin landed on; once
            // that coin is taken it has nothing to show.
            const Field::Position coin = field().firstCoinCell();
            const Cell* cell = field().cell(coin.row, coin.col);
            if (!cell || cell->coin < 0) {
                ++hintCounter_;
                continue;
            }
            GameResources::HintRect& rect = resources_->hints()[kCoinHint];
            const Vec3 corner = field().centre(coin.row, coin.col);
            rect.right = corner.x + (rect.right - rect.left);
            rect.bottom = corner.y + (rect.bottom - rect.top);
            rect.left = corner.x;
            rect.top = corner.y;
        }
        showHint(index);
        ++hintCounter_;
        return;
    }
}

void GameScreen::showHint(int index)
{
    hints_.push_back(std::make_unique<Hint>(this, *resources_, index, settings_));
    if (index != kCoinHint) ++hintsThisTurn_;
}

void GameScreen::closeHints()
{
    for (const auto& h : hints_) h->dismiss();
}

// ---- input ----

void GameScreen::onKeyDown(int key)
{
    if (key == UiWindow::kCancelKey) {
        // A hint goes first; the game is left by the next press.
        if (!hints_.empty()) {
            closeHints();
            return;
        }
        close();
    }
    if (key == kMagnifierKey) magnifierKey_ = !magnifierKey_;
    UiWindow::onKeyDown(key);
    chooseColour(colourOfKey(key));
}

bool GameScreen::onNavigationKey(int key)
{
    if ((key == platform::Keyboard::kEnter || key == platform::Keyboard::kSpace) && enterOnTheBoard()) return true;
    // While a hint shows, the shelf is out of reach as it is for the mouse.
    return hints_.empty() && UiWindow::onNavigationKey(key);
}

bool GameScreen::enterOnTheBoard()
{
    if (!hints_.empty()) {
        for (const auto& h : hints_) h->dismiss();
        return true;
    }
    if (field().state() == Field::kIntro) {
        field().cutIntro();
        return true;
    }
    if (!session_->awaitsContinue()) return false;
    continueAfterLevel();
    return true;
}

void GameScreen::onPadButton(int button)
{
    namespace Pad = platform::GamePads;
    switch (button) {
    case Pad::kA:
        if (!enterOnTheBoard()) UiWindow::onPadButton(button);
        break;
    case Pad::kStart: close(); break;
    case Pad::kX: magnifierKey_ = !magnifierKey_; break;
    case Pad::kLeftShoulder:
    case Pad::kRightShoulder: {
        if (!hints_.empty()) break;
        // From the focused colour (or from before the first) to the next or the previous one, round the end.
        const int at = panel_->colourOf(keyFocus());
        const int step = button == Pad::kRightShoulder ? 1 : Field::kColourCount - 1;
        const int colour = at < 0 ? (step == 1 ? 0 : Field::kColourCount - 1) : (at + step) % Field::kColourCount;
        setKeysInUse(true);
        setKeyFocus(&panel_->legendKey(colour));
        break;
    }
    default: UiWindow::onPadButton(button); break;
    }
}

void GameScreen::chooseColour(int colour)
{
    if (colour < 0 || !boardTakesInput()) return;
    // The colour acts as a click on any flower of it.
    const Field& board = field();
    for (int r = 0; r < board.rows(); ++r)
        for (int c = 0; c < board.rowLength(r); ++c)
            if (board.colourCode(r, c) == colour) {
                clickCell({r, c}, true);
                return;
            }
    // No flower has that colour any more: refused as a forbidden one is.
    if (session_->bonusesOpen()) {
        resources_->sound().play(CSoundManager::kWrongColour, false);
        legend_.refuse(colour);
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
    // A press that closes a hint is not the start of a click on the board.
    pressClosedHint_ = !hints_.empty();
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
    if (!hints_.empty() || pressClosedHint_) return;
    if (std::abs(pressX_ - x) < 3 && std::abs(pressY_ - y) < 3 && boardTakesInput())
        clickCell(field().cellAt(static_cast<float>(x), static_cast<float>(y)));
    continueAfterLevel();
}

void GameScreen::continueAfterLevel()
{
    // While bonuses still fly the level's end waits for them.
    if (!session_->awaitsContinue()) return;
    if (!isGameOver()) {
        session_->startOutro();
    } else if (!nameDialog_ && highScores_ && highScores_->accepts(GameType::of(gameType()).highScoreTable, totalScore())) {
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

void GameScreen::clickCell(Field::Position cell, bool byKey)
{
    const GameSession::MoveResult result = session_->playCell(cell.row, cell.col);
    if (result == GameSession::MoveResult::kNotAllowed)
        legend_.refuse(field_->colourCode(cell.row, cell.col),
                       byKey ? Vec3{-1.0f, -1.0f, 0.0f} : field_->centre(cell.row, cell.col));
    const int wrongClickHint = resources_->hintLimit();
    if (result == GameSession::MoveResult::kNotAllowed && currentPlayer() == 0 && wrongClickHints_ < 2 &&
        wrongClickHint >= 0 && mayShowHint()) {
        ++wrongClickHints_;
        showHint(wrongClickHint);
    }
}

void GameScreen::openNameDialog()
{
    nameDialog_ = std::make_unique<EnterNameDialog>(context());
    nameDialog_->setDesignSize(kCanvasWidthUnits, kCanvasHeightUnits);
    nameDialog_->setDimBackground(false);
    nameDialog_->setBackgroundVisible(true);
    nameDialog_->setPosition(144, 172);
    nameDialog_->setSize(512, 256);
    if (Application* app = context().application()) app->pushWindow(nameDialog_.get());
}

void GameScreen::onChildClosed(int result, WindowSlots* window)
{
    if (!nameDialog_ || window != nameDialog_.get()) return;
    std::string name = nameDialog_->name();
    if (name.empty()) name = kNameless;
    if (highScores_) highScores_->insert(GameType::of(gameType()).highScoreTable, totalScore(), name);
    nameDialog_.reset();
    reportProgress(Progress::kHighScores);
    session_->startOutro();
    finished_ = true;
}

void GameScreen::onCloseRequest()
{
    if (Application* app = context().application()) app->postClose();
}

void GameScreen::activate()
{
    UiWindow::activate();
    if (Application* app = context().application()) {
        if (!nameDialog_) GameMusic::restart(app->music());
        app->input().poll();
    }
}

// ---- bonus panel ----

void GameScreen::onControl(UiControl* control)
{
    UiWindow::onControl(control);
    if (panel_->isMainMenu(control)) {
        close();
        return;
    }
    if (const int colour = panel_->colourOf(control); colour >= 0) {
        chooseColour(colour);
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
    if (Application* app = context().application()) app->view().setStandard2D(app->windowWidth(), app->windowHeight());
    // Everything lies at depth 0 and is drawn in order.
    glDisable(GL_DEPTH_TEST);
    glClearColor(1.0f, 1.0f, 1.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glPushMatrix();
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    // Background, HUD and the resting board come from the layer cache while
    // they stay as they were; where only some flowers changed, just their
    // areas are drawn again into the kept picture. A frame drawn in parts
    // gathered them once, before its first part.
    const bool inParts = partsGathered_;
    if (!inParts) gatherLowerLayers();
    const Field::Position pointer = pointerCell();
    const BoardSprites sprites = resources_->boardSprites();
    const HudValues& hud = frameHud_;
    const Texture* background = resources_->background();
    const std::vector<float>& faces = renderer_.restingFaces();
    int canvasWidth = kCanvasWidth;
    int canvasHeight = kCanvasHeight;
    canvasSize(canvasWidth, canvasHeight);
    bool fromPicture = false;
    if (layerCacheOn_ && layers_.draw(layerKey_, canvasWidth, canvasHeight)) {
        const bool facesKept = faces == keptFaces_;
        std::vector<LayerCache::Area> areas =
            facesKept ? std::vector<LayerCache::Area>{}
                      : LayerCache::gather(FieldRenderer::changedAreas(keptFaces_, faces), canvasWidth, canvasHeight);
        // A number of the HUD that changed is drawn again in its corner only.
        const std::vector<LayerCache::Area> corners = changedHudCorners(keptHud_, hud);
        areas.insert(areas.end(), corners.begin(), corners.end());
        fromPicture = areas.empty();
        if (!fromPicture && areas.size() <= kMostPatchedAreas) {
            layers_.patch(areas, canvasWidth, canvasHeight, [&](const LayerCache::Area& area) {
                drawLowerLayers(background, hud, &area);
            });
            keptFaces_ = faces;
            keptHud_ = hud;
            fromPicture = layers_.holdsPicture();
            patchedFrames_ += fromPicture ? 1 : 0;
        }
    }
    if (!fromPicture) {
        if (layerCacheOn_) {
            keptFaces_ = faces;
            keptHud_ = hud;
        }
        drawLowerLayers(background, hud, nullptr);
        // Only a frame drawn whole holds the whole picture to keep.
        if (layerCacheOn_ && !inParts) layers_.capture(layerKey_);
        else if (inParts) layers_.clear();
    }
    renderer_.drawActive(*view_, sprites, pointer);
    drawPreviewAndMarker();
    drawBonusMarks();
    for (const auto& e : session_->effects()) renderer_.drawFlying(e->flight(), sprites);
    // The insects fly behind the HUD's plaques: where one crosses a plaque,
    // the plaque and its number are drawn again over it.
    LayerCache::drawWithin(plaquesUnderInsects(), canvasWidth, canvasHeight, [&](const LayerCache::Area&) {
        drawOpaqueBackground(background);
        drawHud(hud);
    });
    legend_.drawRefusal();
    for (const auto& h : hints_) h->draw();
    drawMessages();
    glPopMatrix();
    panel_->mainMenuButton().setVisible(hints_.empty());
    glEnable(GL_TEXTURE_2D);
    UiWindow::render();
    // Under the name dialog the shelf rests: no bonus is described there.
    if (hints_.empty() && !nameDialog_) panel_->drawDescription(mouseX_, mouseY_);
    context().cursor().draw(context().application());
    // A frame drawn whole: what the next frame in parts starts from.
    if (!inParts) {
        drawnMoving_ = movingAreas();
        drawnLook_ = wholeLook();
    }
}

void GameScreen::canvasSize(int& width, int& height) const
{
    if (const Application* app = context().application()) {
        width = app->view().canvasWidth();
        height = app->view().canvasHeight();
    }
}

void GameScreen::gatherLowerLayers()
{
    renderer_.gatherResting(*view_, resources_->boardSprites(), pointerCell());
    frameHud_ = hudValues();
    // The HUD's numbers are patched in their corners (changedHudCorners), not part of the key.
    layerKey_.clear();
    const Texture* background = resources_->background();
    layerKey_.push_back(background ? static_cast<float>(background->glName()) : 0.0f);
    const Sprite* flower = resources_->boardSprites().flower;
    const Texture* flowers = flower ? flower->texture() : nullptr;
    layerKey_.push_back(flowers ? static_cast<float>(flowers->glName()) : 0.0f);
    layerKey_.push_back(static_cast<float>(zones_.revision()));
    for (ColourLegend::Entry entry : legendEntries_) layerKey_.push_back(static_cast<float>(entry));
}

bool GameScreen::changedAreas(std::vector<View::CanvasArea>& areas)
{
    partsGathered_ = false;
    // A hint, the name dialog, or anything that changes the picture as a
    // whole or in too many places to follow: the frame is drawn whole.
    if (!layerCacheOn_ || !hints_.empty() || nameDialog_ || wholeLook() != drawnLook_) return false;
    gatherLowerLayers();
    if (!layers_.shows(layerKey_)) return false;
    int canvasWidth = kCanvasWidth;
    int canvasHeight = kCanvasHeight;
    canvasSize(canvasWidth, canvasHeight);
    const std::vector<float>& faces = renderer_.restingFaces();
    std::vector<LayerCache::Area> lower =
        faces == keptFaces_
            ? std::vector<LayerCache::Area>{}
            : LayerCache::gather(FieldRenderer::changedAreas(keptFaces_, faces), canvasWidth, canvasHeight);
    const std::vector<LayerCache::Area> corners = changedHudCorners(keptHud_, frameHud_);
    lower.insert(lower.end(), corners.begin(), corners.end());
    if (lower.size() > kMostPatchedAreas) return false;
    // The move preview outlines its flowers a little beyond their faces.
    for (const LayerCache::Area& a : lower)
        areas.push_back({a.left - 1.0f, a.top - 1.0f, a.right + 1.0f, a.bottom + 1.0f});
    const std::vector<View::CanvasArea> now = movingAreas();
    areas.insert(areas.end(), drawnMoving_.begin(), drawnMoving_.end());
    areas.insert(areas.end(), now.begin(), now.end());
    drawnMoving_ = now;
    partsGathered_ = true;
    return true;
}

void GameScreen::partsDrawn() { partsGathered_ = false; }

std::vector<View::CanvasArea> GameScreen::movingAreas() const
{
    // The flowers over the resting board (under the pointer, magnified, the
    // start flowers), every coin and the insects of the intro; two units
    // more for an outline of the preview.
    const BoardSprites sprites = resources_->boardSprites();
    std::vector<View::CanvasArea> areas = renderer_.activeAreas(*view_, sprites, pointerCell(), 2.0f);
    const float size = field_->grid().cellSize();
    auto around = [&](const Vec3& p, float reach) {
        reach += 1.0f;
        areas.push_back({p.x - reach, p.y - reach, p.x + reach, p.y + reach});
    };
    if (markerShown()) {
        // The marker is drawn 1.2 flowers wide and may turn.
        const Field::Position p = pointerCell();
        around(field_->centre(p.row, p.col), size * 1.2f * 0.7072f);
    }
    for (const auto& e : session_->effects()) {
        areas.push_back(FieldRenderer::flyingArea(e->flight(), sprites, 1.0f));
        if (!e->applied()) around(e->flight().target, size * kTargetRing + kTargetRingEdge);
    }
    if (landedMs_ > 0.0f)
        for (int r = 0; r < field_->rows(); ++r)
            for (int c = 0; c < field_->rowLength(r); ++c)
                if (field_->changed(r, c)) around(field_->centre(r, c), size * kLandingRing + kLandingRingEdge);
    // The plaques drawn again over the insects that cross them.
    const std::vector<LayerCache::Area> plaques = plaquesUnderInsects();
    areas.insert(areas.end(), plaques.begin(), plaques.end());
    const std::vector<View::CanvasArea> refusals = legend_.refusalAreas();
    areas.insert(areas.end(), refusals.begin(), refusals.end());
    View::CanvasArea pointer;
    if (context().cursor().area(context().application(), pointer)) areas.push_back(pointer);
    return areas;
}

std::vector<float> GameScreen::wholeLook() const
{
    std::vector<float> look;
    auto add = [&look](auto value) { look.push_back(static_cast<float>(value)); };
    add(hints_.size());
    add(nameDialog_ != nullptr);
    add(isGameOver());
    add(field_->finished());
    add(lifeLost());
    add(opponentSkips());
    add(messageAlpha_);
    if (isGameOver() || field_->finished()) {
        const LevelSummary s = levelSummary();
        for (int v : {totalScore(), s.humanZone, s.computerZone, s.target, s.moves, s.par, s.coinsTaken, s.points,
                      s.lives})
            add(v);
    }
    // The shelf's controls and where the keys stand on it.
    add(keysInUse());
    add(panel_->colourOf(keyFocus()));
    add(panel_->bonusOf(keyFocus()));
    add(panel_->isMainMenu(keyFocus()));
    add(panel_->mainMenuButton().isVisible());
    add(panel_->mainMenuButton().state());
    for (int k = 0; k < BonusPanel::kBonusCount; ++k)
        add(panel_->bonusButton(static_cast<BonusEffect::Kind>(k)).state());
    for (const Field::Position& p : previewShown()) {
        add(p.row);
        add(p.col);
    }
    return look;
}

std::vector<LayerCache::Area> GameScreen::plaquesUnderInsects() const
{
    std::vector<const FlyingSprite*> insects;
    for (const Field::FlyingCoin& coin : field_->coinsInFlight()) insects.push_back(coin.sprite.get());
    for (const auto& e : session_->effects()) insects.push_back(&e->flight());
    // An insect turns: its picture reaches this far from its centre in any direction.
    const Sprite* sheet = resources_->insects();
    const float reach = sheet ? sheet->frameWidth() * 0.71f : 0.0f;
    std::vector<LayerCache::Area> plaques;
    for (const HudPlace& place : kHudPlaces) {
        // The wooden plaque of the background picture the number stands on.
        const LayerCache::Area p{place.plaqueLeft(), place.plaqueTop(), place.plaqueLeft() + HudPlace::kPlaqueWidth,
                                 place.plaqueTop() + place.plaqueHeight()};
        for (const FlyingSprite* f : insects) {
            if (f->position.x + reach > p.left && f->position.x - reach < p.right && f->position.y + reach > p.top &&
                f->position.y - reach < p.bottom) {
                plaques.push_back(p);
                break;
            }
        }
    }
    return plaques;
}

void GameScreen::drawOpaqueBackground(const Texture* background) const
{
    if (background) bindOpaque(*background);
    else glDisable(GL_BLEND);
    drawBackground(background);
}

void GameScreen::drawLowerLayers(const Texture* background, const HudValues& hud, const LayerCache::Area* area)
{
    drawOpaqueBackground(background);
    // The HUD's numbers stand in the canvas's corners.
    const bool hudInside = !area || ((area->left < kHudWidth || area->right > kCanvasWidthUnits - kHudWidth) &&
                                     (area->top < kHudHeight || area->bottom > kCanvasHeightUnits - kHudHeight));
    if (hudInside) drawHud(hud);
    const BoardSprites sprites = resources_->boardSprites();
    if (area) renderer_.drawRestingWithin(sprites, *area);
    else renderer_.drawResting(sprites);
    zones_.draw();
    legend_.drawGreyed(legendEntries_);
}

GameScreen::HudValues GameScreen::hudValues() const
{
    const Field::Position h = field_->humanStart();
    const Field::Position c = field_->computerStart();
    // Alone in the garden the right-hand corner shows the garden's target.
    const int right = gameType() == kMoving ? session_->soloGoal().target : field_->zoneSize(c.row, c.col);
    return {{static_cast<float>(field_->zoneSize(h.row, h.col)), static_cast<float>(right),
             static_cast<float>(totalScore()), static_cast<float>(human() ? human()->money : 0),
             static_cast<float>(human() ? human()->lives : 0), static_cast<float>(field_->levelNumber() + 1)}};
}

std::vector<LayerCache::Area> GameScreen::changedHudCorners(const HudValues& before, const HudValues& now)
{
    // Which corner each number of the HUD stands in (see drawHud).
    enum Corner { kTopLeft, kTopRight, kBottomLeft, kBottomRight, kCorners };
    constexpr Corner cornerOf[HudValues::kCount] = {kTopLeft, kTopRight, kBottomLeft, kTopLeft, kBottomLeft,
                                                    kBottomRight};
    bool changed[kCorners] = {};
    for (int i = 0; i < HudValues::kCount; ++i) changed[cornerOf[i]] |= before.values[i] != now.values[i];
    std::vector<LayerCache::Area> corners;
    for (int c = 0; c < kCorners; ++c) {
        if (!changed[c]) continue;
        const float left = (c == kTopLeft || c == kBottomLeft) ? 0.0f : kCanvasWidthUnits - kHudWidth;
        const float top = (c == kTopLeft || c == kTopRight) ? 0.0f : kCanvasHeightUnits - kHudHeight;
        corners.push_back({left, top, left + kHudWidth, top + kHudHeight});
    }
    return corners;
}

void GameScreen::drawHud(const HudValues& hud) const
{
    // Alone in the garden the target's plaque has its own caption: the
    // background's band around it, painted with the other words, drawn over
    // it as the background is (opaque, texel for pixel).
    const Texture* caption = resources_->soloCaption();
    if (gameType() == kMoving && caption && caption->glName() != 0) {
        const HudPlace& target = kHudPlaces[kSoloTargetPlace];
        glEnable(GL_TEXTURE_2D);
        bindOpaque(*caption);
        glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
        caption->drawAt(target.captionBandLeft(), target.captionBandTop(), 0.0f);
    }
    const Font& font = *resources_;
    auto number = [&](float value, const HudPlace& at) {
        font.drawNumber(static_cast<int>(value), at.size, at.x, at.y, 0.0f, 1.0f, 1.0f, 1.0f, 1.0f, false, true);
    };
    number(hud.values[HudValues::kHumanZone], kHudPlaces[HudPlace::kHumanZone]);
    number(hud.values[HudValues::kComputerZone], kHudPlaces[HudPlace::kComputerZone]);
    number(hud.values[HudValues::kScore], kHudPlaces[HudPlace::kScore]);
    const int money = static_cast<int>(hud.values[HudValues::kMoney]);
    char text[32];
    std::snprintf(text, sizeof text, "$%d,%02d", money / 100, money % 100);
    const HudPlace& moneyPlace = kHudPlaces[HudPlace::kMoney];
    font.drawTextOutlined(text, moneyPlace.size, moneyPlace.x, moneyPlace.y, 0.0f, 1.0f, 1.0f, 0.0f, 1.0f, false,
                          true);
    number(hud.values[HudValues::kLives], kHudPlaces[HudPlace::kLives]);
    number(hud.values[HudValues::kLevel], kHudPlaces[HudPlace::kLevel]);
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

GameScreen::LevelSummary GameScreen::levelSummary() const
{
    LevelSummary summary;
    const Field::Position h = field_->humanStart();
    const Field::Position c = field_->computerStart();
    summary.humanZone = field_->zoneSize(h.row, h.col);
    summary.computerZone = field_->zoneSize(c.row, c.col);
    summary.coinsTaken = human() ? human()->coinsTaken : 0;
    summary.points = summary.humanZone;
    if (gameType() == kMoving) {
        summary.target = session_->soloGoal().target;
        summary.par = session_->soloGoal().par;
        summary.moves = session_->soloMoves();
        summary.points = lifeLost() || isGameOver() ? 0 : session_->soloPoints();
    }
    // A lost life is taken when the level is played again: shown as gone now.
    summary.lives = human() ? std::max(0, human()->lives - (lifeLost() ? 1 : 0)) : 0;
    return summary;
}

void GameScreen::drawMessages()
{
    struct Line {
        std::string text;
        float size;
        float y;
    };
    std::vector<Line> lines;
    char score[48];
    if (isGameOver()) {
        std::snprintf(score, sizeof score, "Your score : %d", totalScore());
        lines = {{"GAME OVER", 50.0f, 300.0f}, {score, 30.0f, 350.0f}, {"click to continue", 25.0f, 450.0f}};
    } else if (field_->finished()) {
        lines = {{lifeLost() ? "LEVEL NOT COMPLETED" : "LEVEL COMPLETED", 40.0f, 300.0f},
                 {"click to continue", 30.0f, 450.0f}};
    } else {
        return;
    }
    // Under the name dialog the click belongs to the dialog.
    if (nameDialog_) lines.pop_back();
    drawSummaryPanel(messageAlpha_);
    for (const Line& line : lines)
        resources_->drawTextOutlined(line.text, line.size, kCanvasWidthUnits / 2.0f, line.y, 0.0f, 1.0f, 1.0f, 1.0f,
                                     messageAlpha_, false, true);
}

void GameScreen::drawSummaryPanel(float alpha) const
{
    // A dark panel with a gold edge behind the message, so that it reads
    // over any board; the level's figures in two columns between the title
    // and "click to continue" (under a game over, below the score).
    constexpr float kLeft = 130.0f, kRight = 670.0f, kTop = 246.0f, kBottom = 466.0f, kEdge = 3.0f;
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glColor4f(1.0f, 0.82f, 0.18f, 0.95f * alpha);
    FlatShapes::rect(kLeft - kEdge, kTop - kEdge, kRight + kEdge, kBottom + kEdge);
    glColor4f(0.17f, 0.1f, 0.04f, 0.88f * alpha);
    FlatShapes::rect(kLeft, kTop, kRight, kBottom);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glEnable(GL_TEXTURE_2D);

    const LevelSummary s = levelSummary();
    char money[32];
    std::snprintf(money, sizeof money, "$%d,%02d", s.coinsTaken / 100, s.coinsTaken % 100);
    using Rows = std::vector<std::pair<std::string, std::string>>;
    Rows rows;
    if (gameType() == kMoving) {
        char garden[48], moves[48];
        std::snprintf(garden, sizeof garden, "%d (target %d)", s.humanZone, s.target);
        std::snprintf(moves, sizeof moves, "%d (par %d)", s.moves, s.par);
        rows = {{"Your garden", garden}, {"Moves", moves}};
    } else {
        rows = {{"Your zone", std::to_string(s.humanZone)}, {"Computer's zone", std::to_string(s.computerZone)}};
    }
    rows.push_back({"Coins taken", money});
    if (!isGameOver()) {
        rows.push_back({"Level points", std::to_string(s.points)});
        rows.push_back({"Lives", std::to_string(s.lives)});
    }
    const float size = isGameOver() ? 17.0f : 18.0f;
    const float step = isGameOver() ? 19.0f : 20.0f;
    float y = isGameOver() ? 380.0f : 330.0f;
    for (const auto& [label, value] : rows) {
        resources_->drawTextOutlined(label, size, 240.0f, y, 0.0f, 1.0f, 0.92f, 0.7f, alpha);
        resources_->drawTextOutlined(value, size, 560.0f - resources_->textWidth(value, size), y, 0.0f, 1.0f, 1.0f,
                                     1.0f, alpha);
        y += step;
    }
}

void GameScreen::drawBonusMarks() const
{
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    const float size = field_->grid().cellSize();
    // Where each bonus on its way will land: a white ring on a dark one.
    for (const auto& e : session_->effects()) {
        if (e->applied()) continue;
        const Vec3& t = e->flight().target;
        glColor4f(0.0f, 0.0f, 0.0f, 0.6f);
        FlatShapes::ring(t.x, t.y, size * kTargetRing, kTargetRingEdge);
        glColor4f(1.0f, 1.0f, 1.0f, 0.95f);
        FlatShapes::ring(t.x, t.y, size * kTargetRing, kTargetRingEdge / 2.0f);
    }
    // The flowers a bonus just changed, ringed in gold while it fades.
    if (landedMs_ > 0.0f) {
        glColor4f(1.0f, 0.85f, 0.2f, landedMs_ / kLandingRingMs);
        for (int r = 0; r < field_->rows(); ++r)
            for (int c = 0; c < field_->rowLength(r); ++c)
                if (field_->changed(r, c)) {
                    const Vec3 p = field_->centre(r, c);
                    FlatShapes::ring(p.x, p.y, size * kLandingRing, kLandingRingEdge);
                }
    }
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glEnable(GL_TEXTURE_2D);
    // A skip bought: the computer's start says that it sits this turn out.
    if (opponentSkips()) {
        const Field::Position k = field_->computerStart();
        const Vec3 p = field_->centre(k.row, k.col);
        resources_->drawTextOutlined("skips a turn", 18.0f, p.x - 45.0f, p.y - size * 0.8f, 0.0f, 0.75f, 0.9f, 1.0f,
                                     1.0f, false, true);
    }
}

bool GameScreen::humanMayChoose(int colour) const
{
    if (colour < 0 || colour >= Field::kColourCount) return false;
    if (gameType() != kMoving) return field_->colourAllowed(colour);
    // The moving game's human may take any colour but its own.
    const Field::Position h = field_->humanStart();
    return colour != field_->colourCode(h.row, h.col);
}

Field::Position GameScreen::pointerCell() const
{
    return field_->cellAt(static_cast<float>(mouseX_), static_cast<float>(mouseY_));
}

bool GameScreen::markerShown() const
{
    if (field_->state() != Field::kIdle || currentPlayer() != 0) return false;
    // While the keys move about, the legend's focused colour stands for the pointer.
    if (keysInUse() && panel_->colourOf(keyFocus()) >= 0) return false;
    const Field::Position p = pointerCell();
    return mouseX_ >= 0 && field_->valid(p.row, p.col);
}

std::vector<Field::Position> GameScreen::previewShown() const
{
    if (field_->state() != Field::kIdle || currentPlayer() != 0) return {};
    int colour = panel_->colourOf(keyFocus());
    if (!keysInUse() || colour < 0) {
        if (!markerShown()) return {};
        const Field::Position p = pointerCell();
        colour = field_->colourCode(p.row, p.col);
    }
    if (!humanMayChoose(colour)) return {};
    return FieldRenderer::previewCells(*field_, field_->humanStart(), colour);
}

void GameScreen::growHoveredChoice()
{
    // The flower under the pointer whose colour the human may choose grows a little.
    if (!markerShown()) return;
    const Field::Position p = pointerCell();
    if (humanMayChoose(field_->colourCode(p.row, p.col))) view_->grow(p.row, p.col);
}

void GameScreen::drawPreviewAndMarker()
{
    // The flowers a move would take (of the colour under the pointer, or of
    // the legend's focused colour), outlined; the marker on the pointer's flower.
    const std::vector<Field::Position> preview = previewShown();
    if (!preview.empty()) renderer_.drawOutlined(*view_, resources_->boardSprites(), preview);
    if (!markerShown()) return;
    const Field::Position p = pointerCell();
    const float size = field_->grid().cellSize() * 1.2f;
    marker_->setSize(size, size);
    marker_->setPosition(field_->centre(p.row, p.col));
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    marker_->draw(true);
}
