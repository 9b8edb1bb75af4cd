// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Why a file could not be written, in the user's words: from the system's
// error number (Qt reports most write failures as an unknown error) and
// what a file replacement found.

#include "FileReplacement.h"

#include <QString>

namespace rpt {

QString writeErrorText(int systemError);
QString replacementFailureText(common::FileReplacement::Failure failure, int systemError);
QString replacementFailureText(const common::FileReplacement &file);

} // namespace rpt
