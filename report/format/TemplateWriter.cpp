#include "TemplateWriter_p.h"

#include "TemplateAttributes_p.h"

#include <algorithm>

namespace rpt::format {

namespace {

// XML 1.0 allows tab, newline, carriage return and most of the rest; other
// control characters and lone surrogates cannot be written and are dropped.
bool isXmlChar(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

void appendEscaped(QString &out, const QString &text, bool attribute)
{
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < size && text.at(i + 1).isLowSurrogate()) {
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
            out += c;
            break;
        }
    }
}

class XmlOut {
public:
    void startTag(int depth, const QString &tag, const QList<RawAttribute> &known, const QList<RawAttribute> &extra)
    {
        m_out += QString(depth * 2, QLatin1Char(' '));
        m_out += QLatin1Char('<');
        m_out += tag;
        for (const auto *list : {&known, &extra})
            for (const RawAttribute &attribute : *list) {
                if (attribute.name.isEmpty())
                    continue;
                // A kept value the reader could not understand gives way to
                // the one written for the same name: XML allows a name once.
                if (list == &extra && std::any_of(known.begin(), known.end(), [&](const RawAttribute &written) {
                        return written.name == attribute.name;
                    }))
                    continue;
                m_out += QLatin1Char(' ');
                m_out += attribute.name;
                m_out += QLatin1String("=\"");
                appendEscaped(m_out, attribute.value, true);
                m_out += QLatin1Char('"');
            }
    }
    void closeEmpty() { m_out += QLatin1String("/>\n"); }
    void openContent() { m_out += QLatin1String(">\n"); }
    void endTag(int depth, const QString &tag)
    {
        m_out += QString(depth * 2, QLatin1Char(' '));
        m_out += QLatin1String("</") + tag + QLatin1String(">\n");
    }

    void raw(int depth, const RawElement &element)
    {
        if (element.tag.isEmpty())
            return; // nothing was kept
        startTag(depth, element.tag, element.attributes, {});
        if (element.children.isEmpty() && element.text.isEmpty()) {
            closeEmpty();
            return;
        }
        m_out += QLatin1Char('>');
        appendEscaped(m_out, element.text, false);
        if (element.children.isEmpty()) {
            m_out += QLatin1String("</") + element.tag + QLatin1String(">\n");
            return;
        }
        m_out += QLatin1Char('\n');
        for (const RawElement &child : element.children)
            raw(depth + 1, child);
        endTag(depth, element.tag);
    }

    // Known children with the kept elements put back before the known child
    // they preceded; kept elements past the end go last.
    template <typename T, typename F>
    void children(int depth, const QList<T> &known, const QList<RawElement> &extra, F writeKnown)
    {
        qsizetype next = 0;
        for (qsizetype i = 0; i <= known.size(); ++i) {
            for (; next < extra.size() && (extra.at(next).position <= i || i == known.size()); ++next)
                raw(depth, extra.at(next));
            if (i < known.size())
                writeKnown(known.at(i));
        }
    }

    QString m_out;
};

void writeView(XmlOut &xml, int depth, const View &view)
{
    if (view.kind == ViewKind::Unknown) {
        xml.raw(depth, view.unknown);
        return;
    }
    AttributeWriter io(view.statedAttributes);
    visitView(io, view);
    const QString tag = view.systemText ? QStringLiteral("TfrxSysMemoView") : viewKindTag(view.kind);
    xml.startTag(depth, tag, io.attributes(), view.extraAttributes);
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
    AttributeWriter io(band.statedAttributes);
    visitBand(io, band);
    const QString tag = bandKindTag(band.kind);
    xml.startTag(depth, tag, io.attributes(), band.extraAttributes);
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
    AttributeWriter io(stated);
    visitPage(io, page);
    const QString tag = QStringLiteral("TfrxReportPage");
    xml.startTag(depth, tag, io.attributes(), page.extraAttributes);
    if (page.bands.isEmpty() && page.extraElements.isEmpty()) {
        xml.closeEmpty();
        return;
    }
    xml.openContent();
    xml.children(depth + 1, page.bands, page.extraElements, [&](const Band &band) { writeBand(xml, depth + 1, band); });
    xml.endTag(depth, tag);
}

} // namespace

QByteArray writeTemplateXml(const ReportTemplate &report)
{
    XmlOut xml;
    xml.m_out.reserve(4096);
    xml.m_out += QLatin1String("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n");
    AttributeWriter io(report.statedAttributes);
    visitReport(io, report);
    const QString tag = QStringLiteral("TfrxReport");
    xml.startTag(0, tag, io.attributes(), report.extraAttributes);
    if (report.pages.isEmpty() && report.extraElements.isEmpty()) {
        xml.closeEmpty();
    } else {
        xml.openContent();
        xml.children(1, report.pages, report.extraElements, [&](const Page &page) { writePage(xml, 1, page); });
        xml.endTag(0, tag);
    }
    return xml.m_out.toUtf8();
}

} // namespace rpt::format
