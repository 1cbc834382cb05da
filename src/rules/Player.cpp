/*
 * Runs one human's turn against the field: a click becomes a cell, a cell becomes its colour, and
 * an allowed colour becomes a field move. finishMove pays for the coins taken and marks the turn
 * as moved; update returns it to waiting once the field is idle. The start cell stays registered
 * with the field for the player's whole life.
 */
#include "rules/Player.h"

#include "rules/Field.h"

Player::Player(Field& field, int row, int col) : startCol(col), startRow(row), field_(&field)
{
    field_->registerStart(row, col);
}

Player::~Player() { field_->unregisterStart(startRow, startCol); }

void Player::update(float)
{
    // Waits for the field to go idle, so the turn does not end while the move is still settling.
    if (turnState == kMoved && field_->state() == Field::kIdle) turnState = kWaiting;
}

bool Player::mayMove() const
{
    return turnState == kToMove && field_->state() == Field::kIdle && !field_->finished();
}

void Player::click(float x, float y)
{
    const Field::Position p = field_->cellAt(x, y);
    playCell(p.row, p.col);
}

void Player::playCell(int row, int col)
{
    clicked = true;
    // clicked is set even when no move is allowed. Cells off the grid are dropped here.
    if (mayMove() && field_->insideGrid(row, col)) playColour(field_->colourCode(row, col));
}

void Player::playColour(int colour)
{
    if (!mayMove()) return;
    // Only a refused colour clears clicked. A move the field rejects leaves both clicked and the
    // turn unchanged.
    if (!field_->colourAllowed(colour)) {
        field_->report(BoardEvent::kColourRefused);
        clicked = false;
        return;
    }
    if (field_->move(startRow, startCol, colour)) finishMove();
}

void Player::finishMove()
{
    turnState = kMoved;
    // Coins are paid before drainCollectedCoins empties the list, so each coin counts once.
    for (const Field::CollectedCoin& coin : field_->collectedCoins()) {
        money += Field::kCoinValues[coin.kind];
        coinsTaken += Field::kCoinValues[coin.kind];
    }
    field_->report(BoardEvent::kPainted);
    field_->drainCollectedCoins();
}

bool Player::spend(int price)
{
    // A price equal to the money succeeds and leaves 0.
    if (money < price) return false;
    money -= price;
    return true;
}
