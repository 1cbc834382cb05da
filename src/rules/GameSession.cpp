#include "rules/GameSession.h"

#include "core/PropertyFile.h"
#include "rules/ComputerPlayer.h"
#include "rules/GameType.h"
#include "rules/MovingPlayer.h"

#include <algorithm>

const std::array<const char*, 11> GameSession::kPriceKeys = {
    "m_bonus_price_single_repaint", "m_bonus_price_zone_repaint", "m_bonus_price_free_randomize",
    "m_bonus_price_forward3",       "m_bonus_price_forward6",     "m_bonus_price_self_repaint",
    "m_bonus_price_skip_move",      "m_bonus_price_backward3",    "m_bonus_price_backward6",
    "m_bonus_price_apponent_randomize", "m_bonus_price_life",
};

std::array<int, 11> GameSession::readPrices(const PropertyFile& config)
{
    std::array<int, 11> prices{};
    for (size_t i = 0; i < prices.size(); ++i) prices[i] = config.getInt(kPriceKeys[i], 0);
    return prices;
}

GameSession::GameSession(int gameType, Config config, Random& random)
    : gameType_(gameType >= kClassic && gameType <= kMoving ? gameType : kClassic), config_(std::move(config))
{
    const GameType& type = GameType::of(gameType_);
    field_ = std::make_unique<Field>(type.levelFolder, config_.levelCount, type.duel, random, config_.resources);
    createPlayers();
    startSoloLevel();
}

GameSession::~GameSession()
{
    // Effects and players hold the board; it goes last.
    effects_.clear();
    players_.clear();
    field_.reset();
}

// ---- players and levels ----

void GameSession::createPlayers()
{
    const Field::Position h = field_->humanStart();
    const Field::Position c = field_->computerStart();
    if (gameType_ == kMoving) {
        players_.push_back(std::make_unique<MovingPlayer>(*field_, h.row, h.col));
        opponentStrength_ = 0;
    } else {
        players_.push_back(std::make_unique<Player>(*field_, h.row, h.col));
        opponentStrength_ = ComputerPlayer::strengthForLevel(field_->levelNumber());
    }
    players_.push_back(std::make_unique<ComputerPlayer>(*field_, c.row, c.col, opponentStrength_));
    currentPlayer_ = 0;
    players_[0]->turnState = Player::kToMove;
}

void GameSession::restartAtLevel(int level)
{
    judged_ = false;
    effects_.clear();
    opponentSkips_ = false;
    players_.clear();
    field_->setLevel(level);
    createPlayers();
    startSoloLevel();
    lifeLost_ = false;
    totalScore_ = 0;
    kept_ = Kept{};
}

void GameSession::nextLevel()
{
    judged_ = false;
    // A level ends only once its effects have finished; a skip bought in its
    // last turn ends with it.
    effects_.clear();
    opponentSkips_ = false;
    const int money = human()->money;
    const int lives = human()->lives;
    players_.clear();
    field_->advanceLevel(lifeLost_ ? 0 : 1);
    createPlayers();
    human()->money = money;
    human()->lives = lives;
    if (lifeLost_) --human()->lives;
    lifeLost_ = false;
    startSoloLevel();
    events_.push_back(Event::kLevelStarted);
}

void GameSession::startSoloLevel()
{
    soloMoves_ = 0;
    if (gameType_ == kMoving) soloGoal_ = SoloGoal::measure(*field_);
}

int GameSession::humanZone() const
{
    const Field::Position h = field_->humanStart();
    return field_->zoneSize(h.row, h.col);
}

int GameSession::computerZone() const
{
    const Field::Position c = field_->computerStart();
    return field_->zoneSize(c.row, c.col);
}

int GameSession::currentScore() const { return totalScore_ + humanZone(); }

// ---- per frame ----

bool GameSession::highlightTurn()
{
    bool current = false;
    for (size_t i = 0; i < players_.size(); ++i) {
        const Player& p = *players_[i];
        if (static_cast<int>(i) == currentPlayer_ && !field_->finished())
            current = field_->setTurnHighlight(p.startRow, p.startCol, true);
        else
            field_->setTurnHighlight(p.startRow, p.startCol, false);
    }
    return current;
}

void GameSession::update(float dt)
{
    updateEffects(dt);
    const bool wasFinished = field_->finished();
    field_->update(dt);
    noteSnapshot();
    // A player moves from the moment its turn began (the computer answers
    // in the frame after the board came to rest, as from that moment).
    turnAge_ += dt;
    field_->actAgo(turnAge_);
    players_[static_cast<size_t>(currentPlayer_)]->update(dt);
    // What follows the board's coming to rest within this frame (the turn's
    // hand-over, the next level) starts from that moment, not from the frame's end.
    field_->actAgo(std::min(field_->stateAge(), dt));
    if (changeTurn()) turnAge_ = std::min(field_->stateAge(), dt);
    if (gameType_ != kMoving && field_->finished()) judgeLevel(wasFinished);
    if (field_->state() == Field::kCleared) {
        if (gameOver_)
            events_.push_back(Event::kGameEnded);
        else
            nextLevel();
    }
    field_->actAgo(0.0f);
}

std::vector<GameSession::Event> GameSession::takeEvents()
{
    std::vector<Event> events;
    events.swap(events_);
    return events;
}

void GameSession::updateEffects(float dt)
{
    const bool hadEffects = !effects_.empty();
    effectsEndedAgo_ += dt;
    for (auto it = effects_.begin(); it != effects_.end();) {
        const bool done = (*it)->update(dt);
        // Coins a bonus takes pay nothing.
        field_->drainCollectedCoins();
        if (done) effectsEndedAgo_ = std::min(effectsEndedAgo_, (*it)->flight().arrivedAgo());
        it = done ? effects_.erase(it) : it + 1;
    }
    if (!hadEffects || !effects_.empty()) return;
    // The board runs this frame after the effects: the settling begins where
    // in the frame the last bonus left.
    field_->actAgo(effectsEndedAgo_ - dt);
    // The board settles for each player in turn; only the coins the human's
    // zone takes are the human's (paid with the next move).
    size_t humanCoins = 0;
    for (size_t i = 0; i < players_.size(); ++i) {
        field_->settle(players_[i]->startRow, players_[i]->startCol);
        if (i == 0) humanCoins = field_->collectedCoins().size();
    }
    field_->actAgo(0.0f);
    field_->keepCollectedCoins(humanCoins);
}

bool GameSession::changeTurn()
{
    Player& current = *players_[static_cast<size_t>(currentPlayer_)];
    if (current.turnState != Player::kWaiting) return false;
    if (gameType_ == kMoving) {
        // The board that comes in after the shift takes the snapshot.
        current.turnState = Player::kToMove;
        judgeSoloMove();
        return true;
    }
    if (opponentSkips_) {
        for (size_t i = 1; i < players_.size(); ++i)
            field_->setAwake(players_[i]->startRow, players_[i]->startCol, true);
        opponentSkips_ = false;
    } else {
        ++currentPlayer_;
    }
    if (currentPlayer_ >= static_cast<int>(players_.size())) currentPlayer_ = 0;
    if (currentPlayer_ == 0) field_->takeSnapshot();
    noteSnapshot();
    Player& next = *players_[static_cast<size_t>(currentPlayer_)];
    field_->setAwake(next.startRow, next.startCol, true);
    next.turnState = Player::kToMove;
    return true;
}

void GameSession::judgeSoloMove()
{
    ++soloMoves_;
    if (soloGoal_.reached(humanZone(), field_->finished())) {
        field_->finish();
        soloPoints_ = soloGoal_.points(soloMoves_);
        totalScore_ += soloPoints_;
        decide(false);
    } else if (soloMoves_ >= soloGoal_.limit()) {
        field_->finish();
        soloPoints_ = 0;
        decide(true);
    } else {
        field_->shift(1);
    }
}

void GameSession::judgeLevel(bool wasFinished)
{
    const int h = humanZone();
    const int c = computerZone();
    if (!wasFinished) totalScore_ += h;
    decide(h < c);
}

void GameSession::decide(bool lost)
{
    Player& player = *human();
    if (lost && player.lives == 0) {
        if (!gameOver_ && !lifeLost_) {
            // The last life is bought automatically when the money allows.
            if (player.spend(price(BonusEffect::kLife))) {
                player.lives = 1;
                if (!judged_) events_.push_back(Event::kLifeBought);
                lifeLost_ = true;
            } else {
                if (!judged_) events_.push_back(Event::kGameOver);
                gameOver_ = true;
            }
            judged_ = true;
        }
    } else if (lost) {
        if (!judged_) events_.push_back(Event::kLifeLost);
        lifeLost_ = true;
        judged_ = true;
    } else {
        if (!judged_) events_.push_back(Event::kLevelWon);
        judged_ = true;
    }
}

void GameSession::noteSnapshot()
{
    if (field_->snapshotCount() == snapshotsSeen_) return;
    snapshotsSeen_ = field_->snapshotCount();
    kept_ = {totalScore_, human()->money, human()->lives, soloMoves_};
    events_.push_back(Event::kSnapshot);
}

// ---- the human's choices ----

GameSession::MoveResult GameSession::resultOf(const Player& mover, int turnStateBefore) const
{
    if (mover.turnState == Player::kMoved && turnStateBefore != Player::kMoved) return MoveResult::kMoved;
    return mover.clicked ? MoveResult::kIgnored : MoveResult::kNotAllowed;
}

GameSession::MoveResult GameSession::playCell(int row, int col)
{
    if (!effects_.empty()) return MoveResult::kIgnored;
    Player& current = *players_[static_cast<size_t>(currentPlayer_)];
    const int before = current.turnState;
    current.playCell(row, col);
    return resultOf(current, before);
}

GameSession::MoveResult GameSession::playColour(int colour)
{
    if (!effects_.empty()) return MoveResult::kIgnored;
    Player& current = *players_[static_cast<size_t>(currentPlayer_)];
    const int before = current.turnState;
    current.clicked = true;
    current.playColour(colour);
    return resultOf(current, before);
}

bool GameSession::bonusesOpen() const
{
    return currentPlayer_ == 0 && field_->state() == Field::kIdle && !field_->finished() && !gameOver_;
}

bool GameSession::canBuy(BonusEffect::Kind kind) const
{
    if (!bonusesOpen() || (kind == BonusEffect::kSkipMove && opponentSkips_)) return false;
    // Alone in the garden there is no opponent to act on.
    if (gameType_ == kMoving && BonusEffect::actsOnOpponent(kind)) return false;
    // A bonus with nothing to act on would take the money for nothing.
    return human()->money >= price(kind) && BonusEffect::hasTarget(kind, *field_);
}

bool GameSession::buyBonus(BonusEffect::Kind kind)
{
    if (!canBuy(kind) || !human()->spend(price(kind))) return false;
    effects_.push_back(BonusEffect::create(kind, *field_, *human()));
    if (kind == BonusEffect::kSkipMove) opponentSkips_ = true;
    return true;
}

bool GameSession::awaitsContinue() const
{
    return field_->state() == Field::kIdle && field_->finished() && effects_.empty();
}

// ---- save and restore ----

void GameSession::save(PropertyFile& file) const
{
    if (gameOver_) return;
    file.setInt("gamedata.gametype", gameType_);
    file.setInt("gamedata.totalscore", kept_.score);
    file.setInt("gamedata.playermoney", kept_.money);
    file.setInt("gamedata.playerlifes", kept_.lives);
    if (gameType_ == kMoving) {
        file.setInt("gamedata.solo_target", soloGoal_.target);
        file.setInt("gamedata.solo_par", soloGoal_.par);
        file.setInt("gamedata.solo_moves", kept_.soloMoves);
    }
    field_->save(file);
}

bool GameSession::restore(const PropertyFile& file)
{
    const int type = file.getInt("gamedata.gametype", -1);
    if (type < kClassic || type > kMoving) return false;
    const int money = human()->money;
    const int lives = human()->lives;
    players_.clear();
    if (!field_->restore(file)) {
        // The board is as it was: the game goes on from its human's turn.
        createPlayers();
        human()->money = money;
        human()->lives = lives;
        return false;
    }
    // A hand-edited file may hold anything: nothing is ever negative.
    totalScore_ = std::max(0, file.getInt("gamedata.totalscore", 0));
    gameType_ = type;
    effects_.clear();
    gameOver_ = lifeLost_ = opponentSkips_ = judged_ = false;
    createPlayers();
    human()->money = std::max(0, file.getInt("gamedata.playermoney", 0));
    human()->lives = std::max(0, file.getInt("gamedata.playerlifes", 0));
    // A solo game keeps its level's goal; one saved without it measures the board it has.
    if (gameType_ == kMoving && file.getInt("gamedata.solo_par", 0) > 0) {
        soloGoal_.target = std::max(1, file.getInt("gamedata.solo_target", 1));
        soloGoal_.par = file.getInt("gamedata.solo_par", 1);
        soloMoves_ = std::max(0, file.getInt("gamedata.solo_moves", 0));
    } else {
        startSoloLevel();
    }
    field_->takeSnapshot();
    noteSnapshot();
    return true;
}
