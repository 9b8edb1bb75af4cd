#include "TemplateReader_p.h"

#include "TemplateAttributes_p.h"
#include "frxResources.h"

#include <QStringDecoder>

namespace rpt::format {

namespace {

constexpr BandKind kBandKinds[] = {BandKind::ReportTitle, BandKind::PageHeader, BandKind::Header,
                                   BandKind::MasterData,  BandKind::Footer,     BandKind::ReportSummary,
                                   BandKind::PageFooter,  BandKind::Child};
constexpr ViewKind kViewKinds[] = {ViewKind::Memo, ViewKind::Line, ViewKind::Shape, ViewKind::Picture};

// Element names of the component's own classes; under a page they are bands,
// under a band they are objects, even when their class is not known.
bool isComponentClass(QStringView tag)
{
    return tag.startsWith(QLatin1String("Tfrx"));
}

// The encoding named by the XML declaration at the start, or an empty string.
QByteArray declaredEncoding(const QByteArray &bytes)
{
    qsizetype start = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    if (bytes.mid(start, 5) != "<?xml")
        return {};
    const qsizetype end = bytes.indexOf("?>", start);
    if (end < 0 || end - start > 1024)
        return {};
    const QByteArray declaration = bytes.mid(start, end - start);
    const qsizetype key = declaration.indexOf("encoding");
    if (key < 0)
        return {};
    qsizetype pos = key + 8;
    while (pos < declaration.size() && (declaration.at(pos) == ' ' || declaration.at(pos) == '='))
        ++pos;
    if (pos >= declaration.size() || (declaration.at(pos) != '"' && declaration.at(pos) != '\''))
        return {};
    const char quote = declaration.at(pos);
    const qsizetype close = declaration.indexOf(quote, pos + 1);
    if (close < 0)
        return {};
    return declaration.mid(pos + 1, close - pos - 1).trimmed().toLower();
}

} // namespace

bool decodeTemplate(const QByteArray &bytes, QString *text, QString *error)
{
    // A byte order mark decides; so does a UTF-16/32 document starting with '<'.
    const std::optional<QStringConverter::Encoding> marked = QStringConverter::encodingForData(bytes, u'<');
    if (marked && *marked != QStringConverter::Utf8) {
        QStringDecoder decoder(*marked);
        *text = decoder.decode(bytes);
        if (text->startsWith(QChar::ByteOrderMark))
            text->remove(0, 1);
        return true;
    }
    const bool utf8Mark = bytes.startsWith("\xEF\xBB\xBF");
    const QByteArray body = utf8Mark ? bytes.mid(3) : bytes;
    const QByteArray declared = utf8Mark ? QByteArray() : declaredEncoding(bytes);
    if (!declared.isEmpty() && declared != "utf-8" && declared != "utf8") {
        QStringDecoder decoder(declared.constData());
        if (!decoder.isValid()) {
            *error = frxResources::Get(QStringLiteral("fmtUnknownEncoding"), QStringLiteral("Unknown encoding %1"))
                         .arg(QString::fromLatin1(declared));
            return false;
        }
        *text = decoder.decode(body);
        return true;
    }
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    *text = utf8.decode(body);
    if (!utf8.hasError())
        return true;
    QStringDecoder cp1251("windows-1251", QStringDecoder::Flag::Stateless);
    if (cp1251.isValid())
        *text = cp1251.decode(body);
    return true;
}

qsizetype findCrowdedTag(QStringView text, int limit)
{
    const qsizetype size = text.size();
    qsizetype i = 0;
    while (i < size) {
        i = text.indexOf(u'<', i);
        if (i < 0)
            return -1;
        // Comments and character data may hold anything.
        if (text.mid(i, 4) == u"<!--") {
            i = text.indexOf(u"-->", i + 4);
            if (i < 0)
                return -1;
            continue;
        }
        if (text.mid(i, 9) == u"<![CDATA[") {
            i = text.indexOf(u"]]>", i + 9);
            if (i < 0)
                return -1;
            continue;
        }
        const qsizetype start = i++;
        int equals = 0;
        char16_t quote = 0;
        for (; i < size; ++i) {
            const char16_t c = text[i].unicode();
            if (quote) {
                if (c == quote)
                    quote = 0;
            } else if (c == u'"' || c == u'\'') {
                quote = c;
            } else if (c == u'=') {
                if (++equals > limit)
                    return start;
            } else if (c == u'>' || c == u'<') {
                break;
            }
        }
    }
    return -1;
}

bool TemplateReader::fail(const QString &message)
{
    if (!m_failed) {
        m_failed = true;
        m_line = m_xml.lineNumber();
        m_column = m_xml.columnNumber();
        m_message = message;
    }
    return false;
}

bool TemplateReader::failAt(QStringView text, qsizetype index, const QString &message)
{
    // Lines and columns counted from 1, as the XML reader reports them.
    const QStringView before = text.left(index);
    m_failed = true;
    m_line = before.count(u'\n') + 1;
    m_column = index - (before.lastIndexOf(u'\n') + 1) + 1;
    m_message = message;
    return false;
}

bool TemplateReader::elementStart(QString *tag, QList<RawAttribute> *list)
{
    *tag = m_xml.qualifiedName().toString();
    const QXmlStreamAttributes attributes = m_xml.attributes();
    list->reserve(attributes.size());
    for (const QXmlStreamAttribute &attribute : attributes) {
        list->append({attribute.qualifiedName().toString(), attribute.value().toString()});
    }
    return true;
}

template <typename F> bool TemplateReader::readChildren(int depth, F child)
{
    while (true) {
        switch (m_xml.readNext()) {
        case QXmlStreamReader::StartElement:
            if (depth + 1 > kMaxElementDepth)
                return fail(frxResources::Get(QStringLiteral("fmtTooDeep"),
                                              QStringLiteral("Elements are nested deeper than %1 levels"))
                                .arg(kMaxElementDepth));
            if (!child(depth + 1))
                return false;
            break;
        case QXmlStreamReader::EndElement:
            return true;
        case QXmlStreamReader::Invalid:
            return fail(m_xml.errorString());
        default:
            break;
        }
    }
}

bool TemplateReader::read(const QByteArray &bytes, ReportTemplate *out)
{
    m_xml.clear();
    m_failed = false;
    QString text, error;
    if (!decodeTemplate(bytes, &text, &error)) {
        m_line = 1;
        m_column = 0;
        m_message = error;
        return false;
    }
    // Unpaired surrogates of UTF-16 input would pass the XML reader and could
    // not be written back.
    if (const qsizetype bad = findNonXmlChar(text); bad >= 0)
        return failAt(text, bad,
                      frxResources::Get(QStringLiteral("fmtBadCharacter"),
                                        QStringLiteral("The file holds a character that XML does not allow")));
    if (const qsizetype crowded = findCrowdedTag(text, kMaxAttributesPerElement); crowded >= 0)
        return failAt(text, crowded,
                      frxResources::Get(QStringLiteral("fmtTooManyAttributes"),
                                        QStringLiteral("An element has more than %1 attributes"))
                          .arg(kMaxAttributesPerElement));
    m_xml.setNamespaceProcessing(false); // prefixes are kept as written, declared or not
    // Given as text, the reader takes the encoding as settled.
    m_xml.addData(text);

    while (!m_xml.atEnd() && m_xml.readNext() != QXmlStreamReader::StartElement) {
    }
    if (m_xml.hasError())
        return fail(m_xml.errorString());
    if (m_xml.tokenType() != QXmlStreamReader::StartElement)
        return fail(frxResources::Get(QStringLiteral("fmtNoElement"), QStringLiteral("The file holds no XML element")));
    if (m_xml.qualifiedName() != QLatin1String("TfrxReport"))
        return fail(
            frxResources::Get(QStringLiteral("fmtWrongRoot"), QStringLiteral("The root element is %1, not TfrxReport"))
                .arg(m_xml.qualifiedName()));

    ReportTemplate report;
    if (!readReport(report))
        return false;
    // Whatever follows the root must still be well-formed (comments, nothing else).
    while (!m_xml.atEnd())
        m_xml.readNext();
    if (m_xml.hasError())
        return fail(m_xml.errorString());
    *out = std::move(report);
    return true;
}

bool TemplateReader::readReport(ReportTemplate &report)
{
    QString tag;
    QList<RawAttribute> list;
    if (!elementStart(&tag, &list))
        return false;
    AttributeReader io(std::move(list));
    visitReport(io, report);
    report.extraAttributes = io.leftovers();
    report.statedAttributes = io.stated();
    return readChildren(1, [&](int depth) {
        if (m_xml.qualifiedName() == QLatin1String("TfrxReportPage")) {
            Page page;
            if (!readPage(page))
                return false;
            report.pages.append(std::move(page));
            return true;
        }
        RawElement raw;
        if (!readRaw(raw, depth))
            return false;
        raw.position = int(report.pages.size());
        report.extraElements.append(std::move(raw));
        return true;
    });
}

// A page that names its paper by number only takes that paper's size.
static void paperFromSize(Page &page)
{
    if (page.statedAttributes.contains(QLatin1String("PaperWidth")) ||
        page.statedAttributes.contains(QLatin1String("PaperHeight")))
        return;
    struct Paper {
        int size;
        double width, height;
    };
    static constexpr Paper kPapers[] = {{1, 215.9, 279.4}, {5, 215.9, 355.6}, {8, 297, 420},
                                        {9, 210, 297},     {11, 148, 210},    {13, 182, 257}};
    for (const Paper &paper : kPapers) {
        if (paper.size != page.paperSize)
            continue;
        const bool landscape = page.orientation == Orientation::Landscape;
        page.paperWidth = landscape ? paper.height : paper.width;
        page.paperHeight = landscape ? paper.width : paper.height;
    }
}

bool TemplateReader::readPage(Page &page)
{
    QString tag;
    QList<RawAttribute> list;
    if (!elementStart(&tag, &list))
        return false;
    AttributeReader io(std::move(list));
    visitPage(io, page);
    page.extraAttributes = io.leftovers();
    page.statedAttributes = io.stated();
    paperFromSize(page);
    return readChildren(2, [&](int depth) {
        const QStringView tag = m_xml.qualifiedName();
        for (BandKind kind : kBandKinds)
            if (tag == bandKindTag(kind)) {
                Band band;
                band.kind = kind;
                if (!readBand(band, kind))
                    return false;
                page.bands.append(std::move(band));
                return true;
            }
        RawElement raw;
        if (!readRaw(raw, depth))
            return false;
        if (isComponentClass(raw.tag)) {
            // A band the layout does not know: kept whole; its name and place
            // are read for display only.
            Band band;
            AttributeReader info(raw.attributes);
            visitBand(info, band);
            band.kind = BandKind::Unknown;
            band.unknown = std::move(raw);
            page.bands.append(std::move(band));
            return true;
        }
        raw.position = int(page.bands.size());
        page.extraElements.append(std::move(raw));
        return true;
    });
}

bool TemplateReader::readBand(Band &band, BandKind)
{
    QString tag;
    QList<RawAttribute> list;
    if (!elementStart(&tag, &list))
        return false;
    AttributeReader io(std::move(list));
    visitBand(io, band);
    band.extraAttributes = io.leftovers();
    band.statedAttributes = io.stated();
    // Designers write the data set component too; a band naming only that
    // is bound to it.
    if (!band.statedAttributes.contains(QLatin1String("DataSetName")))
        for (const RawAttribute &attribute : std::as_const(band.extraAttributes))
            if (attribute.name == QLatin1String("DataSet"))
                band.dataSetName = attribute.value;
    return readChildren(3, [&](int depth) {
        const QStringView tag = m_xml.qualifiedName();
        // A system-text memo is a memo whose text is all expressions.
        const bool systemText = tag == QLatin1String("TfrxSysMemoView");
        for (ViewKind kind : kViewKinds)
            if (tag == viewKindTag(kind) || (systemText && kind == ViewKind::Memo)) {
                View view;
                view.kind = kind;
                view.systemText = systemText;
                if (!readView(view, kind))
                    return false;
                band.views.append(std::move(view));
                return true;
            }
        RawElement raw;
        if (!readRaw(raw, depth))
            return false;
        if (isComponentClass(raw.tag)) {
            View view;
            view.kind = ViewKind::Unknown;
            AttributeReader info(raw.attributes);
            visitView(info, view);
            view.unknown = std::move(raw);
            band.views.append(std::move(view));
            return true;
        }
        raw.position = int(band.views.size());
        band.extraElements.append(std::move(raw));
        return true;
    });
}

bool TemplateReader::readView(View &view, ViewKind)
{
    QString tag;
    QList<RawAttribute> list;
    if (!elementStart(&tag, &list))
        return false;
    AttributeReader io(std::move(list));
    visitView(io, view);
    view.extraAttributes = io.leftovers();
    view.statedAttributes = io.stated();
    return readChildren(4, [&](int depth) {
        RawElement raw;
        if (!readRaw(raw, depth))
            return false;
        raw.position = 0; // a view has no known children
        view.extraElements.append(std::move(raw));
        return true;
    });
}

bool TemplateReader::readRaw(RawElement &element, int depth)
{
    if (!elementStart(&element.tag, &element.attributes))
        return false;
    while (true) {
        switch (m_xml.readNext()) {
        case QXmlStreamReader::StartElement: {
            if (depth + 1 > kMaxElementDepth)
                return fail(frxResources::Get(QStringLiteral("fmtTooDeep"),
                                              QStringLiteral("Elements are nested deeper than %1 levels"))
                                .arg(kMaxElementDepth));
            RawElement child;
            if (!readRaw(child, depth + 1))
                return false;
            element.children.append(std::move(child));
            break;
        }
        case QXmlStreamReader::Characters:
            element.text += m_xml.text();
            break;
        case QXmlStreamReader::EndElement:
            // Between child elements character data is only indentation.
            if (!element.children.isEmpty())
                element.text = element.text.trimmed();
            return true;
        case QXmlStreamReader::Invalid:
            return fail(m_xml.errorString());
        default:
            break;
        }
    }
}

} // namespace rpt::format
