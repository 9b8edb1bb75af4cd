// SPDX-License-Identifier: GPL-3.0-or-later
#include "TemplateWriter_p.h"

#include "TemplateAttributes_p.h"

#include <QSet>
#include <QStringEncoder>
#include <QVarLengthArray>

#include <algorithm>
#include <memory>

namespace rpt::format {

namespace {

// XML 1.0 allows tab, newline, carriage return and most of the rest; other
// control characters and lone surrogates cannot be written and are dropped.
bool isXmlChar(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

// Characters a narrow (single-byte) document cannot hold are written as
// character references.
class Narrow {
public:
    explicit Narrow(const QByteArray &encoding)
    {
        QStringDecoder decoder(encoding.constData(), QStringDecoder::Flag::Stateless);
        QByteArray high(128, '\0');
        for (int i = 0; i < 128; ++i)
            high[i] = char(128 + i);
        const QString chars = decoder.decode(high);
        for (QChar c : chars)
            m_held.insert(c.unicode());
    }
    bool holds(char32_t c) const { return c < 0x80 || (c <= 0xFFFF && m_held.contains(char16_t(c))); }

private:
    QSet<char16_t> m_held;
};

void appendEscaped(QString &out, const QString &text, bool attribute, const Narrow *narrow = nullptr)
{
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < size && text.at(i + 1).isLowSurrogate()) {
            if (narrow) {
                out += QStringLiteral("&#%1;").arg(QChar::surrogateToUcs4(c, text.at(i + 1)));
                ++i;
                continue;
            }
            out += c;
            out += text.at(++i);
            continue;
        }
        if (c.isSurrogate() || !isXmlChar(c.unicode()))
            continue;
        switch (c.unicode()) {
        case '&':
            out += QLatin1String("&amp;");
            break;
        case '<':
            out += QLatin1String("&lt;");
            break;
        case '>':
            out += QLatin1String("&gt;");
            break;
        case '"':
            if (attribute)
                out += QLatin1String("&quot;");
            else
                out += c;
            break;
        // Written as references so that reading gives them back unchanged.
        case '\r':
            out += QLatin1String("&#13;");
            break;
        case '\n':
            if (attribute)
                out += QLatin1String("&#10;");
            else
                out += c;
            break;
        case '\t':
            if (attribute)
                out += QLatin1String("&#9;");
            else
                out += c;
            break;
        default:
            if (narrow && !narrow->holds(c.unicode()))
                out += QStringLiteral("&#%1;").arg(c.unicode());
            else
                out += c;
            break;
        }
    }
}

// What an attribute's spelling reads as: references resolved, and white
// space normalised as an XML reader does.
QString readSpelling(QStringView spelling)
{
    QString out;
    out.reserve(spelling.size());
    for (qsizetype i = 0; i < spelling.size(); ++i) {
        const QChar c = spelling[i];
        if (c == u'\r') {
            if (i + 1 < spelling.size() && spelling[i + 1] == u'\n')
                ++i;
            out += u' ';
        } else if (c == u'\n' || c == u'\t') {
            out += u' ';
        } else if (c == u'&') {
            const qsizetype semi = spelling.indexOf(u';', i + 1);
            if (semi < 0)
                return {};
            const QStringView name = spelling.sliced(i + 1, semi - i - 1);
            if (name == u"amp")
                out += u'&';
            else if (name == u"lt")
                out += u'<';
            else if (name == u"gt")
                out += u'>';
            else if (name == u"quot")
                out += u'"';
            else if (name == u"apos")
                out += u'\'';
            else if (name.startsWith(u'#')) {
                bool ok = false;
                const uint code = name.startsWith(u"#x") ? name.mid(2).toUInt(&ok, 16) : name.mid(1).toUInt(&ok, 10);
                if (!ok || code > 0x10FFFF)
                    return {};
                out += QString::fromUcs4(reinterpret_cast<const char32_t *>(&code), 1);
            } else {
                return {};
            }
            i = semi;
        } else {
            out += c;
        }
    }
    return out;
}

// Whether the attribute's spelling still reads as its value.
bool spellingHolds(const RawAttribute &attribute)
{
    if (attribute.spelling.isNull())
        return false;
    const QString &spelling = attribute.spelling;
    bool plain = true;
    for (QChar c : spelling) {
        // Values are written in quotation marks: one that stood in
        // apostrophes with a quotation mark inside would end early.
        if (c == u'"')
            return false;
        if (c == u'&' || c == u'\r' || c == u'\n' || c == u'\t' || c == u'<')
            plain = false;
    }
    if (plain)
        return spelling == attribute.value;
    return !spelling.contains(u'<') && readSpelling(spelling) == attribute.value;
}

// Attributes to write in the order the file had them; those it did not have
// follow the one before them in the writer's own order.
QList<RawAttribute> inSourceOrder(QList<RawAttribute> written, const QList<RawAttribute> &source)
{
    if (source.isEmpty() || written.size() < 2)
        return written;
    struct Keyed {
        qsizetype key;
        qsizetype own;
    };
    QVarLengthArray<Keyed, 64> keys;
    keys.reserve(written.size());
    qsizetype previous = -1;
    bool sorted = true;
    for (qsizetype i = 0; i < written.size(); ++i) {
        qsizetype key = previous;
        for (qsizetype j = 0; j < source.size(); ++j)
            if (source.at(j).name == written.at(i).name) {
                key = j;
                break;
            }
        sorted = sorted && key >= previous;
        keys.append({key, i});
        previous = key;
    }
    if (sorted)
        return written;
    std::stable_sort(keys.begin(), keys.end(), [](const Keyed &a, const Keyed &b) { return a.key < b.key; });
    QList<RawAttribute> ordered;
    ordered.reserve(written.size());
    for (const Keyed &k : keys)
        ordered.append(std::move(written[k.own]));
    return ordered;
}

// All attributes of a start tag: the known ones, then the kept ones, in the
// order the file had them.
QList<RawAttribute> tagAttributes(const QList<RawAttribute> &known, const QList<RawAttribute> &extra,
                                  const SourceForm &source)
{
    QList<RawAttribute> all = known;
    for (const RawAttribute &attribute : extra)
        // A kept value the reader could not understand gives way to the
        // one written for the same name: XML allows a name once.
        if (std::none_of(known.begin(), known.end(),
                         [&](const RawAttribute &written) { return written.name == attribute.name; }))
            all.append(attribute);
    return inSourceOrder(std::move(all), source.attributes);
}

class XmlOut {
public:
    explicit XmlOut(const DocumentForm &document)
        : m_encoding(document.encoding.isEmpty() ? QByteArray("utf-8") : document.encoding),
          m_utf8(m_encoding == "utf-8" || m_encoding == "utf8"), m_lineBreak(document.lineBreak),
          m_indent(document.indent), m_encoder(m_encoding.constData(), QStringEncoder::Flag::Stateless)
    {
        if (!m_utf8)
            m_narrow = std::make_unique<Narrow>(m_encoding);
        m_out.reserve(4096);
    }

    bool utf8() const { return m_utf8; }

    void startTag(int depth, const QString &tag, const QList<RawAttribute> &attributes)
    {
        m_out += QString(depth * m_indent, QLatin1Char(' '));
        m_out += QLatin1Char('<');
        m_out += tag;
        for (const RawAttribute &attribute : attributes) {
            if (attribute.name.isEmpty())
                continue;
            m_out += QLatin1Char(' ');
            m_out += attribute.name;
            m_out += QLatin1String("=\"");
            value(attribute);
            m_out += QLatin1Char('"');
        }
    }
    void startTag(int depth, const QString &tag, const QList<RawAttribute> &known, const QList<RawAttribute> &extra,
                  const SourceForm &source)
    {
        startTag(depth, tag, tagAttributes(known, extra, source));
    }
    void closeEmpty()
    {
        m_out += QLatin1String("/>");
        m_out += m_lineBreak;
    }
    void openContent()
    {
        m_out += QLatin1Char('>');
        m_out += m_lineBreak;
    }
    void endTag(int depth, const QString &tag, bool lineBreak = true)
    {
        m_out += QString(depth * m_indent, QLatin1Char(' '));
        m_out += QLatin1String("</") + tag + QLatin1Char('>');
        if (lineBreak)
            m_out += m_lineBreak;
    }
    void text(const QString &text) { m_out += text; }

    void raw(int depth, const RawElement &element)
    {
        if (element.tag.isEmpty())
            return; // nothing was kept
        startTag(depth, element.tag, element.attributes);
        if (element.children.isEmpty() && element.text.isEmpty()) {
            closeEmpty();
            return;
        }
        m_out += QLatin1Char('>');
        appendEscaped(m_out, element.text, false, m_narrow.get());
        if (element.children.isEmpty()) {
            m_out += QLatin1String("</") + element.tag + QLatin1Char('>');
            m_out += m_lineBreak;
            return;
        }
        m_out += m_lineBreak;
        for (const RawElement &child : element.children)
            raw(depth + 1, child);
        endTag(depth, element.tag);
    }

    // Known children with the kept elements put back before the known child
    // they preceded; kept elements past the end go last.
    template <typename T, typename F>
    void children(int depth, const QList<T> &known, const QList<RawElement> &extra, F writeKnown)
    {
        interleave(known, extra, writeKnown, [&](const RawElement &element) { raw(depth, element); });
    }
    template <typename T, typename F, typename G>
    void interleave(const QList<T> &known, const QList<RawElement> &extra, F writeKnown, G writeExtra)
    {
        qsizetype next = 0;
        for (qsizetype i = 0; i <= known.size(); ++i) {
            for (; next < extra.size() && (extra.at(next).position <= i || i == known.size()); ++next)
                writeExtra(extra.at(next));
            if (i < known.size())
                writeKnown(known.at(i));
        }
    }

    QByteArray bytes()
    {
        flush();
        return std::move(m_bytes);
    }

private:
    void value(const RawAttribute &attribute)
    {
        const bool kept = spellingHolds(attribute);
        ValueBytes bytes =
            kept ? attribute.bytes : (attribute.bytes == ValueBytes::Utf8 ? ValueBytes::Utf8 : ValueBytes::Document);
        if (bytes == ValueBytes::Utf8 && m_utf8)
            bytes = ValueBytes::Document;
        if (bytes == ValueBytes::Document) {
            if (kept)
                m_out += attribute.spelling;
            else
                appendEscaped(m_out, attribute.value, true, m_narrow.get());
            return;
        }
        // A value in bytes of its own, as it came.
        QString text;
        if (kept)
            text = attribute.spelling;
        else
            appendEscaped(text, attribute.value, true);
        flush();
        if (bytes == ValueBytes::Utf8) {
            m_bytes += text.toUtf8();
        } else {
            QStringEncoder cp1251("windows-1251", QStringEncoder::Flag::Stateless);
            m_bytes += cp1251.isValid() ? QByteArray(cp1251.encode(text)) : text.toUtf8();
        }
    }
    void flush()
    {
        if (m_out.isEmpty())
            return;
        if (m_utf8)
            m_bytes += m_out.toUtf8();
        else
            m_bytes += QByteArray(m_encoder.encode(m_out));
        m_out.clear();
    }

    QByteArray m_encoding;
    bool m_utf8;
    QString m_lineBreak;
    int m_indent;
    QStringEncoder m_encoder;
    std::unique_ptr<Narrow> m_narrow;
    QString m_out;
    QByteArray m_bytes;
};

void writeView(XmlOut &xml, int depth, const View &view)
{
    if (view.kind == ViewKind::Unknown) {
        xml.raw(depth, view.unknown);
        return;
    }
    AttributeWriter io(view.statedAttributes, view.source.attributes, xml.utf8());
    visitView(io, view);
    const QString tag = view.systemText  ? QStringLiteral("TfrxSysMemoView")
                        : view.dotMatrix ? QStringLiteral("TfrxDMP") + viewKindTag(view.kind).mid(4)
                                         : viewKindTag(view.kind);
    xml.startTag(depth, tag, io.attributes(), view.extraAttributes, view.source);
    if (view.extraElements.isEmpty()) {
        xml.closeEmpty();
        return;
    }
    xml.openContent();
    for (const RawElement &element : view.extraElements)
        xml.raw(depth + 1, element);
    xml.endTag(depth, tag);
}

void writeBand(XmlOut &xml, int depth, const Band &band)
{
    if (band.kind == BandKind::Unknown) {
        xml.raw(depth, band.unknown);
        return;
    }
    AttributeWriter io(band.statedAttributes, band.source.attributes, xml.utf8());
    visitBand(io, band);
    const QString tag = bandKindTag(band.kind);
    xml.startTag(depth, tag, io.attributes(), band.extraAttributes, band.source);
    if (band.views.isEmpty() && band.extraElements.isEmpty()) {
        xml.closeEmpty();
        return;
    }
    xml.openContent();
    xml.children(depth + 1, band.views, band.extraElements, [&](const View &view) { writeView(xml, depth + 1, view); });
    xml.endTag(depth, tag);
}

void writePage(XmlOut &xml, int depth, const Page &page)
{
    // A paper other than A4 always states its size, so a reader that fills a
    // missing size in from PaperSize never replaces one that was A4's.
    QStringList stated = page.statedAttributes;
    if (page.paperSize != Page().paperSize)
        stated << QStringLiteral("PaperWidth") << QStringLiteral("PaperHeight");
    AttributeWriter io(stated, page.source.attributes, xml.utf8());
    visitPage(io, page);
    const QString tag = page.dotMatrix ? QStringLiteral("TfrxDMPPage") : QStringLiteral("TfrxReportPage");
    xml.startTag(depth, tag, io.attributes(), page.extraAttributes, page.source);
    if (page.bands.isEmpty() && page.views.isEmpty() && page.extraElements.isEmpty()) {
        xml.closeEmpty();
        return;
    }
    xml.openContent();
    // Objects outside bands go back among the bands where they stood.
    qsizetype nextView = 0;
    const auto viewsBefore = [&](qsizetype bands) {
        for (; nextView < page.views.size() && page.views.at(nextView).position <= bands; ++nextView)
            writeView(xml, depth + 1, page.views.at(nextView));
    };
    qsizetype bandsWritten = 0;
    xml.children(depth + 1, page.bands, page.extraElements, [&](const Band &band) {
        viewsBefore(bandsWritten++);
        writeBand(xml, depth + 1, band);
    });
    viewsBefore(page.bands.size() + page.views.size() + 1);
    xml.endTag(depth, tag);
}

// An inherited template holds only what differs from its parent: objects
// the parent has are written as <inherited Name="..."> with the attributes
// that differ, new objects whole.

QList<RawAttribute> attributesOf(const View &view, bool utf8)
{
    if (view.kind == ViewKind::Unknown)
        return view.unknown.attributes;
    AttributeWriter io(view.statedAttributes, view.source.attributes, utf8);
    visitView(io, view);
    return tagAttributes(io.attributes(), view.extraAttributes, view.source);
}

QList<RawAttribute> attributesOf(const Band &band, bool utf8)
{
    if (band.kind == BandKind::Unknown)
        return band.unknown.attributes;
    AttributeWriter io(band.statedAttributes, band.source.attributes, utf8);
    visitBand(io, band);
    return tagAttributes(io.attributes(), band.extraAttributes, band.source);
}

QList<RawAttribute> attributesOf(const Page &page, bool utf8)
{
    AttributeWriter io(page.statedAttributes, page.source.attributes, utf8);
    visitPage(io, page);
    return tagAttributes(io.attributes(), page.extraAttributes, page.source);
}

QList<RawAttribute> attributesOf(const ReportTemplate &report, bool utf8)
{
    AttributeWriter io(report.statedAttributes, report.source.attributes, utf8);
    visitReport(io, report);
    return tagAttributes(io.attributes(), report.extraAttributes, report.source);
}

// Name first, then what differs from the parent and what the child's file
// stated itself (its designer restates some values the parent has too).
QList<RawAttribute> differing(const QString &name, const QList<RawAttribute> &mine, const QList<RawAttribute> &parents,
                              const SourceForm &source = {})
{
    QList<RawAttribute> out;
    if (!name.isNull())
        out.append({QStringLiteral("Name"), name});
    const QList<RawAttribute> own = source.attributes.mid(0, qMax<qsizetype>(0, source.ownAttributes));
    for (const RawAttribute &attribute : mine) {
        if (attribute.name == QLatin1String("Name"))
            continue;
        const bool same = std::any_of(parents.begin(), parents.end(), [&](const RawAttribute &p) {
            return p.name == attribute.name && p.value == attribute.value;
        });
        const bool stated =
            std::any_of(own.begin(), own.end(), [&](const RawAttribute &o) { return o.name == attribute.name; });
        if (!same || stated)
            out.append(attribute);
    }
    // The name as the child spelled it, when it did.
    for (const RawAttribute &attribute : mine)
        if (!name.isNull() && attribute.name == QLatin1String("Name"))
            out.first() = attribute;
    return out;
}

QList<RawElement> newElements(const QList<RawElement> &mine, const QList<RawElement> &parents,
                              const SourceForm &source = {})
{
    QList<RawElement> out;
    for (const RawElement &element : mine)
        if (!parents.contains(element) || source.ownElements.contains(element.tag))
            out.append(element);
    return out;
}

template <typename T> const T *named(const QList<T> &items, const QString &name)
{
    for (const T &item : items)
        if (item.name == name)
            return &item;
    return nullptr;
}

const QString kInherited = QStringLiteral("inherited");

void writeInheritedTag(XmlOut &xml, int depth, const QList<RawAttribute> &attributes, const QList<RawElement> &children)
{
    xml.startTag(depth, kInherited, attributes);
    if (children.isEmpty()) {
        xml.closeEmpty();
        return;
    }
    xml.openContent();
    for (const RawElement &child : children)
        xml.raw(depth + 1, child);
    xml.endTag(depth, kInherited);
}

void writeInheritedView(XmlOut &xml, int depth, const View &view, const View &parent)
{
    const QList<RawAttribute> attributes =
        differing(view.name, attributesOf(view, xml.utf8()), attributesOf(parent, xml.utf8()), view.source);
    if (view.kind == ViewKind::Unknown)
        writeInheritedTag(xml, depth, attributes, newElements(view.unknown.children, parent.unknown.children));
    else
        writeInheritedTag(xml, depth, attributes, newElements(view.extraElements, parent.extraElements, view.source));
}

void writeInheritedBand(XmlOut &xml, int depth, const Band &band, const Band &parent)
{
    const QList<RawAttribute> attributes =
        differing(band.name, attributesOf(band, xml.utf8()), attributesOf(parent, xml.utf8()), band.source);
    if (band.kind == BandKind::Unknown) {
        writeInheritedTag(xml, depth, attributes, newElements(band.unknown.children, parent.unknown.children));
        return;
    }
    xml.startTag(depth, kInherited, attributes);
    const QList<RawElement> extras = newElements(band.extraElements, parent.extraElements, band.source);
    if (band.views.isEmpty() && extras.isEmpty()) {
        xml.closeEmpty();
        return;
    }
    xml.openContent();
    xml.children(depth + 1, band.views, extras, [&](const View &view) {
        if (const View *before = named(parent.views, view.name); before && before->kind == view.kind)
            writeInheritedView(xml, depth + 1, view, *before);
        else
            writeView(xml, depth + 1, view);
    });
    xml.endTag(depth, kInherited);
}

void writeInheritedPage(XmlOut &xml, int depth, const Page &page, const Page &parent)
{
    xml.startTag(depth, kInherited,
                 differing(page.name, attributesOf(page, xml.utf8()), attributesOf(parent, xml.utf8()), page.source));
    const QList<RawElement> extras = newElements(page.extraElements, parent.extraElements, page.source);
    if (page.bands.isEmpty() && page.views.isEmpty() && extras.isEmpty()) {
        xml.closeEmpty();
        return;
    }
    xml.openContent();
    xml.children(depth + 1, page.bands, extras, [&](const Band &band) {
        if (const Band *before = named(parent.bands, band.name); before && before->kind == band.kind)
            writeInheritedBand(xml, depth + 1, band, *before);
        else
            writeBand(xml, depth + 1, band);
    });
    for (const View &view : page.views) {
        if (const View *before = named(parent.views, view.name); before && before->kind == view.kind)
            writeInheritedView(xml, depth + 1, view, *before);
        else
            writeView(xml, depth + 1, view);
    }
    xml.endTag(depth, kInherited);
}

void writeInheritedReport(XmlOut &xml, const ReportTemplate &report)
{
    const ReportTemplate &parent = *report.parent.loaded;
    QList<RawAttribute> attributes =
        differing(QString(), attributesOf(report, xml.utf8()), attributesOf(parent, xml.utf8()), report.source);
    if (std::none_of(attributes.begin(), attributes.end(),
                     [](const RawAttribute &a) { return a.name == QLatin1String("ParentReport"); }))
        attributes.prepend({QStringLiteral("ParentReport"), report.parent.fileName});
    xml.startTag(0, kInherited, attributes);
    xml.openContent();
    auto nameOf = [](const RawElement &element) {
        for (const RawAttribute &attribute : element.attributes)
            if (attribute.name == QLatin1String("Name"))
                return attribute.value;
        return QString();
    };
    xml.interleave(
        report.pages, report.extraElements,
        [&](const Page &page) {
            if (const Page *before = named(parent.pages, page.name))
                writeInheritedPage(xml, 1, page, *before);
            else
                writePage(xml, 1, page);
        },
        [&](const RawElement &element) {
            if (parent.extraElements.contains(element) && nameOf(element).isEmpty() &&
                !report.source.ownElements.contains(element.tag))
                return; // the parent's, unchanged
            const QString name = nameOf(element);
            for (const RawElement &before : parent.extraElements)
                if (!name.isEmpty() && before.tag == element.tag && nameOf(before) == name) {
                    writeInheritedTag(xml, 1, differing(name, element.attributes, before.attributes),
                                      element.children == before.children ? QList<RawElement>() : element.children);
                    return;
                }
            xml.raw(1, element);
        });
    xml.endTag(0, kInherited, false);
}

} // namespace

QByteArray writeTemplateXml(const ReportTemplate &report)
{
    const DocumentForm &document = report.document;
    XmlOut xml(document);
    // A template read from a file keeps what stood around its root element.
    const bool kept = !document.encoding.isEmpty();
    if (kept)
        xml.text(document.prolog);
    else
        xml.text(QLatin1String("<?xml version=\"1.0\" encoding=\"utf-8\"?>") + document.lineBreak);
    if (!report.parent.isEmpty()) {
        writeInheritedReport(xml, report);
    } else {
        AttributeWriter io(report.statedAttributes, report.source.attributes, xml.utf8());
        visitReport(io, report);
        const QString tag = QStringLiteral("TfrxReport");
        xml.startTag(0, tag, io.attributes(), report.extraAttributes, report.source);
        if (report.pages.isEmpty() && report.extraElements.isEmpty()) {
            xml.text(QStringLiteral("/>"));
        } else {
            xml.openContent();
            xml.children(1, report.pages, report.extraElements, [&](const Page &page) { writePage(xml, 1, page); });
            xml.endTag(0, tag, false);
        }
    }
    xml.text(kept ? document.epilog : document.lineBreak);
    QByteArray bytes = xml.bytes();
    if (document.byteOrderMark && xml.utf8())
        bytes.prepend("\xEF\xBB\xBF");
    return bytes;
}

} // namespace rpt::format
