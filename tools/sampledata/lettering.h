// Text for the sample art, drawn by the project's own text layer in the fixed-pitch Japanese gothic, so that
// titles and labels look like the game's own text.
#pragma once

#include "tools/sampledata/canvas.h"

#include <optional>

namespace sampledata {

struct TextStyle {
    int fontHeight = 14;
    Rgb colour = 0xFFFFFF;
    Rgb shadow = 0x000000;
};

// The Shift-JIS text as the text layer draws it with its shadow: a picture just large enough for the ink,
// pure green where there is none. Nothing when no ink could be drawn (no font, or an empty text), after a
// line on standard error.
std::optional<Canvas> Letter(const char* text, const TextStyle& style);

// The text centred on the column centreX with its top at y, each pixel drawn as a scale x scale block.
// False when it could not be drawn.
bool LetterCentred(Canvas& canvas, const char* text, int centreX, int y, const TextStyle& style,
                   int scale = 1);

} // namespace sampledata
