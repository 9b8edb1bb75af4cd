#pragma once

#include "ReportModel.h"
#include "TemplateFormat.h"

#include <QXmlStreamReader>

namespace rpt::format {

// Deeper element nesting than this is refused: it only comes from broken or
// hostile files, and kept elements are copied recursively.
inline constexpr int kMaxElementDepth = 256;
// Larger files are refused before parsing (a template of 100,000 objects is
// about 6 MB).
inline constexpr qint64 kMaxTemplateBytes = 64 * 1024 * 1024;
// The XML reader checks attributes for duplicates pairwise, so one element
// with very many of them would take quadratic time; real objects have a few
// dozen.
inline constexpr int kMaxAttributesPerElement = 1024;

// The document's text: by its byte order mark, else as the XML declaration
// says, else UTF-8; a file declared (or taken as) UTF-8 whose bytes are not
// valid UTF-8 is read as Windows-1251. False with a message for an encoding
// that is not known.
bool decodeTemplate(const QByteArray &bytes, QString *text, QString *error);

// Where the first tag with more than `limit` attributes starts, or -1.
qsizetype findCrowdedTag(QStringView text, int limit);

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
    bool failAt(QStringView text, qsizetype index, const QString &message);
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
