// SPDX-License-Identifier: GPL-3.0-or-later
#include "ReportEngine.h"

#include "ObjectKinds.h"
#include "PageLayout_p.h"

#include <algorithm>

namespace rpt {

namespace {

// A template with thousands of broken memos names the first of them; the rest
// would only bury the message.
constexpr int kMaxExpressionProblems = 100;

qsizetype objectCount(const ReportTemplate &report)
{
    qsizetype count = 0;
    for (const Page &page : report.pages) {
        count += page.bands.size() + page.views.size();
        for (const Band &band : page.bands)
            count += band.views.size();
    }
    return count;
}

void checkTemplate(const ReportTemplate &report, QList<PrepareProblem> *problems)
{
    if (!isEmptyScript(report.scriptText))
        problems->append({PrepareError::ScriptNotSupported, {}, QStringLiteral("ScriptText")});
    int expressionProblems = 0;
    const auto check = [&](const QList<View> &views) {
        for (const View &view : views) {
            const QString unknown = firstUnknownExpression(view);
            if (unknown.isEmpty())
                continue;
            if (++expressionProblems > kMaxExpressionProblems)
                return false;
            problems->append({PrepareError::UnknownExpression, {unknown}, view.name});
        }
        return true;
    };
    for (const Page &page : report.pages) {
        if (!check(page.views))
            return;
        for (const Band &band : page.bands)
            if (band.kind != BandKind::Unknown && !check(band.views))
                return;
    }
}

void note(NoticeKind kind, QStringList args, const QString &name, Notices *notices)
{
    Notice notice;
    notice.kind = kind;
    notice.args = std::move(args);
    notice.objectName = name;
    notices->append(std::move(notice));
}

void noteKindNotDrawn(const QString &tag, const QString &name, Notices *notices)
{
    note(NoticeKind::KindNotDrawn, {tag}, name, notices);
}

// Whether an object puts anything on paper: a memo with no text, no frame
// and no fill (what a blank form makes of a data field alone) does not.
bool draws(const View &view)
{
    if (!view.visible || view.kind == ViewKind::Unknown)
        return false;
    if (view.kind != ViewKind::Memo)
        return true;
    return !view.text.trimmed().isEmpty() || (view.frame.typ != 0 && view.frame.width > 0) || view.color != kColorNone;
}

// Whether the sub-report pages named from `from` lead back to `to`.
bool subreportsReach(const ReportTemplate &report, int from, int to)
{
    QList<bool> seen(report.pages.size(), false);
    QList<int> pending{from};
    while (!pending.isEmpty()) {
        const int page = pending.takeLast();
        if (page == to)
            return true;
        if (seen.at(page))
            continue;
        seen[page] = true;
        for (const Band &band : report.pages.at(page).bands)
            for (const View &view : band.views)
                if (const int named = detail::subreportPage(report, view); named >= 0 && !seen.at(named))
                    pending.append(named);
    }
    return false;
}

// Whether a placed band puts anything on paper: not when the page cut it
// away whole.
bool placedBandDraws(const ReportTemplate &report, const Page &page, const PlacedBand &placed)
{
    const Page &source = placed.sourcePage >= 0 ? report.pages.at(placed.sourcePage) : page;
    const Band &band = source.bands.at(placed.bandIndex);
    const bool cutAway = placed.height <= 0 && band.height > 0;
    return !cutAway && std::any_of(band.views.cbegin(), band.views.cend(), draws);
}

// Per template page, whether it was laid out and whether any page it yielded
// puts anything on paper.
struct PageOutcomes {
    QList<bool> laidOut, drawn;
};

PageOutcomes pageOutcomes(const ReportTemplate &report, const PreparedReport &prepared)
{
    PageOutcomes outcomes{QList<bool>(report.pages.size(), false), QList<bool>(report.pages.size(), false)};
    for (const PreparedPage &out : prepared.pages) {
        const Page &page = report.pages.at(out.templatePage);
        outcomes.laidOut[out.templatePage] = true;
        if (outcomes.drawn.at(out.templatePage))
            continue;
        outcomes.drawn[out.templatePage] =
            std::any_of(page.views.cbegin(), page.views.cend(), draws) ||
            std::any_of(out.bands.cbegin(), out.bands.cend(),
                        [&](const PlacedBand &placed) { return placedBandDraws(report, page, placed); });
    }
    return outcomes;
}

// What a shown band's object leaves out: a bar code its text cannot make,
// what drawing it leaves out, an object of a kind not drawn, a sub-report
// that leads back to its own page.
void noteBandView(const ReportTemplate &report, int pageIndex, const View &view, const PrepareOptions &options,
                  Notices *notices)
{
    if (view.kind == ViewKind::BarCode && options.drawsEmpty && options.drawsEmpty(view))
        note(NoticeKind::BarCodeNotEncoded, {attributeValue(view, u"Text").toString()}, view.name, notices);
    if (options.drawingLosses)
        *notices += options.drawingLosses(view);
    if (view.kind != ViewKind::Unknown)
        return;
    const int named = detail::subreportPage(report, view);
    if (named < 0)
        noteKindNotDrawn(view.unknown.tag, view.name, notices);
    else if (subreportsReach(report, named, pageIndex))
        note(NoticeKind::SubreportCycle, {report.pages.at(named).name}, view.name, notices);
}

// What a shown template page leaves out: its objects and bands of kinds not
// drawn, and what its bands' objects leave out.
void notePageLeftOut(const ReportTemplate &report, int pageIndex, const PrepareOptions &options, Notices *notices)
{
    const Page &page = report.pages.at(pageIndex);
    for (const View &view : page.views) {
        if (view.kind == ViewKind::Unknown && view.visible)
            noteKindNotDrawn(view.unknown.tag, view.name, notices);
        if (view.visible && options.drawingLosses)
            *notices += options.drawingLosses(view);
    }
    for (const Band &band : page.bands) {
        if (band.kind == BandKind::Unknown) {
            if (band.visible)
                noteKindNotDrawn(band.unknown.tag, band.name, notices);
            continue;
        }
        if (!band.visible)
            continue;
        for (const View &view : band.views)
            if (view.visible)
                noteBandView(report, pageIndex, view, options, notices);
    }
}

// Objects and bands the pages leave out, and template pages that came out
// with nothing drawn on them.
Notices preparationNotices(const ReportTemplate &report, const PreparedReport &prepared, const PrepareOptions &options)
{
    Notices notices;
    const PageOutcomes outcomes = pageOutcomes(report, prepared);
    for (int p = 0; p < report.pages.size(); ++p) {
        const Page &page = report.pages.at(p);
        if (!page.visible)
            continue;
        notePageLeftOut(report, p, options, &notices);
        if (outcomes.laidOut.at(p) && !outcomes.drawn.at(p))
            note(NoticeKind::PageBlank, {page.name}, page.name, &notices);
    }
    return notices;
}

// Whether a template page lays out records of one of the given data sets, so
// that what it yields grows with the copies count.
bool drawsRecords(const Page &page, const QList<DataSetInfo> &dataSets)
{
    for (const Band &band : page.bands) {
        if (!band.visible || band.dataSetName.isEmpty())
            continue;
        for (const DataSetInfo &dataSet : dataSets)
            if (dataSet.name.compare(band.dataSetName, Qt::CaseInsensitive) == 0)
                return true;
    }
    return false;
}

// The prepared pages one template page yielded.
struct PageRunSpan {
    qsizetype first = 0;
    qsizetype count = 0;
    bool drawsRecords = false;
};

// Consecutive template pages that each draw records make one form of several
// sheets (front and back, or pages 1-3). Their pages are put out sheet by
// sheet: the first sheet of every template page in template order, then the
// second, and so on, so that copies come out as sets and, printed two-sided,
// each back lies behind its own front. Other pages keep their place. Each
// sheet of such a form is a set; so are all pages of any other template page.
void arrangeAsSets(QList<PreparedPage> &pages, const QList<PageRunSpan> &runs)
{
    QList<PreparedPage> arranged;
    arranged.reserve(pages.size());
    int set = 0;
    for (qsizetype i = 0; i < runs.size();) {
        const bool records = runs.at(i).drawsRecords;
        qsizetype end = i + 1;
        if (records)
            while (end < runs.size() && runs.at(end).drawsRecords)
                ++end;
        qsizetype sheets = 0;
        for (qsizetype r = i; r < end; ++r)
            sheets = std::max(sheets, runs.at(r).count);
        for (qsizetype sheet = 0; sheet < sheets; ++sheet) {
            for (qsizetype r = i; r < end; ++r) {
                if (sheet < runs.at(r).count) {
                    PreparedPage &page = pages[runs.at(r).first + sheet];
                    page.set = set;
                    arranged.append(std::move(page));
                }
            }
            if (records)
                ++set;
        }
        if (!records && sheets > 0)
            ++set;
        i = end;
    }
    pages = std::move(arranged);
}

} // namespace

int pagesPerCopy(const ReportTemplate &report, const QList<DataSetInfo> &dataSets)
{
    int longest = 0, run = 0;
    for (const Page &page : report.pages) {
        if (!page.visible)
            continue;
        run = drawsRecords(page, dataSets) ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return longest;
}

PreparedReport prepareReport(std::shared_ptr<const ReportTemplate> report, const PrepareOptions &options,
                             QList<PrepareProblem> *problems)
{
    QList<PrepareProblem> ownProblems;
    if (!problems)
        problems = &ownProblems;

    PreparedReport prepared;
    prepared.preparedAt = options.now;
    prepared.values = options.values;
    if (!report)
        return prepared;
    if (auto sane = sanitizedTemplate(*report))
        report = std::move(sane);
    prepared.report = report;

    if (objectCount(*report) > limits::kMaxTemplateObjects) {
        const QString limit = QString::number(limits::kMaxTemplateObjects);
        problems->append({PrepareError::TooManyObjects, {limit}, QString()});
        return prepared;
    }
    checkTemplate(*report, problems);

    detail::LayoutBudget budget(prepared, options, problems);
    QList<PageRunSpan> runs;
    const QList<bool> laidOutInPlace = detail::subreportPages(*report);
    for (int i = 0; i < report->pages.size() && !budget.stopped(); ++i) {
        const Page &page = report->pages.at(i);
        if (!page.visible || laidOutInPlace.at(i))
            continue;
        const qsizetype first = prepared.pages.size();
        detail::layoutPage(*report, i, options, budget);
        runs.append({first, prepared.pages.size() - first, drawsRecords(page, options.dataSets)});
    }
    arrangeAsSets(prepared.pages, runs);
    prepared.notices = preparationNotices(*report, prepared, options);
    prepared.notices += documentValueNotices(*report);
    return prepared;
}

bool bandGrows(const Band &band)
{
    return band.stretched || std::any_of(band.views.cbegin(), band.views.cend(),
                                         [](const View &view) { return view.visible && isCrossTab(view); });
}

} // namespace rpt
