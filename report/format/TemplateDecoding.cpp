// SPDX-License-Identifier: GPL-3.0-or-later
// A template's bytes to text: a byte order mark, the declared encoding, or
// UTF-8 with Windows-1251 pieces where the bytes are not UTF-8.
#include "TemplateReader_p.h"

#include <QStringDecoder>

#include <cctype>
#include <cstring>

#include <algorithm>
#include <optional>
#include <utility>

namespace rpt::format {

namespace {

// Where the XML declaration at the start names its encoding: the value
// between the quotes, from and to, or nothing.
std::optional<std::pair<qsizetype, qsizetype>> declaredEncodingSpan(const QByteArray &bytes)
{
    qsizetype start = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    // "<?xml" and a blank: "<?xmlfoo" is a processing instruction, no declaration.
    if (bytes.mid(start, 5) != "<?xml" || bytes.size() <= start + 5 ||
        !std::isspace(static_cast<unsigned char>(bytes.at(start + 5))))
        return std::nullopt;
    const qsizetype end = bytes.indexOf("?>", start);
    if (end < 0 || end - start > 1024)
        return std::nullopt;
    const QByteArray declaration = bytes.mid(start, end - start);
    const qsizetype key = declaration.indexOf("encoding");
    if (key < 0)
        return std::nullopt;
    qsizetype pos = key + 8;
    while (pos < declaration.size() && (declaration.at(pos) == ' ' || declaration.at(pos) == '='))
        ++pos;
    if (pos >= declaration.size() || (declaration.at(pos) != '"' && declaration.at(pos) != '\''))
        return std::nullopt;
    const char quote = declaration.at(pos);
    const qsizetype close = declaration.indexOf(quote, pos + 1);
    if (close < 0)
        return std::nullopt;
    return std::pair{start + pos + 1, start + close};
}

// The encoding named by the XML declaration at the start, or an empty string.
QByteArray declaredEncoding(const QByteArray &bytes)
{
    const auto span = declaredEncodingSpan(bytes);
    return span ? bytes.mid(span->first, span->second - span->first).trimmed().toLower() : QByteArray();
}

} // namespace

namespace {

// A document declared (or taken as) UTF-8 whose bytes are not all UTF-8:
// each piece of text and each quoted value is decided on its own, valid
// UTF-8 as that and anything else as Windows-1251. Markup bytes are ASCII
// either way.
void decodeMixed(QByteArrayView body, DecodedTemplate *out)
{
    QStringDecoder utf8(QStringDecoder::Utf8,
                        QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QStringDecoder cp1251("windows-1251", QStringDecoder::Flag::Stateless);
    out->text.reserve(body.size());
    bool markupIn1251 = false;
    auto piece = [&](qsizetype from, qsizetype to, bool value) {
        if (to <= from)
            return;
        const QByteArrayView bytes = body.sliced(from, to - from);
        // Most pieces (names, numbers, markup) are ASCII: the same either way.
        if (std::all_of(bytes.begin(), bytes.end(), [](char c) { return uchar(c) < 0x80; })) {
            out->text += QLatin1StringView(bytes.data(), bytes.size());
            return;
        }
        utf8.resetState();
        const QString text = utf8.decode(bytes);
        if (!utf8.hasError() || !cp1251.isValid()) {
            out->text += text;
            return;
        }
        markupIn1251 = markupIn1251 || !value;
        const qsizetype start = out->text.size();
        cp1251.resetState();
        out->text += cp1251.decode(bytes);
        out->windows1251.append({start, out->text.size()});
    };
    const QByteArray whole = QByteArray::fromRawData(body.data(), body.size());
    bool inTag = false;
    bool instruction = false; // <!DOCTYPE ...>: what it quotes is not an attribute value
    char quote = 0;
    qsizetype start = 0;
    for (qsizetype i = 0; i < body.size(); ++i) {
        const char c = body[i];
        if (quote) {
            if (c == quote) {
                piece(start, i, !instruction);
                start = i;
                quote = 0;
            }
        } else if (!inTag) {
            if (c == '<') {
                piece(start, i, false);
                start = i;
                // A comment, CDATA section or processing instruction runs to
                // its own end: a quote or '>' in it is text, and taken for
                // markup it would put every later value out of step.
                const QByteArrayView rest = body.sliced(i);
                struct Span {
                    const char *open, *close;
                };
                static constexpr Span kRunToEnd[] = {{"<!--", "-->"}, {"<![CDATA[", "]]>"}, {"<?", "?>"}};
                const auto runs = std::find_if(std::begin(kRunToEnd), std::end(kRunToEnd),
                                               [&](const Span &span) { return rest.startsWith(span.open); });
                if (runs != std::end(kRunToEnd)) {
                    const char *close = runs->close;
                    const qsizetype end = whole.indexOf(close, i + qsizetype(std::strlen(runs->open)));
                    const qsizetype after = end < 0 ? body.size() : end + qsizetype(std::strlen(close));
                    piece(i, after, false);
                    start = after;
                    i = after - 1;
                    continue;
                }
                inTag = true;
                instruction = i + 1 < body.size() && body[i + 1] == '!';
            }
        } else if (c == '"' || c == '\'') {
            piece(start, i + 1, false);
            start = i + 1;
            quote = c;
        } else if (c == '>') {
            piece(start, i + 1, false);
            start = i + 1;
            inTag = false;
        }
    }
    piece(start, body.size(), false);
    if (markupIn1251 && cp1251.isValid()) {
        // Names or text between the elements in 8-bit bytes: the writer could
        // not give them back as they came beside UTF-8, so the whole file is
        // read, and written again, as Windows-1251.
        cp1251.resetState();
        out->text = cp1251.decode(body);
        out->windows1251.clear();
        out->encoding = "windows-1251";
        // The declaration kept with the file says so, or the written file
        // would name an encoding it is not in (or one no reader knows).
        // One byte is one character here: byte positions are text positions.
        if (const auto span = declaredEncodingSpan(QByteArray::fromRawData(body.data(), body.size())))
            out->text.replace(span->first, span->second - span->first, QLatin1String(out->encoding));
    }
}

// Whether every byte stands for one character of its own, so that the
// document can be written back in it.
bool singleByteEncoding(const QByteArray &name)
{
    QStringDecoder decoder(name.constData(), QStringDecoder::Flag::Stateless);
    if (!decoder.isValid())
        return false;
    QByteArray all(256, '\0');
    for (int i = 0; i < 256; ++i)
        all[i] = char(i);
    const QString text = decoder.decode(all);
    return text.size() == 256 && text.at(int('<')) == u'<';
}

} // namespace

bool decodeTemplate(const QByteArray &bytes, DecodedTemplate *out, QString *unknownEncoding)
{
    *out = DecodedTemplate();
    // A byte order mark decides; so does a UTF-16/32 document starting with '<'.
    const std::optional<QStringConverter::Encoding> marked = QStringConverter::encodingForData(bytes, u'<');
    if (marked && *marked != QStringConverter::Utf8) {
        QStringDecoder decoder(*marked);
        out->text = decoder.decode(bytes);
        if (out->text.startsWith(QChar::ByteOrderMark))
            out->text.remove(0, 1);
        out->encoding.clear();
        return true;
    }
    const bool utf8Mark = bytes.startsWith("\xEF\xBB\xBF");
    out->byteOrderMark = utf8Mark;
    const QByteArray body = utf8Mark ? bytes.mid(3) : bytes;
    const QByteArray declared = utf8Mark ? QByteArray() : declaredEncoding(bytes);
    if (!declared.isEmpty() && declared != "utf-8" && declared != "utf8") {
        QStringDecoder decoder(declared.constData());
        if (!decoder.isValid()) {
            *unknownEncoding = QString::fromLatin1(declared);
            return false;
        }
        out->text = decoder.decode(body);
        out->encoding = singleByteEncoding(declared) ? declared : QByteArray();
        return true;
    }
    QStringDecoder utf8(QStringDecoder::Utf8,
                        QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    out->text = utf8.decode(body);
    if (utf8.hasError()) {
        out->text.clear();
        decodeMixed(body, out);
    }
    return true;
}

bool decodeTemplate(const QByteArray &bytes, QString *text, QString *unknownEncoding)
{
    DecodedTemplate decoded;
    if (!decodeTemplate(bytes, &decoded, unknownEncoding))
        return false;
    *text = std::move(decoded.text);
    return true;
}

} // namespace rpt::format
