// An observer of the segments a performance starts and of the stops asked of it, for tests that check what
// was played. It is null unless a test sets it.
#pragma once

#include "platform/dmusic.h"

namespace dmusic {

// segment is null for a stop of whatever plays, or of a segment state.
inline void (*g_PlayObserver)(IDirectMusicPerformance8* performance, IDirectMusicSegment8* segment,
                              bool started) = nullptr;

} // namespace dmusic
