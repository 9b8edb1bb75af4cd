// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The words for the engine's typed problems of preparing a report.

#include "ReportEngine.h"

#include <QString>

namespace rpt {

// "OBJECT: SENTENCE", or the sentence alone for a problem of no object.
QString prepareProblemText(const PrepareProblem &problem);

} // namespace rpt
