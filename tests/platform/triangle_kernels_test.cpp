// Every way the rasterizer can shade a triangle, pinned down by a hash of what it draws: pseudo-random
// triangles (affine and perspective, flat and Gouraud, textured or not, partly off the target) under each
// combination of depth mode, texture, colour and alpha source, and blending.
#include "platform/d3d8/rasterizer.h"

#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <vector>

namespace {

using d3d8::BlendMode;
using d3d8::PixelState;
using d3d8::RenderTarget;
using d3d8::ScreenVertex;
using d3d8::Source;

// A fixed sequence of numbers, the same on every run and platform.
class Random {
public:
    uint32_t Next() {
        m_State = m_State * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<uint32_t>(m_State >> 33);
    }
    // A multiple of 1/64 in [low, high).
    float Between(float low, float high) {
        const uint32_t steps = static_cast<uint32_t>((high - low) * 64.0f);
        return low + static_cast<float>(Next() % steps) / 64.0f;
    }

private:
    uint64_t m_State = 1;
};

class Hash {
public:
    void Add(const void* data, size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (size_t k = 0; k < size; ++k) {
            m_Value ^= bytes[k];
            m_Value *= 1099511628211ull;
        }
    }
    uint64_t Value() const { return m_Value; }

private:
    uint64_t m_Value = 14695981039346656037ull;
};

constexpr int kWidth = 61, kHeight = 47, kPitch = 64;
// Room after the last row for the groups that reach past its end: with the pixels between the width and the
// pitch, as much as the rasterizer asks for.
constexpr int kRoom = 4;
static_assert(kPitch - kWidth + kRoom >= d3d8::kTargetSlack - 1);

struct Blending {
    BlendMode mode;
    D3DBLEND src, dst;
};

// A triangle's vertices: a shared 1/w makes it affine, a shared colour flat (white or not). Small triangles
// lie within 14 pixels of a point anywhere on or just off the target; the others anywhere around it.
void MakeTriangle(Random& random, bool small, ScreenVertex v[3]) {
    const uint32_t kind = random.Next();
    const bool perspective = kind & 1, gouraud = kind & 2, white = kind & 4, far = (kind & 24) == 0;
    const float oow = random.Between(0.25f, 2.0f);
    float cx = 0.0f, cy = 0.0f;
    if (small) {
        cx = random.Between(-8.0f, 66.0f);
        cy = random.Between(-6.0f, 52.0f);
    }
    for (int k = 0; k < 3; ++k) {
        ScreenVertex& p = v[k];
        p.x = small ? cx + random.Between(-7.0f, 7.0f) : random.Between(-20.0f, 80.0f);
        p.y = small ? cy + random.Between(-7.0f, 7.0f) : random.Between(-15.0f, 62.0f);
        p.z = random.Between(0.0f, 1.0f);
        p.oow = perspective ? random.Between(0.25f, 2.0f) : oow;
        // Far coordinates leave the range of fixed-point texel coordinates.
        const float range = far ? 3000.0f : 3.0f;
        p.u = random.Between(-range, range);
        p.v = random.Between(-range, range);
        if (k == 0 || gouraud) {
            p.r = white ? 255.0f : static_cast<float>(random.Next() % 256);
            p.g = white ? 255.0f : static_cast<float>(random.Next() % 256);
            p.b = white ? 255.0f : static_cast<float>(random.Next() % 256);
            p.a = white ? 255.0f : static_cast<float>(random.Next() % 256);
        } else {
            p.r = v[0].r;
            p.g = v[0].g;
            p.b = v[0].b;
            p.a = v[0].a;
        }
    }
}

// Draws twelve triangles under each combination of states over random buffers; the hash of the buffers.
uint64_t DrawEveryCombination(bool small) {
    std::vector<uint32_t> color(kPitch * kHeight + kRoom);
    std::vector<float> depth(color.size());
    // Textures of a power-of-two size and of another, with texels of every alpha.
    std::vector<uint32_t> pow2(8 * 8), odd(5 * 3);
    Random random;
    for (uint32_t& texel : pow2)
        texel = random.Next();
    for (uint32_t& texel : odd)
        texel = random.Next();
    const d3d8::TextureView textures[] = {{nullptr, 0, 0}, {pow2.data(), 8, 8}, {odd.data(), 5, 3}};
    const Source sources[] = {Source::Diffuse, Source::Texture, Source::Modulate};
    const Blending blendings[] = {{BlendMode::Off, D3DBLEND_ONE, D3DBLEND_ZERO},
                                  {BlendMode::Alpha, D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA},
                                  {BlendMode::Add, D3DBLEND_ONE, D3DBLEND_ONE},
                                  {BlendMode::Factors, D3DBLEND_SRCCOLOR, D3DBLEND_INVSRCALPHA},
                                  {BlendMode::Factors, D3DBLEND_ZERO, D3DBLEND_INVSRCCOLOR}};
    const D3DCULL culls[] = {D3DCULL_NONE, D3DCULL_CW, D3DCULL_CCW};
    Hash hash;
    int combination = 0;
    for (int depthMode = 0; depthMode < 3; ++depthMode)
        for (const d3d8::TextureView& texture : textures)
            for (Source colorSource : sources)
                for (Source alphaSource : sources)
                    for (const Blending& blending : blendings) {
                        for (size_t k = 0; k < color.size(); ++k) {
                            color[k] = random.Next();
                            depth[k] = static_cast<float>(random.Next() % 1024) / 1024.0f;
                        }
                        const RenderTarget target{color.data(), depthMode == 0 ? nullptr : depth.data(),
                                                  kWidth, kHeight, kPitch};
                        PixelState state;
                        state.texture = texture;
                        state.color = colorSource;
                        state.alpha = alphaSource;
                        state.blend = blending.mode;
                        state.srcFactor = blending.src;
                        state.dstFactor = blending.dst;
                        state.depthTest = depthMode != 0;
                        state.depthWrite = depthMode == 2;
                        state.cull = culls[combination++ % 3];
                        for (int n = 0; n < 12; ++n) {
                            ScreenVertex v[3];
                            MakeTriangle(random, small, v);
                            d3d8::DrawTriangle(target, state, v[0], v[1], v[2]);
                        }
                        hash.Add(color.data(), color.size() * sizeof color[0]);
                        hash.Add(depth.data(), depth.size() * sizeof depth[0]);
                    }
    return hash.Value();
}

struct KernelCase {
    const char* name;
    bool small;
    uint64_t expected;
};

struct PathCase {
    const char* name;
    d3d8::VectorPath path;
};

TEST(TriangleKernels, DrawTheSamePixelsToTheBit) {
    const KernelCase cases[] = {
        {"triangles across the target", false, 14272525293666742848ull},
        {"small triangles", true, 15513431612142011576ull},
    };
    const PathCase paths[] = {{"four lanes", d3d8::VectorPath::Sse2},
                              {"eight lanes", d3d8::VectorPath::Avx2}};
    for (const PathCase& p : paths) {
        SCOPED_TRACE(p.name);
        if (!d3d8::UseVectorPath(p.path)) continue;
        for (const KernelCase& c : cases) {
            SCOPED_TRACE(c.name);
            EXPECT_EQ(DrawEveryCombination(c.small), c.expected);
        }
    }
    d3d8::UseVectorPath(d3d8::BestVectorPath());
}

} // namespace
