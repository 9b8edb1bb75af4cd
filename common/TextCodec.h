// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Data files (catalogue, language file, component texts) are UTF-16 after a
// UTF-16 byte order mark and UTF-8 after a UTF-8 one. Without a mark a file
// is UTF-8 when at least as many of its lines holding non-ASCII bytes are
// valid UTF-8 as are not (a character cut off at the very end of the file is
// dropped); otherwise Windows-1251. In a UTF-8 file each line is read on its
// own: a line that is not UTF-8 (a stray byte, a name pasted from an old
// file) is read as Windows-1251, and only that line.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace common {

enum class TextEncoding { Utf8, Utf16LE, Utf16BE, Windows1251 };

struct TextLayout {
    TextEncoding encoding = TextEncoding::Utf8;
    qsizetype markSize = 0; // bytes of the byte order mark
};

// How a data file's bytes are to be read.
TextLayout textLayout(const QByteArray &bytes);

// One line of a file (without its line end, after any byte order mark). In a
// UTF-8 file a line that is not UTF-8 reads as Windows-1251; `last` drops a
// UTF-8 character cut off at the end of the file.
QString decodeLine(QByteArrayView line, TextEncoding encoding, bool last = false);

// The bytes of a text in an encoding; false when it holds characters the
// encoding has not (Windows-1251), *bytes then undefined.
bool encodeText(const QString &text, TextEncoding encoding, QByteArray *bytes);

QString decodeDataFile(const QByteArray &bytes);

// The Windows-1251 bytes of a text; characters that have none become '?'.
QByteArray toWindows1251(const QString &text);

} // namespace common
