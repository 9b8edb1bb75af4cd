// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Why a template could not be read or saved, in the user's words from the
// component's text table.

#include "TemplateFormat.h"

#include <QString>

namespace rpt {

// The sentence of a load error, e.g. "The file is larger than 64 MB".
QString loadErrorText(const LoadProblem &problem);

// "FILE:LINE:COLUMN: OBJECT: SENTENCE", leaving out what is not known.
QString loadProblemText(const LoadProblem &problem);

// "Cannot write PATH: REASON".
QString saveProblemText(const SaveProblem &problem);

} // namespace rpt
