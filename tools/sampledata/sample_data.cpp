#include "tools/sampledata/sample_data.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace sampledata {

namespace fs = std::filesystem;

// Enters a folder for the lifetime of the object and returns to the previous one after.
class WorkingDirectory {
public:
    // The folder is entered even when the current one is gone (then nothing is returned to).
    explicit WorkingDirectory(const fs::path& dir, std::error_code& error) {
        std::error_code gone;
        m_Previous = fs::current_path(gone);
        fs::current_path(dir, error);
    }
    ~WorkingDirectory() {
        std::error_code ignored;
        if (!m_Previous.empty()) fs::current_path(m_Previous, ignored);
    }
    WorkingDirectory(const WorkingDirectory&) = delete;
    WorkingDirectory& operator=(const WorkingDirectory&) = delete;

private:
    fs::path m_Previous;
};

bool WriteSampleData(const std::string& dir) {
    std::error_code error;
    fs::create_directories(dir, error);
    if (error) {
        std::fprintf(stderr, "cannot create %s: %s\n", dir.c_str(), error.message().c_str());
        return false;
    }
    WorkingDirectory inside(dir, error);
    if (error) {
        std::fprintf(stderr, "cannot enter %s: %s\n", dir.c_str(), error.message().c_str());
        return false;
    }
    using Writer = bool (*)();
    for (Writer write :
         {WriteModelData, WriteBitmaps, WriteWindowArchive, WriteMeshes, WriteSounds, WriteMapProps})
        if (!write()) return false;
    return true;
}

} // namespace sampledata
