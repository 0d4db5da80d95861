/*
 * Resets the headless host, fills a per-process folder with sample files and enters it before
 * setting up the program, leaving g_Folder for the exit handler to delete.
 */
#include "bench/program_support.h"

#include "platform/host/headless/headless.h"
#include "tools/sampledata/sample_data.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace bench {

namespace {

namespace fs = std::filesystem;

fs::path g_Folder;

void RemoveFolder() {
    // An exception escaping an atexit handler would terminate the process, so both calls take an
    // error_code.
    std::error_code ignored;
    fs::current_path(fs::temp_directory_path(), ignored);
    fs::remove_all(g_Folder, ignored);
}

} // namespace

bool SetUpProgramInSampleSet(const char* name, tpTaskProc opening) {
    headless::Reset();
    g_Folder =
        fs::temp_directory_path() / ("warband-" + std::string(name) + "-" + std::to_string(::getpid()));
    // Process ids recur, so a killed run may have left this folder behind.
    fs::remove_all(g_Folder);
    if (!sampledata::WriteSampleData(g_Folder.string())) return false;
    fs::current_path(g_Folder);
    std::atexit(RemoveFolder);
    static char commandLine[] = "";
    tpWinMainArgs args{GetModuleHandleA(nullptr), nullptr, commandLine, SW_SHOWNORMAL};
    return SetUpProgram(&args, opening);
}

} // namespace bench
