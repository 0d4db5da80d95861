// Set-up shared by the targets that run the game program's scenes: a private folder holding a small valid
// data set, the program set up there as WinMain does it (window, device, input, sound and the frame tasks,
// but no opening), and the wide text layer on which the scenes draw their texts.
#pragma once

#include "fuzz/fuzz_common.h"
#include "game/app/game_app.h"
#include "game/scenes/resource_store.h"
#include "game/scenes/resource_tables.h"

namespace fuzz {

inline void SetUpProgramFolder() {
    EnterDataFolder();
    static char commandLine[] = "";
    tpWinMainArgs args{GetModuleHandleA(nullptr), nullptr, commandLine, SW_SHOWNORMAL};
    Require(SetUpProgram(&args, nullptr));
    Require(kWideTextLayer.layer->CreateSurface(kWideTextLayer.width, kWideTextLayer.height));
    SetTextLayerFont(kWideTextLayer);
}

} // namespace fuzz
