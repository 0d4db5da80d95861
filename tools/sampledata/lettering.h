// Text for the sample art, drawn by the project's own text layer in the fixed-pitch Japanese gothic, so that
// titles and labels look like the game's own text.
#pragma once

#include "tools/sampledata/canvas.h"

namespace sampledata {

struct TextStyle {
    int fontHeight = 14;
    Rgb colour = 0xFFFFFF;
    Rgb shadow = 0x000000;
};

// The Shift-JIS text as the text layer draws it with its shadow, centred on the column centreX with its top
// at y, each pixel drawn as a scale x scale block. False, after a line on standard error, when no ink could
// be drawn (no font, or an empty text).
bool LetterCentred(Canvas& canvas, const char* text, int centreX, int y, const TextStyle& style,
                   int scale = 1);

} // namespace sampledata
