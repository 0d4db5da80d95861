// The battle field's bitmaps in resource/texture/tex/: the tiling ground and stone, the ground patches, the
// standing props and the mark of a unit that prepares a spell.
#include "tools/sampledata/art.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sampledata {

namespace {

const std::string kTex = "resource/texture/tex/";
constexpr int kSide = 128;

// Ground of grass and earth; repeats every 128 pixels. No pixel is pure black.
bool PaintGround(Canvas& c) {
    c.PaintAll([](int x, int y) {
        double coarse = Noise(x / 16.0, y / 16.0, 8, 11), fine = Noise(x / 4.0, y / 4.0, 32, 12);
        return Mix(0x34522A, 0x7A6A3A, 0.65 * coarse + 0.35 * fine);
    });
    c.KeepVisible(0, 0, kSide, kSide, kKeyBlack);
    return true;
}

// Courses of stone blocks, 32 x 16 with every other course shifted by half a block; repeats every 128.
bool PaintStone(Canvas& c) {
    c.PaintAll([](int x, int y) {
        int course = y / 16, shifted = (x + (course % 2) * 16) % kSide;
        if (y % 16 < 2 || shifted % 32 < 2) return Rgb{0x4A443C};
        double block = Noise(shifted / 32, course, 8, 21), grain = Noise(x / 2.0, y / 2.0, 64, 22);
        return Mix(0x6E655A, 0x9C8E7A, 0.7 * block + 0.3 * grain);
    });
    c.KeepVisible(0, 0, kSide, kSide, kKeyBlack);
    return true;
}

// A tilled field with rows of sprouts, on black.
bool PaintField(Canvas& c) {
    c.PaintRect(8, 8, 120, 120, [](int x, int y) {
        Rgb soil = (y / 8) % 2 ? Rgb{0x6A4A2A} : Rgb{0x85603A};
        return Mix(soil, 0x4A3420, 0.3 * Noise(x / 6.0, y / 6.0, 32, 31));
    });
    for (int row = 0; row < 14; ++row)
        for (int x = 14; x < 116; x += 10)
            c.FillEllipse(x + (row % 2) * 5, 12 + row * 8, 2, 2.5, 0x5A9A38);
    return true;
}

// A murky pool with rings of ripples, on black.
bool PaintSwamp(Canvas& c) {
    c.FillEllipse(64, 64, 60, 52, 0x3A3020);
    c.PaintRect(0, 0, kSide, kSide, [&](int x, int y) {
        double dx = (x + 0.5 - 64) / 56, dy = (y + 0.5 - 64) / 48;
        double r = std::hypot(dx, dy);
        if (r > 1) return c.At(x, y);
        double ripple = 0.5 + 0.5 * std::cos(r * 22);
        return Mix(Mix(0x263420, 0x44583A, Noise(x / 10.0, y / 10.0, 16, 41)), 0x6A7A50, 0.35 * ripple * r);
    });
    return true;
}

// A circle of runes under a unit that prepares a spell, on black.
bool PaintSpell(Canvas& c) {
    const double pi = std::numbers::pi;
    c.PaintAll([&](int x, int y) {
        double r = std::hypot(x + 0.5 - 64, y + 0.5 - 64);
        if ((r >= 56 && r <= 60) || (r >= 44 && r <= 46)) return Rgb{0xB070FF};
        return c.At(x, y);
    });
    for (int triangle = 0; triangle < 2; ++triangle)
        for (int k = 0; k < 3; ++k) {
            double a0 = pi / 2 + triangle * pi / 3 + k * 2 * pi / 3, a1 = a0 + 2 * pi / 3;
            c.Line(64 + 44 * std::cos(a0), 64 - 44 * std::sin(a0), 64 + 44 * std::cos(a1),
                   64 - 44 * std::sin(a1), 2.5, 0xFFD060);
            c.FillEllipse(64 + 51 * std::cos(a0), 64 - 51 * std::sin(a0), 4, 4, 0xE0B0FF);
        }
    return true;
}

// A tuft of blades rising from the middle of the bottom edge, on green.
bool PaintGrass(Canvas& c) {
    for (int blade = 0; blade < 16; ++blade) {
        double lean = (Noise(blade, 0, 64, 51) - 0.5) * 100, height = 50 + 60 * Noise(blade, 1, 64, 51);
        Rgb colour = Mix(0x2E6A24, 0x9CC850, Noise(blade, 2, 64, 51));
        double base = 64 + (blade - 7.5) * 3;
        c.Line(base, 127, base + lean, 127 - height, 4, colour);
    }
    return true;
}

// A broad-leaved tree standing on the bottom edge, on green.
bool PaintTree(Canvas& c) {
    c.FillRect(56, 78, 72, 128, 0x5A3A20);
    c.FillTriangle(44, 128, 84, 128, 64, 104, 0x5A3A20);
    c.FillRect(60, 78, 64, 128, 0x74502C);
    const double blobs[][3] = {{64, 44, 40}, {38, 58, 24}, {90, 58, 24}, {50, 26, 22}, {80, 28, 22}};
    for (const auto& b : blobs)
        c.FillEllipse(b[0], b[1], b[2], b[2] * 0.85, 0x1E5228);
    for (const auto& b : blobs)
        c.FillEllipse(b[0] - 4, b[1] - 4, b[2] * 0.75, b[2] * 0.6, 0x2E7434);
    for (const auto& b : blobs)
        c.FillEllipse(b[0] - 8, b[1] - 8, b[2] * 0.35, b[2] * 0.3, 0x4A9444);
    return true;
}

// A mossy boulder resting on the bottom edge, on green.
bool PaintBoulder(Canvas& c) {
    c.PaintRect(0, 40, kSide, kSide, [&](int x, int y) {
        double dx = (x + 0.5 - 64) / 58, dy = (y + 0.5 - 100) / 58;
        if (std::hypot(dx, dy) > 1) return c.At(x, y);
        double light = std::clamp(0.6 - 0.5 * dx - 0.6 * dy, 0.0, 1.0);
        Rgb stone = Mix(0x4E4C46, 0xB0AA9C, light);
        return Noise(x / 8.0, y / 8.0, 16, 61) > 0.72 ? Mix(stone, 0x4A6A30, 0.7) : stone;
    });
    c.Line(50, 60, 62, 84, 2, 0x3A3834);
    c.Line(62, 84, 56, 104, 2, 0x3A3834);
    return true;
}

// The stump of a ruined wall with a broken top, on green.
bool PaintRuin(Canvas& c) {
    const int tops[] = {40, 28, 52, 64, 36, 76, 58, 88};
    for (int column = 0; column < 8; ++column) {
        int left = 8 + column * 14;
        for (int y = tops[column]; y < kSide; y += 12) {
            int course = (y - tops[column]) / 12;
            Rgb colour = Mix(0x7A7060, 0xA09480, Noise(column, course, 16, 71));
            c.FillRect(left + 1, y + 1, left + 14, std::min(y + 12, kSide), colour);
            c.FillRect(left, y, left + 14, y + 1, 0x4E463C);
        }
        c.FillRect(left, tops[column], left + 1, kSide, 0x4E463C);
    }
    return true;
}

} // namespace

void AddFieldArt(std::vector<Artwork>& art) {
    const struct {
        const char* name;
        Rgb key;
        bool (*paint)(Canvas&);
    } kArt[] = {
        {"field", kKeyBlack, PaintField},   {"spell", kKeyBlack, PaintSpell},
        {"grass", kKeyGreen, PaintGrass},   {"tree", kKeyGreen, PaintTree},
        {"mad1", kKeyGreen, PaintBoulder},  {"mad2", kKeyGreen, PaintRuin},
        {"swamp", kKeyBlack, PaintSwamp},   {"ground", kKeyBlack, PaintGround},
        {"floor_1", kKeyBlack, PaintStone},
    };
    for (const auto& a : kArt)
        art.push_back({kTex + a.name + ".bmp", kSide, kSide, a.key, a.paint});
}

} // namespace sampledata
