/*
 * Turns a vertex format code into byte offsets by walking the fields in their fixed order and
 * adding up sizes; a code it cannot lay out comes back with valid false and size 0.
 */
#include "platform/d3d8/fvf.h"

namespace d3d8 {

namespace {

// Bytes of the position field by the position code: XYZ, XYZRHW, then XYZ with one to five blend weights.
int PositionSize(DWORD position) {
    switch (position) {
    case D3DFVF_XYZ:
        return 12;
    case D3DFVF_XYZRHW:
        return 16;
    case D3DFVF_XYZB1:
    case D3DFVF_XYZB2:
    case D3DFVF_XYZB3:
    case D3DFVF_XYZB4:
    case D3DFVF_XYZB5:
        // The codes go up in twos from XYZRHW, so XYZB1 (6) gives 12 + 4 = 16 bytes and XYZB5 (14)
        // gives 32.
        return 12 + 4 * static_cast<int>((position - D3DFVF_XYZRHW) / 2);
    default:
        return 0;
    }
}

// The bits that give a texture set one, three or four coordinates are absent, so such a code is
// refused.
constexpr DWORD kKnownBits = D3DFVF_POSITION_MASK | D3DFVF_NORMAL | D3DFVF_PSIZE | D3DFVF_DIFFUSE |
                             D3DFVF_SPECULAR | D3DFVF_TEXCOUNT_MASK | D3DFVF_LASTBETA_UBYTE4;

} // namespace

VertexLayout DecodeFvf(DWORD fvf) {
    VertexLayout layout;
    const DWORD position = fvf & D3DFVF_POSITION_MASK;
    int offset = PositionSize(position);
    const DWORD texCount = (fvf & D3DFVF_TEXCOUNT_MASK) >> D3DFVF_TEXCOUNT_SHIFT;
    if (offset == 0 || (fvf & ~kKnownBits) != 0 || texCount > 8) return layout;
    layout.transformed = position == D3DFVF_XYZRHW;
    // XYZ with a normal, a diffuse colour and one texture set, for example, gives offsets 12, 24
    // and 28 and a size of 36.
    if (fvf & D3DFVF_NORMAL) {
        layout.normal = offset;
        offset += 12;
    }
    if (fvf & D3DFVF_PSIZE) offset += 4;
    if (fvf & D3DFVF_DIFFUSE) {
        layout.diffuse = offset;
        offset += 4;
    }
    if (fvf & D3DFVF_SPECULAR) offset += 4;
    if (texCount > 0) layout.texCoord = offset;
    offset += 8 * static_cast<int>(texCount); // every set has two coordinates
    layout.size = offset;
    layout.valid = true;
    return layout;
}

} // namespace d3d8
