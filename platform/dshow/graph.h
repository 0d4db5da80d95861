// A filter graph: one object that answers for the graph builder and its control, event and seeking
// interfaces. The layer's graph and the fake graph of the tests share it.
#pragma once

#include "platform/dshow.h"

namespace dshow {

class Graph : public IGraphBuilder, public IMediaControl, public IMediaEventEx, public IMediaSeeking {
public:
    HRESULT QueryInterface(REFIID iid, void** object) override;
    ULONG AddRef() override { return ++m_RefCount; }
    ULONG Release() override;

protected:
    virtual ~Graph() = default;
    // Whether the graph answers for iid; every interface by default.
    virtual bool Offers(REFIID iid) const { return true; }

private:
    ULONG m_RefCount = 1;
};

// Makes CoCreateInstance of CLSID_FilterGraph give the layer's graph again.
void RegisterNullGraph();

} // namespace dshow
