// What the opening and the staff roll draw, tick by tick, as the tests compare it: each tick's sprites as
// one line of text, and runs of ticks that drew the same line as phases; and the fixture both run in.
#pragma once

#include "game/app/game_app.h"
#include "game/scenes/scenes.h"
#include "tests/support/scene_harness.h"

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

namespace phases {

// A run of ticks that drew the same thing; fades count as one drawing whatever their square.
struct Phase {
    std::string draws;
    int ticks;
    bool operator==(const Phase&) const = default;
};
inline void PrintTo(const Phase& p, std::ostream* os) { *os << "{\"" << p.draws << "\", " << p.ticks << "}"; }

// The square of each tick of a 32-tick fade-in; a fade-out runs the same squares backwards.
inline constexpr int kFadeInSquares[32] = {7, 7, 7, 7, 7, 6, 6, 6, 6, 5, 5, 5, 5, 4, 4, 4,
                                           4, 3, 3, 3, 3, 2, 2, 2, 2, 1, 1, 1, 1, 0, 0, 0};

inline std::string Number(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}

// One sprite as "member@x,y" (scaled: "xsx,sy"), a strip of g_TexCrews with its source rectangle as
// "g_TexCrews[left,top,right,bottom]@x,y", and a fade square (at (0, 0), scaled over the screen) as "fade".
inline std::string Describe(const scene::SpriteDraw& d) {
    if (d.texture.rfind("g_TexFade[", 0) == 0 && d.x == 0 && d.y == 0 && d.sx == 40 && d.sy == 30)
        return "fade";
    std::string text = d.texture;
    if (d.texture == "g_TexCrews")
        text += "[" + std::to_string(d.left) + "," + std::to_string(d.top) + "," + std::to_string(d.right) +
                "," + std::to_string(d.bottom) + "]";
    text += "@" + Number(d.x) + "," + Number(d.y);
    if (d.sx != 1 || d.sy != 1) text += "x" + Number(d.sx) + "," + Number(d.sy);
    return text;
}

// A tick's sprites as one line: their descriptions, a blank between.
inline std::string DescribeAll(const std::vector<scene::SpriteDraw>& sprites) {
    std::string text;
    for (const scene::SpriteDraw& d : sprites)
        text += (text.empty() ? "" : " ") + Describe(d);
    return text;
}

// Adds a phase, joining it to the last one when both drew the same.
inline void Append(std::vector<Phase>& all, const Phase& p) {
    if (!all.empty() && all.back().draws == p.draws)
        all.back().ticks += p.ticks;
    else
        all.push_back(p);
}
inline void Append(std::vector<Phase>& all, const std::vector<Phase>& more) {
    for (const Phase& p : more)
        Append(all, p);
}

// A program at state 0 that has seen no key yet.
class PhaseTest : public scene::SceneTest {
protected:
    void SetUp() override {
        scene::SceneTest::SetUp();
        g_GameState = 0;
        g_GameApp.m_LastKeyDown = 0;
    }

    // A fresh program in a fresh copy of the sample data, for each case of a table.
    void Restart() {
        TearDown();
        SetUp();
    }
};

} // namespace phases
