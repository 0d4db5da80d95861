// The title sequence's bitmaps and the world map, in resource/texture/. Each title picture is placed so that
// its content sits in the middle of the 640-pixel screen at the position the title scenes draw it.
#include "tools/sampledata/art.h"
#include "tools/sampledata/lettering.h"

#include <cmath>
#include <numbers>

namespace sampledata {

namespace {

const std::string kTexture = "resource/texture/";

// The world's name over a banner; drawn at (40, 50), so its middle is column 280.
bool PaintLowmarsh(Canvas& c) {
    PaintPanel(c, 56, 30, 504, 98, 14, 0x1E4A4A);
    c.FillRect(72, 24, 488, 26, 0xC8A050);
    c.FillRect(72, 102, 488, 104, 0xC8A050);
    return LetterCentred(c, "LOWMARSH", 280, 38, {48, 0xF0E0A0, 0x3A2A10});
}

// The subtitle; drawn at (195, 180), so its middle is column 125.
bool PaintTitle(Canvas& c) { return LetterCentred(c, "― 沼地の戦団 ―", 125, 18, {22, 0xE8F0FF, 0x202840}); }

// The title menu's keys; drawn at (190, 260), so its middle is column 130.
bool PaintMenu(Canvas& c) {
    c.FillTriangle(44, 10, 44, 24, 54, 17, 0xF0D080);
    c.FillTriangle(216, 10, 216, 24, 206, 17, 0xF0D080);
    return LetterCentred(c, "Zキーで開始", 130, 6, {16, 0xFFFFFF, 0x000000}) &&
           LetterCentred(c, "Esc : 終了", 130, 36, {12, 0xC8D0E0, 0x000000});
}

// The opening's logo card: 200 x 240 from the top left, drawn at (220, 120) in the middle of the screen.
bool PaintQk(Canvas& c) {
    c.PaintRect(0, 0, 200, 170, [&](int x, int y) {
        double r = std::hypot(x + 0.5 - 100, y + 0.5 - 90) / 72;
        if (r > 1) return c.At(x, y);
        return r > 0.92 ? Rgb{0xD8B060} : Mix(0x5A2A7A, 0x1A0A2A, r);
    });
    return LetterCentred(c, "QK", 100, 52, {72, 0xF8E8C0, 0x2A1030}) &&
           LetterCentred(c, "QK WORKS", 100, 184, {22, 0xF0E0C0, 0x2A1030}) &&
           LetterCentred(c, "presents", 100, 216, {14, 0xC0B0D0, 0x000000});
}

// Two makers' marks of 128 x 64 shown side by side at the bottom of the title.
bool PaintTallbow(Canvas& c) {
    const double pi = std::numbers::pi;
    for (int k = 0; k <= 40; ++k) {
        double a0 = -pi / 2.6 + k * (pi / 1.3) / 40, a1 = a0 + (pi / 1.3) / 40;
        c.Line(6 + 22 * std::cos(a0), 32 + 26 * std::sin(a0), 6 + 22 * std::cos(a1), 32 + 26 * std::sin(a1),
               3, 0xC89050);
    }
    c.Line(14, 8, 14, 56, 1, 0xE8E0D0);
    c.Line(6, 32, 38, 32, 1.5, 0xE8E0D0);
    c.FillTriangle(36, 28, 36, 36, 42, 32, 0xE8E0D0);
    return LetterCentred(c, "TALLBOW", 84, 24, {14, 0xF0E0C0, 0x000000});
}

bool PaintFernwick(Canvas& c) {
    c.Line(22, 58, 22, 8, 2, 0x5A9A48);
    for (int k = 0; k < 8; ++k) {
        double y = 12 + k * 6, reach = 4 + k * 1.6;
        c.Line(22, y + 4, 22 - reach, y, 2, 0x6AB058);
        c.Line(22, y + 4, 22 + reach, y, 2, 0x6AB058);
    }
    return LetterCentred(c, "FERNWICK", 86, 24, {14, 0xF0E0C0, 0x000000});
}

// The notice line; drawn at (80, 450), so its middle is column 240.
bool PaintNotice(Canvas& c) {
    return LetterCentred(c, "(C) 2026 WARBAND PROJECT - AN ORIGINAL SAMPLE DATA SET", 240, 8,
                         {12, 0xC0C8D8, 0x000000});
}

// The staff roll's strips of 128 x 32, strip k from row 32 k; headings in gold, the rest in white.
bool PaintCrews(Canvas& c) {
    const struct {
        const char* text;
        bool heading;
    } kStrips[] = {{"STAFF", true},      {"GAME DESIGN", true},  {"WARBAND TEAM", false},
                   {"PROGRAM", true},    {"ENGINE CREW", false}, {"SCENE CREW", false},
                   {"TOOL CREW", false}, {"ART & SOUND", true},  {"MADE BY CODE", false},
                   {"THANK YOU", true}};
    int strip = 0;
    for (const auto& s : kStrips) {
        TextStyle style = s.heading ? TextStyle{16, 0xF0C860, 0x302010} : TextStyle{14, 0xF0F0F0, 0x202020};
        if (!LetterCentred(c, s.text, 64, strip * 32 + 8, style)) return false;
        ++strip;
    }
    return true;
}

// The world map: 448 x 360 from the top left, drawn at (65, 5). The areas' names are drawn over it at their
// screen places less (65, 5); the roads join them and a few landmarks stand near the areas they belong to.
bool PaintMap(Canvas& c) {
    constexpr int kWidth = 448, kHeight = 360;
    c.PaintRect(0, 0, kWidth, kHeight, [](int x, int y) {
        double wobble = 40 * Noise(y / 24.0, 0, 64, 101);
        if (x + 0.3 * y + wobble > 420) return Mix(0x3A6A9A, 0x5A8AB8, Noise(x / 16.0, y / 16.0, 32, 102));
        return Mix(0xDCCCA4, 0xB4A074, Noise(x / 20.0, y / 20.0, 32, 103));
    });
    const double kArea[11][2] = {{200, 190}, {305, 220}, {75, 280}, {105, 145}, {165, 75}, {35, 105},
                                 {235, 55},  {5, 305},   {25, 215}, {185, 270}, {15, 40}};
    const int kRoads[][2] = {{1, 4},  {1, 2}, {1, 10}, {1, 9},  {4, 6},  {4, 5}, {5, 7},
                             {6, 11}, {9, 3}, {3, 8},  {10, 3}, {2, 10}, {11, 5}};
    for (const auto& road : kRoads) {
        const double* a = kArea[road[0] - 1];
        const double* b = kArea[road[1] - 1];
        c.Line(a[0] + 32, a[1] + 8, b[0] + 32, b[1] + 8, 3, 0x8A6A44);
    }
    for (int k = 0; k < 6; ++k)
        c.FillEllipse(48 + (k % 3) * 14, 134 + (k / 3) * 12, 9, 8, 0x3A6A3A);
    c.FillEllipse(200, 104, 26, 12, 0x6A7A4A);
    for (int k = 0; k < 3; ++k)
        c.FillTriangle(250 + k * 22, 96, 272 + k * 22, 96, 261 + k * 22, 72, 0x7A746A);
    c.FillRect(30, 62, 56, 80, 0x8A7A6A);
    for (int k = 0; k < 3; ++k)
        c.FillRect(30 + k * 10, 56, 36 + k * 10, 62, 0x8A7A6A);
    for (int k = 0; k < 11; ++k)
        c.FillEllipse(kArea[k][0] + 32, kArea[k][1] + 8, 5, 5, 0x7A2A20);
    // A frame round the map.
    for (int edge = 0; edge < 3; ++edge) {
        c.FillRect(edge, edge, kWidth - edge, edge + 1, 0x5A4028);
        c.FillRect(edge, kHeight - 1 - edge, kWidth - edge, kHeight - edge, 0x5A4028);
        c.FillRect(edge, edge, edge + 1, kHeight - edge, 0x5A4028);
        c.FillRect(kWidth - 1 - edge, edge, kWidth - edge, kHeight - edge, 0x5A4028);
    }
    return true;
}

} // namespace

void AddTitleArt(std::vector<Artwork>& art) {
    const struct {
        const char* name;
        int width, height;
        bool (*paint)(Canvas&);
    } kArt[] = {
        {"lowmarsh", 512, 128, PaintLowmarsh}, {"qk", 256, 256, PaintQk},
        {"tallbow", 128, 64, PaintTallbow},    {"fernwick", 128, 64, PaintFernwick},
        {"copyright", 512, 32, PaintNotice},   {"menu", 512, 64, PaintMenu},
        {"title", 256, 64, PaintTitle},        {"crews", 128, 512, PaintCrews},
        {"map", 512, 512, PaintMap},
    };
    for (const auto& a : kArt)
        art.push_back({kTexture + a.name + ".bmp", a.width, a.height, kKeyGreen, a.paint});
}

} // namespace sampledata
