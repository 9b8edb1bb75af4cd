// SPDX-License-Identifier: GPL-3.0-or-later
#include "ArgumentNames.h"

#include "UserLanguage.h"

#include <QByteArray>
#include <QFile>

namespace common {

std::optional<QString> argumentNotInSystemEncoding(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        const QByteArray bytes(argv[i]);
        const QString decoded = QFile::decodeName(bytes);
        if (QFile::encodeName(decoded) != bytes)
            return decoded;
    }
    return std::nullopt;
}

QString argumentNotInSystemEncodingText(const QString &shown, bool ukrainian)
{
    if (ukrainian)
        return QStringLiteral("назву «%1» записано не в кодуванні системи (UTF-8): файл з такою назвою не відкрити "
                              "й не записати; перейменуйте його")
            .arg(shown);
    return localised("the name \"%1\" is not in the system's encoding (UTF-8): no file of that name can be opened "
                     "or written; rename it",
                     "назву «%1» записано не в кодуванні системи (UTF-8): файл з такою назвою не відкрити й не "
                     "записати; перейменуйте його")
        .arg(shown);
}

} // namespace common
