// The map-prop reader on arbitrary files: it always accepts an open file and keeps exactly the whole records
// among those the count byte gives, each as the file holds it; a load replaces the last one's props.
#include "fuzz/fuzz_common.h"
#include "fuzz/fuzz_file.h"
#include "game/scenes/scenes.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using fuzz::Require;
    // The first run moves into the fuzz folder (after libFuzzer has read the corpus folders it was given).
    static const bool ready = [] {
        const uint8_t none = 0;
        FuzzInputFile(&none, 0, "start");
        g_MapType = 1; // the city's file
        return std::filesystem::create_directories("data/map");
    }();
    Require(ready);
    FuzzInputFile(data, size, "data/map/city.dat");
    Require(LoadMapData());
    const size_t count = size == 0 ? 0 : data[0];
    const size_t whole = size == 0 ? 0 : std::min(count, (size - 1) / 4);
    Require(g_MapPropCount >= 0 && static_cast<size_t>(g_MapPropCount) == whole);
    Require(whole == 0 || g_MapProps != nullptr);
    for (size_t i = 0; i < whole; ++i) {
        const MapProp& prop = g_MapProps[i];
        const uint8_t* record = data + 1 + 4 * i;
        Require(prop.kind == record[0] && prop.x == static_cast<int8_t>(record[1]) &&
                prop.y == static_cast<int8_t>(record[2]) && prop.z == static_cast<int8_t>(record[3]));
    }
    return 0;
}
