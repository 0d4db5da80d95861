// Whole-file helpers for tests.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace test {

// The bytes of a file; empty when it cannot be read.
std::string ReadFile(const std::string& path);
// Writes bytes to a file, creating its folders; fails the test when it cannot.
void WriteFile(const std::string& path, const std::string& bytes);
// The lines of a text file written in Windows text mode (each ending in CR LF); empty when it cannot be read.
std::vector<std::string> ReadLines(const std::string& path);
// Runs fn without root's right to write anywhere, so that a read-only folder refuses also a root test run:
// as root, the working directory, data and log.txt are opened to all and fn runs as nobody.
void WithoutRootRights(const std::function<void()>& fn);

} // namespace test
