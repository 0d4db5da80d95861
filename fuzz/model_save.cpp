// Fuzzes CGameData::OnLoadData. The first input byte chooses the roster count the file announces and the
// rest fills a file of the size that count needs, so most inputs reach the checks behind the size test; with
// its top bit set the rest is the file as it stands. A file that was accepted must be saved and accepted
// again.
#include "fuzz/fuzz_common.h"
#include "game/model/game_data.h"

#include <cstdint>
#include <memory>

namespace {

std::unique_ptr<CGameData> g_Game;

std::string SaveFile(const uint8_t* data, size_t size) {
    if (size == 0) return {};
    std::string file(reinterpret_cast<const char*>(data + 1), size - 1);
    if (data[0] & 0x80) return file;
    const int count = data[0] % 32;
    file.resize(442 + 184 * count, '\0');
    for (int i = 0; i < 4; ++i)
        file[8 + i] = static_cast<char>(count >> (8 * i));
    return file;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::EnterDataFolder();
    g_Game = std::make_unique<CGameData>();
    fuzz::Require(g_Game->InitGame());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::StartRun();
    if (!datawriter::WriteFile("data/save/save1.dat", SaveFile(data, size))) std::abort();
    if (!g_Game->OnLoadData(1)) return 0;
    fuzz::Require(g_Game->OnSaveData(2));
    fuzz::Require(g_Game->OnLoadData(2));
    return 0;
}
