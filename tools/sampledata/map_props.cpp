#include "tools/sampledata/sample_data.h"

namespace sampledata {

bool WriteMapProps() { return true; }

} // namespace sampledata
