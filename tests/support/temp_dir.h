// A fresh directory that the test works in: created and entered by the constructor, left and removed by the
// destructor. The game reads and writes its files relative to the working directory.
#pragma once

#include <string>

namespace test {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& Path() const { return m_Path; }

private:
    std::string m_Path;
    std::string m_Previous;
};

} // namespace test
