// The twenty-eight portraits of resource/texture/face/: one figure drawn from a few shapes, varied by a
// table of colours, hair and features. The portrait fills the top-left 104 x 104 pixels, which the face
// frame of the message window surrounds; the rest of the bitmap is the green key.
#include "tools/sampledata/art.h"

#include <cmath>

namespace sampledata {

namespace {

constexpr int kPortrait = 104;
// The figure's vertical axis, 52. Other coordinates, such as the eyes at 42 and 62, are plain
// numbers placed around it and would not follow a change of kPortrait.
constexpr double kMid = kPortrait / 2.0;

// Long and Hood are painted in two passes, behind and above the head; the other styles only above
// it.
enum class Hair { Short, Long, Spiky, Hood, Helmet, Bald };
enum class Feature { None, Beard, Scar, Glasses, Horns, Eyepatch };

// The rows of kFaces fill these fields by position, so their order matters. hairColour is needed
// for bald faces too, as the brows and the beard use it; a hood takes its colour from outfit.
struct Face {
    const char* name;
    Rgb backdropTop, backdropBottom;
    Rgb skin, hairColour, eyes, outfit;
    Hair hairStyle;
    Feature feature;
};

const Face kFaces[] = {
    {"ovilion", 0x2A3A6A, 0x6A80B0, 0xF0C8A0, 0x6A3A20, 0x3A6AA0, 0x4A3A6A, Hair::Long, Feature::None},
    {"coo", 0x3A5A3A, 0x8AB07A, 0xF4D0B0, 0xE0B040, 0x2A8A5A, 0x7A5A2A, Hair::Short, Feature::None},
    {"dalk", 0x2A1A1A, 0x6A3A3A, 0xC89070, 0x1A1A1A, 0x8A2A2A, 0x3A2A2A, Hair::Spiky, Feature::Scar},
    {"yocchan", 0x6A4A2A, 0xD0A070, 0xF4D4B4, 0x8A4A2A, 0x5A3A1A, 0xA05A3A, Hair::Short, Feature::Glasses},
    {"shun", 0x1A2A4A, 0x5A7AA0, 0xF0C8A8, 0x2A2A3A, 0x3A3A5A, 0x2A4A7A, Hair::Spiky, Feature::None},
    {"eve", 0x5A2A4A, 0xB07090, 0xF8D8C8, 0xD8D0C0, 0x9A3A6A, 0xE0E0F0, Hair::Long, Feature::None},
    {"kiryuu", 0x3A3A2A, 0x8A8A6A, 0xD8B090, 0x4A4A4A, 0x6A5A2A, 0x5A5A3A, Hair::Short, Feature::Eyepatch},
    {"gass", 0x4A2A1A, 0x9A6A4A, 0xB88060, 0x8A3A1A, 0x3A2A1A, 0x6A4A2A, Hair::Bald, Feature::Beard},
    {"kannna", 0x2A4A5A, 0x7AA0B0, 0xF8DCC8, 0x2A1A3A, 0x4A2A7A, 0xC04050, Hair::Long, Feature::None},
    {"tukinowa", 0x1A1A2A, 0x4A4A6A, 0xE0C0A0, 0x1A1A2A, 0xC0A030, 0x2A2A3A, Hair::Hood, Feature::None},
    {"shishi", 0x5A3A1A, 0xB08A4A, 0xC89868, 0xC07A2A, 0xA06A1A, 0x7A5A3A, Hair::Spiky, Feature::Beard},
    {"loki", 0x2A1A3A, 0x6A4A8A, 0xE8C8B0, 0x3A2A1A, 0x7A2AA0, 0x3A1A4A, Hair::Short, Feature::Horns},
    {"freya", 0x4A3A5A, 0xA090B0, 0xF8E0D0, 0xF0E0A0, 0x3A7AB0, 0x9AA0C0, Hair::Long, Feature::None},
    {"vai", 0x3A2A2A, 0x8A5A4A, 0xD0A080, 0x6A6A6A, 0x2A2A2A, 0x6A6A7A, Hair::Helmet, Feature::None},
    {"halo", 0x5A5A3A, 0xC0C08A, 0xF8E8D8, 0xF8F0C0, 0x4A8AC0, 0xF0F0E0, Hair::Long, Feature::None},
    {"rufaie", 0x3A4A6A, 0x90A0C0, 0xF0D0B8, 0xA0B0C0, 0x3A5A8A, 0x5A6A9A, Hair::Short, Feature::None},
    {"mikal", 0x4A4A5A, 0xB0B0C0, 0xF4D8C0, 0xE0C060, 0x5A8AB0, 0xD0D8E8, Hair::Spiky, Feature::None},
    {"kugutu", 0x2A2A2A, 0x6A6A5A, 0xE8E0D0, 0x5A3A2A, 0x1A1A1A, 0x8A2A2A, Hair::Bald, Feature::Scar},
    {"azazel", 0x3A0A1A, 0x8A2A3A, 0xC8A098, 0x1A0A0A, 0xD03020, 0x2A0A1A, Hair::Long, Feature::Horns},
    {"ash", 0x2A2A3A, 0x6A6A7A, 0xE0B898, 0x9A9A9A, 0x5A5A6A, 0x3A3A4A, Hair::Short, Feature::Scar},
    {"jazz", 0x3A2A4A, 0x8A6A9A, 0xA87050, 0x1A1A1A, 0x5A3A1A, 0xB08A2A, Hair::Spiky, Feature::Glasses},
    {"lotus", 0x4A2A3A, 0xC08AA0, 0xF8E0D0, 0x6A2A4A, 0x8A3A5A, 0xE0A0C0, Hair::Long, Feature::None},
    {"cherry", 0x5A2A2A, 0xD08A8A, 0xF8DCD0, 0xD05A6A, 0x6A2A3A, 0xF0C0C8, Hair::Short, Feature::None},
    {"celaeno", 0x1A2A3A, 0x4A7A8A, 0xD8D8E0, 0x3A6A7A, 0x2AA0A0, 0x1A3A4A, Hair::Hood, Feature::None},
    {"vesk", 0x2A3A2A, 0x6A8A5A, 0xC09070, 0x3A2A1A, 0x4A6A2A, 0x4A5A2A, Hair::Helmet, Feature::Beard},
    {"mild7", 0x3A3A3A, 0x9A9A8A, 0xE8C8A8, 0x5A4A3A, 0x3A3A3A, 0x7A7A7A, Hair::Short, Feature::Glasses},
    {"marlboro", 0x4A1A1A, 0xA04A3A, 0xD0A080, 0x2A1A1A, 0x6A2A1A, 0x8A2A1A, Hair::Bald, Feature::Eyepatch},
    {"peace", 0x2A3A5A, 0x7A9AC0, 0xF4D8C0, 0x5A6A3A, 0x3A5A2A, 0x5A7A4A, Hair::Hood, Feature::Glasses},
};

// Runs before the shoulders and the face, which cover its middle. The long hair reaches 33 to each
// side and the face only 24, so a band stays visible beside the cheeks.
void PaintHairBehind(Canvas& c, const Face& f) {
    if (f.hairStyle == Hair::Long) {
        c.FillEllipse(kMid, 50, 33, 40, f.hairColour);
        c.FillRect(20, 50, 85, 92, f.hairColour);
    } else if (f.hairStyle == Hair::Hood) {
        c.FillEllipse(kMid, 48, 36, 42, Scale(f.outfit, 1.3));
    }
}

void PaintHairAbove(Canvas& c, const Face& f) {
    switch (f.hairStyle) {
    case Hair::Short:
    case Hair::Long:
        c.FillEllipse(kMid, 30, 27, 17, f.hairColour);
        c.FillRect(26, 30, 32, 52, f.hairColour);
        c.FillRect(72, 30, 78, 52, f.hairColour);
        break;
    case Hair::Spiky:
        // Each spike is 12 wide at the base and the next starts 11 further on, so they overlap by
        // one and leave no gaps. The tips move by 10 and alternate between y 6 and y 14; the
        // ellipse below covers the roots.
        for (int k = 0; k < 6; ++k)
            c.FillTriangle(24 + k * 11, 34, 36 + k * 11, 34, 28 + k * 10, 6 + (k % 2) * 8, f.hairColour);
        c.FillEllipse(kMid, 30, 26, 12, f.hairColour);
        break;
    case Hair::Hood:
        // Same shade as the hood's back in PaintHairBehind, so the two parts join.
        c.FillEllipse(kMid, 26, 30, 16, Scale(f.outfit, 1.3));
        break;
    case Hair::Helmet:
        c.FillEllipse(kMid, 30, 28, 20, 0x8A8C90);
        c.FillRect(24, 30, 81, 36, 0x6A6C70);
        c.FillRect(50, 30, 55, 54, 0x7A7C80);
        break;
    case Hair::Bald:
        c.FillEllipse(44, 26, 8, 4, Mix(f.skin, 0xFFFFFF, 0.4));
        break;
    }
}

void PaintEyes(Canvas& c, const Face& f) {
    for (double x : {42.0, 62.0}) {
        // Painted from the outside in: white, iris, pupil; another order would hide the smaller
        // ones.
        c.FillEllipse(x, 49, 5, 3.5, 0xF4F4EE);
        c.FillEllipse(x, 49, 2.5, 3, f.eyes);
        c.FillEllipse(x, 49, 1, 1.5, 0x101010);
        c.Line(x - 5, 42, x + 5, 42, 2, Scale(f.hairColour, 0.8));
    }
    c.Line(52, 52, 50, 60, 1.5, Scale(f.skin, 0.75));
    c.Line(46, 66, 58, 66, 2, 0x8A3434);
}

// Comes last of the figure's parts, because beard, glasses and eyepatch must cover what PaintEyes
// drew.
void PaintFeature(Canvas& c, const Face& f) {
    switch (f.feature) {
    case Feature::None:
        break;
    case Feature::Beard:
        c.FillEllipse(kMid, 68, 19, 12, f.hairColour);
        // The beard spans y 56 to 80 and hides the mouth at 66, so another is drawn on top.
        c.Line(46, 64, 58, 64, 2, 0x6A2A2A);
        break;
    case Feature::Scar:
        c.Line(64, 38, 58, 58, 2, 0xA04848);
        break;
    case Feature::Glasses:
        for (double x : {42.0, 62.0}) {
            // The dark ellipse, larger than the eye, leaves a rim 1.5 wide around the lens. The
            // lens hides the eye, so the iris is painted again.
            c.FillEllipse(x, 49, 7, 6, 0x2A2A2A);
            c.FillEllipse(x, 49, 5.5, 4.5, Mix(f.skin, 0xC0E0F0, 0.3));
            c.FillEllipse(x, 49, 2.5, 3, f.eyes);
        }
        c.Line(48, 48, 56, 48, 1.5, 0x2A2A2A);
        break;
    case Feature::Horns:
        c.FillTriangle(26, 30, 34, 22, 16, 4, 0xD8D0B8);
        c.FillTriangle(78, 30, 70, 22, 88, 4, 0xD8D0B8);
        break;
    case Feature::Eyepatch:
        c.FillEllipse(62, 49, 7, 6, 0x1A1A1A);
        // The strap crosses the patch's middle: at x 62 it is at about y 49.5.
        c.Line(28, 40, 78, 54, 1.5, 0x1A1A1A);
        break;
    }
}

bool PaintFace(Canvas& c, const Face& f) {
    // Dividing by 103 gives the last row exactly backdropBottom.
    c.PaintRect(0, 0, kPortrait, kPortrait,
                [&](int, int y) { return Mix(f.backdropTop, f.backdropBottom, y / (kPortrait - 1.0)); });
    PaintHairBehind(c, f);
    c.FillEllipse(kMid, 110, 46, 32, f.outfit);
    c.FillTriangle(40, 80, 64, 80, kMid, 96, Mix(f.outfit, 0xFFFFFF, 0.3));
    // The face ellipse reaches down to y 75 and covers the neck's top; the part below stays darker
    // than the face, like a shadow.
    c.FillRect(44, 64, 61, 84, Scale(f.skin, 0.85));
    c.FillEllipse(kMid, 48, 24, 27, f.skin);
    PaintHairAbove(c, f);
    PaintEyes(c, f);
    PaintFeature(c, f);
    // The figure's lower edge is cut off by the portrait's square.
    c.FillRect(kPortrait, 0, 128, 128, kKeyGreen);
    // The shoulders, centred at y 110, spill far below 104, so this must stay after the figure's
    // last part.
    c.FillRect(0, kPortrait, 128, 128, kKeyGreen);
    return true;
}

} // namespace

void AddFaces(std::vector<Artwork>& art) {
    // The painters may run after this returns and keep a reference to their row, which stays valid
    // because kFaces lives as long as the program. A new row gives a new bitmap named after it.
    for (const Face& face : kFaces)
        art.push_back({std::string("resource/texture/face/") + face.name + ".bmp", 128, 128, kKeyGreen,
                       [&face](Canvas& c) { return PaintFace(c, face); }});
}

} // namespace sampledata
