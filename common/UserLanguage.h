// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Texts of the command lines in the user's language: Ukrainian where the
// locale is, else English.

#include <QString>

namespace common {

bool userLanguageIsUkrainian();
QString localised(const char *english, const char *ukrainian);

} // namespace common
