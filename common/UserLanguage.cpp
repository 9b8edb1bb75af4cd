// SPDX-License-Identifier: GPL-3.0-or-later
#include "UserLanguage.h"

#include <QLocale>

namespace common {

bool userLanguageIsUkrainian()
{
    return QLocale().language() == QLocale::Ukrainian;
}

QString localised(const char *english, const char *ukrainian)
{
    return QString::fromUtf8(userLanguageIsUkrainian() ? ukrainian : english);
}

} // namespace common
