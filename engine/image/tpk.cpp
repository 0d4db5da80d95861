#include "engine/image/tpk.h"

#include "engine/file/file.h"
#include "engine/image/image_log.h"
#include "engine/image/le_bytes.h"

#include <bit>
#include <new>

// Pixels move between file and memory as they are: the file's little-endian words are the host's.
static_assert(std::endian::native == std::endian::little);

tpCTPKImage::tpCTPKImage()
    : m_Tag(0), m_Unused{}, m_Width(0), m_Height(0), m_PixelCount(0), m_Pixels(nullptr) {}

tpCTPKImage::~tpCTPKImage() {
    FreePixels();
}

void tpCTPKImage::FreePixels() {
    delete[] m_Pixels;
    m_Pixels = nullptr;
}

bool tpCTPKImage::LoadTPK(tpCFile& file) {
    const char* notRecord = "!ERROR! LoadTPK::TPKデータではありません！";
    uint8_t header[kHeaderSize] = {};
    if (file.Read(header, sizeof header) != sizeof header || header[0] != kTag) {
        ImageLog(notRecord);
        return false;
    }
    uint32_t width = ReadLE32(header + 4);
    uint32_t height = ReadLE32(header + 8);
    uint32_t count = ReadLE32(header + 12);
    uint64_t bytes = uint64_t{count} * 4;
    // Every reader takes width x height pixels, so the count must be exactly that, and all of them in the
    // file.
    if (width == 0 || height == 0 || uint64_t{width} * height != count || bytes > file.RemainingBytes()) {
        ImageLog(notRecord);
        return false;
    }
    FreePixels();
    if (bytes <= UINT32_MAX) m_Pixels = new (std::nothrow) uint32_t[count];
    if (!m_Pixels) {
        ImageLog("!ERROR! LoadTPK::メモリ確保に失敗しました！");
        return false;
    }
    if (file.Read(m_Pixels, static_cast<unsigned>(bytes)) != bytes) {
        FreePixels();
        ImageLog(notRecord);
        return false;
    }
    m_Tag = header[0];
    for (int i = 0; i < 3; ++i)
        m_Unused[i] = header[1 + i];
    m_Width = width;
    m_Height = height;
    m_PixelCount = count;
    return true;
}

tpCTPKArchive::tpCTPKArchive() : m_Kind(0), m_Unused{}, m_Count(0), m_Reserved(0), m_Images(nullptr) {}

tpCTPKArchive::~tpCTPKArchive() {
    Release();
}

void tpCTPKArchive::Release() {
    delete[] m_Images;
    m_Images = nullptr;
}

namespace {

// The failure lines of LoadArchive: the step's own line, then the path.
bool FailLoad(tpCTPKArchive* archive, const char* line, const char* path) {
    ImageLog(line);
    ImageLog(path);
    archive->Release();
    archive->m_Count = 0;
    return false;
}

} // namespace

bool tpCTPKArchive::LoadArchive(const char* path) {
    tpCFile file;
    if (!file.Open(path, "rb"))
        return FailLoad(this, "!EEROR! アーカイブデータの読み込みに失敗しました！", path);
    uint8_t header[kHeaderSize] = {};
    bool whole = file.Read(header, sizeof header) == sizeof header;
    uint32_t count = ReadLE32(header + 4);
    // Each record takes 16 bytes at least: a count the file cannot hold is refused before anything is
    // allocated.
    if (!whole || header[0] != kKind || count == 0 ||
        uint64_t{count} * tpCTPKImage::kHeaderSize > file.RemainingBytes())
        return FailLoad(this, "!EEROR! アーカイブデータが正しくありません！", path);

    Release();
    tpCTPKImage* images = new (std::nothrow) tpCTPKImage[count];
    if (!images) return FailLoad(this, "!EEROR! メモリの確保に失敗しました！", path);
    for (uint32_t i = 0; i < count; ++i) {
        if (!images[i].LoadTPK(file)) {
            delete[] images;
            return FailLoad(this, "!EEROR! TPKデータの読み込みに失敗しました！", path);
        }
    }
    m_Kind = header[0];
    for (int i = 0; i < 3; ++i)
        m_Unused[i] = header[1 + i];
    m_Count = count;
    m_Reserved = ReadLE32(header + 8);
    m_Images = images;
    ImageLog("Complete LoadArchive\n");
    ImageLog(path);
    return true;
}
