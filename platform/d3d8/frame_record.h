// The drawing of a frame kept as a list of commands, each with every input that decides its pixels, so that a
// frame that repeats the last one is known as such and need not be drawn again: a screen waiting for a key is
// drawn once and then only presented.
#pragma once

#include "platform/d3d8/pipeline.h"

#include <vector>

namespace d3d8 {

// A clear of a rectangle of the target's buffers, or a draw call. Resources are named by their stamps when
// commands are compared; their pointers serve only to carry the command out while its frame is open.
struct Command {
    bool draw = false;

    // A clear (already clipped to the viewport).
    DWORD flags = 0;
    D3DRECT rect{};
    D3DCOLOR color = 0;
    uint32_t depth = 0; // the bits of the depth value

    // A draw. primitives.indices is indices; the texels of pixelState are those of texture's top level.
    uint32_t vertexState = 0; // in the record's vertex states
    PixelState pixelState;
    Primitives primitives{};
    UINT stride = 0;
    Texture* texture = nullptr;
    IndexBuffer* indices = nullptr;
    VertexBuffer* buffer = nullptr; // null: the vertices are a copy kept in the record
    size_t offset = 0;              // of the first vertex, in the buffer or in the record's copies
    size_t length = 0;              // bytes of the vertices
    uint64_t textureStamp = 0, indexStamp = 0, bufferStamp = 0;
};

// The commands of a frame on a target of width x height.
class FrameRecord {
public:
    FrameRecord(int width, int height) : m_Width(width), m_Height(height) {}

    // Adds a command; a draw has its vertex state kept (once for draws in a row that share it), and without a
    // buffer its vertices copied from the given bytes (command.length of them). Past a bound on its size the
    // record stops taking commands and is Overflowed.
    void Add(const Command& command, const VertexState* vertexState, const BYTE* vertices);
    // The vertex state (null for a clear) and the vertices of a command of the record.
    const VertexState* VertexStateOf(const Command& command) const {
        return command.draw ? &m_VertexStates[command.vertexState] : nullptr;
    }
    const BYTE* VerticesOf(const Command& command) const;
    // Whether command i of this record and of the other one draw the same pixels.
    bool Same(size_t i, const FrameRecord& other) const;
    void Clear();

    size_t Size() const { return m_Commands.size(); }
    const Command& operator[](size_t i) const { return m_Commands[i]; }
    bool Overflowed() const { return m_Overflowed; }
    // The buffers (D3DCLEAR_TARGET, D3DCLEAR_ZBUFFER) cleared whole before the first draw: with both, the
    // frame's pixels do not depend on what the buffers held before it.
    DWORD ClearedFirst() const { return m_ClearedFirst; }

private:
    int m_Width, m_Height;
    std::vector<Command> m_Commands;
    std::vector<VertexState> m_VertexStates;
    std::vector<BYTE> m_Copies;
    DWORD m_ClearedFirst = 0;
    bool m_Drawn = false;
    bool m_Overflowed = false;
};

} // namespace d3d8
