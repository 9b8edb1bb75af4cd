#include "TfrxReport.h"

namespace rpt {

bool TfrxReport::Print()
{
    return false;
}

} // namespace rpt
