// The interface bitmaps of resource/texture/sys/: boxes, bars, pips, labels, the row marks, the condition
// icons and the backdrop pattern.
#include "tools/sampledata/art.h"
#include "tools/sampledata/lettering.h"

#include <cmath>
#include <numbers>

namespace sampledata {

namespace {

const std::string kSys = "resource/texture/sys/";

// A shaded ball in a 32 x 32 cell, lit from the upper left.
void PaintOrb(Canvas& canvas, Rgb lit, Rgb shaded) {
    canvas.FillEllipse(16, 16, 12, 12, Scale(shaded, 0.5));
    canvas.PaintRect(4, 4, 28, 28, [&](int x, int y) {
        double d = std::hypot(x + 0.5 - 13, y + 0.5 - 13) / 14;
        return std::hypot(x + 0.5 - 16, y + 0.5 - 16) <= 11 ? Mix(lit, shaded, d) : canvas.At(x, y);
    });
    canvas.FillEllipse(12, 11, 3, 2, Mix(lit, 0xFFFFFF, 0.7));
}

// A box that fills its whole bitmap, for labels drawn over it.
Artwork Box(const char* name, int width, int height, Rgb base) {
    return {kSys + name + ".bmp", width, height, kKeyGreen, [=](Canvas& c) {
                PaintPanel(c, 0, 0, width, height, 0, base);
                return true;
            }};
}

// A 64 x 16 ribbon with a heading.
Artwork Heading(const char* name, const char* text) {
    return {kSys + name + ".bmp", 64, 16, kKeyGreen, [=](Canvas& c) {
                PaintPanel(c, 0, 0, 64, 16, 0, 0x6A4420);
                return LetterCentred(c, text, 32, 1, {12, 0xFFE8B0, 0x201000});
            }};
}

// The main menu's entry: a rounded plate of 100 x 26 for a label at (5, 5).
Artwork MenuBox(const char* name, Rgb base) {
    return {kSys + name + ".bmp", 128, 32, kKeyGreen, [=](Canvas& c) {
                PaintPanel(c, 0, 0, 100, 26, 5, base);
                return true;
            }};
}

// A row mark for the formation floor. The floor quad shows the bitmap's columns going away from the viewer
// and its rows going to the right, so the word is drawn upright and turned a quarter clockwise.
Artwork RowMark(const char* name, const char* text) {
    return {kSys + name + ".bmp", 128, 128, kKeyGreen, [=](Canvas& c) {
                Canvas upright(128, 128, kKeyGreen);
                if (!LetterCentred(upright, text, 64, 40, {20, 0xFFF0C0, 0x402000}, 2)) return false;
                c.Stamp(upright.TurnedClockwise(), 0, 0, 1, kKeyGreen);
                return true;
            }};
}

// The backdrop: a dusk-blue weave that repeats every 256 pixels both ways. No pixel is pure white.
bool PaintBackdrop(Canvas& c) {
    const double k = 2 * std::numbers::pi / 256;
    c.PaintAll([&](int x, int y) {
        double weave = 0.5 + 0.25 * std::sin(k * 2 * x) * std::cos(k * 4 * y);
        double cloud = Noise(x / 32.0, y / 32.0, 8, 7);
        return Mix(0x141C38, 0x4A5C8C, 0.6 * weave + 0.4 * cloud);
    });
    c.KeepVisible(0, 0, 256, 256, kKeyWhite);
    return true;
}

// The vertical gradient of a parameter bar; the game stretches it sideways by the value.
bool PaintBar(Canvas& c) {
    c.PaintAll([&](int, int y) { return Mix(0xFFE890, 0xD05818, y / 15.0); });
    return true;
}

// One 24 x 24 condition cell: a coloured badge and its sign.
void Badge(Canvas& c, int cell, Rgb colour) {
    const double cx = cell * 24 + 12;
    c.FillEllipse(cx, 12, 11, 11, Scale(colour, 0.5));
    c.FillEllipse(cx, 12, 10, 10, colour);
}

// The condition icons, a cell each at x 0 (normal, also fallen), 24 (wait), 48 (silence), 72 (palsy),
// 96 (poison) and 120 (stop).
bool PaintIcons(Canvas& c) {
    Badge(c, 0, 0x3060C0);
    c.FillEllipse(12, 12, 5, 5, 0xD0E8FF);
    c.FillEllipse(12, 12, 3, 3, 0x3060C0);
    Badge(c, 1, 0x807868);
    c.FillTriangle(31, 6, 41, 6, 36, 12, 0xF4ECD0);
    c.FillTriangle(31, 18, 41, 18, 36, 12, 0xF4ECD0);
    Badge(c, 2, 0x3C7890);
    c.Line(54, 7, 66, 17, 2.5, 0xF0F8FF);
    c.Line(66, 7, 54, 17, 2.5, 0xF0F8FF);
    Badge(c, 3, 0xB89018);
    c.Line(87, 4, 81, 12, 2.5, 0xFFFFC0);
    c.Line(81, 12, 88, 12, 2.5, 0xFFFFC0);
    c.Line(88, 12, 82, 20, 2.5, 0xFFFFC0);
    Badge(c, 4, 0x6A2C88);
    c.FillEllipse(108, 14, 4.5, 4.5, 0x90F090);
    c.FillTriangle(104, 13, 112, 13, 108, 5, 0x90F090);
    Badge(c, 5, 0xC02020);
    c.FillRect(126, 10, 138, 14, 0xFFE0E0);
    return true;
}

} // namespace

void AddSystemArt(std::vector<Artwork>& art) {
    art.push_back(Box("stbox", 64, 16, 0x34445E));
    art.push_back({kSys + "stbar.bmp", 4, 16, kKeyBlack, PaintBar});
    art.push_back({kSys + "count.bmp", 32, 32, kKeyGreen, [](Canvas& c) {
                       PaintOrb(c, 0x90F0FF, 0x1060C0);
                       return true;
                   }});
    art.push_back({kSys + "count2.bmp", 32, 32, kKeyGreen, [](Canvas& c) {
                       PaintOrb(c, 0x8A9098, 0x30343C);
                       return true;
                   }});
    art.push_back(RowMark("front", "前列"));
    art.push_back(RowMark("middle", "中列"));
    art.push_back(RowMark("back", "後列"));
    art.push_back({kSys + "background.bmp", 256, 256, kKeyWhite, PaintBackdrop});
    art.push_back({kSys + "icon.bmp", 256, 32, kKeyGreen, PaintIcons});
    // The plain box is dim and grey, the cursor's box bright and blue, so that the chosen line stands out
    // even under the message window's shade.
    art.push_back(Box("box", 64, 16, 0x2A2E3A));
    art.push_back(Box("box_b", 64, 16, 0x70B8FF));
    art.push_back(Box("box_r", 64, 16, 0xB02830));
    art.push_back(Box("box_g", 64, 16, 0x2A8040));
    art.push_back(Heading("userskill", "技能"));
    art.push_back(Heading("classskill", "性質"));
    art.push_back(Heading("submenu", "コマンド"));
    art.push_back(MenuBox("menu_box", 0x2C3E66));
    art.push_back(MenuBox("menu_box_r", 0xA03040));
}

} // namespace sampledata
