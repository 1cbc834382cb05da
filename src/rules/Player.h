#pragma once

class Field;

// The human player of the classic and advanced games. A player registers its
// start cell with the field while it exists; the field must outlive it.
class Player {
public:
    // Turn states.
    enum { kWaiting = 0, kToMove = 1, kMoved = 2 };

    // A player starting at (startRow, startCol) with 25 cents and 3 lives.
    Player(Field& field, int row, int col);
    virtual ~Player();
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    // Per frame: a move that has settled ends the turn (state 2 becomes 0).
    virtual void update(float dt);
    // A click at a canvas point: the cell under it is played (playCell).
    void click(float x, float y);
    // A cell chosen during this player's turn: its colour is the move
    // (points off the board do nothing).
    void playCell(int row, int col);
    // A colour chosen during this player's turn: a colour a start cell has
    // is refused with the wrong-colour sound. Coins the move takes are paid
    // into `money`.
    virtual void playColour(int colour);

    // Pays `price` cents; false (nothing paid) when money is short.
    bool spend(int price);

    Field& field() { return *field_; }
    const Field& field() const { return *field_; }

    int turnState = kWaiting;
    int startCol = 0;
    int startRow = 0;
    int money = 25;
    int lives = 3;
    // Cents the coins this player's moves took have paid (a new player per level starts at 0).
    int coinsTaken = 0;
    // Set by every click handled; cleared when the click chose a forbidden colour.
    bool clicked = false;

protected:
    // True while this player may move now (its turn, field idle, level open).
    bool mayMove() const;
    // After a move made: the turn state, the coins it took paid in, the paint heard.
    void finishMove();

private:
    Field* field_;
};
