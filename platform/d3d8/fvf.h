// The fields of a flexible vertex format: where each one lies in a vertex, and the vertex size.
#pragma once

#include "platform/d3d8.h"

namespace d3d8 {

struct VertexLayout {
    bool valid = false;       // false for a code without a position or with unknown bits
    bool transformed = false; // XYZRHW: screen position and reciprocal w, neither transformed nor lit
    int normal = -1;          // byte offsets; -1 when the format has no such field
    int diffuse = -1;
    int texCoord = -1; // the first set of texture coordinates (two floats)
    int size = 0;      // bytes of one vertex
};

VertexLayout DecodeFvf(DWORD fvf);

} // namespace d3d8
