#include "TfrxReport.h"

namespace rpt {

void TfrxReport::DesignReport() {}

} // namespace rpt
