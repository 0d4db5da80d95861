// The eighteen class models as tables of parts: boxes, tapered boxes and pyramids, each turned about its
// pivot. Figures stand with their feet on y = 0, face +z and have their right hand on +x.
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace sampledata {

struct Vec3 {
    float x, y, z;
};

// Colour slots of a figure's palette; kEyes is white in every figure, and the eyes mark its front.
enum Colour : uint8_t { kMain, kSecond, kSkin, kMetal, kDark, kExtra, kEyes };
constexpr int kPaletteSize = kEyes;
constexpr uint32_t kEyeColour = 0xFFFFFFFF;

struct Part {
    Vec3 at;             // the pivot: the centre of the end the part grows from
    Vec3 size;           // width (x), length along its own axis (y; negative grows downwards), depth (z)
    Colour colour;       // slot of the figure's palette
    float from = 0.0f;   // where along its own axis the part starts, counted from the pivot
    float taper = 1.0f;  // width and depth of the far end against the near one (0: a point)
    float pitch = 0.0f;  // degrees about x; positive leans the axis from +y towards +z
    float roll = 0.0f;   // degrees about z; positive leans the axis from +y towards +x
    bool paired = false; // also mirrored onto the other side (x negated)
};

struct Figure {
    const char* name;                           // the model's file is resource\mesh\cheap\<name>_cheap.msx
    std::array<uint32_t, kPaletteSize> palette; // D3DCOLOR 0xAARRGGBB by colour slot
    std::span<const Part> pieces[3];            // a shared body, a pose of the arms, the figure's own parts
    float scale = 1.0f;                         // applied to every piece
};

// The figures in the mesh store's order.
std::span<const Figure> Figures();

} // namespace sampledata
