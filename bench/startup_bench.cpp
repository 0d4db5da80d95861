// The start-up loading: InitGame and InitResource on the sample data set (goal: under 150 ms on one core).
// The first load starts from empty stores and fresh sound players, as the program does, so that every
// texture is created and the SoundFont is read again; the reload is the title confirmed once more.
#include "bench/program_support.h"
#include "engine/sound/direct_music.h"
#include "game/app/game_app.h"
#include "game/model/game_data.h"
#include "game/scenes/resource_store.h"
#include "game/scenes/resource_tables.h"

#include <benchmark/benchmark.h>
#include <new>

namespace {

// The wide text layer, made as the opening makes it.
bool MakeWideLayer() {
    const TextLayerSpec& wide = kWideTextLayer;
    if (!wide.layer->CreateSurface(wide.width, wide.height)) return false;
    SetTextLayerFont(wide);
    return true;
}

// The program set up in the sample set, without the opening; once per run of the benchmark program.
bool SetUpOnce() {
    static const bool ready = bench::SetUpProgramInSampleSet("startup", nullptr) && MakeWideLayer();
    return ready;
}

// What the program holds before its first load: empty stores and sound players that have read no SoundFont.
void BackToStart() {
    ReleaseResource();
    g_ResourceStore.~CResourceStore();
    new (&g_ResourceStore) CResourceStore;
    g_MeshStore.~CMeshStore();
    new (&g_MeshStore) CMeshStore;
    MakeWideLayer();
    for (tpCDirectMusic* player : {&g_Sound, &g_SoundMidi}) {
        player->ReleaseAudio();
        player->CreateAudio(&g_GameApp.m_Window);
    }
}

bool Load() { return g_GameData.InitGame() && InitResource(); }

void BM_FirstLoad(benchmark::State& state) {
    if (!SetUpOnce()) return state.SkipWithError("the program could not be set up");
    for (auto _ : state) {
        state.PauseTiming();
        BackToStart();
        state.ResumeTiming();
        if (!Load()) return state.SkipWithError("the loading failed");
    }
}
BENCHMARK(BM_FirstLoad)->Unit(benchmark::kMillisecond);

void BM_Reload(benchmark::State& state) {
    if (!SetUpOnce()) return state.SkipWithError("the program could not be set up");
    if (!Load()) return state.SkipWithError("the loading failed");
    for (auto _ : state)
        if (!Load()) return state.SkipWithError("the loading failed");
}
BENCHMARK(BM_Reload)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
