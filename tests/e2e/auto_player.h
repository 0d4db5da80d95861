// The automatic player of the sample campaign. It looks at what the game shows (the scene state, the open
// overlay, the menu cursors, the help number of the message window and the numbers of the panels) and names
// the key it presses next. It plays as the model-level player of the sample set does: one party filled up
// to its cost limit with the offered classes, every stat point on STR, VIT and CON, whatever the shop
// offers bought while the funds last, the party sent to the first mission it can take, and in battle each
// unit attacking with the first of its skills that reaches an enemy.
#pragma once

#include "tests/support/scene_harness.h"

#include <cstdint>
#include <set>
#include <utility>
#include <vector>

namespace play {

// The entry (1..9) of the load or save menu whose box the frame draws as chosen; 0 when it draws none.
int32_t ChosenFileEntry(const std::vector<scene::SpriteDraw>& drawn);

class AutoPlayer {
public:
    // The key to press now (a name of the host's key table), or null when there is nothing to press: the
    // keys are locked, a scene is handing over, or the screen runs by itself (the staff roll). drawn: the
    // sprites of the last frame.
    const char* NextKey(const std::vector<scene::SpriteDraw>& drawn);

private:
    // What the shop still has to sell: the lowest offered topic and item not refused today, 0 none.
    struct Purchase {
        int32_t topic = 0;
        int32_t item = 0;
    };
    Purchase NextPurchase() const;

    const char* Camp();
    const char* Shop();
    const char* Placement() const;
    const char* HireLists() const;
    const char* Editor() const;
    const char* Orders() const;
    const char* Battle() const;
    const char* CommandInput() const;

    // Purchases the shop refused on this turn (too dear): the list (1 items, 2 topics) and the id.
    std::set<std::pair<int32_t, int32_t>> m_Refused;
    int32_t m_RefusedTurn = 0;
};

} // namespace play
