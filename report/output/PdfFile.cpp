// SPDX-License-Identifier: GPL-3.0-or-later
#include "PdfFile_p.h"

#include <QIODevice>
#include <QString>

#include <cmath>

namespace rpt::pdf {

namespace {

// Objects gathered into one object stream before it is compressed.
constexpr int kObjectsPerStream = 200;

void appendInt(QByteArray &out, std::int64_t value)
{
    char digits[24];
    int n = 0;
    const bool negative = value < 0;
    std::uint64_t rest = negative ? std::uint64_t(-value) : std::uint64_t(value);
    do {
        digits[n++] = char('0' + rest % 10);
        rest /= 10;
    } while (rest);
    if (negative)
        out.append('-');
    while (n)
        out.append(digits[--n]);
}

} // namespace

void appendNumber(QByteArray &out, double value)
{
    if (!std::isfinite(value))
        value = 0;
    const std::int64_t thousandths = std::llround(value * 1000);
    if (thousandths % 1000 == 0) {
        appendInt(out, thousandths / 1000);
        return;
    }
    if (thousandths < 0)
        out.append('-');
    const std::uint64_t magnitude = std::uint64_t(thousandths < 0 ? -thousandths : thousandths);
    appendInt(out, std::int64_t(magnitude / 1000));
    out.append('.');
    unsigned fraction = unsigned(magnitude % 1000);
    char digits[3] = {char('0' + fraction / 100), char('0' + fraction / 10 % 10), char('0' + fraction % 10)};
    int length = 3;
    while (digits[length - 1] == '0')
        --length;
    out.append(digits, length);
}

void appendHex(QByteArray &out, const QByteArray &bytes)
{
    static const char hex[] = "0123456789ABCDEF";
    out.append('<');
    for (char byte : bytes) {
        out.append(hex[(uchar(byte) >> 4) & 0xF]);
        out.append(hex[uchar(byte) & 0xF]);
    }
    out.append('>');
}

QByteArray textString(const QString &text)
{
    QByteArray out("<FEFF");
    static const char hex[] = "0123456789ABCDEF";
    for (QChar c : text) {
        const ushort u = c.unicode();
        out.append(hex[u >> 12]).append(hex[(u >> 8) & 0xF]).append(hex[(u >> 4) & 0xF]).append(hex[u & 0xF]);
    }
    out.append('>');
    return out;
}

QByteArray deflate(const QByteArray &data)
{
    // qCompress puts the length before a zlib stream, which is FlateDecode.
    QByteArray packed = qCompress(data, 6);
    return packed.size() >= 4 ? packed.mid(4) : QByteArray();
}

PdfFile::PdfFile(QIODevice *out) : m_out(out)
{
    m_entries.resize(1);
    write(QByteArrayLiteral("%PDF-1.5\n%\xE2\xE3\xCF\xD3\n"));
}

int PdfFile::reserve()
{
    m_entries.emplace_back();
    return int(m_entries.size() - 1);
}

PdfFile::Entry &PdfFile::entry(int number)
{
    if (number >= int(m_entries.size()))
        m_entries.resize(number + 1);
    return m_entries[number];
}

void PdfFile::write(const QByteArray &bytes)
{
    if (m_failed)
        return;
    if (m_out->write(bytes) != bytes.size())
        m_failed = true;
    m_offset += bytes.size();
}

void PdfFile::writeObject(int number, const QByteArray &body)
{
    appendInt(m_streamIndex, number);
    m_streamIndex.append(' ');
    appendInt(m_streamIndex, m_streamBody.size());
    m_streamIndex.append(' ');
    m_streamBody.append(body).append('\n');
    m_streamObjects.push_back(number);
    if (int(m_streamObjects.size()) >= kObjectsPerStream)
        flushObjectStream();
}

void PdfFile::flushObjectStream()
{
    if (m_streamObjects.empty())
        return;
    const int number = reserve();
    for (std::size_t i = 0; i < m_streamObjects.size(); ++i) {
        Entry &e = entry(m_streamObjects[i]);
        e.type = 2;
        e.field = std::uint32_t(number);
        e.index = std::uint16_t(i);
    }
    QByteArray dictionary("/Type/ObjStm/N ");
    appendInt(dictionary, std::int64_t(m_streamObjects.size()));
    dictionary.append("/First ");
    appendInt(dictionary, m_streamIndex.size());
    m_streamObjects.clear();
    const QByteArray data = m_streamIndex + m_streamBody;
    m_streamIndex.clear();
    m_streamBody.clear();
    writeStream(number, dictionary, data);
}

void PdfFile::writeStream(int number, const QByteArray &dictionary, const QByteArray &data, bool compress)
{
    Entry &e = entry(number);
    e.type = 1;
    e.field = std::uint32_t(m_offset);
    const QByteArray body = compress ? deflate(data) : data;
    QByteArray head;
    appendInt(head, number);
    head.append(" 0 obj\n<<").append(dictionary);
    if (compress)
        head.append("/Filter/FlateDecode");
    head.append("/Length ");
    appendInt(head, body.size());
    head.append(">>stream\n");
    write(head);
    write(body);
    write(QByteArrayLiteral("\nendstream\nendobj\n"));
}

bool PdfFile::finish(int catalog, int info)
{
    flushObjectStream();
    const int number = reserve();
    Entry &self = entry(number);
    self.type = 1;
    self.field = std::uint32_t(m_offset);
    const std::int64_t start = m_offset;
    QByteArray table;
    table.reserve(int(m_entries.size()) * 7);
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        const Entry &e = m_entries[i];
        const std::uint8_t type = i == 0 ? 0 : e.type;
        const std::uint32_t field = e.type == 0 ? 0 : e.field;
        const std::uint16_t index = i == 0 ? 0xFFFF : e.index;
        table.append(char(type));
        for (int shift = 24; shift >= 0; shift -= 8)
            table.append(char((field >> shift) & 0xFF));
        table.append(char(index >> 8)).append(char(index & 0xFF));
    }
    QByteArray dictionary("/Type/XRef/W[1 4 2]/Size ");
    appendInt(dictionary, std::int64_t(m_entries.size()));
    dictionary.append("/Root ");
    appendInt(dictionary, catalog);
    dictionary.append(" 0 R/Info ");
    appendInt(dictionary, info);
    dictionary.append(" 0 R");
    writeStream(number, dictionary, table);
    QByteArray tail("startxref\n");
    appendInt(tail, start);
    tail.append("\n%%EOF\n");
    write(tail);
    return !m_failed && m_offset < (std::int64_t(1) << 32);
}

} // namespace rpt::pdf
