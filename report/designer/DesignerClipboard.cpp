// SPDX-License-Identifier: GPL-3.0-or-later
#include "DesignerClipboard.h"

#include <cmath>

#include "PropertyTable.h"
#include "TemplateFormat.h"
#include "frxResources.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHash>
#include <QMimeData>
#include <QSet>

#include <algorithm>

namespace rpt {

namespace {

const QString kClipAttribute = QStringLiteral("LedgerleafClip");

QString kindName(ClipKind kind)
{
    switch (kind) {
    case ClipKind::Views:
        return QStringLiteral("Views");
    case ClipKind::Bands:
        return QStringLiteral("Bands");
    case ClipKind::Pages:
        return QStringLiteral("Pages");
    }
    return {};
}

bool lessRef(const ObjectRef &a, const ObjectRef &b)
{
    return std::tie(a.page, a.band, a.view) < std::tie(b.page, b.band, b.view);
}

Selection sortedOfKind(const Selection &selection, ObjectRef::Kind kind)
{
    Selection refs;
    for (const auto &ref : selection)
        if (ref.kind == kind)
            refs.append(ref);
    std::sort(refs.begin(), refs.end(), lessRef);
    return refs;
}

// The names a template uses (pages, bands, views; compared without case),
// kept as a paste adds objects: one pass over the template, not one per object.
class NameBook {
public:
    explicit NameBook(const ReportTemplate &report)
    {
        for (const Page &page : report.pages) {
            add(page.name);
            for (const View &view : page.views)
                add(view.name);
            for (const Band &band : page.bands) {
                add(band.name);
                for (const View &view : band.views)
                    add(view.name);
            }
        }
    }
    bool has(const QString &name) const { return m_taken.contains(name.toCaseFolded()); }
    void add(const QString &name) { m_taken.insert(name.toCaseFolded()); }
    // name itself when free, else base + the lowest free number from 1; taken from then on.
    QString claim(const QString &name, const QString &base)
    {
        QString result = name;
        if (name.isEmpty() || has(name)) {
            int &n = m_next[base];
            do
                result = base + QString::number(++n);
            while (has(result));
        }
        add(result);
        return result;
    }

private:
    QSet<QString> m_taken;
    QHash<QString, int> m_next;
};

void renameBand(NameBook &names, Band &band, QHash<QString, QString> &renamed)
{
    const QString name = names.claim(band.name, nameBaseFor(band.kind));
    if (name != band.name)
        renamed.insert(band.name, name);
    band.name = name;
}

void renameView(NameBook &names, View &view)
{
    view.name = names.claim(view.name, nameBaseFor(view.kind));
}

int chooseBand(const Page &page, const ReportTemplate &clip)
{
    if (page.bands.isEmpty())
        return -1;
    if (!clip.pages.isEmpty() && !clip.pages.front().bands.isEmpty()) {
        const BandKind kind = clip.pages.front().bands.front().kind;
        for (int i = 0; i < page.bands.size(); ++i)
            if (page.bands[i].kind == kind)
                return i;
    }
    for (int i = 0; i < page.bands.size(); ++i)
        if (page.bands[i].kind == BandKind::MasterData)
            return i;
    return 0;
}

bool same(double a, double b)
{
    return std::abs(a - b) < 1e-6;
}

bool coincides(const QList<View> &placed, const View &view, QPointF shift)
{
    for (const View &other : placed)
        // Not qFuzzyCompare: it never holds for 0, so a view at the band's edge was pasted onto its original.
        if (other.kind == view.kind && same(other.left, view.left + shift.x()) &&
            same(other.top, view.top + shift.y()) && same(other.width, view.width) && same(other.height, view.height))
            return true;
    return false;
}

// A carrier page of the copied views: one band per source band, in order,
// holding them; the ones placed on the page itself on the carrier page.
Page viewsCarrier(const ReportTemplate &report, const Selection &views)
{
    Page carrier = defaultPage(QStringLiteral("Page1"));
    for (const ObjectRef &ref : views) {
        const View *view = findView(report, ref);
        if (view && ref.band == -1) {
            carrier.views.append(*view);
            continue;
        }
        const Band *band = findBand(report, ref);
        if (!band || !view)
            continue;
        if (carrier.bands.isEmpty() || carrier.bands.back().name != band->name) {
            Band copy = *band;
            copy.views.clear();
            copy.child.clear();
            carrier.bands.append(copy);
        }
        carrier.bands.back().views.append(*view);
    }
    return carrier;
}

// A carrier page of the copied bands, on their page's paper.
Page bandsCarrier(const ReportTemplate &report, const Selection &bands)
{
    const Page *page = findPage(report, bands.front());
    Page carrier = page ? *page : defaultPage(QStringLiteral("Page1"));
    carrier.bands.clear();
    for (const ObjectRef &ref : bands)
        if (const Band *band = findBand(report, ref))
            carrier.bands.append(*band);
    // A link to a child band left behind would name some other band where this is pasted.
    QSet<QString> copied;
    for (const Band &band : std::as_const(carrier.bands))
        copied.insert(band.name.toLower());
    for (Band &band : carrier.bands)
        if (!copied.contains(band.child.toLower()))
            band.child.clear();
    return carrier;
}

// Appends a band and its views to the page, each under a name free in the
// report, one by one so that each name check sees the ones before.
void appendRenamed(NameBook &names, Band band, QHash<QString, QString> &renamed, Page &page)
{
    renameBand(names, band, renamed);
    QList<View> views = band.views;
    band.views.clear();
    page.bands.append(band);
    for (View view : views) {
        renameView(names, view);
        page.bands.back().views.append(view);
    }
}

// Child links among pasted bands follow their new names.
void relinkChildren(QList<Band> &bands, qsizetype from, const QHash<QString, QString> &renamed)
{
    for (qsizetype i = from; i < bands.size(); ++i)
        if (renamed.contains(bands[i].child))
            bands[i].child = renamed.value(bands[i].child);
}

Selection pastePages(ReportTemplate &report, const ReportTemplate &clip, int after, NameBook &names)
{
    Selection pasted;
    int at = std::clamp(after + 1, 0, int(report.pages.size()));
    for (Page page : clip.pages) {
        page.name = names.claim(page.name, QStringLiteral("Page"));
        report.pages.insert(at, Page());
        Page &placed = report.pages[at];
        placed = page;
        placed.bands.clear();
        QHash<QString, QString> renamed;
        for (const Band &band : std::as_const(page.bands))
            appendRenamed(names, band, renamed, report.pages[at]);
        relinkChildren(report.pages[at].bands, 0, renamed);
        pasted.append(ObjectRef::forPage(at));
        ++at;
    }
    return pasted;
}

Selection pasteBands(ReportTemplate &report, const ReportTemplate &clip, int pageIndex, NameBook &names)
{
    Selection pasted;
    QHash<QString, QString> renamed;
    const int first = int(report.pages[pageIndex].bands.size());
    for (Band band : clip.pages.front().bands) {
        band.width = report.pages[pageIndex].contentWidthPx();
        appendRenamed(names, band, renamed, report.pages[pageIndex]);
    }
    Page &page = report.pages[pageIndex];
    relinkChildren(page.bands, first, renamed);
    for (int i = first; i < page.bands.size(); ++i)
        pasted.append(ObjectRef::forBand(pageIndex, i));
    return pasted;
}

// The band pasted views go into: the target's, else one the clip's views
// suit, else a new one like the clip's first.
int bandForViews(ReportTemplate &report, const ReportTemplate &clip, int pageIndex, int target, NameBook &names)
{
    Page &page = report.pages[pageIndex];
    if (target >= 0 && target < page.bands.size())
        return target;
    const int chosen = chooseBand(page, clip);
    if (chosen >= 0)
        return chosen;
    if (clip.pages.front().bands.isEmpty())
        return -1;
    Band carrier = clip.pages.front().bands.front();
    carrier.views.clear();
    QHash<QString, QString> renamed;
    renameBand(names, carrier, renamed);
    carrier.width = page.contentWidthPx();
    page.bands.append(carrier);
    return 0;
}

// Views into one list (a band's, or the page's own for band -1), keeping
// their places relative to each other, moved by offset and then by steps
// until none lies on one already there.
Selection placeViews(ReportTemplate &report, const QList<View> &views, int pageIndex, int bandIndex, QPointF offset,
                     double step, NameBook &names)
{
    Page &page = report.pages[pageIndex];
    QList<View> &into = bandIndex < 0 ? page.views : page.bands[bandIndex].views;
    QPointF shift = offset;
    for (int tries = 0; tries < 50; ++tries) {
        const bool clash =
            std::any_of(views.begin(), views.end(), [&](const View &view) { return coincides(into, view, shift); });
        if (!clash)
            break;
        shift += QPointF(step, step);
    }
    Selection pasted;
    for (View view : views) {
        renameView(names, view);
        view.left += shift.x();
        view.top += shift.y();
        into.append(view);
        const int at = int(into.size()) - 1;
        pasted.append(bandIndex < 0 ? ObjectRef::forPageView(pageIndex, at)
                                    : ObjectRef::forView(pageIndex, bandIndex, at));
    }
    return pasted;
}

// The bands' views into one band, the page's own onto the page.
Selection pasteViews(ReportTemplate &report, const ReportTemplate &clip, int pageIndex, int target, QPointF offset,
                     double step, NameBook &names)
{
    QList<View> bandViews;
    for (const Band &band : clip.pages.front().bands)
        bandViews += band.views;
    Selection pasted;
    if (!bandViews.isEmpty()) {
        const int bandIndex = bandForViews(report, clip, pageIndex, target, names);
        pasted += placeViews(report, bandViews, pageIndex, bandIndex, offset, step, names);
    }
    if (!clip.pages.front().views.isEmpty())
        pasted += placeViews(report, clip.pages.front().views, pageIndex, -1, offset, step, names);
    return pasted;
}

} // namespace

ReportTemplate makeClip(const ReportTemplate &report, const Selection &selection)
{
    ReportTemplate clip;
    clip.extraElements = {}; // the data set list stays with its template
    const Selection views = sortedOfKind(selection, ObjectRef::Kind::View);
    const Selection bands = sortedOfKind(selection, ObjectRef::Kind::Band);
    const Selection pages = sortedOfKind(selection, ObjectRef::Kind::Page);
    ClipKind kind = ClipKind::Views;
    if (!views.isEmpty()) {
        clip.pages.append(viewsCarrier(report, views));
    } else if (!bands.isEmpty()) {
        kind = ClipKind::Bands;
        clip.pages.append(bandsCarrier(report, bands));
    } else if (!pages.isEmpty()) {
        kind = ClipKind::Pages;
        for (const ObjectRef &ref : pages)
            if (const Page *page = findPage(report, ref))
                clip.pages.append(*page);
    }
    if (!clip.pages.isEmpty())
        clip.extraAttributes.append({kClipAttribute, kindName(kind)});
    return clip;
}

ClipKind clipKind(const ReportTemplate &clip)
{
    for (const RawAttribute &attribute : clip.extraAttributes)
        if (attribute.name == kClipAttribute) {
            if (attribute.value == QLatin1String("Views"))
                return ClipKind::Views;
            if (attribute.value == QLatin1String("Pages"))
                return ClipKind::Pages;
        }
    return ClipKind::Bands; // a whole template pasted as text gives its first page's bands
}

std::unique_ptr<QMimeData> clipToMimeData(const ReportTemplate &clip)
{
    auto data = std::make_unique<QMimeData>();
    const QByteArray xml = writeTemplate(clip);
    data->setData(kTemplateMimeType, xml);
    data->setText(QString::fromUtf8(xml));
    return data;
}

bool clipFromMimeData(const QMimeData *data, ReportTemplate *clip)
{
    if (!data)
        return false;
    QByteArray bytes;
    if (data->hasFormat(kTemplateMimeType)) {
        bytes = data->data(kTemplateMimeType);
    } else if (data->hasText()) {
        const QString text = data->text().trimmed();
        if (!text.startsWith(QLatin1String("<?xml")) && !text.startsWith(QLatin1String("<TfrxReport")))
            return false;
        bytes = text.toUtf8();
    } else {
        return false;
    }
    ReportTemplate read;
    if (!readTemplate(bytes, QStringLiteral("clipboard"), &read, nullptr) || read.pages.isEmpty())
        return false;
    *clip = std::move(read);
    return true;
}

Selection pasteClip(ReportTemplate &report, const ReportTemplate &clip, const PasteTarget &target, QPointF offset,
                    double step)
{
    if (clip.pages.isEmpty())
        return {};
    const ClipKind kind = clipKind(clip);
    NameBook names(report);
    if (kind == ClipKind::Pages)
        return pastePages(report, clip, target.page, names);
    if (report.pages.isEmpty())
        report.pages.append(defaultPage(QStringLiteral("Page1")));
    const int pageIndex = std::clamp(target.page, 0, int(report.pages.size()) - 1);
    if (kind == ClipKind::Bands)
        return pasteBands(report, clip, pageIndex, names);
    return pasteViews(report, clip, pageIndex, target.band, offset, step, names);
}

DesignerClipboard::DesignerClipboard(DesignerDocument *document, QObject *parent)
    : QObject(parent), m_document(document)
{
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        connect(clipboard, &QClipboard::dataChanged, this, [this] { Q_EMIT canPasteChanged(canPaste()); });
}

bool DesignerClipboard::canCopy() const
{
    return !m_document->selection().isEmpty();
}

bool DesignerClipboard::canPaste() const
{
    const QClipboard *clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return false;
    const QMimeData *data = clipboard->mimeData();
    return data && (data->hasFormat(kTemplateMimeType) || data->text().trimmed().startsWith(QLatin1String("<")));
}

bool DesignerClipboard::copy()
{
    const ReportTemplate clip = makeClip(m_document->report(), m_document->selection());
    if (clip.pages.isEmpty())
        return false;
    QGuiApplication::clipboard()->setMimeData(clipToMimeData(clip).release());
    return true;
}

bool DesignerClipboard::cut()
{
    if (!copy())
        return false;
    const Selection selection = m_document->selection();
    return m_document->modify(
        frxResources::Get(QStringLiteral("dsgUndoCut"), QStringLiteral("Cut")),
        [&](ReportTemplate &t) { removeObjects(t, selection); }, Selection{});
}

PasteTarget DesignerClipboard::pasteTarget() const
{
    PasteTarget target;
    target.page = m_document->currentPage();
    for (const ObjectRef &ref : m_document->selection()) {
        if (ref.isBand() || ref.isView()) {
            target.page = ref.page;
            target.band = ref.band;
            break;
        }
        if (ref.isPage()) {
            target.page = ref.page;
            break;
        }
    }
    return target;
}

bool DesignerClipboard::paste()
{
    ReportTemplate clip;
    if (!clipFromMimeData(QGuiApplication::clipboard()->mimeData(), &clip))
        return false;
    const PasteTarget target = pasteTarget();
    ReportTemplate edited = m_document->report();
    // Where the originals lie, a grid step beside them (again on each paste).
    const Selection pasted = pasteClip(edited, clip, target, {}, offsetStep);
    if (pasted.isEmpty())
        return false;
    const bool changed = m_document->modify(
        frxResources::Get(QStringLiteral("dsgUndoPaste"), QStringLiteral("Paste")),
        [&](ReportTemplate &t) { t = edited; }, pasted);
    if (changed && clipKind(clip) == ClipKind::Pages)
        m_document->setCurrentPage(pasted.front().page);
    return changed;
}

bool DesignerClipboard::duplicate()
{
    const ReportTemplate clip = makeClip(m_document->report(), m_document->selection());
    if (clip.pages.isEmpty())
        return false;
    PasteTarget target = pasteTarget();
    ReportTemplate edited = m_document->report();
    const Selection pasted = pasteClip(edited, clip, target, QPointF(offsetStep, offsetStep), offsetStep);
    return m_document->modify(
        frxResources::Get(QStringLiteral("dsgUndoDuplicate"), QStringLiteral("Duplicate")),
        [&](ReportTemplate &t) { t = edited; }, pasted);
}

} // namespace rpt
