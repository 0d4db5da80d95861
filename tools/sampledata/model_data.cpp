#include "tools/sampledata/sample_data.h"

namespace sampledata {

bool WriteModelData() { return true; }

} // namespace sampledata
