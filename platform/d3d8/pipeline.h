// The fixed-function vertex stage: vertices of a flexible vertex format are transformed to clip space, lit,
// clipped against the near and far planes (and a guard band around the target), projected to the viewport and
// handed to the rasterizer as triangles.
#pragma once

#include "platform/d3d8/fvf.h"
#include "platform/d3d8/rasterizer.h"
#include "platform/d3d8/resources.h"

#include <vector>

namespace d3d8 {

constexpr int kMaxLights = 8;

// A directional light: the direction towards the light (normalised) and its diffuse colour.
struct DirectionalLight {
    float x, y, z;
    float r, g, b;
};

struct VertexState {
    VertexLayout layout;
    D3DMATRIX world;
    D3DMATRIX view;
    D3DMATRIX projection;
    bool lighting = false;
    DirectionalLight lights[kMaxLights];
    int lightCount = 0;
    D3DVIEWPORT8 viewport;
};

// The triangles of one draw call. Vertex i of the call is vertices + (i - minIndex) * stride for minIndex <=
// i < minIndex + vertexCount; a triangle naming any other vertex, or an index past the end of the index
// buffer, is skipped.
struct Primitives {
    D3DPRIMITIVETYPE type;
    UINT count;
    const IndexBuffer* indices; // null: the vertices in order, from minIndex
    UINT startIndex;
    UINT minIndex;
    UINT vertexCount;
};

class Pipeline {
public:
    void Draw(const RenderTarget& target, const VertexState& vertexState, const PixelState& pixelState,
              const BYTE* vertices, UINT stride, const Primitives& primitives);

private:
    struct Vertex {
        float x, y, z, w; // clip space, or the screen position and 1/w of a transformed vertex
        float u, v;
        float r, g, b, a;      // 0..255
        PreparedVertex screen; // projected and made ready, valid when outcode is 0
        uint32_t outcode;      // planes the vertex lies outside of; kInvalid drops its triangles
    };
    static constexpr uint32_t kInvalid = 1u << 31;

    // What the vertices of a draw share: the state, the matrix to clip space and the one of the normals.
    struct VertexMath {
        const VertexState* state;
        D3DMATRIX toClip;
        float normals[3][3];
        bool lit;
    };

    void ProcessVertices(const VertexState& state, const BYTE* vertices, UINT stride, UINT count);
    void ProcessVertex(const VertexMath& math, const BYTE* p, Vertex& out);
    void ProcessFour(const VertexMath& math, const BYTE* first, UINT stride, Vertex* out);
    void Triangle(const Vertex& a, const Vertex& b, const Vertex& c);
    void ClipAndDraw(const Vertex* const corners[3]);
    void ToClipSpace(const Vertex& in, Vertex& out) const;
    void Project(const Vertex& in, ScreenVertex& out) const;
    uint32_t Outcode(const Vertex& v) const;

    std::vector<Vertex> m_Vertices; // reused by every draw
    const RenderTarget* m_Target = nullptr;
    TriangleDrawer m_Drawer; // the triangles of the draw
    D3DVIEWPORT8 m_Viewport{};
    bool m_Transformed = false;
    float m_GuardNdc[4] = {}; // x min, x max, y min, y max of the guard band in normalised device coordinates
};

} // namespace d3d8
