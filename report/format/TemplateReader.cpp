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

QByteArray normalizedEncoding(const QByteArray &bytes)
{
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF"))
        return bytes; // UTF-16/32: the XML reader knows them by their mark
    const QByteArray declared = declaredEncoding(bytes);
    if (!declared.isEmpty() && declared != "utf-8" && declared != "utf8")
        return bytes;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    [[maybe_unused]] const QString probe = utf8.decode(bytes);
    if (!utf8.hasError())
        return bytes;
    QStringDecoder cp1251("windows-1251", QStringDecoder::Flag::Stateless);
    if (!cp1251.isValid())
        return bytes;
    const QString text = cp1251.decode(bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes);
    return text.toUtf8();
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

bool TemplateReader::checkedText(QStringView text)
{
    // The XML reader lets unpaired surrogates of UTF-16 input through; such a
    // document is not well-formed and could not be written back.
    if (isXmlText(text))
        return true;
    return fail(frxResources::Get(QStringLiteral("fmtBadCharacter"),
                                  QStringLiteral("The file holds a character that XML does not allow")));
}

bool TemplateReader::elementStart(QString *tag, QList<RawAttribute> *list)
{
    if (!checkedText(m_xml.qualifiedName()))
        return false;
    *tag = m_xml.qualifiedName().toString();
    const QXmlStreamAttributes attributes = m_xml.attributes();
    list->reserve(attributes.size());
    for (const QXmlStreamAttribute &attribute : attributes) {
        if (!checkedText(attribute.qualifiedName()) || !checkedText(attribute.value()))
            return false;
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
    m_xml.setNamespaceProcessing(false); // prefixes are kept as written, declared or not
    m_xml.addData(normalizedEncoding(bytes));
    m_failed = false;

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
    return readChildren(3, [&](int depth) {
        const QStringView tag = m_xml.qualifiedName();
        for (ViewKind kind : kViewKinds)
            if (tag == viewKindTag(kind)) {
                View view;
                view.kind = kind;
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
            if (!checkedText(m_xml.text()))
                return false;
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
