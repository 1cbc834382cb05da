#pragma once

class Sprite;

// The sheets a board is drawn with, owned by the game's resources. Any may be
// null: what it would show is then drawn without a picture.
struct BoardSprites {
    const Sprite* flower = nullptr;   // "skin01": a group per colour, the change animation, the hole frame
    const Sprite* coin = nullptr;     // "m_bonus": a group per coin kind
    const Sprite* insect = nullptr;   // "insects": the flying sprites' wings
};
