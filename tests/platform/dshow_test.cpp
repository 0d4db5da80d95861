/*
 * Builds a filter graph, asks it for its control, event and seeking interfaces, and checks that it
 * runs and stops although it refuses to render a file.
 */
#include "platform/dshow.h"

#include <gtest/gtest.h>

namespace {

// The layer's graph renders nothing, so a player on it runs silently and never sees an event.
TEST(FilterGraph, RendersNothingAndRunsEmpty) {
    IGraphBuilder* graph = nullptr;
    ASSERT_EQ(CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC, IID_IGraphBuilder,
                               reinterpret_cast<void**>(&graph)),
              S_OK);
    IMediaControl* control = nullptr;
    IMediaEventEx* events = nullptr;
    IMediaSeeking* seeking = nullptr;
    ASSERT_EQ(graph->QueryInterface(IID_IMediaControl, reinterpret_cast<void**>(&control)), S_OK);
    ASSERT_EQ(graph->QueryInterface(IID_IMediaEventEx, reinterpret_cast<void**>(&events)), S_OK);
    ASSERT_EQ(graph->QueryInterface(IID_IMediaSeeking, reinterpret_cast<void**>(&seeking)), S_OK);
    EXPECT_TRUE(FAILED(graph->RenderFile(u"mp3\\T-R-V\\110-1.mp3", nullptr)));
    EXPECT_EQ(control->Run(), S_OK);
    LONG code;
    LONG_PTR p1, p2;
    // With a timeout of 0 the call does not wait, and E_ABORT says that no event was queued.
    EXPECT_EQ(events->GetEvent(&code, &p1, &p2, 0), E_ABORT);
    EXPECT_EQ(control->Stop(), S_OK);
    seeking->Release();
    events->Release();
    control->Release();
    // The three queried interfaces are released first; a count of 0 then shows that no reference
    // is left over.
    EXPECT_EQ(graph->Release(), 0u);
}

} // namespace
