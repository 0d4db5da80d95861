// The bitmaps of the sample data set: each one a path, a size, the colour it starts from and the code that
// paints it. The painters are grouped by the folder their bitmaps go to.
#pragma once

#include "tools/sampledata/canvas.h"

#include <functional>
#include <string>
#include <vector>

namespace sampledata {

struct Artwork {
    std::string path; // relative to the working directory, '/'-separated
    int width;
    int height;
    Rgb background; // the colour the canvas starts as: the file's colour key where the picture has gaps
    std::function<bool(Canvas&)> paint; // false when a text could not be drawn
};

void AddSystemArt(std::vector<Artwork>& art); // resource/texture/sys/
void AddFieldArt(std::vector<Artwork>& art);  // resource/texture/tex/
void AddFaces(std::vector<Artwork>& art);     // resource/texture/face/
void AddEffects(std::vector<Artwork>& art);   // resource/texture/effect/
void AddTitleArt(std::vector<Artwork>& art);  // the title sequence and the world map, in resource/texture/

// A raised panel: a vertical gradient from a lighter to a darker shade of base, with a light rim at the top
// and left and a dark one at the bottom and right, its corners rounded by radius.
void PaintPanel(Canvas& canvas, int left, int top, int right, int bottom, double radius, Rgb base);

} // namespace sampledata
