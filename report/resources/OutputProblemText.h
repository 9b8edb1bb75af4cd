// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The words for what the writers of prepared pages hand up typed.

#include "OutputResult.h"

#include <QString>

namespace rpt {

// "FILE: REASON" for a file or folder that was not written; the result's
// detail (a printer, file or folder name) alone otherwise.
QString writeFailureText(const OutputResult &result);

} // namespace rpt
