#include "tools/sampledata/sample_data.h"

namespace sampledata {

bool WriteWindowArchive() { return true; }

} // namespace sampledata
