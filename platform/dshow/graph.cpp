// The layer's filter graph, which renders nothing, and the identifiers of DirectShow. Whatever names a class
// identifier links this file, so the graph is registered by the time a program's WinMain runs.
#include "platform/dshow/graph.h"

// The layer's own identifiers: family "WBDS".
constexpr DWORD kFamily = 0x57424453;
const CLSID CLSID_FilterGraph = LayerGuid(kFamily, 1);
const IID IID_IGraphBuilder = LayerGuid(kFamily, 2);
const IID IID_IMediaControl = LayerGuid(kFamily, 3);
const IID IID_IMediaEventEx = LayerGuid(kFamily, 4);
const IID IID_IMediaSeeking = LayerGuid(kFamily, 5);

namespace dshow {

HRESULT Graph::QueryInterface(REFIID iid, void** object) {
    if (!object) return E_POINTER;
    *object = nullptr;
    if (!Offers(iid)) return E_NOINTERFACE;
    if (iid == IID_IUnknown || iid == IID_IGraphBuilder)
        *object = static_cast<IGraphBuilder*>(this);
    else if (iid == IID_IMediaControl)
        *object = static_cast<IMediaControl*>(this);
    else if (iid == IID_IMediaEventEx)
        *object = static_cast<IMediaEventEx*>(this);
    else if (iid == IID_IMediaSeeking)
        *object = static_cast<IMediaSeeking*>(this);
    else
        return E_NOINTERFACE;
    AddRef();
    return S_OK;
}

ULONG Graph::Release() {
    ULONG count = --m_RefCount;
    if (count == 0) delete this;
    return count;
}

namespace {

// Renders no file: it runs and stops empty and never has an event.
class NullGraph : public Graph {
public:
    HRESULT RenderFile(const WCHAR* file, const WCHAR*) override {
        return file ? VFW_E_CANNOT_RENDER : E_POINTER;
    }
    HRESULT Run() override { return S_OK; }
    HRESULT Stop() override { return S_OK; }
    HRESULT GetEvent(LONG* code, LONG_PTR* param1, LONG_PTR* param2, LONG) override {
        if (!code || !param1 || !param2) return E_POINTER;
        return E_ABORT;
    }
    HRESULT FreeEventParams(LONG, LONG_PTR, LONG_PTR) override { return S_OK; }
    HRESULT SetPositions(LONGLONG*, DWORD, LONGLONG*, DWORD) override { return S_OK; }
};

struct Registration {
    Registration() { RegisterNullGraph(); }
} g_Registration;

} // namespace

void RegisterNullGraph() { RegisterComClass(CLSID_FilterGraph, CreateComObject<NullGraph>); }

} // namespace dshow
