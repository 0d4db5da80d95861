#include "tests/sampledata/sample_fixture.h"

#include "tools/sampledata/sample_data.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <unistd.h>

namespace test {

namespace fs = std::filesystem;

namespace {

// The folder of the generated set: the one CTest had written before the tests (named by WARBAND_SAMPLE_SET),
// or else one written now and removed when the test binary ends.
struct GeneratedFolder {
    std::string path;
    bool owned = false;
    GeneratedFolder() {
        const char* given = std::getenv("WARBAND_SAMPLE_SET");
        if (given && fs::is_directory(given)) {
            path = fs::absolute(given).string();
            return;
        }
        path = (fs::temp_directory_path() / ("warband-sample-" + std::to_string(::getpid()))).string();
        owned = true;
        fs::remove_all(path);
        if (!sampledata::WriteSampleData(path)) ADD_FAILURE() << "the sample data set could not be written";
    }
    ~GeneratedFolder() {
        std::error_code ignored;
        if (owned) fs::remove_all(path, ignored);
    }
};

} // namespace

const std::string& GeneratedSet() {
    static const std::unique_ptr<GeneratedFolder> folder = std::make_unique<GeneratedFolder>();
    return folder->path;
}

void CopyGeneratedSet() {
    fs::copy(GeneratedSet(), fs::current_path(),
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

} // namespace test
