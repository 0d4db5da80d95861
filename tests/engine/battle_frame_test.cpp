// The benchmarks' battle frame, drawn as the program draws a tick: the picture is pinned down by a hash of
// every pixel, so that no change to how the frame is drawn can change what it shows.
#include "engine/graphics/camera.h"
#include "platform/d3d8/rasterizer.h"
#include "platform/host/headless/headless.h"
#include "tests/support/battle_scene.h"
#include "tests/support/temp_dir.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <vector>

namespace {

// FNV-1a over the bytes of the pixels.
uint64_t Hash(const std::vector<uint32_t>& pixels) {
    uint64_t h = 14695981039346656037ull;
    for (uint32_t pixel : pixels)
        for (int shift = 0; shift < 32; shift += 8) {
            h ^= (pixel >> shift) & 0xFF;
            h *= 1099511628211ull;
        }
    return h;
}

struct CameraCase {
    const char* name;
    float x, y, z;
    uint64_t expected;
};

TEST(BattleFrame, DrawsTheSamePictureToTheBit) {
    const CameraCase cases[] = {
        {"the battle camera", 1100.0f, 400.0f, 0.0f, 4071679150010146900ull},
        {"low and close: the ground crosses the near plane", 500.0f, 60.0f, 150.0f, 7556334599953124408ull},
    };
    test::TempDir dir;
    battle::Scene scene;
    // The same bytes on each vector path the processor has.
    for (d3d8::VectorPath path : {d3d8::VectorPath::Sse2, d3d8::VectorPath::Avx2}) {
        if (!d3d8::UseVectorPath(path)) continue;
        SCOPED_TRACE(path == d3d8::VectorPath::Sse2 ? "four-pixel kernels" : "eight-pixel kernels");
        for (const CameraCase& c : cases) {
            SCOPED_TRACE(c.name);
            SetCameraPosition(c.x, c.y, c.z);
            battle::DrawFrame(scene);
            EXPECT_EQ(Hash(headless::LastFrame().pixels), c.expected);
            // The frame leaves nothing behind that changes the next one.
            battle::DrawFrame(scene);
            EXPECT_EQ(Hash(headless::LastFrame().pixels), c.expected);
        }
    }
    d3d8::UseVectorPath(d3d8::BestVectorPath());
}

} // namespace
