/*
 * Builds and runs the game screen's bonus shelf. The constructor reads one layout file, creates
 * the main-menu button, the eleven bonus buttons and the six legend keys, and registers each with
 * the screen while the panel keeps ownership. Each turn, refresh enables only the bonuses the
 * session can sell. The lookup methods turn a clicked control back into a bonus index, the main
 * menu or a colour. drawDescription picks the bonus under the mouse or keyboard focus and draws
 * its text with the shared box routine.
 */
#include "game/BonusPanel.h"

#include "core/Canvas.h"
#include "core/FileSystem.h"
#include "core/PropertyFile.h"
#include "game/GameResources.h"
#include "game/LegendKey.h"
#include "media/Font.h"
#include "rules/Field.h"
#include "rules/GameSession.h"
#include "rules/Player.h"
#include "widgets/UiButton.h"
#include "widgets/UiContext.h"
#include "widgets/UiResources.h"
#include "widgets/UiWindow.h"

#include <GL/gl.h>

// Indexed by the same number as bonuses_, so entry i describes button i and BonusEffect::Kind i.
const std::array<const char*, BonusPanel::kBonusCount> BonusPanel::kDescriptions = {
    "Repaint one flower into the colour of your zone (1 cent)",
    "Repaint a random patch of the garden into your colour (2 cents)",
    "Shuffle the colours of the free flowers (3 cents)",
    "Move forward for one cell (5 cents)",
    "Move forward for three cells (10 cents)",
    "Repaint your zone into a random colour (15 cents)",
    "The computer misses one turn (25 cents)",
    "The computer's zone shrinks by two lines (30 cents)",
    "The computer's zone shrinks by four lines (40 cents)",
    "Shuffle the colours of the computer's zone (50 cents)",
    "Plus one life ($1)",
};

BonusPanel::BonusPanel(UiWindow& screen, const GameResources& resources)
    : screen_(screen), font_(screen.context().resources().font())
{
    PropertyFile layout;
    layout.load(resources.files(), "dat/bonuses_buttons.txt", true);
    // Each button takes its texture and layout key from the same index in GameResources. The
    // screen receives only the raw pointer, while the returned unique_ptr keeps ownership in the
    // panel.
    auto make = [&](int button) {
        auto b = std::make_unique<UiButton>(&screen, resources.buttonTexture(button));
        b->loadPosition(layout, GameResources::kButtonKeys[static_cast<size_t>(button)]);
        screen.addControl(b.get());
        return b;
    };
    mainMenu_ = make(GameResources::kMainMenuButton);
    for (int i = 0; i < kBonusCount; ++i) {
        bonuses_[static_cast<size_t>(i)] = make(GameResources::kFirstBonusButton + i);
        // The keys walk the whole shelf, to read what a bonus not affordable yet would do.
        bonuses_[static_cast<size_t>(i)]->setFocusWhileDisabled(true);
    }
    // A missing size key falls back to "0", which gives zero-sized legend keys.
    const float width = PropertyFile::toFloat(layout.getString("m_legend.w", "0"));
    const float height = PropertyFile::toFloat(layout.getString("m_legend.h", "0"));
    for (size_t i = 0; i < legend_.size(); ++i) {
        legend_[i] = std::make_unique<LegendKey>(&screen, static_cast<int>(i), width, height);
        // Layout keys are one-based: legend_[0] reads "m_legend_1" and legend_[5] reads
        // "m_legend_6".
        legend_[i]->loadPosition(layout, "m_legend_" + std::to_string(i + 1));
        screen.addControl(legend_[i].get());
    }
}

BonusPanel::~BonusPanel() = default;

void BonusPanel::refresh(const GameSession& session)
{
    // Casting i to BonusEffect::Kind only works because the buttons were created in Kind order.
    for (int i = 0; i < kBonusCount; ++i)
        bonuses_[static_cast<size_t>(i)]->setDisabled(!session.canBuy(static_cast<BonusEffect::Kind>(i)));
}

int BonusPanel::bonusOf(const UiControl* control) const
{
    for (int i = 0; i < kBonusCount; ++i)
        if (bonuses_[static_cast<size_t>(i)].get() == control) return i;
    return -1;
}

bool BonusPanel::isMainMenu(const UiControl* control) const { return control == mainMenu_.get(); }

int BonusPanel::colourOf(const UiControl* control) const
{
    for (const auto& key : legend_)
        if (key.get() == control) return key->colour();
    return -1;
}

void BonusPanel::drawDescription(int x, int y) const
{
    // With the keys in use the mouse is ignored, so a focused button keeps its description even
    // while the pointer rests on another.
    const bool keys = screen_.keysInUse();
    for (int i = 0; i < kBonusCount; ++i) {
        const UiButton& b = *bonuses_[static_cast<size_t>(i)];
        const bool shown = keys ? b.hasKeyFocus()
                                : UiControl::inside(static_cast<float>(x), static_cast<float>(y), b.position().x,
                                                    b.position().y, b.width(), b.height());
        if (!shown) continue;
        // Only the first matching button is described. The box is centred at a fixed y of 530 and
        // size 15, so the mouse position does not move it.
        drawDescriptionBox(font_, kDescriptions[static_cast<size_t>(i)], 50.0f, 530.0f, 15.0f, false, true, x, y);
        return;
    }
}

void BonusPanel::drawDescriptionBox(const Font& font, const std::string& text, float x, float y, float size,
                                    bool atMouse, bool centred, int mouseX, int mouseY)
{
    const float p = 4.0f;
    float d = 54.0f;
    const float ax = atMouse ? static_cast<float>(mouseX) : x;
    const float ay = atMouse ? static_cast<float>(mouseY) : y;
    const float w = font.textWidth(text, size);
    // Flips the box to the left of the anchor when it would pass x 795. For example, with ax 700,
    // w 100 and p 4, 862 > 795 gives d = -124, so left is 572 and right is 680. A centred box
    // ignores d.
    if (ax + d + w + 2.0f * p > 795.0f) d = -(w + 2.0f * p + 16.0f);   // the other side of the anchor
    const float left = centred ? (kCanvasWidthUnits - w - 2.0f * p) / 2.0f : ax + d - p;
    const float right = left + 2.0f * p + w;
    const float top = ay - p;
    // The box runs from p above ay to p below the text line, whose baseline is ay + size.
    const float bottom = ay + size + p;

    // The flat rectangles need texturing off; it is switched back on before the font draws.
    // Blending is left enabled.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_TEXTURE_2D);
    auto rectangle = [&](GLenum mode, float dx, float dy) {
        glBegin(mode);
        glVertex3f(left + dx, top + dy, 0.0f);
        glVertex3f(right + dx, top + dy, 0.0f);
        glVertex3f(right + dx, bottom + dy, 0.0f);
        glVertex3f(left + dx, bottom + dy, 0.0f);
        glEnd();
    };
    // The menus' look: a soft shadow, an opaque parchment panel framed in
    // dark wood, brown ink; nothing of the busy board shows through the words.
    glColor4f(0.0f, 0.0f, 0.0f, 0.35f);
    // The shadow comes first, offset by 2, so the panel covers all of it except a strip on the
    // right and bottom.
    rectangle(GL_QUADS, 2.0f, 2.0f);
    glColor4f(0.99f, 0.95f, 0.84f, 1.0f);
    rectangle(GL_QUADS, 0.0f, 0.0f);
    glLineWidth(2.0f);
    glColor4f(0.28f, 0.16f, 0.06f, 1.0f);
    rectangle(GL_LINE_LOOP, 0.0f, 0.0f);
    glEnable(GL_TEXTURE_2D);
    font.drawText(text, size, left + p, ay + size, 0.0f, 0.30f, 0.17f, 0.07f, 1.0f);
    // Leaves the current colour opaque white for whatever is drawn next.
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
}
