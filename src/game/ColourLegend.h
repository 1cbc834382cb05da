#pragma once
#include "core/View.h"
#include "rules/Field.h"
#include "widgets/UiControl.h"

#include <array>
#include <vector>

// The colour legend on the shelf: six flowers over the keys 1 to 6, painted
// into the background picture, each in its place of the shelf's layout. Over it the game greys out the colours that
// cannot be chosen now (a start flower's colour, or one no flower of the
// board has any more) and, for a moment, marks an entry whose choice was
// refused, whatever the hints setting.
class ColourLegend {
public:
    enum class Entry : int { kOpen, kForbidden, kAbsent };
    using Entries = std::array<Entry, Field::kColourCount>;
    using Places = std::array<UiControl::Area, Field::kColourCount>;
    // How long a refusal stays marked, in ms.
    static constexpr float kRefusalTime = 900.0f;

    // What each colour is on `field`, given which colours the human may choose.
    static Entries entries(const Field& field, const std::array<bool, Field::kColourCount>& mayChoose);
    // Where the colours stand on the shelf, in canvas units.
    void setPlaces(const Places& places) { places_ = places; }
    // The centre of a colour's flower in the legend.
    Vec3 flowerCentre(int colour) const;
    // Draws the entries that are not open, dimmed (the forbidden ones also
    // crossed out); leaves the colour opaque white.
    void drawGreyed(const Entries& entries) const;

    // Marks a refused choice of `colour` (-1 for a hole) on the legend and,
    // when `at` is a point of the board (x >= 0), there too.
    void refuse(int colour, Vec3 at = {-1.0f, -1.0f, 0.0f});
    // Lets a refusal mark fade.
    void update(float dt);
    // Whether a refusal is marked now.
    bool refusing() const { return shown_ > 0.0f; }
    // The colour whose refusal is marked now, or -1.
    int refusedColour() const { return refusing() ? colour_ : -1; }
    // Draws the refusal mark, if any; leaves the colour opaque white.
    void drawRefusal() const;
    // Where drawRefusal draws now (nothing without a refusal), in canvas units.
    std::vector<View::CanvasArea> refusalAreas() const;

private:
    Places places_{};
    int colour_ = -1;
    Vec3 at_{-1.0f, -1.0f, 0.0f};
    float shown_ = 0.0f;
};
