#include "tools/sampledata/sample_data.h"

namespace sampledata {

bool WriteSounds() { return true; }

} // namespace sampledata
