// What the parts of the DirectMusic layer share (not part of its interface).
#pragma once

#include "platform/dmusic.h"

namespace dmusic {

// The factories of the two classes that CoCreateInstance makes.
HRESULT CreatePerformance(REFIID iid, void** object);
HRESULT CreateLoader(REFIID iid, void** object);

} // namespace dmusic
