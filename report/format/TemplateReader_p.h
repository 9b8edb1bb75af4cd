#pragma once

#include "ReportModel.h"
#include "TemplateFormat.h"

#include <QXmlStreamReader>

namespace rpt::format {

// Deeper element nesting than this is refused: it only comes from broken or
// hostile files, and kept elements are copied recursively.
inline constexpr int kMaxElementDepth = 256;
// Larger files are refused before parsing.
inline constexpr qint64 kMaxTemplateBytes = 256 * 1024 * 1024;

// The bytes to parse: a file declared (or defaulting to) UTF-8 whose bytes are
// not valid UTF-8 is taken as Windows-1251 and re-encoded as UTF-8.
QByteArray normalizedEncoding(const QByteArray &bytes);

// One pass over a template document into the model.
class TemplateReader {
public:
    bool read(const QByteArray &bytes, ReportTemplate *out);
    // Where and why reading stopped (after read() returned false).
    qint64 line() const { return m_line; }
    qint64 column() const { return m_column; }
    QString message() const { return m_message; }

private:
    bool fail(const QString &message);
    bool checkedText(QStringView text);
    // The current element's name and attributes.
    bool elementStart(QString *tag, QList<RawAttribute> *attributes);
    bool readReport(ReportTemplate &report);
    bool readPage(Page &page);
    bool readBand(Band &band, BandKind kind);
    bool readView(View &view, ViewKind kind);
    // The current element and its subtree, kept verbatim.
    bool readRaw(RawElement &element, int depth);
    // Reads the current element's content through `child`, called for each
    // child element; character data is ignored.
    template <typename F> bool readChildren(int depth, F child);

    QXmlStreamReader m_xml;
    qint64 m_line = 0;
    qint64 m_column = 0;
    QString m_message;
    bool m_failed = false;
};

} // namespace rpt::format
