// Throughput of the archive builder: a list of eight 512 x 512 bitmap pairs read, converted and written.
#include "engine/image/tpk.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

constexpr int kSide = 512;
constexpr int kPairs = 8;

void Put32(std::string& s, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        s += static_cast<char>(v >> (8 * i));
}

// A 24-bit bottom-up BMP file of kSide x kSide pixels of one grey.
std::string Bitmap(uint8_t grey) {
    std::string file = "BM";
    Put32(file, 54 + kSide * kSide * 3);
    Put32(file, 0);
    Put32(file, 54);
    Put32(file, 40);
    Put32(file, kSide);
    Put32(file, kSide);
    Put32(file, 1 | 24 << 16);
    for (int i = 0; i < 6; ++i)
        Put32(file, 0);
    file.append(kSide * kSide * 3, static_cast<char>(grey));
    return file;
}

void Write(const char* name, const std::string& bytes) {
    std::ofstream(name, std::ios::binary) << bytes;
}

void BuildArchive(benchmark::State& state) {
    char folder[] = "/tmp/warband-bench-XXXXXX";
    if (!::mkdtemp(folder) || ::chdir(folder) != 0) {
        state.SkipWithError("no working folder");
        return;
    }
    Write("colour.bmp", Bitmap(0x80));
    Write("alpha.bmp", Bitmap(0xFF));
    std::string list = std::to_string(kPairs) + "\n";
    for (int i = 0; i < kPairs; ++i)
        list += "colour.bmp\nalpha.bmp\n";
    Write("list.txt", list);

    // The builder reports every record on standard output: not part of what is measured.
    std::fflush(stdout);
    int console = ::dup(STDOUT_FILENO);
    int none = ::open("/dev/null", O_WRONLY);
    ::dup2(none, STDOUT_FILENO);
    for (auto _ : state) {
        tpCTPKArchive archive;
        bool done = archive.LoadList("list.txt") && archive.SaveArchive("list.tpk");
        benchmark::DoNotOptimize(done);
    }
    std::fflush(stdout);
    ::dup2(console, STDOUT_FILENO);
    ::close(console);
    ::close(none);
    state.SetBytesProcessed(state.iterations() * int64_t{kPairs} * kSide * kSide * 4);
    for (const char* name : {"colour.bmp", "alpha.bmp", "list.txt", "list.tpk"})
        std::remove(name);
    ::rmdir(folder);
}
BENCHMARK(BuildArchive)->Unit(benchmark::kMillisecond);

} // namespace
