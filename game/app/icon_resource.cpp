// Icon resource 101 of the program: a banner shield with two crossed blades, drawn in the 16-colour
// palette of the Windows icon, 32 x 32 and 16 x 16. Linked into the program like a compiled resource.
#include "game/app/game_app.h"

#include <array>

namespace {

// The 16 colours of the icon palette; '.' is transparent.
uint32_t PaletteColour(char c) {
    // Values are 0xAARRGGBB. A character missing from the list falls to the default and comes out
    // fully transparent, so a mistyped letter leaves a hole in the icon.
    switch (c) {
    case 'k':
        return 0xFF000000; // black
    case 'r':
        return 0xFF800000; // dark red
    case 'R':
        return 0xFFFF0000; // red
    case 'y':
        return 0xFF808000; // olive
    case 'Y':
        return 0xFFFFFF00; // yellow
    case 'b':
        return 0xFF000080; // navy
    case 'B':
        return 0xFF0000FF; // blue
    case 'g':
        return 0xFF808080; // grey
    case 'G':
        return 0xFFC0C0C0; // silver
    case 'W':
        return 0xFFFFFFFF; // white
    default:
        return 0x00000000;
    }
}

// Each string is one row and each character one pixel. Pixels reads 32 characters from every row
// without looking at the length, so a new row must be exactly that long.
const char* const kIcon32[32] = {
    "................................", "..G..........................G..",
    "..WG........................GW..", "...WG......................GW...",
    "....WG....................GW....", ".....WG..kkkkkkkkkkkkkk..GW.....",
    "......WGkYYYYYYYYYYYYYYkGW......", ".......WGYbbbbbbbbbbbbYGW.......",
    "......kYWGbBBBBBBBBBBGWYbk......", "......kYbWGBBBBBBBBBGWBbYk......",
    "......kYbBWGBBBBBBBGWBBbYk......", "......kYbBBWGBBBBBGWBBBbYk......",
    "......kYbBBBWGBBBGWBBBBbYk......", "......kYbBBBBWGBGWBBBBBbYk......",
    "......kYbBBBBBWGWBBBBBBbYk......", "......kYbBBBBBGWGBBBBBBbYk......",
    "......kYbBBBBGWBWGBBBBBbYk......", "......kYbBBBGWBBBWGBBBBbYk......",
    "......kYbBByyWBBBWyyBBBbYk......", "......kYbBByYYBBBYYyBBBbYk......",
    ".......kYbBBYYBBBYYBBBbYk.......", ".......kYbBBrrRRRRrrBBbYk.......",
    "........kYbBrRRRRRRrBbYk........", "........kYbBBrRRRRrBBbYk........",
    ".........kYbBBrRRrBBbYk.........", "..........kYbBBrrBBbYk..........",
    "...........kYbBBBBbYk...........", "............kYbBBbYk............",
    ".............kYbbYk.............", "..............kYYk..............",
    "...............kk...............", "................................",
};

const char* const kIcon16[16] = {
    "................", ".W............W.", "..W..kkkkkk..W..", "...WkYYYYYYkW...",
    "...kYWbbbbWYk...", "...kYbWBBWbYk...", "...kYbBWWBbYk...", "...kYbBWWBbYk...",
    "...kYbWBBWbYk...", "...kYyBBBByYk...", "....kYbRRbYk....", "....kYbRRbYk....",
    ".....kYbbYk.....", "......kYYk......", ".......kk.......", "................",
};

// N comes from the number of rows and serves as the width too, so a drawing must be square. With N
// = 16 the character in row 1, column 2 lands at index 1 * 16 + 2 = 18.
template <size_t N>
std::array<uint32_t, N * N> Pixels(const char* const (&rows)[N]) {
    std::array<uint32_t, N * N> pixels{};
    for (size_t y = 0; y < N; ++y)
        for (size_t x = 0; x < N; ++x)
            pixels[y * N + x] = PaletteColour(rows[y][x]);
    return pixels;
}

// The arrays stand before the registration object because statics of one file are initialised in
// the order of their definition: the pixels are filled by the time its constructor runs.
const std::array<uint32_t, 32 * 32> kPixels32 = Pixels(kIcon32);
const std::array<uint32_t, 16 * 16> kPixels16 = Pixels(kIcon16);
const IconImage kImages[] = {{32, 32, kPixels32.data()}, {16, 16, kPixels16.data()}};

struct IconRegistration {
    // Runs while the static objects are built, before WinMain. The count 2 must match the entries
    // of kImages.
    IconRegistration() { RegisterIconResource(kIconResource, kImages, 2); }
} g_IconRegistration;

} // namespace
