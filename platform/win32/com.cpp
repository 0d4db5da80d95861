/*
 * Keeps a table from class identifiers to factories: RegisterComClass fills it and
 * CoCreateInstance searches it, leaving the interface check to the factory. The initialisation
 * count is separate and is not consulted when an object is created.
 */
#include "platform/win32/com.h"

#include "platform/host/host.h"

#include <vector>

const IID IID_IUnknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

namespace {

struct ComClass {
    CLSID clsid;
    ComFactory factory;
};

// Built on first call, so a registration made during static initialisation finds it ready.
std::vector<ComClass>& Classes() {
    static std::vector<ComClass> classes;
    return classes;
}

int g_InitCount = 0;

} // namespace

HRESULT CoInitialize(LPVOID) {
    if (host::FaultInjected("CoInitialize")) return E_FAIL;
    // Nested calls return S_FALSE, which is still a success and is counted.
    return g_InitCount++ == 0 ? S_OK : S_FALSE;
}

void CoUninitialize() {
    if (g_InitCount > 0) --g_InitCount;
}

HRESULT CoCreateInstance(REFCLSID clsid, LPUNKNOWN, DWORD, REFIID iid, LPVOID* object) {
    if (!object) return E_POINTER;
    *object = nullptr;
    if (host::FaultInjected("CoCreateInstance")) return E_FAIL;
    for (const ComClass& c : Classes())
        if (c.clsid == clsid) return c.factory(iid, object);
    return REGDB_E_CLASSNOTREG;
}

void RegisterComClass(REFCLSID clsid, ComFactory factory) {
    for (ComClass& c : Classes()) {
        if (c.clsid == clsid) {
            c.factory = factory;
            return;
        }
    }
    Classes().push_back({clsid, factory});
}
