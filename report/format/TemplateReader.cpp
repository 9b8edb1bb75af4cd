// SPDX-License-Identifier: GPL-3.0-or-later
#include "TemplateReader_p.h"

#include "PaperFormats.h"
#include "TemplateAttributes_p.h"

#include <QStringDecoder>
#include <QVarLengthArray>

#include <cctype>
#include <cstring>

#include <algorithm>
#include <optional>
#include <utility>

namespace rpt::format {

namespace {

constexpr BandKind kBandKinds[] = {BandKind::ReportTitle, BandKind::PageHeader,   BandKind::Header,
                                   BandKind::MasterData,  BandKind::Footer,       BandKind::ReportSummary,
                                   BandKind::PageFooter,  BandKind::Child,        BandKind::GroupHeader,
                                   BandKind::GroupFooter, BandKind::DetailData,   BandKind::SubdetailData,
                                   BandKind::Overlay,     BandKind::ColumnHeader, BandKind::ColumnFooter};

// Element names of the component's own classes; under a page they are bands,
// under a band they are objects, even when their class is not known.
bool isComponentClass(QStringView tag)
{
    return tag.startsWith(QLatin1String("Tfrx"));
}

// Attributes of `from` replace those of the same name in `into`; others are added.
void mergeAttributes(QList<RawAttribute> &into, const QList<RawAttribute> &from)
{
    for (const RawAttribute &attribute : from) {
        auto same = std::find_if(into.begin(), into.end(),
                                 [&](const RawAttribute &have) { return have.name == attribute.name; });
        if (same != into.end())
            *same = attribute;
        else
            into.append(attribute);
    }
}

// The kind an object's element names and how the element spells it.
struct ViewElement {
    const KindDescription *kind = nullptr;
    bool systemText = false; // TfrxSysMemoView: a memo whose text is all expressions
    bool dotMatrix = false;  // TfrxDMPMemoView, TfrxDMPLineView: a memo or line of a dot-matrix page
};

ViewElement viewElement(QStringView tag)
{
    if (tag == QLatin1String("TfrxSysMemoView"))
        return {describeKind(ViewKind::Memo), true, false};
    const QLatin1String dotMatrix("TfrxDMP");
    if (tag.startsWith(dotMatrix)) {
        const QString plain = QStringLiteral("Tfrx") + tag.sliced(dotMatrix.size());
        const KindDescription *kind = kindForElement(plain);
        if (kind && (kind->kind == ViewKind::Memo || kind->kind == ViewKind::Line))
            return {kind, false, true};
        return {};
    }
    return {kindForElement(tag), false, false};
}

// An element of an inherited template that names an object of its parent.
bool isInherited(QStringView tag)
{
    return tag == QLatin1String("inherited");
}

QString nameOf(const RawElement &element);

// The inherited item of that name, moved to `*slot` (the place after the
// one the child named before it): the child's file has them in its order.
template <typename T> T *byName(QList<T> &items, const QString &name, qsizetype *slot)
{
    for (qsizetype i = 0; i < items.size(); ++i)
        if (items.at(i).name == name) {
            const qsizetype to = qMin(*slot, i);
            items.move(i, to);
            *slot = to + 1;
            return &items[to];
        }
    return nullptr;
}

QString nameOf(const RawElement &element)
{
    for (const RawAttribute &attribute : element.attributes)
        if (attribute.name == QLatin1String("Name"))
            return attribute.value;
    return {};
}

// A hidden object draws nothing, so what is not drawn of it is no loss.
bool hidden(const RawElement &element)
{
    for (const RawAttribute &attribute : element.attributes)
        if (attribute.name == QLatin1String("Visible"))
            return parseBoolean(attribute.value) == false;
    return false;
}

} // namespace

namespace {

// The name of what is being read, for a problem inside it; the outer name
// comes back when it is read.
class NameScope {
public:
    NameScope(QString &current, const QString &name) : m_current(current), m_outer(std::exchange(current, name)) {}
    ~NameScope() { m_current = std::move(m_outer); }
    NameScope(const NameScope &) = delete;
    NameScope &operator=(const NameScope &) = delete;

private:
    QString &m_current;
    QString m_outer;
};

} // namespace

void TemplateReader::notice(NoticeKind kind, QStringList args, qsizetype offset, const QString &objectName)
{
    // A file full of one fault tells it often enough in the first few hundred.
    constexpr qsizetype kMaxNotices = 500;
    if (m_notices.size() >= kMaxNotices)
        return;
    const auto [line, column] = position(offset);
    m_notices.append({kind, std::move(args), m_fileName, line, column, objectName});
}

template <typename T, typename Visit> void TemplateReader::readKnown(T &item, Visit visit)
{
    QString tag;
    QList<RawAttribute> list;
    elementStart(&tag, &list);
    AttributeReader io(list);
    visit(io, item);
    QString name;
    if constexpr (requires { item.name; })
        name = item.name;
    if (!io.unread().isEmpty()) {
        const QList<qsizetype> offsets = attributeOffsets(list);
        for (const qsizetype index : io.unread())
            notice(NoticeKind::ValueNotRead, {list.at(index).name, list.at(index).value}, offsets.at(index), name);
    }
    if (item.source.attributes.isEmpty()) {
        item.extraAttributes = io.leftovers();
        item.statedAttributes = io.stated();
        item.source.attributes = std::move(list);
        return;
    }
    // An inherited object: what the child states goes over the parent's.
    mergeAttributes(item.extraAttributes, io.leftovers());
    for (const QString &stated : io.stated())
        if (!item.statedAttributes.contains(stated))
            item.statedAttributes.append(stated);
    // The child's attributes first, in its order: writing it again lists them so.
    item.source.ownAttributes = list.size();
    for (const RawAttribute &attribute : std::as_const(item.source.attributes))
        if (std::none_of(list.begin(), list.end(), [&](const RawAttribute &a) { return a.name == attribute.name; }))
            list.append(attribute);
    item.source.attributes = std::move(list);
}

template <typename F> bool TemplateReader::readChildren(int depth, F child)
{
    while (true) {
        switch (nextToken()) {
        case QXmlStreamReader::StartElement:
            if (depth + 1 > kMaxElementDepth)
                return fail(LoadError::TooDeep, {QString::number(kMaxElementDepth)});
            if (!child(depth + 1))
                return false;
            break;
        case QXmlStreamReader::EndElement:
            return true;
        case QXmlStreamReader::Invalid:
            return failXml();
        default:
            break;
        }
    }
}

namespace {

// Whether the XML reader, given these bytes, decodes them as UTF-8 too: the
// declaration names no encoding, or UTF-8 as the reader spells it.
bool declaresUtf8AsXmlNamesIt(const QByteArray &bytes)
{
    if (!bytes.startsWith("<?xml"))
        return true;
    const qsizetype end = bytes.indexOf("?>");
    if (end < 0)
        return false;
    const QByteArray declaration = bytes.left(end).toLower();
    const qsizetype at = declaration.indexOf("encoding");
    return at < 0 || declaration.indexOf("\"utf-8\"", at) >= 0 || declaration.indexOf("'utf-8'", at) >= 0;
}

} // namespace

bool TemplateReader::read(const QByteArray &bytes, ReportTemplate *out)
{
    m_xml.clear();
    m_tokenStart = -1;
    m_failed = false;
    m_notices.clear();
    m_nextForeign = 0;
    m_positionOffset = 0;
    m_positionLine = 1;
    m_positionLineStart = 0;
    m_problem = LoadProblem();
    m_objectName.clear();
    m_shared.clear();
    QString unknownEncoding;
    if (!decodeTemplate(bytes, &m_decoded, &unknownEncoding)) {
        m_failed = true;
        m_problem.error = LoadError::UnknownEncoding;
        m_problem.args = {unknownEncoding};
        m_problem.line = 1;
        return false;
    }
    const QString &text = m_decoded.text;
    // Unpaired surrogates of UTF-16 input would pass the XML reader and could
    // not be written back.
    if (const qsizetype bad = findNonXmlChar(text); bad >= 0)
        return failAt(text, bad, LoadError::BadCharacter);
    if (const qsizetype crowded = findCrowdedTag(text, kMaxAttributesPerElement); crowded >= 0)
        return failAt(text, crowded, LoadError::TooManyAttributes, {QString::number(kMaxAttributesPerElement)});
    const bool asInFile = escapeBareAmpersands();
    m_xml.setNamespaceProcessing(false); // prefixes are kept as written, declared or not
    if (asInFile && m_decoded.encoding == "utf-8" && !m_decoded.byteOrderMark && m_decoded.windows1251.isEmpty() &&
        declaresUtf8AsXmlNamesIt(bytes)) {
        // The file's own bytes read as the same text (UTF-8, nothing
        // mended): no second copy of the document for the XML reader.
        m_xml.addData(bytes);
    } else {
        // Given as text, the reader takes the encoding as settled.
        m_xml.addData(text);
    }

    while (!m_xml.atEnd() && nextToken() != QXmlStreamReader::StartElement) {
    }
    if (m_xml.hasError())
        return failXml();
    if (m_xml.tokenType() != QXmlStreamReader::StartElement)
        return fail(LoadError::NoElement);
    ReportTemplate report;
    m_inheriting = isInherited(m_xml.qualifiedName());
    if (m_inheriting && !readParent(report))
        return false;
    if (!m_inheriting && m_xml.qualifiedName() != QLatin1String("TfrxReport"))
        return fail(LoadError::WrongRoot, {m_xml.qualifiedName().toString()});

    if (!readReport(report))
        return false;
    const qsizetype rootEnd = qsizetype(m_xml.characterOffset());
    // Whatever follows the root must still be well-formed (comments, nothing else).
    while (!m_xml.atEnd())
        m_xml.readNext();
    if (m_xml.hasError())
        return failXml();
    DocumentForm &document = report.document;
    document.encoding = m_decoded.encoding;
    document.byteOrderMark = m_decoded.byteOrderMark;
    if (!document.encoding.isEmpty()) {
        document.prolog = text.left(m_rootOffset);
        document.epilog = text.mid(rootEnd);
    }
    const qsizetype lineEnd = text.indexOf(u'\n');
    if (lineEnd > 0 && text.at(lineEnd - 1) == u'\r')
        document.lineBreak = QStringLiteral("\r\n");
    *out = std::move(report);
    return true;
}

void TemplateReader::addExtra(QList<RawElement> &extras, RawElement raw, SourceForm *source)
{
    if (m_inheriting && source)
        source->ownElements.append(raw.tag);
    // A child template's list (data sets, variables) replaces its parent's.
    if (m_inheriting)
        for (RawElement &have : extras)
            if (have.tag == raw.tag && nameOf(have) == nameOf(raw)) {
                extras.removeAt(&have - extras.data());
                break;
            }
    // Kept elements stand in the order of their places among the known ones.
    auto after = std::upper_bound(extras.begin(), extras.end(), raw.position,
                                  [](int position, const RawElement &e) { return position < e.position; });
    extras.insert(after, std::move(raw));
}

template <typename T> void TemplateReader::place(QList<T> &items, T item, qsizetype &slot)
{
    // In an inherited template a new object stands where the child has it
    // among the inherited ones.
    if (m_inheriting)
        items.insert(slot++, std::move(item));
    else
        items.append(std::move(item));
}

QString TemplateReader::currentName() const
{
    return m_xml.attributes().value(QLatin1String("Name")).toString();
}

bool TemplateReader::readParent(ReportTemplate &report)
{
    const QString written = m_xml.attributes().value(QLatin1String("ParentReport")).toString();
    const qsizetype at = text().lastIndexOf(u'<', qsizetype(m_xml.characterOffset()) - 1);
    if (written.isEmpty())
        return failAt(text(), at, LoadError::NoParentName);
    QString used;
    LoadProblem why;
    auto parent = std::make_shared<ReportTemplate>();
    if (!m_parentLoader || !m_parentLoader(written, parent.get(), &used, &why)) {
        if (why.error == LoadError::None) {
            why.error = LoadError::ParentNotFound;
            why.args = {written};
        }
        failAt(text(), at, why.error, why.args);
        m_problem.cause = why.cause;
        return false;
    }
    report = *parent;
    report.document = DocumentForm();
    // Nothing is the child's own until its file states it.
    auto disown = [](SourceForm &source) {
        source.ownAttributes = 0;
        source.ownElements.clear();
    };
    disown(report.source);
    for (Page &page : report.pages) {
        disown(page.source);
        for (Band &band : page.bands) {
            disown(band.source);
            for (View &view : band.views)
                disown(view.source);
        }
    }
    report.parent = {written, std::move(parent)};
    notice(NoticeKind::ParentTemplateUsed, {used}, at, QString());
    return true;
}

namespace {

// The indentation of the root's first child, which gives the file's step:
// spaces only, at most 8; -1 when the file shows none.
int firstIndent(QStringView text, qsizetype contentStart)
{
    const qsizetype firstChild = text.indexOf(u'<', contentStart);
    if (firstChild <= contentStart)
        return -1;
    const QStringView gap = text.sliced(contentStart, firstChild - contentStart);
    const qsizetype lineStart = gap.lastIndexOf(u'\n');
    if (lineStart < 0)
        return -1;
    const QStringView indent = gap.sliced(lineStart + 1);
    if (!std::all_of(indent.begin(), indent.end(), [](QChar c) { return c == u' '; }) || indent.size() > 8)
        return -1;
    return int(indent.size());
}

} // namespace

bool TemplateReader::readReport(ReportTemplate &report)
{
    readKnown(report, [](AttributeReader &io, ReportTemplate &r) { visitReport(io, r); });
    m_rootOffset = qMax<qsizetype>(0, m_elementOffset);
    if (const int indent = firstIndent(m_decoded.text, qsizetype(m_xml.characterOffset())); indent >= 0)
        report.document.indent = indent;
    qsizetype slot = 0;
    return readChildren(1, [&](int depth) {
        if (m_inheriting && isInherited(m_xml.qualifiedName()))
            if (const std::optional<bool> read = readOverReportChild(report, depth, &slot))
                return *read;
        const bool dotMatrix = m_xml.qualifiedName() == QLatin1String("TfrxDMPPage");
        if (dotMatrix || m_xml.qualifiedName() == QLatin1String("TfrxReportPage")) {
            Page page;
            page.dotMatrix = dotMatrix;
            if (!readPage(page))
                return false;
            place(report.pages, std::move(page), slot);
            return true;
        }
        RawElement raw;
        if (!readRaw(raw, depth))
            return false;
        raw.position = int(m_inheriting ? slot : report.pages.size());
        addExtra(report.extraElements, std::move(raw), &report.source);
        return true;
    });
}

std::optional<bool> TemplateReader::readOverReportChild(ReportTemplate &report, int depth, qsizetype *slot)
{
    const QString name = currentName();
    if (Page *page = byName(report.pages, name, slot))
        return readPage(*page);
    for (RawElement &have : report.extraElements) {
        if (nameOf(have) != name)
            continue;
        RawElement over;
        if (!readRaw(over, depth))
            return false;
        RawElement merged = std::move(have);
        report.extraElements.removeAt(&have - report.extraElements.data());
        mergeAttributes(merged.attributes, over.attributes);
        if (!over.children.isEmpty())
            merged.children = std::move(over.children);
        merged.position = int(*slot);
        const bool inheriting = std::exchange(m_inheriting, false); // placed, not replacing
        addExtra(report.extraElements, std::move(merged));
        m_inheriting = inheriting;
        return true;
    }
    return std::nullopt;
}

// A page that names its paper by number only takes that paper's size.
static void paperFromSize(Page &page)
{
    if (page.statedAttributes.contains(QLatin1String("PaperWidth")) ||
        page.statedAttributes.contains(QLatin1String("PaperHeight")) || !findPaperFormat(page.paperSize))
        return;
    const QSizeF size = paperSizeMm(page.paperSize, page.orientation);
    page.paperWidth = size.width();
    page.paperHeight = size.height();
}

namespace {

std::optional<BandKind> bandKindOf(QStringView tag)
{
    for (BandKind kind : kBandKinds)
        if (tag == bandKindTag(kind))
            return kind;
    return std::nullopt;
}

// A new object of a known kind, its attributes not read yet.
View viewOf(const ViewElement &element)
{
    View view;
    view.kind = element.kind->kind;
    view.systemText = element.systemText;
    view.dotMatrix = element.dotMatrix;
    return view;
}

// An object of a kind not known, kept whole; its name and place are read for
// display only.
View unknownView(RawElement raw)
{
    View view;
    view.kind = ViewKind::Unknown;
    AttributeReader info(raw.attributes);
    visitView(info, view);
    view.unknown = std::move(raw);
    return view;
}

} // namespace

bool TemplateReader::readPage(Page &page)
{
    readKnown(page, [](AttributeReader &io, Page &p) { visitPage(io, p); });
    const NameScope named(m_objectName, page.name);
    paperFromSize(page);
    qsizetype slot = 0;
    return readChildren(2, [&](int depth) {
        const QStringView tag = m_xml.qualifiedName();
        if (m_inheriting && isInherited(tag))
            if (const std::optional<bool> read = readOverPageChild(page, depth, &slot))
                return *read;
        if (const std::optional<BandKind> kind = bandKindOf(tag)) {
            Band band;
            band.kind = *kind;
            if (!readBand(band, *kind))
                return false;
            place(page.bands, std::move(band), slot);
            return true;
        }
        // An object placed on the page itself, outside any band.
        if (const ViewElement element = viewElement(tag); element.kind) {
            View view = viewOf(element);
            view.position = int(page.bands.size());
            if (!readView(view, view.kind))
                return false;
            page.views.append(std::move(view));
            return true;
        }
        return readPageOther(page, depth, &slot);
    });
}

std::optional<bool> TemplateReader::readOverPageChild(Page &page, int depth, qsizetype *slot)
{
    const QString name = currentName();
    if (Band *band = byName(page.bands, name, slot))
        return band->kind == BandKind::Unknown ? readOverRaw(band->unknown, depth) : readBand(*band, band->kind);
    for (View &view : page.views)
        if (view.name == name)
            return view.kind == ViewKind::Unknown ? readOverRaw(view.unknown, depth) : readView(view, view.kind);
    return std::nullopt;
}

bool TemplateReader::readPageOther(Page &page, int depth, qsizetype *slot)
{
    RawElement raw;
    const qsizetype at = qsizetype(m_xml.characterOffset());
    if (!readRaw(raw, depth))
        return false;
    if (!isComponentClass(raw.tag)) {
        raw.position = int(m_inheriting ? *slot : page.bands.size());
        addExtra(page.extraElements, std::move(raw), &page.source);
        return true;
    }
    if (!hidden(raw))
        notice(NoticeKind::ElementNotUnderstood, {raw.tag}, m_decoded.text.lastIndexOf(u'<', at - 1), nameOf(raw));
    if (raw.tag.endsWith(QLatin1String("View"))) {
        View view = unknownView(std::move(raw));
        view.position = int(page.bands.size());
        page.views.append(std::move(view));
        return true;
    }
    // A band the layout does not know: kept whole; its name and place
    // are read for display only.
    Band band;
    AttributeReader info(raw.attributes);
    visitBand(info, band);
    band.kind = BandKind::Unknown;
    band.unknown = std::move(raw);
    place(page.bands, std::move(band), *slot);
    return true;
}

bool TemplateReader::readBand(Band &band, BandKind)
{
    readKnown(band, [](AttributeReader &io, Band &b) { visitBand(io, b); });
    const NameScope named(m_objectName, band.name);
    // Designers write the data set component too; a band naming only that
    // is bound to it.
    if (!band.statedAttributes.contains(QLatin1String("DataSetName")))
        for (const RawAttribute &attribute : std::as_const(band.extraAttributes))
            if (attribute.name == QLatin1String("DataSet"))
                band.dataSetName = attribute.value;
    qsizetype slot = 0;
    return readChildren(3, [&](int depth) {
        const QStringView tag = m_xml.qualifiedName();
        if (m_inheriting && isInherited(tag))
            if (View *view = byName(band.views, currentName(), &slot))
                return view->kind == ViewKind::Unknown ? readOverRaw(view->unknown, depth)
                                                       : readView(*view, view->kind);
        if (const ViewElement element = viewElement(tag); element.kind) {
            View view = viewOf(element);
            if (!readView(view, view.kind))
                return false;
            place(band.views, std::move(view), slot);
            return true;
        }
        RawElement raw;
        const qsizetype at = qsizetype(m_xml.characterOffset());
        if (!readRaw(raw, depth))
            return false;
        if (isComponentClass(raw.tag)) {
            if (!isSubreportElement(raw.tag) && !hidden(raw))
                notice(NoticeKind::ElementNotUnderstood, {raw.tag}, m_decoded.text.lastIndexOf(u'<', at - 1),
                       nameOf(raw));
            place(band.views, unknownView(std::move(raw)), slot);
            return true;
        }
        raw.position = int(m_inheriting ? slot : band.views.size());
        addExtra(band.extraElements, std::move(raw), &band.source);
        return true;
    });
}

bool TemplateReader::readView(View &view, ViewKind)
{
    readKnown(view, [](AttributeReader &io, View &v) { visitView(io, v); });
    const NameScope named(m_objectName, view.name);
    return readChildren(4, [&](int depth) {
        RawElement raw;
        if (!readRaw(raw, depth))
            return false;
        raw.position = 0; // a view has no known children
        addExtra(view.extraElements, std::move(raw), &view.source);
        return true;
    });
}

bool TemplateReader::readOverRaw(RawElement &element, int depth)
{
    RawElement over;
    if (!readRaw(over, depth))
        return false;
    mergeAttributes(element.attributes, over.attributes);
    for (RawElement &child : over.children)
        addExtra(element.children, std::move(child));
    return true;
}

bool TemplateReader::readRaw(RawElement &element, int depth)
{
    if (!elementStart(&element.tag, &element.attributes))
        return false;
    while (true) {
        switch (nextToken()) {
        case QXmlStreamReader::StartElement: {
            if (depth + 1 > kMaxElementDepth)
                return fail(LoadError::TooDeep, {QString::number(kMaxElementDepth)});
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
            return failXml();
        default:
            break;
        }
    }
}

} // namespace rpt::format
