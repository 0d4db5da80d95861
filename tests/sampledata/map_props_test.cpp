// The map-prop files as the battle field reads them: whole four-byte props (kind, x, y, z), every kind one
// the field draws, and no prop on either unit grid nor between the grids and the camera.
#include "game/scenes/scenes.h"
#include "tests/sampledata/sample_fixture.h"
#include "tests/support/files.h"
#include "tests/support/temp_dir.h"
#include "tools/sampledata/sample_data.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// Where the quad of a kind lies relative to its prop's position: its extent in x and half its extent in z.
struct Footprint {
    float x0, x1, zHalf;
};

const Footprint kFootprints[] = {
    {-950, -950, 300},  // 1 tree
    {-950, -950, 80},   // 2 grass
    {-1100, -900, 100}, // 3 field patch
    {-950, -950, 200},  // 4 mad2
    {-950, -950, 150},  // 5 mad2, large
    {-950, -950, 200},  // 6 mad1
    {-950, -950, 400},  // 7 large tree
    {-1100, -900, 100}, // 8 swamp patch
};

// A unit grid with the markers under its units (180 across): columns at x -50, -350 and -650, rows at |z|
// 220, 420 and 620.
constexpr float kGridX0 = -740, kGridX1 = 40, kGridZ0 = 130, kGridZ1 = 710;
// The far edge of the ground.
constexpr float kGroundEnd = -1000;

struct MapCase {
    int32_t mapType;
    const char* file;
    std::vector<int> expectedKinds; // at least one prop of each
};

const MapCase kMaps[] = {
    {1, "data/map/city.dat", {2, 3}},
    {2, "data/map/forest.dat", {1, 7, 2}},
    {3, "data/map/swamp.dat", {8, 6}},
    {4, "data/map/dungeon.dat", {4, 5, 6}},
};

using SampleMapProps = test::SampleDataTest;

TEST_F(SampleMapProps, EachFileHoldsKnownPropsOffTheGrids) {
    for (const MapCase& map : kMaps) {
        SCOPED_TRACE(map.file);
        g_MapType = map.mapType;
        ASSERT_TRUE(LoadMapData());
        const size_t count = static_cast<size_t>(g_MapPropCount);
        EXPECT_GT(count, 0u);
        EXPECT_EQ(test::ReadFile(map.file).size(), 1 + 4 * count) << "every record is read whole";
        std::vector<int> kinds;
        for (size_t i = 0; i < count; ++i) {
            SCOPED_TRACE(i);
            const MapProp& prop = g_MapProps[i];
            const int kind = prop.kind;
            const auto x = static_cast<float>(prop.x);
            const auto z = static_cast<float>(prop.z);
            ASSERT_GE(kind, 1);
            ASSERT_LE(kind, 8);
            kinds.push_back(kind);
            const Footprint& f = kFootprints[kind - 1];
            const float x0 = 10 * x + f.x0, x1 = 10 * x + f.x1;
            EXPECT_GE(x0, kGroundEnd);
            EXPECT_LE(x1, kGridX1) << "nothing stands between the units and the camera";
            // The prop and its mirror image across z = 0 cover |z| from near to far.
            const float near = std::max(0.0f, std::abs(10 * z) - f.zHalf), far = std::abs(10 * z) + f.zHalf;
            const bool besideInX = x1 < kGridX0 || x0 > kGridX1, besideInZ = far < kGridZ0 || near > kGridZ1;
            EXPECT_TRUE(besideInX || besideInZ)
                << "on a grid: x " << x0 << " to " << x1 << ", |z| " << near << " to " << far;
        }
        for (int kind : map.expectedKinds)
            EXPECT_NE(std::find(kinds.begin(), kinds.end(), kind), kinds.end()) << "kind " << kind;
    }
}

// The writers of the models, the sounds and the map props refuse a folder they cannot make.
TEST(SampleWriters, EachFailsWhenItsFolderIsTakenByAFile) {
    struct Case {
        bool (*write)();
        const char* blocked;
    };
    const Case cases[] = {{sampledata::WriteMeshes, "resource"},
                          {sampledata::WriteSounds, "wave"},
                          {sampledata::WriteMapProps, "data"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.blocked);
        test::TempDir dir;
        test::WriteFile(c.blocked, "a file");
        EXPECT_FALSE(c.write());
    }
}

} // namespace
