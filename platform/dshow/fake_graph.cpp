/*
 * Lets a test watch and steer code that drives a filter graph. All recording graphs share one log:
 * they append their calls to it and take queued events and refused interfaces from it.
 * UseFakeGraph must run before the tested code creates its graph, since it changes only what the
 * class identifier makes from then on.
 */
#include "platform/dshow/fake_graph.h"

#include "platform/dshow/graph.h"

#include <algorithm>

namespace dshow {

namespace {

class RecordingGraph : public Graph {
public:
    RecordingGraph() { ++Log().live; }
    ~RecordingGraph() override { --Log().live; }

    HRESULT RenderFile(const WCHAR* file, const WCHAR*) override {
        Log().calls.push_back("RenderFile " + win32::WideToUtf8(file));
        return S_OK;
    }
    HRESULT Run() override { return Record("Run"); }
    HRESULT Stop() override { return Record("Stop"); }
    // Does not wait: the timeout is ignored, and an empty queue gives E_ABORT at once.
    HRESULT GetEvent(LONG* code, LONG_PTR* param1, LONG_PTR* param2, LONG) override {
        if (Log().events.empty()) return E_ABORT;
        *code = Log().events.front();
        *param1 = *param2 = 0;
        Log().events.pop_front();
        return S_OK;
    }
    HRESULT FreeEventParams(LONG, LONG_PTR, LONG_PTR) override { return Record("FreeEventParams"); }
    HRESULT SetPositions(LONGLONG* current, DWORD, LONGLONG*, DWORD) override {
        // A null position is logged as -1.
        return Record("SetPositions " + std::to_string(current ? *current : -1));
    }

protected:
    // Graph::QueryInterface asks this first, so even IUnknown can be refused.
    bool Offers(REFIID iid) const override {
        const std::vector<IID>& refused = Log().refused;
        return std::find(refused.begin(), refused.end(), iid) == refused.end();
    }

private:
    static FakeGraphLog& Log() { return FakeGraph(); }
    static HRESULT Record(const std::string& call) {
        Log().calls.push_back(call);
        return S_OK;
    }
};

} // namespace

FakeGraphLog& FakeGraph() {
    static FakeGraphLog log;
    return log;
}

void UseFakeGraph() {
    // Graphs from before the reset still count themselves down when destroyed. Starting from 0
    // with one alive would end at -1.
    int live = FakeGraph().live;
    FakeGraph() = FakeGraphLog{};
    FakeGraph().live = live;
    RegisterComClass(CLSID_FilterGraph, CreateComObject<RecordingGraph>);
}

void UseNullGraph() { RegisterNullGraph(); }

} // namespace dshow
