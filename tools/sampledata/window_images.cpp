// The ten window frames of the menu-window archive: each a colour and an alpha bitmap with a list file in
// resource/texture/tpk/, packed by the project's own archive builder, run in that folder.
#include "tools/sampledata/canvas.h"
#include "tools/sampledata/sample_data.h"

#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <system_error>
#include <unistd.h>

namespace sampledata {

namespace {

namespace fs = std::filesystem;

const char kFolder[] = "resource/texture/tpk";
const char kList[] = "menu_window.txt";
const char kArchive[] = "menu_window.tpk";

// A frame: the image's size (powers of two, as textures have) and the part of it that the frame covers,
// from the top left, sized for the places the scenes draw it: it ends inside the 640 x 480 screen at each
// of them. The rest is clear.
struct Frame {
    int width, height;
    int frameWidth, frameHeight;
    bool clearInside; // the face frame is drawn over the face and must not cover it
};

const Frame kFrames[10] = {
    {128, 128, 116, 116, true},  // 0: round the face of the message window
    {512, 64, 400, 64, false},   // 1: under the message and info texts, at x 130 to 235 (1.2, 1.3 high)
    {128, 32, 76, 30, false},    // 2: the unit's item
    {128, 32, 76, 30, false},    // 3: the unit's party
    {512, 256, 296, 256, false}, // 4: the roster and formation grid
    {128, 256, 76, 160, false},  // 5: a column of natures, skills or commands
    {512, 128, 340, 110, false}, // 6: a skill's description
    {128, 512, 84, 272, false},  // 7: the list of learnable skills
    {512, 32, 296, 30, false},   // 8: the tabs of the parties
    {128, 256, 128, 190, false}, // 9: the unit panel
};

// The colour and alpha pictures of one frame: a light rim round a dark, half-clear inside.
void PaintFrame(const Frame& f, Canvas& colour, Canvas& alpha) {
    const double rimWidth = f.clearInside ? 4 : 2;
    colour.PaintAll([&](int x, int y) {
        double depth = RoundRectDepth(x, y, 0, 0, f.frameWidth, f.frameHeight, 6);
        if (depth < 0) return Rgb{0};
        if (depth < rimWidth) return Mix(0xE0E8FF, 0x8C9CC8, depth / rimWidth);
        if (depth < rimWidth + 1) return Rgb{0x1A2040};
        if (f.clearInside) return Rgb{0};
        // One shade throughout, so that what lies under it keeps its order of brightness.
        return Rgb{0x182250};
    });
    alpha.PaintAll([&](int x, int y) {
        double depth = RoundRectDepth(x, y, 0, 0, f.frameWidth, f.frameHeight, 6);
        if (depth < 0 || (f.clearInside && depth >= rimWidth + 1)) return Rgb{0};
        return depth < rimWidth + 1 ? Rgb{0xFFFFFF} : Rgb{0xC0C0C0};
    });
}

// Runs the archive builder in the folder, its input empty; its output is shown only when it fails.
bool RunArchiver() {
    int output[2];
    if (::pipe(output) != 0) {
        std::perror("pipe");
        return false;
    }
    pid_t child = ::fork();
    if (child < 0) {
        std::perror("fork");
        ::close(output[0]);
        ::close(output[1]);
        return false;
    }
    if (child == 0) {
        int nothing = ::open("/dev/null", O_RDONLY);
        if (::chdir(kFolder) != 0 || nothing < 0 || ::dup2(nothing, STDIN_FILENO) < 0 ||
            ::dup2(output[1], STDOUT_FILENO) < 0)
            ::_exit(127);
        ::close(output[0]);
        ::close(output[1]);
        char* const argv[] = {const_cast<char*>(TPKARCHIVE_PROGRAM), nullptr};
        ::execv(TPKARCHIVE_PROGRAM, argv);
        ::_exit(127);
    }
    ::close(output[1]);
    std::string said;
    char buffer[4096];
    for (ssize_t n; (n = ::read(output[0], buffer, sizeof buffer)) > 0;)
        said.append(buffer, static_cast<size_t>(n));
    ::close(output[0]);
    int status = 0;
    bool ended = ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (ended && fs::exists(fs::path(kFolder) / kArchive)) return true;
    std::fprintf(stderr, "%s did not write %s/%s; it said:\n%s\n", TPKARCHIVE_PROGRAM, kFolder, kArchive,
                 said.c_str());
    return false;
}

} // namespace

bool WriteWindowArchive() {
    std::error_code error;
    fs::create_directories(kFolder, error);
    if (error) {
        std::fprintf(stderr, "cannot create %s: %s\n", kFolder, error.message().c_str());
        return false;
    }
    // An archive left from an earlier run must not pass for the one written now.
    if (fs::remove(fs::path(kFolder) / kArchive, error); error) {
        std::fprintf(stderr, "cannot remove the old %s: %s\n", kArchive, error.message().c_str());
        return false;
    }
    std::string list = std::to_string(std::size(kFrames)) + "\r\n";
    for (size_t k = 0; k < std::size(kFrames); ++k) {
        const Frame& f = kFrames[k];
        Canvas colour(f.width, f.height, 0), alpha(f.width, f.height, 0);
        PaintFrame(f, colour, alpha);
        const std::string name = "window" + std::to_string(k);
        if (!colour.WriteBmp(std::string(kFolder) + "/" + name + ".bmp") ||
            !alpha.WriteBmp(std::string(kFolder) + "/" + name + "_alpha.bmp"))
            return false;
        list += name + ".bmp\r\n" + name + "_alpha.bmp\r\n";
    }
    std::ofstream out(fs::path(kFolder) / kList, std::ios::binary | std::ios::trunc);
    out << list;
    out.close();
    if (!out) {
        std::fprintf(stderr, "cannot write %s/%s\n", kFolder, kList);
        return false;
    }
    return RunArchiver();
}

} // namespace sampledata
