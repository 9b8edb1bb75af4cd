// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The wording of the output library's typed errors in the component's texts.

#include "OutputResult.h"
#include "PagedOutput.h"
#include "PdfOutput.h"
#include "ReportEngine.h"
#include "SpoolerOutput.h"

#include <QString>

namespace rpt {

// One line naming the problem, in the component's texts.
QString outputErrorMessage(const OutputResult &result);
QString pageSelectionErrorMessage(PageSelectionError error);

} // namespace rpt
