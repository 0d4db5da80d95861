// COM: the reference-counted object model of the DirectX interfaces, class creation by identifier, and the
// per-thread initialisation count.
#pragma once

#include "platform/win32/types.h"

#include <cstring>

struct GUID {
    DWORD Data1;
    WORD Data2;
    WORD Data3;
    BYTE Data4[8];
};
typedef GUID IID;
typedef GUID CLSID;
typedef const GUID& REFGUID;
typedef const IID& REFIID;
typedef const CLSID& REFCLSID;

inline bool operator==(const GUID& a, const GUID& b) { return std::memcmp(&a, &b, sizeof(GUID)) == 0; }
inline bool operator!=(const GUID& a, const GUID& b) { return !(a == b); }

class IUnknown {
public:
    virtual HRESULT QueryInterface(REFIID iid, void** object) = 0;
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;

protected:
    virtual ~IUnknown() = default;
};
typedef IUnknown* LPUNKNOWN;

extern const IID IID_IUnknown;

#define CLSCTX_INPROC_SERVER 0x1
#define CLSCTX_INPROC_HANDLER 0x2
#define CLSCTX_INPROC (CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER)
#define REGDB_E_CLASSNOTREG ((HRESULT)0x80040154)
#define CO_E_NOTINITIALIZED ((HRESULT)0x800401F0)

// Balanced initialisation: every successful CoInitialize is matched by one CoUninitialize.
HRESULT CoInitialize(LPVOID reserved);
void CoUninitialize();
HRESULT CoCreateInstance(REFCLSID clsid, LPUNKNOWN outer, DWORD context, REFIID iid, LPVOID* object);

// The classes CoCreateInstance can make: the layer's interface implementations register their factories.
typedef HRESULT (*ComFactory)(REFIID iid, void** object);
void RegisterComClass(REFCLSID clsid, ComFactory factory);

// A reference count for the layer's COM objects: Release deletes the object at zero.
template <class Interface>
class ComObject : public Interface {
public:
    ULONG AddRef() override { return ++m_RefCount; }
    ULONG Release() override {
        ULONG count = --m_RefCount;
        if (count == 0) delete this;
        return count;
    }

protected:
    ULONG m_RefCount = 1;
};

// QueryInterface of an object that offers one interface besides IUnknown: itself, with a new reference.
template <class Interface>
HRESULT QueryOwnInterface(Interface* self, REFIID own, REFIID iid, void** object) {
    if (!object) return E_POINTER;
    *object = nullptr;
    if (iid != IID_IUnknown && iid != own) return E_NOINTERFACE;
    self->AddRef();
    *object = self;
    return S_OK;
}

// Releases an interface when there is one and forgets it.
template <class Interface>
void SafeRelease(Interface*& object) {
    if (!object) return;
    object->Release();
    object = nullptr;
}

// The identifiers of the layer's own classes and interfaces: a tag for each interface family and a number.
constexpr GUID LayerGuid(DWORD family, WORD number) {
    return {family, 0, number, {0x80, 0, 0, 0, 0, 0, 0, static_cast<BYTE>(number)}};
}

// A factory for RegisterComClass: a new object of the class, asked for the interface.
template <class Object>
HRESULT CreateComObject(REFIID iid, void** object) {
    auto* created = new Object;
    HRESULT hr = created->QueryInterface(iid, object);
    created->Release();
    return hr;
}
