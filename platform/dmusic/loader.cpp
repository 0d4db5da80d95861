// The loader: reads segment files, relative to its search directory.
#include "platform/crt.h"
#include "platform/dmusic/internal.h"
#include "platform/dmusic/segment.h"
#include "platform/host/host.h"

#include <cstdio>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace dmusic {

namespace {

constexpr long kMaxFileSize = 64L << 20; // far above any sound of the game; a larger file is refused

bool IsDirectory(const std::string& path) {
    struct stat st;
    // stat follows symbolic links, so a link to a directory counts as one.
    return ::stat(crt::MapPath(path.c_str()).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The whole file, or false when it cannot be opened, read, or is too large.
bool ReadWholeFile(const std::string& path, std::vector<uint8_t>* bytes) {
    FILE* f = crt::fopen(path.c_str(), "rb");
    if (!f) return false;
    bool ok = std::fseek(f, 0, SEEK_END) == 0;
    // A failed seek becomes size -1, which the range test below turns into failure.
    long size = ok ? std::ftell(f) : -1;
    // Without the seek back to the start, fread would begin at the end and read nothing.
    ok = size >= 0 && size <= kMaxFileSize && std::fseek(f, 0, SEEK_SET) == 0;
    if (ok) {
        bytes->resize(static_cast<size_t>(size));
        // An empty file succeeds with no bytes, since 0 equals 0. After a short read the vector
        // holds partial data, so it is usable only when the result is true.
        ok = std::fread(bytes->data(), 1, bytes->size(), f) == bytes->size();
    }
    std::fclose(f);
    return ok;
}

class Loader : public ComObject<IDirectMusicLoader8> {
public:
    HRESULT QueryInterface(REFIID iid, void** object) override {
        return QueryOwnInterface<IDirectMusicLoader8>(this, IID_IDirectMusicLoader8, iid, object);
    }

    HRESULT SetSearchDirectory(REFGUID, const WCHAR* path, BOOL) override {
        if (!path) return E_POINTER;
        if (host::FaultInjected("SetSearchDirectory")) return E_FAIL;
        std::string directory = win32::WideToAnsi(path);
        if (!IsDirectory(directory)) return DMUS_E_LOADER_BADPATH;
        // Stored only after the check, so a failed call keeps the previous directory. There is one
        // directory for all object classes.
        m_SearchDirectory = directory;
        return S_OK;
    }

    HRESULT LoadObjectFromFile(REFCLSID objectClass, REFIID iid, const WCHAR* path, void** object) override {
        if (!object || !path) return E_POINTER;
        *object = nullptr;
        // Class and interface are settled before the disk is touched, so a wrong request reports
        // its own error even if the file is missing.
        if (objectClass != CLSID_DirectMusicSegment) return DMUS_E_LOADER_NOCLASSID;
        if (iid != IID_IDirectMusicSegment8 && iid != IID_IUnknown) return E_NOINTERFACE;
        std::string name = win32::WideToAnsi(path);
        // With the directory "Music", "a.mid" is opened as "Music/a.mid", while "/a.mid" and
        // "\a.mid" are passed on as they stand.
        bool relative = !name.empty() && name[0] != '/' && name[0] != '\\';
        std::vector<uint8_t> bytes;
        if (!ReadWholeFile(relative && !m_SearchDirectory.empty() ? m_SearchDirectory + "/" + name : name,
                           &bytes))
            return DMUS_E_LOADER_FAILEDOPEN;
        // Left unset here: FromFile must fill it on success and on failure, because it is returned
        // as the result.
        HRESULT hr;
        *object = static_cast<IDirectMusicSegment8*>(Segment::FromFile(bytes, &hr));
        return hr;
    }

private:
    std::string m_SearchDirectory; // empty: the working directory
};

} // namespace

HRESULT CreateLoader(REFIID iid, void** object) { return CreateComObject<Loader>(iid, object); }

} // namespace dmusic
