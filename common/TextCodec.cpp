// SPDX-License-Identifier: GPL-3.0-or-later
#include "TextCodec.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>

namespace common {

namespace {

// Bytes of a UTF-8 character cut off at the end of a file (a copy or a
// download that stopped short): a lead byte followed by fewer continuation
// bytes than it announces. 0 when the file does not end so.
qsizetype cutCharacterLength(const QByteArray &bytes)
{
    const qsizetype size = bytes.size();
    for (qsizetype back = 1; back <= 3 && back <= size; ++back) {
        const auto byte = uchar(bytes.at(size - back));
        if ((byte & 0xC0) == 0x80)
            continue; // a continuation byte: the lead is further back
        const int announced = (byte & 0xE0) == 0xC0 ? 2 : (byte & 0xF0) == 0xE0 ? 3 : (byte & 0xF8) == 0xF0 ? 4 : 0;
        return announced > back ? back : 0;
    }
    return 0;
}

bool holdsNonAscii(const QByteArray &bytes)
{
    return std::any_of(bytes.cbegin(), bytes.cend(), [](char c) { return uchar(c) >= 0x80; });
}

} // namespace

QString decodeDataFile(const QByteArray &bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.constData() + 3, bytes.size() - 3);
    // Editors that save "Unicode" write UTF-16 with a byte order mark.
    if (bytes.startsWith("\xFF\xFE"))
        return QStringDecoder(QStringDecoder::Utf16LE).decode(bytes.sliced(2));
    if (bytes.startsWith("\xFE\xFF"))
        return QStringDecoder(QStringDecoder::Utf16BE).decode(bytes.sliced(2));
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    // A UTF-8 file cut inside its last character is still UTF-8: read as
    // Windows-1251, every letter before the cut would be wrong.
    if (const qsizetype cut = cutCharacterLength(bytes); cut > 0) {
        const QByteArray whole = bytes.left(bytes.size() - cut);
        QStringDecoder head(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        QString headText = head.decode(whole);
        if (!head.hasError() && holdsNonAscii(whole))
            return headText;
    }
    QStringDecoder cp1251("windows-1251");
    return cp1251.isValid() ? QString(cp1251.decode(bytes)) : QString::fromLatin1(bytes);
}

QByteArray toWindows1251(const QString &text)
{
    QStringEncoder cp1251("windows-1251");
    if (!cp1251.isValid())
        return text.toLatin1();
    return cp1251.encode(text);
}

} // namespace common
