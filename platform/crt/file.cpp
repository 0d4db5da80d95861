#include "platform/crt.h"

#include "platform/host/host.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

namespace crt {

namespace {

// True, with errno set as an input/output error, when the test host makes this call of function fail.
bool Injected(const char* function) {
    if (!host::FaultInjected(function)) return false;
    errno = EIO;
    return true;
}

bool Exists(const std::string& path) {
    struct stat st;
    return ::stat(path.empty() ? "." : path.c_str(), &st) == 0;
}

// The entry of dir whose name equals name apart from ASCII case, or an empty text.
std::string FindNoCase(const std::string& dir, const std::string& name) {
    DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
    if (!d) return {};
    std::string found;
    while (dirent* e = ::readdir(d)) {
        if (::strcasecmp(e->d_name, name.c_str()) == 0) {
            found = e->d_name;
            break;
        }
    }
    ::closedir(d);
    return found;
}

// Windows text mode on top of a binary stream: CRLF reads as LF, 0x1A ends the input, LF writes as CRLF.
// Positions count the translated bytes, so a position that ftell reports is one that fseek goes back to.
struct TextStream {
    FILE* raw;
    bool readable; // opened for reading: a seek re-reads the raw file up to the translated position
    bool ended;    // a 0x1A was read: nothing more comes
    off64_t pos;   // translated bytes before the stream's position
};

// The next translated byte, or EOF at the raw file's end or at its 0x1A mark.
int TextGet(TextStream* ts) {
    if (ts->ended) return EOF;
    int c = std::fgetc(ts->raw);
    if (c == 0x1A) {
        ts->ended = true;
        return EOF;
    }
    if (c == '\r') {
        int next = std::fgetc(ts->raw);
        if (next == '\n')
            c = '\n';
        else if (next != EOF)
            std::ungetc(next, ts->raw);
    }
    if (c != EOF) ++ts->pos;
    return c;
}

ssize_t TextRead(void* cookie, char* buf, size_t size) {
    auto* ts = static_cast<TextStream*>(cookie);
    size_t n = 0;
    for (int c; n < size && (c = TextGet(ts)) != EOF;)
        buf[n++] = static_cast<char>(c);
    if (n == 0 && std::ferror(ts->raw)) return -1;
    return static_cast<ssize_t>(n);
}

ssize_t TextWrite(void* cookie, const char* buf, size_t size) {
    auto* ts = static_cast<TextStream*>(cookie);
    for (size_t i = 0; i < size; ++i) {
        if ((buf[i] == '\n' && std::fputc('\r', ts->raw) == EOF) || std::fputc(buf[i], ts->raw) == EOF) {
            if (i == 0) return -1;
            ts->pos += static_cast<off64_t>(i);
            return static_cast<ssize_t>(i);
        }
    }
    ts->pos += static_cast<off64_t>(size);
    return static_cast<ssize_t>(size);
}

// Reads from the raw file's start up to translated position target, or to the end or the mark when it comes
// first; false when the raw file cannot be rewound.
bool TextSkipTo(TextStream* ts, off64_t target) {
    if (std::fseek(ts->raw, 0, SEEK_SET) != 0) return false;
    ts->ended = false;
    ts->pos = 0;
    while (ts->pos < target && TextGet(ts) != EOF) {
    }
    return true;
}

int TextSeek(void* cookie, off64_t* offset, int whence) {
    auto* ts = static_cast<TextStream*>(cookie);
    if (whence == SEEK_CUR && *offset == 0) { // a position query: moves nothing, keeps the mark
        *offset = ts->pos;
        return 0;
    }
    if (!ts->readable) { // only reading back could find a translated position of a stream being written
        errno = ESPIPE;
        return -1;
    }
    const off64_t before = ts->pos;
    off64_t base = whence == SEEK_SET ? 0 : before;
    if (whence == SEEK_END) {
        if (!TextSkipTo(ts, INT64_MAX)) return -1;
        base = ts->pos;
    }
    const off64_t target = base + *offset;
    if (target < 0 || !TextSkipTo(ts, target)) {
        TextSkipTo(ts, before);
        errno = EINVAL;
        return -1;
    }
    ts->pos = target; // a position past the end reads nothing, as in a binary stream
    *offset = target;
    return 0;
}

int TextClose(void* cookie) {
    auto* ts = static_cast<TextStream*>(cookie);
    int result = std::fclose(ts->raw);
    delete ts;
    return result;
}

} // namespace

std::string MapPath(const char* path) {
    std::string in(path);
    for (char& c : in)
        if (c == '\\') c = '/';

    std::string out;
    size_t pos = 0;
    if (!in.empty() && in[0] == '/') {
        out = "/";
        pos = 1;
    }
    bool matching = true; // once a component is missing, the rest is kept as written
    while (pos <= in.size()) {
        size_t end = in.find('/', pos);
        if (end == std::string::npos) end = in.size();
        std::string part = in.substr(pos, end - pos);
        if (!part.empty()) {
            std::string dir = out;
            std::string candidate = dir + part;
            if (matching && !Exists(candidate)) {
                std::string found = FindNoCase(dir, part);
                if (found.empty())
                    matching = false;
                else
                    candidate = dir + found;
            }
            out = candidate;
            if (end < in.size()) out += '/';
        }
        pos = end + 1;
    }
    return out;
}

FILE* fopen(const char* path, const char* mode) {
    std::string host = MapPath(path);
    bool binary = std::strchr(mode, 'b') != nullptr;
    std::string rawMode;
    for (const char* m = mode; *m; ++m)
        if (*m != 't' && *m != 'b') rawMode += *m;
    rawMode += 'b';

    FILE* raw = ::fopen(host.c_str(), rawMode.c_str());
    if (!raw || binary) return raw;

    const bool readable = mode[0] == 'r' || std::strchr(mode, '+') != nullptr;
    auto* ts = new TextStream{raw, readable, false, 0};
    cookie_io_functions_t io{TextRead, TextWrite, TextSeek, TextClose};
    FILE* text = ::fopencookie(ts, rawMode.c_str(), io);
    if (!text) {
        std::fclose(raw);
        delete ts;
    }
    return text;
}

int rename(const char* from, const char* to) {
    if (Injected("rename")) return -1;
    return std::rename(MapPath(from).c_str(), MapPath(to).c_str());
}

int remove(const char* path) { return std::remove(MapPath(path).c_str()); }

int mkdir(const char* path) { return ::mkdir(MapPath(path).c_str(), 0777); }

int fsync(FILE* stream) {
    if (std::fflush(stream) != 0 || Injected("fsync")) return -1;
    const int fd = ::fileno(stream); // none for a text-mode stream
    if (fd < 0) {
        errno = EBADF;
        return -1;
    }
    return ::fsync(fd);
}

int fsyncdir(const char* path) {
    if (Injected("fsyncdir")) return -1;
    const int fd = ::open(MapPath(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return -1;
    // A file system that cannot sync a folder (EINVAL) keeps its renames as it keeps them: nothing is lost
    // by waiting for nothing.
    const int result = ::fsync(fd) == 0 || errno == EINVAL ? 0 : -1;
    const int error = errno;
    ::close(fd);
    errno = error;
    return result;
}

} // namespace crt
