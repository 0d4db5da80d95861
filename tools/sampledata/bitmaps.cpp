// Every bitmap the game loads by name, painted by code and written as 24-bit BMP files.
#include "tools/sampledata/art.h"
#include "tools/sampledata/sample_data.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace sampledata {

namespace fs = std::filesystem;

// Draws the bevelled panel that other painters use as a backing, and turns the collected artworks
// into bitmap files. WriteBitmaps gathers the entries first, then paints each on a fresh canvas of
// its own size and background and writes it. The first failure ends the run, leaving earlier files
// in place.
void PaintPanel(Canvas& canvas, int left, int top, int right, int bottom, double radius, Rgb base) {
    const Rgb light = Mix(base, 0xFFFFFF, 0.45), dark = Scale(base, 0.45);
    canvas.PaintRect(left, top, right, bottom, [&](int x, int y) {
        double inside = RoundRectDepth(x, y, left, top, right, bottom, radius);
        if (inside < 0) return canvas.At(x, y);
        // The rim is dark on ties, so a square panel's top-right and bottom-left corner pixels are
        // dark.
        if (inside < 1)
            return std::min(x - left, y - top) < std::min(right - 1 - x, bottom - 1 - y) ? light : dark;
        // A panel 16 high divides by 15, reaching exactly 1 on its last row; the minimum of 1
        // prevents division by zero for a single row.
        double t = static_cast<double>(y - top) / std::max(1, bottom - top - 1);
        return Mix(Mix(base, 0xFFFFFF, 0.2), Scale(base, 0.7), t);
    });
}

bool WriteBitmaps() {
    std::vector<Artwork> art;
    AddSystemArt(art);
    AddFieldArt(art);
    AddFaces(art);
    AddEffects(art);
    AddTitleArt(art);
    for (const Artwork& work : art) {
        std::error_code error;
        // A folder that already exists sets no error, so artworks can share one.
        fs::create_directories(fs::path(work.path).parent_path(), error);
        if (error) {
            std::fprintf(stderr, "cannot create the folder of %s: %s\n", work.path.c_str(),
                         error.message().c_str());
            return false;
        }
        Canvas canvas(work.width, work.height, work.background);
        if (!work.paint(canvas)) {
            std::fprintf(stderr, "cannot paint %s\n", work.path.c_str());
            return false;
        }
        if (!canvas.WriteBmp(work.path)) return false;
    }
    return true;
}

} // namespace sampledata
