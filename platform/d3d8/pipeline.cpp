/*
 * Takes a draw call from raw vertex bytes to triangles for the rasterizer. Draw sets the members
 * that later steps read, then ProcessVertices turns the call's whole vertex range into m_Vertices,
 * giving each vertex an outcode of the planes it lies beyond. Vertices with outcode zero are
 * projected and prepared there and then, and triangles made of them go straight to m_Drawer. Other
 * triangles are dropped or go through ClipAndDraw, which cuts them in clip space and projects what
 * is left. The single and four-lane vertex paths mirror each other and must be changed together.
 */
#include "platform/d3d8/pipeline.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

namespace d3d8 {

namespace {

constexpr float kMinW = 1.0e-5f; // vertices closer to the eye plane than this are clipped away

// Each value is both a bit number in an outcode and the place of the plane in the clipping order,
// so ClipAndDraw, Outcode and ProcessFour must agree on them.
enum Plane { kNear, kFar, kLeft, kRight, kTop, kBottom, kEye, kPlanes };
constexpr uint32_t kScreenPlanes = 1u << kLeft | 1u << kRight | 1u << kTop | 1u << kBottom | 1u << kEye;

D3DMATRIX Multiply(const D3DMATRIX& a, const D3DMATRIX& b) {
    D3DMATRIX out;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            out.m[i][j] =
                a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j] + a.m[i][2] * b.m[2][j] + a.m[i][3] * b.m[3][j];
    return out;
}

// The inverse transpose of the upper 3 x 3 part, which carries normals; zero when that part is singular.
void NormalMatrix(const D3DMATRIX& w, float out[3][3]) {
    const float(&m)[4][4] = w.m;
    float cof[3][3];
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            // Wrapping the indices round builds the sign of each cofactor in, so no alternating
            // factor is needed: for i = 0, j = 1 this is m[1][2] * m[2][0] - m[1][0] * m[2][2].
            const int i1 = (i + 1) % 3, i2 = (i + 2) % 3, j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            cof[i][j] = m[i1][j1] * m[i2][j2] - m[i1][j2] * m[i2][j1];
        }
    }
    const float det = m[0][0] * cof[0][0] + m[0][1] * cof[0][1] + m[0][2] * cof[0][2];
    // Cofactors over the determinant are the inverse already transposed. A scale of 2 along x
    // gives cofactors 1, 2, 2 and determinant 2, hence 0.5, 1, 1.
    const float inv = det != 0.0f ? 1.0f / det : 0.0f;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            out[i][j] = cof[i][j] * inv;
}

float ReadFloat(const BYTE* p) {
    float f;
    std::memcpy(&f, p, sizeof f);
    return f;
}

uint32_t ReadColor(const BYTE* p) {
    return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}

bool Finite(float a, float b, float c, float d) {
    return std::isfinite(a) && std::isfinite(b) && std::isfinite(c) && std::isfinite(d);
}

// Four vertices at a time, one to a lane: the same operations as for one, in the same order.
typedef float F4 __attribute__((vector_size(16)));
typedef int32_t I4 __attribute__((vector_size(16)));

// Picks bits, not lanes, so the mask has to be all ones or all zeros in a lane, as vector
// comparisons make it.
F4 Select(I4 mask, F4 a, F4 b) { return (F4)(((I4)a & mask) | ((I4)b & ~mask)); }
// All lanes where the value is neither infinite nor NaN.
I4 FiniteLanes(F4 x) { return (((I4)x >> 23) & 0xFF) != 0xFF; }

} // namespace

void Pipeline::Draw(const RenderTarget& target, const VertexState& vertexState, const PixelState& pixelState,
                    const BYTE* vertices, UINT stride, const Primitives& primitives) {
    // These members come first because ProcessVertices needs them: Outcode reads the target's
    // size, the guard limits and m_Transformed, and preparing a vertex uses m_Drawer. m_Target
    // points at the caller's object and is set anew by each call.
    m_Target = &target;
    m_Drawer = TriangleDrawer(target, pixelState);
    m_Viewport = vertexState.viewport;
    m_Transformed = vertexState.layout.transformed;
    const float vx = static_cast<float>(m_Viewport.X), vy = static_cast<float>(m_Viewport.Y);
    const float vw = static_cast<float>(m_Viewport.Width), vh = static_cast<float>(m_Viewport.Height);
    // The edges of the guard band, a margin of pixels around the target, turned into the
    // viewport's -1 to 1 range by undoing Project. With a viewport as wide as a 640-pixel target
    // and a margin of, say, 64, left is -128 / 640 - 1 = -1.2 and right is 1408 / 640 - 1 = 1.2.
    m_GuardNdc[0] = (-kGuardBand - vx) * 2.0f / vw - 1.0f;
    m_GuardNdc[1] = (static_cast<float>(target.width) + kGuardBand - vx) * 2.0f / vw - 1.0f;
    m_GuardNdc[2] = 1.0f - (static_cast<float>(target.height) + kGuardBand - vy) * 2.0f / vh;
    m_GuardNdc[3] = 1.0f - (-kGuardBand - vy) * 2.0f / vh;

    ProcessVertices(vertexState, vertices, stride, primitives.vertexCount);

    // Index of the k-th vertex of the primitive stream, or -1 when it is out of bounds.
    auto vertexAt = [&](UINT k) -> int64_t {
        UINT index = k;
        if (primitives.indices) {
            const size_t position = size_t{primitives.startIndex} + k;
            if (position >= primitives.indices->Count()) return -1;
            index = primitives.indices->At(position);
        } else {
            index += primitives.minIndex;
        }
        // The first test keeps the unsigned subtraction from wrapping. With minIndex 10 and 4
        // vertices, index 12 gives entry 2 and index 14 gives -1.
        if (index < primitives.minIndex || index - primitives.minIndex >= primitives.vertexCount) return -1;
        return index - primitives.minIndex;
    };
    // Triangles past the end of the index buffer are not there to be drawn.
    UINT count = primitives.count;
    if (primitives.indices) {
        // The start is capped at the count, so that a start past the end leaves zero and not a
        // huge unsigned number. With 100 indices and a start of 94, 6 remain: two triangles of a
        // list or four of a strip.
        const size_t available = primitives.indices->Count() -
                                 std::min<size_t>(primitives.startIndex, primitives.indices->Count());
        const size_t triangles = primitives.type == D3DPT_TRIANGLELIST ? available / 3
                                 : available >= 2                      ? available - 2
                                                                       : 0;
        count = static_cast<UINT>(std::min<size_t>(count, triangles));
    }
    // A list whose indices all name vertices of the call is walked without a test per index.
    const bool list = primitives.type == D3DPT_TRIANGLELIST;
    if (list && primitives.indices && count > 0) {
        const BYTE* bytes = primitives.indices->Bytes() + 2 * size_t{primitives.startIndex};
        const size_t n = 3 * size_t{count};
        bool inside = true;
        for (size_t k = 0; k < n; ++k) { // without an early exit, so that it is vectorised
            const UINT index = IndexAt(bytes, k);
            inside &= (index >= primitives.minIndex) & (index - primitives.minIndex < primitives.vertexCount);
        }
        // A list with a stray index falls through to the loop at the end, which leaves out just
        // the triangles that use it.
        if (inside) {
            const Vertex* first = m_Vertices.data() - primitives.minIndex;
            for (size_t k = 0; k < n; k += 3)
                Triangle(first[IndexAt(bytes, k)], first[IndexAt(bytes, k + 1)],
                         first[IndexAt(bytes, k + 2)]);
            return;
        }
    }
    // A strip of two triangles whose vertices all lie inside the guard band is a quad.
    if (!list && count == 2) {
        const int64_t k[4] = {vertexAt(0), vertexAt(1), vertexAt(2), vertexAt(3)};
        if (k[0] >= 0 && k[1] >= 0 && k[2] >= 0 && k[3] >= 0) {
            const Vertex &a = m_Vertices[k[0]], &b = m_Vertices[k[1]], &c = m_Vertices[k[2]],
                         &d = m_Vertices[k[3]];
            // The prepared screen form counts only for outcode zero, so one vertex beyond a plane
            // sends both triangles through the general loop.
            if ((a.outcode | b.outcode | c.outcode | d.outcode) == 0) {
                m_Drawer.DrawQuad(a.screen, b.screen, c.screen, d.screen);
                return;
            }
        }
    }
    for (UINT t = 0; t < count; ++t) {
        int64_t i0, i1, i2;
        if (list) {
            i0 = vertexAt(3 * t);
            i1 = vertexAt(3 * t + 1);
            i2 = vertexAt(3 * t + 2);
        } else {
            // Every second triangle of a strip is taken in reverse, so that all keep the first one's winding.
            i0 = vertexAt(t + (t & 1));
            // Triangle 0 takes vertices 0, 1, 2 and triangle 1 takes 2, 1, 3.
            i1 = vertexAt(t + 1 - (t & 1));
            i2 = vertexAt(t + 2);
        }
        if (i0 < 0 || i1 < 0 || i2 < 0) continue;
        Triangle(m_Vertices[i0], m_Vertices[i1], m_Vertices[i2]);
    }
}

void Pipeline::ProcessVertices(const VertexState& state, const BYTE* vertices, UINT stride, UINT count) {
    const VertexLayout& layout = state.layout;
    m_Vertices.resize(count);
    VertexMath math{&state, {}, {}, state.lighting && !layout.transformed};
    if (!layout.transformed) {
        // Vertices are row vectors, so the matrices apply from left to right: world, then view,
        // then projection.
        math.toClip = Multiply(Multiply(state.world, state.view), state.projection);
        NormalMatrix(state.world, math.normals);
    }
    // With 10 vertices the blocks cover 0 to 7 and the single path takes 8 and 9. Transformed
    // vertices all take the single path, as ProcessFour applies the matrix without asking.
    UINT i = 0;
    if (!layout.transformed)
        for (; i + 4 <= count; i += 4)
            ProcessFour(math, vertices + size_t{i} * stride, stride, &m_Vertices[i]);
    for (; i < count; ++i)
        ProcessVertex(math, vertices + size_t{i} * stride, m_Vertices[i]);
}

void Pipeline::ProcessVertex(const VertexMath& math, const BYTE* p, Vertex& out) {
    const VertexState& state = *math.state;
    const VertexLayout& layout = state.layout;
    const uint32_t color = layout.diffuse >= 0 ? ReadColor(p + layout.diffuse) : 0xFFFFFFFFu;
    out.r = static_cast<float>((color >> 16) & 0xFF);
    out.g = static_cast<float>((color >> 8) & 0xFF);
    out.b = static_cast<float>(color & 0xFF);
    out.a = static_cast<float>(color >> 24);
    out.u = layout.texCoord >= 0 ? ReadFloat(p + layout.texCoord) : 0.0f;
    out.v = layout.texCoord >= 0 ? ReadFloat(p + layout.texCoord + 4) : 0.0f;
    const float x = ReadFloat(p), y = ReadFloat(p + 4), z = ReadFloat(p + 8);
    if (layout.transformed) {
        out.x = x;
        out.y = y;
        out.z = z;
        // Holds the reciprocal w here, not w as in the other branch; Outcode, ToClipSpace and the
        // screen form below all count on that.
        out.w = ReadFloat(p + 12);
    } else {
        const float(&m)[4][4] = math.toClip.m;
        out.x = x * m[0][0] + y * m[1][0] + z * m[2][0] + m[3][0];
        out.y = x * m[0][1] + y * m[1][1] + z * m[2][1] + m[3][1];
        out.z = x * m[0][2] + y * m[1][2] + z * m[2][2] + m[3][2];
        out.w = x * m[0][3] + y * m[1][3] + z * m[2][3] + m[3][3];
    }
    if (math.lit) {
        // The vertex colour is the material's diffuse colour; the material's ambient and emissive colours
        // are zero, as no material is ever set, so only the lights' diffuse terms remain.
        float n[3] = {0.0f, 0.0f, 0.0f};
        // Without a normal n stays zero, each light's product is 0 and is skipped, and the vertex
        // comes out black with its alpha kept.
        if (layout.normal >= 0) {
            const float nx = ReadFloat(p + layout.normal), ny = ReadFloat(p + layout.normal + 4),
                        nz = ReadFloat(p + layout.normal + 8);
            for (int k = 0; k < 3; ++k)
                n[k] = nx * math.normals[0][k] + ny * math.normals[1][k] + nz * math.normals[2][k];
        }
        float sr = 0.0f, sg = 0.0f, sb = 0.0f;
        for (int l = 0; l < state.lightCount; ++l) {
            const DirectionalLight& light = state.lights[l];
            float d = n[0] * light.x + n[1] * light.y + n[2] * light.z;
            if (d <= 0.0f) continue;
            sr += light.r * d;
            sg += light.g * d;
            sb += light.b * d;
        }
        auto litChannel = [](float channel, float sum) {
            float v = channel / 255.0f * sum;
            return (v < 1.0f ? v : 1.0f) * 255.0f;
        };
        out.r = litChannel(out.r, sr);
        out.g = litChannel(out.g, sg);
        out.b = litChannel(out.b, sb);
    }
    out.outcode = Outcode(out);
    // Projection divides by w, so it waits for a zero outcode, which for an untransformed vertex
    // means w is at least kMinW.
    if (out.outcode == 0) {
        ScreenVertex screen;
        if (layout.transformed)
            screen = {out.x, out.y, out.z, out.w, out.u, out.v, out.r, out.g, out.b, out.a};
        else
            Project(out, screen);
        m_Drawer.Prepare(screen, out.screen);
    }
}

// Four untransformed vertices, as ProcessVertex makes each.
void Pipeline::ProcessFour(const VertexMath& math, const BYTE* first, UINT stride, Vertex* out) {
    const VertexState& state = *math.state;
    const VertexLayout& layout = state.layout;
    F4 x, y, z, u = {}, v = {}, r, g, b, a, nx = {}, ny = {}, nz = {};
    for (int k = 0; k < 4; ++k) {
        const BYTE* p = first + size_t{stride} * k;
        const uint32_t color = layout.diffuse >= 0 ? ReadColor(p + layout.diffuse) : 0xFFFFFFFFu;
        r[k] = static_cast<float>((color >> 16) & 0xFF);
        g[k] = static_cast<float>((color >> 8) & 0xFF);
        b[k] = static_cast<float>(color & 0xFF);
        a[k] = static_cast<float>(color >> 24);
        if (layout.texCoord >= 0) {
            u[k] = ReadFloat(p + layout.texCoord);
            v[k] = ReadFloat(p + layout.texCoord + 4);
        }
        x[k] = ReadFloat(p);
        y[k] = ReadFloat(p + 4);
        z[k] = ReadFloat(p + 8);
        if (layout.normal >= 0) {
            nx[k] = ReadFloat(p + layout.normal);
            ny[k] = ReadFloat(p + layout.normal + 4);
            nz[k] = ReadFloat(p + layout.normal + 8);
        }
    }
    const float(&m)[4][4] = math.toClip.m;
    const F4 cx = x * m[0][0] + y * m[1][0] + z * m[2][0] + m[3][0];
    const F4 cy = x * m[0][1] + y * m[1][1] + z * m[2][1] + m[3][1];
    const F4 cz = x * m[0][2] + y * m[1][2] + z * m[2][2] + m[3][2];
    const F4 cw = x * m[0][3] + y * m[1][3] + z * m[2][3] + m[3][3];
    if (math.lit) {
        F4 n[3] = {};
        if (layout.normal >= 0)
            for (int k = 0; k < 3; ++k)
                n[k] = nx * math.normals[0][k] + ny * math.normals[1][k] + nz * math.normals[2][k];
        F4 sr = {}, sg = {}, sb = {};
        for (int l = 0; l < state.lightCount; ++l) {
            const DirectionalLight& light = state.lights[l];
            const F4 d = n[0] * light.x + n[1] * light.y + n[2] * light.z;
            // Negated instead of written as d > 0, so a NaN lane is treated as the scalar test
            // treats it: not skipped.
            const I4 lit = ~(I4)(d <= 0.0f);
            sr = Select(lit, sr + light.r * d, sr);
            sg = Select(lit, sg + light.g * d, sg);
            sb = Select(lit, sb + light.b * d, sb);
        }
        auto litChannel = [](F4 channel, F4 sum) {
            const F4 t = channel / 255.0f * sum;
            return Select((I4)(t < 1.0f), t, F4{} + 1.0f) * 255.0f;
        };
        r = litChannel(r, sr);
        g = litChannel(g, sg);
        b = litChannel(b, sb);
    }
    // The planes each lane lies outside of, as Outcode finds them.
    const I4 finite = FiniteLanes(cx) & FiniteLanes(cy) & FiniteLanes(cz) & FiniteLanes(cw) & FiniteLanes(u) &
                      FiniteLanes(v);
    const float* g4 = m_GuardNdc;
    // A comparison fills a lane with ones or zeros, and the mask keeps one bit of it. A lane with
    // z below zero and x past the right limit gets 1 + 8 = 9.
    const I4 code = ((I4)(cz < 0.0f) & (1 << kNear)) | ((I4)(cz > cw) & (1 << kFar)) |
                    ((I4)(cx < g4[0] * cw) & (1 << kLeft)) | ((I4)(cx > g4[1] * cw) & (1 << kRight)) |
                    ((I4)(cy < g4[2] * cw) & (1 << kBottom)) | ((I4)(cy > g4[3] * cw) & (1 << kTop)) |
                    ((I4)(cw < kMinW) & (1 << kEye));
    // The projection, as Project makes it.
    const D3DVIEWPORT8& view = m_Viewport;
    const F4 oow = 1.0f / cw;
    const F4 sx = static_cast<float>(view.X) + (1.0f + cx * oow) * static_cast<float>(view.Width) * 0.5f;
    const F4 sy = static_cast<float>(view.Y) + (1.0f - cy * oow) * static_cast<float>(view.Height) * 0.5f;
    const F4 sz = view.MinZ + cz * oow * (view.MaxZ - view.MinZ);
    // Each vertex's fields in groups of four, as Vertex lays them out.
    static_assert(offsetof(Vertex, u) == offsetof(Vertex, x) + 16 &&
                  offsetof(Vertex, b) == offsetof(Vertex, x) + 32);
    // Before the transpose each row holds one field of four vertices, afterwards four fields of
    // one vertex. The last group has just two fields, so zeros fill it up and only two floats are
    // copied out.
    F4 position[4] = {cx, cy, cz, cw}, fields[4] = {u, v, r, g}, last[4] = {b, a, F4{}, F4{}};
    for (F4* lanes : {position, fields, last})
        Transpose(lanes);
    for (int k = 0; k < 4; ++k) {
        Vertex& o = out[k];
        std::memcpy(&o.x, &position[k], sizeof position[k]);
        std::memcpy(&o.u, &fields[k], sizeof fields[k]);
        std::memcpy(&o.b, &last[k], 2 * sizeof(float));
        o.outcode = finite[k] ? static_cast<uint32_t>(code[k]) : kInvalid;
    }
    // All four are made ready: what a vertex outside gets is never read.
    PreparedVertex* const prepared[4] = {&out[0].screen, &out[1].screen, &out[2].screen, &out[3].screen};
    m_Drawer.PrepareFour({sx, sy, sz, oow, u, v, r, g, b, a}, prepared);
}

uint32_t Pipeline::Outcode(const Vertex& v) const {
    if (!Finite(v.x, v.y, v.z, v.w) || !Finite(v.u, v.v, 0.0f, 0.0f)) return kInvalid;
    uint32_t code = 0;
    if (m_Transformed) {
        // Also keeps ToClipSpace from dividing by zero and from making a negative w.
        if (!(v.w > 0.0f)) return kInvalid;
        if (v.x < -kGuardBand) code |= 1u << kLeft;
        if (v.x > static_cast<float>(m_Target->width) + kGuardBand) code |= 1u << kRight;
        if (v.y < -kGuardBand) code |= 1u << kTop;
        if (v.y > static_cast<float>(m_Target->height) + kGuardBand) code |= 1u << kBottom;
        return code;
    }
    if (v.z < 0.0f) code |= 1u << kNear;
    if (v.z > v.w) code |= 1u << kFar;
    // The limits are scaled by w in place of dividing x by it, so the tests stay usable for w at
    // or below zero, behind the eye.
    if (v.x < m_GuardNdc[0] * v.w) code |= 1u << kLeft;
    if (v.x > m_GuardNdc[1] * v.w) code |= 1u << kRight;
    if (v.y < m_GuardNdc[2] * v.w) code |= 1u << kBottom;
    if (v.y > m_GuardNdc[3] * v.w) code |= 1u << kTop;
    if (v.w < kMinW) code |= 1u << kEye;
    return code;
}

void Pipeline::Triangle(const Vertex& a, const Vertex& b, const Vertex& c) {
    const uint32_t any = a.outcode | b.outcode | c.outcode;
    if (any == 0) {
        m_Drawer.Draw(a.screen, b.screen, c.screen);
        return;
    }
    // A bit set in all three codes means the whole triangle lies beyond one plane. Codes 4, 4 and
    // 8 share no bit, so that triangle is clipped.
    if ((any & kInvalid) || (a.outcode & b.outcode & c.outcode)) return;
    const Vertex* corners[3] = {&a, &b, &c};
    ClipAndDraw(corners);
}

// A transformed vertex as a clip-space vertex with w = 1 / rhw, so that it can be clipped like any other.
void Pipeline::ToClipSpace(const Vertex& in, Vertex& out) const {
    out = in;
    // Project later undoes this for x and y. In a viewport 640 wide at X = 0, x = 960 with a
    // reciprocal w of 0.5 becomes w = 2 and x = (3 - 1) * 2 = 4, and Project gives back (1 + 2) *
    // 320 = 960.
    const float w = 1.0f / in.w;
    out.x =
        ((in.x - static_cast<float>(m_Viewport.X)) * 2.0f / static_cast<float>(m_Viewport.Width) - 1.0f) * w;
    out.y =
        (1.0f - (in.y - static_cast<float>(m_Viewport.Y)) * 2.0f / static_cast<float>(m_Viewport.Height)) * w;
    out.z = in.z * w;
    out.w = w;
}

void Pipeline::Project(const Vertex& in, ScreenVertex& out) const {
    const float oow = 1.0f / in.w;
    out.x =
        static_cast<float>(m_Viewport.X) + (1.0f + in.x * oow) * static_cast<float>(m_Viewport.Width) * 0.5f;
    out.y =
        static_cast<float>(m_Viewport.Y) + (1.0f - in.y * oow) * static_cast<float>(m_Viewport.Height) * 0.5f;
    out.z = m_Viewport.MinZ + in.z * oow * (m_Viewport.MaxZ - m_Viewport.MinZ);
    out.oow = oow;
    out.u = in.u;
    out.v = in.v;
    out.r = in.r;
    out.g = in.g;
    out.b = in.b;
    out.a = in.a;
}

void Pipeline::ClipAndDraw(const Vertex* const corners[3]) {
    // Cutting a convex polygon by a plane adds at most one corner, so three corners and seven
    // planes need room for ten.
    constexpr int kMaxCorners = 3 + kPlanes;
    Vertex buffers[2][kMaxCorners];
    Vertex* in = buffers[0];
    Vertex* out = buffers[1];
    int count = 3;
    for (int k = 0; k < 3; ++k) {
        if (m_Transformed)
            ToClipSpace(*corners[k], in[k]);
        else
            in[k] = *corners[k];
    }
    const float* g = m_GuardNdc;
    // Zero or more means inside, matching the limits of Outcode. Each distance is linear in the
    // vertex, which lets the cut point be found by proportion.
    auto distance = [g](const Vertex& v, int plane) {
        switch (plane) {
        case kNear:
            return v.z;
        case kFar:
            return v.w - v.z;
        case kLeft:
            return v.x - g[0] * v.w;
        case kRight:
            return g[1] * v.w - v.x;
        case kBottom:
            return v.y - g[2] * v.w;
        case kTop:
            return g[3] * v.w - v.y;
        default:
            return v.w - kMinW;
        }
    };
    const uint32_t planes = m_Transformed ? kScreenPlanes : ~0u;
    for (int plane = 0; plane < kPlanes && count >= 3; ++plane) {
        if (!(planes & (1u << plane))) continue;
        int kept = 0;
        for (int k = 0; k < count; ++k) {
            const Vertex& p = in[k];
            const Vertex& q = in[(k + 1) % count];
            const float dp = distance(p, plane), dq = distance(q, plane);
            if (dp >= 0.0f) out[kept++] = p;
            // An edge is cut just where its ends differ in side, so dp - dq cannot be zero. With
            // dp = 3 and dq = -1, t is 0.75, three quarters of the way to q.
            if ((dp >= 0.0f) != (dq >= 0.0f)) {
                const float t = dp / (dp - dq);
                // The new corner's outcode and screen are not set; Project reads neither.
                Vertex& v = out[kept++];
                // Mixing happens before the divide by w, where the fields vary linearly across the
                // triangle, so texture coordinates stay right in perspective.
                auto lerp = [t](float a, float b) { return a + (b - a) * t; };
                v.x = lerp(p.x, q.x);
                v.y = lerp(p.y, q.y);
                v.z = lerp(p.z, q.z);
                v.w = lerp(p.w, q.w);
                v.u = lerp(p.u, q.u);
                v.v = lerp(p.v, q.v);
                v.r = lerp(p.r, q.r);
                v.g = lerp(p.g, q.g);
                v.b = lerp(p.b, q.b);
                v.a = lerp(p.a, q.a);
            }
        }
        count = kept;
        std::swap(in, out);
    }
    if (count < 3) return;
    ScreenVertex screen[kMaxCorners];
    // Both sets of planes include kEye, so corners behind the eye are gone before this divides by
    // w.
    for (int k = 0; k < count; ++k)
        Project(in[k], screen[k]);
    // A fan around corner 0 covers the convex polygon and keeps its winding: five corners give
    // (0,1,2), (0,2,3) and (0,3,4).
    for (int k = 1; k + 1 < count; ++k)
        m_Drawer.Draw(screen[0], screen[k], screen[k + 1]);
}

} // namespace d3d8
