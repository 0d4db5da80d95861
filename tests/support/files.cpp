/*
 * Reads and writes whole files byte for byte, splits CR LF text into lines, and runs a callback
 * with root's rights laid down.
 */
#include "tests/support/files.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace test {

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void WriteFile(const std::string& path, const std::string& bytes) {
    std::filesystem::path p(path);
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path());
    std::ofstream out(path, std::ios::binary);
    out << bytes;
    if (!out) ADD_FAILURE() << "cannot write " << path;
}

std::vector<std::string> ReadLines(const std::string& path) {
    std::string text = ReadFile(path);
    std::vector<std::string> lines;
    for (size_t at = 0; at < text.size();) {
        size_t end = text.find("\r\n", at);
        // A last line without CR LF is kept: "a\r\nb" gives two lines, while "a\r\n" gives one and
        // no empty line after it.
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(at, end - at));
        at = end + 2;
    }
    return lines;
}

void WithoutRootRights(const std::function<void()>& fn) {
    if (::geteuid() != 0) return fn();
    for (const char* path : {".", "data", "log.txt"})
        ::chmod(path, 0777);
    // Only the effective user changes, so root can be taken back below; the chmod calls come first
    // because they need root.
    ASSERT_EQ(::seteuid(65534), 0);
    fn();
    ASSERT_EQ(::seteuid(0), 0);
}

} // namespace test
