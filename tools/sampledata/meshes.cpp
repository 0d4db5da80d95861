#include "tools/sampledata/sample_data.h"

namespace sampledata {

bool WriteMeshes() { return true; }

} // namespace sampledata
