/*
 * Stores the commands of one frame and tells whether a command matches the one at the same place
 * in another frame. Add appends commands in order, folds equal neighbouring vertex states into one
 * and copies vertices that no buffer holds. Commands refer to both by index or offset, so growth
 * of the vectors does not break them. Same follows those references in each record and compares
 * contents, with stamps standing for resources. Once a bound is passed, Add refuses everything
 * until Clear.
 */
#include "platform/d3d8/frame_record.h"

#include <cstring>

namespace d3d8 {

namespace {

// A frame past these bounds is drawn as it comes and never taken for a repeat.
constexpr size_t kMaxCommands = size_t{1} << 13;
constexpr size_t kMaxCopiedBytes = size_t{16} << 20;

// Equality of bits is stricter than equality of floats: 0.0 and -0.0 count as different, which
// costs at most a needless redraw.
bool SameBytes(const void* a, const void* b, size_t length) { return std::memcmp(a, b, length) == 0; }

bool SameLayout(const VertexLayout& a, const VertexLayout& b) {
    return a.valid == b.valid && a.transformed == b.transformed && a.normal == b.normal &&
           a.diffuse == b.diffuse && a.texCoord == b.texCoord && a.size == b.size;
}

// Matrices, lights and viewports are compared bit for bit: float fields without padding.
bool SameVertexState(const VertexState& a, const VertexState& b) {
    return SameLayout(a.layout, b.layout) && SameBytes(&a.world, &b.world, sizeof a.world) &&
           SameBytes(&a.view, &b.view, sizeof a.view) &&
           SameBytes(&a.projection, &b.projection, sizeof a.projection) && a.lighting == b.lighting &&
           a.lightCount == b.lightCount &&
           SameBytes(a.lights, b.lights, sizeof a.lights[0] * static_cast<size_t>(a.lightCount)) &&
           SameBytes(&a.viewport, &b.viewport, sizeof a.viewport);
}

// The texels themselves are named by the texture's stamp.
bool SamePixelState(const PixelState& a, const PixelState& b) {
    return a.texture.width == b.texture.width && a.texture.height == b.texture.height && a.color == b.color &&
           a.alpha == b.alpha && a.blend == b.blend && a.srcFactor == b.srcFactor &&
           a.dstFactor == b.dstFactor && a.depthTest == b.depthTest && a.depthWrite == b.depthWrite &&
           a.cull == b.cull;
}

// The index pointer is not compared here; Same compares the index stamps for that.
bool SamePrimitives(const Primitives& a, const Primitives& b) {
    return a.type == b.type && a.count == b.count && a.startIndex == b.startIndex &&
           a.minIndex == b.minIndex && a.vertexCount == b.vertexCount;
}

bool SameClear(const Command& a, const Command& b) {
    return a.flags == b.flags && a.rect.x1 == b.rect.x1 && a.rect.y1 == b.rect.y1 && a.rect.x2 == b.rect.x2 &&
           a.rect.y2 == b.rect.y2 && a.color == b.color && a.depth == b.depth;
}

} // namespace

void FrameRecord::Add(const Command& command, const VertexState* vertexState, const BYTE* vertices) {
    const bool copied = command.draw && !command.buffer;
    if (m_Overflowed || m_Commands.size() == kMaxCommands ||
        (copied && m_Copies.size() + command.length > kMaxCopiedBytes)) {
        // The flag stays set, so a later, smaller command cannot slip in after a gap.
        m_Overflowed = true;
        return;
    }
    m_Commands.push_back(command);
    if (command.draw) {
        // Looks only at the last state, so states A, A, B, A are stored as three.
        if (m_VertexStates.empty() || !SameVertexState(m_VertexStates.back(), *vertexState))
            m_VertexStates.push_back(*vertexState);
        m_Commands.back().vertexState = static_cast<uint32_t>(m_VertexStates.size() - 1);
    }
    if (copied) {
        // Taken before the insert, while the size still marks where the copy will begin: with 96
        // bytes held, a 64-byte draw gets offset 96.
        m_Commands.back().offset = m_Copies.size();
        m_Copies.insert(m_Copies.end(), vertices, vertices + command.length);
    }
    if (command.draw) {
        m_Drawn = true;
    } else if (!m_Drawn && command.rect.x1 == 0 && command.rect.y1 == 0 && command.rect.x2 == m_Width &&
               command.rect.y2 == m_Height) {
        // Flags add up, so a whole clear of the colour followed by one of the depth counts as
        // both.
        m_ClearedFirst |= command.flags;
    }
}

const BYTE* FrameRecord::VerticesOf(const Command& command) const {
    return (command.buffer ? command.buffer->Bytes() : m_Copies.data()) + command.offset;
}

bool FrameRecord::Same(size_t i, const FrameRecord& other) const {
    const Command& a = m_Commands[i];
    const Command& b = other.m_Commands[i];
    if (a.draw != b.draw) return false;
    if (!a.draw) return SameClear(a, b);
    if (a.length != b.length) return false;
    // Buffers match by stamp and offset without reading a byte; copies match by content, wherever
    // each record keeps them. A buffer never matches a copy.
    const bool sameVertices = a.buffer ? b.buffer && a.bufferStamp == b.bufferStamp && a.offset == b.offset
                                       : !b.buffer && SameBytes(VerticesOf(a), other.VerticesOf(b), a.length);
    return sameVertices && a.stride == b.stride && a.textureStamp == b.textureStamp &&
           a.indexStamp == b.indexStamp && SamePrimitives(a.primitives, b.primitives) &&
           SamePixelState(a.pixelState, b.pixelState) &&
           SameVertexState(*VertexStateOf(a), *other.VertexStateOf(b));
}

void FrameRecord::Clear() {
    m_Commands.clear();
    m_VertexStates.clear();
    m_Copies.clear();
    m_ClearedFirst = 0;
    m_Drawn = false;
    m_Overflowed = false;
}

} // namespace d3d8
