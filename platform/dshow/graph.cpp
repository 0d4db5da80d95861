// The layer's filter graph, which renders nothing, and the identifiers of DirectShow. Whatever names a class
// identifier links this file, so the graph is registered by the time a program's WinMain runs.
#include "platform/dshow/graph.h"

// The layer's own identifiers: "WBDS" with a running number.
#define WARBAND_DSHOW_GUID(n)                                                                                \
    {                                                                                                        \
        0x57424453, 0x0000, static_cast<WORD>(n), {                                                          \
            0x80, 0, 0, 0, 0, 0, 0, n                                                                        \
        }                                                                                                    \
    }
const CLSID CLSID_FilterGraph = WARBAND_DSHOW_GUID(1);
const IID IID_IGraphBuilder = WARBAND_DSHOW_GUID(2);
const IID IID_IMediaControl = WARBAND_DSHOW_GUID(3);
const IID IID_IMediaEventEx = WARBAND_DSHOW_GUID(4);
const IID IID_IMediaSeeking = WARBAND_DSHOW_GUID(5);
#undef WARBAND_DSHOW_GUID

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

HRESULT CreateNullGraph(REFIID iid, void** object) {
    auto* graph = new NullGraph;
    HRESULT hr = graph->QueryInterface(iid, object);
    graph->Release();
    return hr;
}

struct Registration {
    Registration() { RegisterNullGraph(); }
} g_Registration;

} // namespace

void RegisterNullGraph() {
    RegisterComClass(CLSID_FilterGraph, CreateNullGraph);
}

} // namespace dshow
