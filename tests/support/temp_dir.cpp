/*
 * Switches the process-wide working directory, so overlapping objects must be destroyed in reverse
 * order of construction.
 */
#include "tests/support/temp_dir.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace test {

TempDir::TempDir() {
    m_Previous = std::filesystem::current_path().string();
    std::string pattern = (std::filesystem::temp_directory_path() / "warband-test-XXXXXX").string();
    // mkdtemp replaces the six X's in place, so pattern then holds the real name.
    if (!::mkdtemp(pattern.data())) ADD_FAILURE() << "cannot create a temporary directory";
    m_Path = pattern;
    std::filesystem::current_path(m_Path);
}

TempDir::~TempDir() {
    std::filesystem::current_path(m_Previous);
    std::error_code ignored;
    std::filesystem::remove_all(m_Path, ignored);
}

} // namespace test
