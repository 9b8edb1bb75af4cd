// SPDX-License-Identifier: GPL-3.0-or-later
#include "TextCodec.h"

#include <QHash>
#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>
#include <array>

namespace common {

namespace {

// Bytes of a UTF-8 character cut off at the end of a file (a copy or a
// download that stopped short): a lead byte followed by fewer continuation
// bytes than it announces. 0 when the file does not end so.
qsizetype cutCharacterLength(QByteArrayView bytes)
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

bool holdsNonAscii(QByteArrayView bytes)
{
    return std::any_of(bytes.cbegin(), bytes.cend(), [](char c) { return uchar(c) >= 0x80; });
}

bool isUtf8(QByteArrayView bytes, QString *text = nullptr)
{
    // A byte order mark inside the text (a file pasted into another) is a
    // character there: kept, so that every line reads the same on its own as
    // in the whole file.
    QStringDecoder utf8(QStringDecoder::Utf8,
                        QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString decoded = utf8.decode(bytes);
    if (utf8.hasError())
        return false;
    if (text)
        *text = std::move(decoded);
    return true;
}

// Windows-1251 is one byte per character: its upper half is a fixed table
// (0x98 has no letter and stands for itself, as the system's converter has
// it). Setting a converter up costs far more than the line it would decode,
// and catalogues decode line by line; the table needs no converter at all.
constexpr std::array<char16_t, 128> kWindows1251Upper = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039, 0x040A,
    0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x0098, 0x2122,
    0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6,
    0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456,
    0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457, 0x0410,
    0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417, 0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D,
    0x041E, 0x041F, 0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427, 0x0428, 0x0429, 0x042A,
    0x042B, 0x042C, 0x042D, 0x042E, 0x042F, 0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F, 0x0440, 0x0441, 0x0442, 0x0443, 0x0444,
    0x0445, 0x0446, 0x0447, 0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F};

struct Windows1251Table {
    const std::array<char16_t, 128> &upper = kWindows1251Upper;
    QHash<char16_t, char> bytes; // the upper half's characters back to their bytes

    Windows1251Table()
    {
        for (int i = 0; i < 128; ++i)
            bytes.insert(upper[size_t(i)], char(0x80 + i));
    }
};

const Windows1251Table &windows1251()
{
    static const Windows1251Table table;
    return table;
}

QString fromWindows1251(QByteArrayView bytes)
{
    const Windows1251Table &table = windows1251();
    QString text(bytes.size(), Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(text.data());
    for (const char c : bytes)
        *out++ = uchar(c) < 0x80 ? char16_t(uchar(c)) : table.upper[uchar(c) - 0x80];
    return text;
}

// The bytes of a text by the table alone; false when a character lies
// outside it (*bytes then undefined).
bool encodeByTable(const QString &text, QByteArray *bytes)
{
    const Windows1251Table &table = windows1251();
    bytes->resize(text.size());
    char *out = bytes->data();
    for (const QChar c : text) {
        if (c.unicode() < 0x80) {
            *out++ = char(c.unicode());
            continue;
        }
        const auto it = table.bytes.constFind(c.unicode());
        if (it == table.bytes.constEnd())
            return false;
        *out++ = *it;
    }
    return true;
}

bool isLineEnd(char c)
{
    return c == '\n' || c == '\r';
}

// Calls f(line, last) for every line of 8-bit text (line ends are single bytes
// there), and g(end) for each line end.
template <typename Line, typename End> void eachLine(QByteArrayView bytes, Line f, End g)
{
    qsizetype start = 0;
    while (true) {
        qsizetype end = start;
        while (end < bytes.size() && !isLineEnd(bytes[end]))
            ++end;
        f(bytes.sliced(start, end - start), end == bytes.size());
        if (end == bytes.size())
            return;
        g(bytes[end]);
        start = end + 1;
    }
}

} // namespace

TextLayout textLayout(const QByteArray &bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return {TextEncoding::Utf8, 3};
    // Editors that save "Unicode" write UTF-16 with a byte order mark.
    if (bytes.startsWith("\xFF\xFE"))
        return {TextEncoding::Utf16LE, 2};
    if (bytes.startsWith("\xFE\xFF"))
        return {TextEncoding::Utf16BE, 2};
    if (isUtf8(bytes))
        return {TextEncoding::Utf8, 0};
    qsizetype valid = 0, invalid = 0;
    eachLine(
        bytes,
        [&](QByteArrayView line, bool last) {
            if (!holdsNonAscii(line))
                return;
            if (isUtf8(line)) {
                ++valid;
                return;
            }
            // A UTF-8 file cut inside its last character is still UTF-8; a
            // Windows-1251 letter alone at the end looks the same, and counts
            // for that encoding unless the line holds other UTF-8.
            const qsizetype cut = last ? cutCharacterLength(line) : 0;
            const QByteArrayView whole = line.chopped(cut);
            if (cut > 0 && holdsNonAscii(whole) && isUtf8(whole))
                ++valid;
            else
                ++invalid;
        },
        [](char) {});
    return {valid >= invalid ? TextEncoding::Utf8 : TextEncoding::Windows1251, 0};
}

QString decodeLine(QByteArrayView line, TextEncoding encoding, bool last)
{
    switch (encoding) {
    case TextEncoding::Utf16LE:
        return QStringDecoder(QStringDecoder::Utf16LE, QStringDecoder::Flag::ConvertInitialBom).decode(line);
    case TextEncoding::Utf16BE:
        return QStringDecoder(QStringDecoder::Utf16BE, QStringDecoder::Flag::ConvertInitialBom).decode(line);
    case TextEncoding::Windows1251:
        return fromWindows1251(line);
    case TextEncoding::Utf8:
        break;
    }
    QString text;
    if (isUtf8(line, &text))
        return text;
    if (last) {
        const qsizetype cut = cutCharacterLength(line);
        if (cut > 0 && isUtf8(line.chopped(cut), &text))
            return text;
    }
    return fromWindows1251(line);
}

bool encodeText(const QString &text, TextEncoding encoding, QByteArray *bytes)
{
    switch (encoding) {
    case TextEncoding::Utf8:
        *bytes = text.toUtf8();
        return true;
    case TextEncoding::Utf16LE:
    case TextEncoding::Utf16BE: {
        QStringEncoder encoder(encoding == TextEncoding::Utf16LE ? QStringEncoder::Utf16LE : QStringEncoder::Utf16BE);
        *bytes = encoder.encode(text);
        return true;
    }
    case TextEncoding::Windows1251: {
        if (encodeByTable(text, bytes))
            return true;
        QStringEncoder cp1251("windows-1251", QStringEncoder::Flag::Stateless);
        if (!cp1251.isValid()) {
            *bytes = text.toLatin1();
            return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x100; });
        }
        *bytes = cp1251.encode(text);
        return !cp1251.hasError() && decodeLine(*bytes, TextEncoding::Windows1251) == text;
    }
    }
    return false;
}

QString decodeDataFile(const QByteArray &bytes)
{
    const TextLayout layout = textLayout(bytes);
    const QByteArrayView body = QByteArrayView(bytes).sliced(layout.markSize);
    if (layout.encoding != TextEncoding::Utf8)
        return decodeLine(body, layout.encoding);
    QString text;
    if (isUtf8(body, &text))
        return text;
    text.reserve(body.size());
    eachLine(
        body, [&](QByteArrayView line, bool last) { text += decodeLine(line, TextEncoding::Utf8, last); },
        [&](char end) { text += QLatin1Char(end); });
    return text;
}

QByteArray toWindows1251(const QString &text)
{
    // Names are compared by these bytes when the tree is sorted: the table,
    // unless a character lies outside it (then the converter says what it
    // writes for it).
    QByteArray bytes;
    if (encodeByTable(text, &bytes))
        return bytes;
    QStringEncoder cp1251("windows-1251");
    if (!cp1251.isValid())
        return text.toLatin1();
    return cp1251.encode(text);
}

} // namespace common
