#include "tools/sampledata/sample_data.h"

namespace sampledata {

bool WriteBitmaps() { return true; }

} // namespace sampledata
