// The props of the four battle maps. A prop at (x, y, z) stands at ten times x and z in world units and is
// drawn again mirrored in z, so each file lays out the player's half of the field. The billboards of the
// props stand 950 units behind their x, so x from -5 to 19 puts them between the back of the unit grids and
// the far edge of the ground; the strip between the two grids (|world z| below 130) is open at any depth.
#include "tools/datawriter/datawriter.h"
#include "tools/sampledata/sample_data.h"

#include <cstdint>
#include <cstdio>
#include <vector>

namespace sampledata {

namespace {

// Prop kinds by the texture and quad they are drawn with.
enum PropKind : uint8_t {
    kTree = 1,
    kGrass = 2,
    kFieldPatch = 3,
    kMad2 = 4,
    kMad2Large = 5,
    kMad1 = 6,
    kTreeLarge = 7,
    kSwampPatch = 8,
};

struct Prop {
    PropKind kind;
    int8_t x, y, z;
};

struct MapFile {
    const char* path;
    std::vector<Prop> props; // drawn in this order: the farthest first
};

const MapFile kMaps[] = {
    {"data/map/city.dat",
     {{kTree, -2, 0, 95},
      {kFieldPatch, 12, 0, 40},
      {kGrass, 15, 0, 25},
      {kGrass, 15, 0, 60},
      {kFieldPatch, 40, 0, 0},
      {kFieldPatch, 70, 0, 0},
      {kGrass, 55, 0, 2}}},
    {"data/map/forest.dat",
     {{kTreeLarge, -5, 0, 40},
      {kTreeLarge, -5, 0, 100},
      {kTree, 5, 0, 0},
      {kTree, 10, 0, 70},
      {kFieldPatch, 12, 0, 30},
      {kGrass, 15, 0, 20},
      {kGrass, 15, 0, 50},
      {kGrass, 17, 0, 85},
      {kGrass, 45, 0, 0},
      {kGrass, 65, 0, 3}}},
    {"data/map/swamp.dat",
     {{kMad1, -3, 0, 70},
      {kTree, 0, 0, 100},
      {kMad1, 0, 0, 20},
      {kSwampPatch, 12, 0, 0},
      {kSwampPatch, 12, 0, 45},
      {kSwampPatch, 40, 0, 0},
      {kSwampPatch, 75, 0, 1},
      {kGrass, 16, 0, 30},
      {kGrass, 16, 0, 60},
      {kGrass, 50, 0, 1}}},
    {"data/map/dungeon.dat",
     {{kMad2Large, -5, 0, 0},
      {kMad2, -4, 0, 75},
      {kMad2, -3, 0, 35},
      {kMad1, 5, 0, 20},
      {kMad1, 5, 0, 60},
      {kFieldPatch, 13, 0, 55},
      {kFieldPatch, 40, 0, 0}}},
};

// A count byte, then kind, x, y and z of each prop.
std::string MapBytes(const std::vector<Prop>& props) {
    std::string bytes(1, static_cast<char>(props.size()));
    for (const Prop& p : props)
        for (int v :
             {static_cast<int>(p.kind), static_cast<int>(p.x), static_cast<int>(p.y), static_cast<int>(p.z)})
            bytes += static_cast<char>(v);
    return bytes;
}

} // namespace

bool WriteMapProps() {
    for (const MapFile& map : kMaps)
        if (!datawriter::WriteFile(map.path, MapBytes(map.props))) {
            std::fprintf(stderr, "cannot write %s\n", map.path);
            return false;
        }
    return true;
}

} // namespace sampledata
