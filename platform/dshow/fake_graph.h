// A filter graph for tests of the code that drives a graph: it records the calls it gets, delivers the events
// a test queues, and can refuse interfaces. Linked only into tests (library platform_dshow_fake).
#pragma once

#include "platform/dshow.h"

#include <deque>
#include <string>
#include <vector>

namespace dshow {

struct FakeGraphLog {
    std::vector<std::string>
        calls; // "RenderFile <path>", "Run", "Stop", "SetPositions <current>", "FreeEventParams"
    std::deque<LONG> events;  // delivered by GetEvent, oldest first
    std::vector<IID> refused; // interfaces the fake graphs do not answer for
    int live = 0;             // fake graphs not yet released
};

// From now on CoCreateInstance of CLSID_FilterGraph makes fake graphs; the log starts empty.
void UseFakeGraph();
// The layer's own graph again.
void UseNullGraph();
FakeGraphLog& FakeGraph();

} // namespace dshow
