// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The object layer of a PDF file, written as it goes: dictionaries are
// packed into compressed object streams, streams are written at once, and
// the cross-reference is itself a compressed stream at the end.

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

class QIODevice;

namespace rpt::pdf {

// Appends a number as PDF writes it: at most three decimals, no exponent.
void appendNumber(QByteArray &out, double value);
// Appends `<...>` with the bytes as hex digits.
void appendHex(QByteArray &out, const QByteArray &bytes);
// A PDF literal string `(...)` of text, as UTF-16 with its byte order mark.
QByteArray textString(const QString &text);
QByteArray deflate(const QByteArray &data);

class PdfFile {
public:
    explicit PdfFile(QIODevice *out);

    // A new object number, to be written later with one of the writers below.
    int reserve();
    // A dictionary or array object; it goes into an object stream.
    void writeObject(int number, const QByteArray &body);
    // A stream object; dictionary holds the entries other than /Length
    // (and /Filter, which is added when compress is set).
    void writeStream(int number, const QByteArray &dictionary, const QByteArray &data, bool compress = true);
    // Ends the file with its cross-reference; false when a write failed.
    bool finish(int catalog, int info);
    bool failed() const { return m_failed; }

private:
    struct Entry {
        std::uint8_t type = 0;   // 0 free, 1 at an offset, 2 in an object stream
        std::uint32_t field = 0; // offset, or the object stream's number
        std::uint16_t index = 0; // place in the object stream
    };
    void write(const QByteArray &bytes);
    void flushObjectStream();
    Entry &entry(int number);

    QIODevice *m_out;
    std::int64_t m_offset = 0;
    bool m_failed = false;
    std::vector<Entry> m_entries; // by object number; 0 is the free head
    QByteArray m_streamIndex, m_streamBody;
    std::vector<int> m_streamObjects;
};

} // namespace rpt::pdf
