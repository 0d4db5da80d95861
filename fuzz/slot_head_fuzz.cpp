// Fuzzes the file menus' reader of a save's head: the input is the file of slot 1, and the slot's panel is
// made from it (its turn, gold and servant count, or "NEW FILE" for a file too short to hold them).
#include "fuzz/program_fuzz.h"
#include "game/scenes/scenes.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::SetUpProgramFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!datawriter::WriteFile("data/save/save1.dat", std::string(reinterpret_cast<const char*>(data), size)))
        std::abort();
    fuzz::Require(ShowSlotInfo(1));
    return 0;
}
