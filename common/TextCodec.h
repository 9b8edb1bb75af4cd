// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Data files (catalogue, language file, component texts) are UTF-8 when they
// start with a UTF-8 byte order mark or are valid UTF-8 holding non-ASCII
// bytes (a character cut off at the very end is dropped), UTF-16 after a UTF-16
// byte order mark; otherwise Windows-1251.

#include <QByteArray>
#include <QString>

namespace common {

QString decodeDataFile(const QByteArray &bytes);

// The Windows-1251 bytes of a text; characters that have none become '?'.
QByteArray toWindows1251(const QString &text);

} // namespace common
