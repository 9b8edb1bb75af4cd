// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Notice.h"
#include "ReportModel.h"
#include "TemplateFormat.h"

#include <QHash>
#include <QXmlStreamReader>

#include <array>
#include <functional>
#include <optional>
#include <vector>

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
// Attribute values up to this long are shared like names (numbers, colours,
// fonts, switches).
inline constexpr qsizetype kSharedValueLength = 24;

// The document's text: by its byte order mark, else as the XML declaration
// says, else UTF-8; a file declared (or taken as) UTF-8 whose bytes are not
// valid UTF-8 is read as Windows-1251. False with the encoding's name as
// declared for one that is not known.
bool decodeTemplate(const QByteArray &bytes, QString *text, QString *unknownEncoding);

// The document's text with what the writer needs to give the bytes back.
struct DecodedTemplate {
    QString text;
    // The encoding to write the document in: "utf-8", or the single-byte
    // encoding the file declared. Empty for one the writer does not keep
    // (UTF-16 and other multi-byte encodings): saving writes UTF-8 then.
    QByteArray encoding = "utf-8";
    bool byteOrderMark = false;
    // Ranges [first, second) of `text` that were Windows-1251 bytes in a
    // document otherwise read as UTF-8; each markup value is decided alone.
    QList<std::pair<qsizetype, qsizetype>> windows1251;
};
bool decodeTemplate(const QByteArray &bytes, DecodedTemplate *out, QString *unknownEncoding);

// One shared copy of each element and attribute name and of each short
// value: a large template repeats the same few hundred texts throughout.
// Elements of one kind mostly list the same attributes in the same order,
// often with the value of one a few elements before: those are found by
// their place among the element's attributes before they are looked up.
class SharedTexts {
public:
    void clear();
    // The shared text, looked up.
    QString text(QStringView text);
    // The element's name; the attributes asked for next are this element's.
    QString element(QStringView tag);
    // The attribute at `index` of the element last given.
    QString attributeName(qsizetype index, QStringView name);
    // The value of the attribute last named at `index`: shared when short,
    // but for an object's name, which is its own and never comes again.
    QString attributeValue(qsizetype index, QStringView value);

private:
    static constexpr size_t kRecentValues = 4;
    static constexpr size_t kRecentElements = 16;
    struct Recent {
        QString name;
        std::array<QString, kRecentValues> values;
        size_t next = 0;     // the value to give way to a new one
        bool unique = false; // values never shared
    };
    struct Element {
        QString name;
        std::vector<Recent> attributes;
    };
    Recent *recent(qsizetype index);

    QHash<QStringView, QString> m_texts; // keys view their own values' text
    std::vector<Element> m_elements;
    Element *m_element = nullptr; // the element last given, when one of m_elements
};

// Where the first tag with more than `limit` attributes starts, or -1.
qsizetype findCrowdedTag(QStringView text, int limit);

// One pass over a template document into the model.
class TemplateReader {
public:
    bool read(const QByteArray &bytes, ReportTemplate *out);
    // Where and why reading stopped (after read() returned false); the file
    // name is the caller's.
    const LoadProblem &problem() const { return m_problem; }
    // What reading did without stopping (after read() returned true).
    const Notices &notices() const { return m_notices; }
    void setFileName(const QString &fileName) { m_fileName = fileName; }
    // Loads the parent an inherited template names (as written) into
    // *parent; gives the file used, or why none could be (error and
    // arguments; the reader places it).
    using ParentLoader =
        std::function<bool(const QString &written, ReportTemplate *parent, QString *used, LoadProblem *why)>;
    void setParentLoader(ParentLoader loader) { m_parentLoader = std::move(loader); }

private:
    bool fail(LoadError error, QStringList args = {});
    bool failAt(QStringView text, qsizetype index, LoadError error, QStringList args = {});
    // The XML reader's own error at its position.
    bool failXml() { return fail(LoadError::NotWellFormed, {m_xml.errorString()}); }
    // The current element's name and attributes, each with its spelling in
    // the file.
    bool elementStart(QString *tag, QList<RawAttribute> *attributes);
    // Where each of the current element's attributes (as elementStart gave
    // them) is spelled in the text; the tag's start for one not found.
    QList<qsizetype> attributeOffsets(const QList<RawAttribute> &attributes) const;
    // Known attributes of the current element, read into `item` by `visit`.
    template <typename T, typename Visit> void readKnown(T &item, Visit visit);
    void notice(NoticeKind kind, QStringList args, qsizetype offset, const QString &objectName);
    // Line and column (from 1) of a place in the text; places are asked for
    // mostly in increasing order.
    std::pair<qint64, qint64> position(qsizetype offset);
    bool readParent(ReportTemplate &report);
    bool readReport(ReportTemplate &report);
    // The report's child over one of the parent's pages or kept elements it
    // inherits; none when it names none of them.
    std::optional<bool> readOverReportChild(ReportTemplate &report, int depth, qsizetype *slot);
    // An inherited element over a kept one: its attributes and children go over.
    bool readOverRaw(RawElement &element, int depth);
    void addExtra(QList<RawElement> &extras, RawElement raw, SourceForm *source = nullptr);
    QString currentName() const;
    template <typename T> void place(QList<T> &items, T item, qsizetype &slot);
    QStringView text() const { return m_decoded.text; }
    // False when there were bare ampersands to escape (the text changed).
    bool escapeBareAmpersands();
    // Writes "&amp;" for the bare ones at these places, each a notice; false.
    bool replaceBareAmpersands(const QList<qsizetype> &bare);
    bool readPage(Page &page);
    // A page's child over one of the parent's bands or objects it inherits;
    // none when it names none of them.
    std::optional<bool> readOverPageChild(Page &page, int depth, qsizetype *slot);
    // A page's child that is no known band or object: one of a kind not
    // known, or anything else, kept whole.
    bool readPageOther(Page &page, int depth, qsizetype *slot);
    bool readBand(Band &band, BandKind kind);
    bool readView(View &view, ViewKind kind);
    // The current element and its subtree, kept verbatim.
    bool readRaw(RawElement &element, int depth);
    // Reads the current element's content through `child`, called for each
    // child element; character data is ignored.
    template <typename F> bool readChildren(int depth, F child);

    // The next token; where it starts is kept, for the start tag's place.
    QXmlStreamReader::TokenType nextToken()
    {
        m_tokenStart = qsizetype(m_xml.characterOffset());
        return m_xml.readNext();
    }

    QXmlStreamReader m_xml;
    qsizetype m_tokenStart = -1; // where the current token begins, as far as the reader has told
    SharedTexts m_shared;
    DecodedTemplate m_decoded;
    qsizetype m_nextForeign = 0;   // first range of m_decoded.windows1251 not yet passed
    qsizetype m_elementOffset = 0; // where the current element's start tag begins
    qsizetype m_rootOffset = 0;
    qsizetype m_positionOffset = 0;
    qint64 m_positionLine = 1;
    qsizetype m_positionLineStart = 0;
    QString m_fileName;
    ParentLoader m_parentLoader;
    bool m_inheriting = false;
    Notices m_notices;
    LoadProblem m_problem;
    QString m_objectName; // the page, band or object being read
    bool m_failed = false;
};

} // namespace rpt::format
