// What the tests of the event task and of the file menus it serves share: sprites as the tests compare them,
// and the message and prompt state as a new game from the title finds it.
#pragma once

#include "game/scenes/scenes.h"

#include <ostream>
#include <string>

namespace events {

// A sprite as the tests compare it.
struct Sprite {
    std::string texture;
    float x, y, sx = 1, sy = 1;
    bool operator==(const Sprite&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Sprite& s) {
    return out << s.texture << " (" << s.x << ", " << s.y << ") x (" << s.sx << ", " << s.sy << ")";
}

// No prompt open, no help text asked for or shown, the prompt's cursor on YES, no message held.
inline void ResetMessageState() {
    g_SubState = 0;
    g_HelpMessage = g_HelpMessageDrawn = 0;
    g_HelpMessageDrawnSource = MessageSource::kHelp;
    g_PromptChoice = 1;
    g_PromptYes = g_MessageHold = g_IncomeMessageOn = 0;
}

} // namespace events
