// warband-sampledata DIR: writes the sample data set into DIR, the working directory to play the game in.
#include "tools/sampledata/sample_data.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DIR\n", argv[0]);
        return 2;
    }
    return sampledata::WriteSampleData(argv[1]) ? 0 : 1;
}
