// SPDX-License-Identifier: GPL-3.0-or-later
#include "PageLayout_p.h"

#include "BandPlan_p.h"

#include "ObjectKinds.h"

#include <QHash>
#include <QScopeGuard>

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include <utility>

namespace rpt::detail {

namespace {

// Heights are sums of decimal fractions; a band that misses by less fits.
constexpr double kFitTolerancePx = 1e-4;

// One run of a template page: its bands laid out into as many prepared pages
// as they need.
class PageRun {
public:
    PageRun(const ReportTemplate &report, int pageIndex, const BandPlan &plan, const PrepareOptions &options,
            LayoutBudget &budget)
        : m_report(report), m_pageIndex(pageIndex), m_options(options), m_budget(budget),
          m_contentHeight(std::max(0.0, report.pages.at(pageIndex).contentHeightPx())),
          m_footerTop(m_contentHeight - std::min(plan.footerHeight, m_contentHeight)),
          m_flowBottom(m_footerTop - std::min(plan.columnFooterHeight, m_footerTop)),
          m_pageColumns(std::clamp(report.pages.at(pageIndex).columns, 1, 100)),
          m_instances(report.pages.at(pageIndex).bands.size(), 0)
    {
        const Page &page = report.pages.at(pageIndex);
        m_main = {&page.bands, &plan, &m_instances, -1};
        m_ctx = m_main;
        const double contentWidth = std::max(0.0, page.contentWidthPx());
        const double width = page.columnWidth * kPixelsPerMm;
        m_columnWidth =
            std::isfinite(width) && width > 0 ? std::min(width, limits::kMaxGeometryPx) : contentWidth / m_pageColumns;
    }

    void run()
    {
        if (!startPage())
            return;
        for (int title : m_ctx.plan->titles)
            placeBody(title, 0);
        if (m_pagesInRun == 1) {
            placePageHeaders(true);
            openColumns();
        }
        for (int root : m_ctx.plan->roots)
            placeNode(root);
        for (int summary : m_ctx.plan->summaries)
            placeBody(summary, 0);
        if (m_open)
            endPage(true);
    }

private:
    auto going() const
    {
        return [this] { return !m_budget.stopped(); };
    }

    // Where the band being placed starts across: its column, moved by the
    // sub-reports it lies in.
    double left() const { return m_left + (m_ctx.source >= 0 ? m_shift : 0.0); }

    // A band and the children that follow it, one under the other.
    double chainHeight(int band, int line = 0) const
    {
        double height = heightOf(band, line);
        m_ctx.plan->forEachChild(
            band, [&](int child) { height += heightOf(child, line); }, going());
        return height;
    }

    // The height of one instance of a band: its own, or for a band that
    // stretches, what its objects' texts need (never less than its own).
    // Only bands that stretch are measured; a band whose texts hold no
    // expression is measured once.
    double heightOf(int band, int line) const
    {
        const Band &b = m_ctx.bands->at(band);
        if (!m_options.stretchedHeight || !m_ctx.plan->grows.at(band))
            return b.height;
        const qint64 key = (qint64(m_ctx.source + 1) << 32) | quint32(band);
        if (const auto found = m_stretched.constFind(key); found != m_stretched.cend())
            return *found;
        ExpressionContext context;
        context.page = int(m_budget.out().pages.size()) + 1;
        context.totalPages = context.page;
        context.line = line;
        context.now = m_options.now;
        context.values = m_options.values.get();
        const double measured = m_options.stretchedHeight(b, context);
        const double height = std::isfinite(measured)
                                  ? std::clamp(measured, b.height, std::max(b.height, limits::kMaxGeometryPx))
                                  : b.height;
        const bool varies = std::any_of(b.views.cbegin(), b.views.cend(), [](const View &view) {
            return view.allowExpressions && view.text.contains(QLatin1Char('['));
        });
        if (!varies)
            m_stretched.insert(key, height);
        return height;
    }

    int across(const DataNode &node) const
    {
        const int columns = m_ctx.bands->at(node.band).columns;
        return node.details.isEmpty() ? std::clamp(columns, 1, 100) : 1;
    }

    double recordHeight(const DataNode &node) const
    {
        double height = node.shown ? chainHeight(node.band) : 0;
        for (int detail : node.details)
            height += nodeHeight(m_ctx.plan->nodes.at(detail));
        return height;
    }

    // The height a data band takes with everything around and under it.
    double nodeHeight(const DataNode &node) const
    {
        if (node.records <= 0)
            return 0;
        double height = 0;
        for (int group : node.groupHeaders)
            height += chainHeight(group);
        if (node.header >= 0)
            height += chainHeight(node.header);
        const int columns = across(node);
        height += double((node.records + columns - 1) / columns) * recordHeight(node);
        if (node.footer >= 0)
            height += chainHeight(node.footer);
        for (int group : node.groupFooters)
            if (group >= 0)
                height += chainHeight(group);
        return height;
    }

    // Moves on to a fresh column or page first when what follows does not
    // fit in the room left but would fit in a fresh one (page headers aside).
    void keepTogether(double height)
    {
        if (m_hasBody && m_y + height > m_flowBottom + kFitTolerancePx && height <= m_flowBottom + kFitTolerancePx)
            advance();
    }

    void placeNode(int index)
    {
        const DataNode &node = m_ctx.plan->nodes.at(index);
        if (node.records <= 0 || m_budget.stopped())
            return;
        const bool groupKept = std::any_of(node.groupHeaders.cbegin(), node.groupHeaders.cend(),
                                           [&](int group) { return m_ctx.bands->at(group).keepTogether; });
        if (groupKept)
            keepTogether(nodeHeight(node));
        // With empty data every group holds all records: one group.
        for (int group : node.groupHeaders)
            placeBody(group, 0);
        if (node.header >= 0)
            placeBody(node.header, 0);
        // Open until its footers are placed: a continuation page repeats the headers.
        m_openNodes.append({m_ctx, index});
        if (across(node) > 1) {
            if (node.shown)
                placeRecordsAcross(node);
        } else {
            const bool recordKept = m_ctx.bands->at(node.band).keepTogether && !node.details.isEmpty();
            const double kept = recordKept ? recordHeight(node) : 0;
            for (int record = 1; record <= node.records && !m_budget.stopped(); ++record) {
                if (recordKept)
                    keepTogether(kept);
                if (node.shown)
                    placeBody(node.band, record);
                for (int detail : node.details)
                    placeNode(detail);
            }
        }
        if (node.footer >= 0)
            placeBody(node.footer, 0);
        for (qsizetype g = node.groupFooters.size() - 1; g >= 0; --g)
            if (node.groupFooters.at(g) >= 0)
                placeBody(node.groupFooters.at(g), 0);
        m_openNodes.removeLast();
    }

    // Records side by side (labels three across), each with its children
    // under it; a row moves on as a whole.
    void placeRecordsAcross(const DataNode &node)
    {
        const Band &band = m_ctx.bands->at(node.band);
        const int columns = across(node);
        const double gap = std::isfinite(band.columnGap) ? std::clamp(band.columnGap, 0.0, limits::kMaxGeometryPx) : 0;
        const double width = std::isfinite(band.columnWidth) && band.columnWidth > 0
                                 ? std::min(band.columnWidth, limits::kMaxGeometryPx)
                                 : std::max(0.0, (m_columnWidth - (columns - 1) * gap) / columns);
        const double rowHeight = chainHeight(node.band, 1);
        for (int first = 1; first <= node.records && !m_budget.stopped(); first += columns) {
            if (m_y + rowHeight > m_flowBottom + kFitTolerancePx && m_hasBody && !advance())
                return;
            const double room = std::max(0.0, m_flowBottom - m_y);
            for (int k = 0; k < columns && first + k <= node.records && !m_budget.stopped(); ++k) {
                const double left = this->left() + k * (width + gap);
                double y = m_y;
                const auto place = [&](int b) {
                    const double height = std::clamp(m_y + room - y, 0.0, heightOf(b, first + k));
                    if (!m_budget.admitBand())
                        return;
                    m_placed.append({b, y, height, first + k, left, m_ctx.source});
                    y += height;
                };
                place(node.band);
                m_ctx.plan->forEachChild(node.band, place, going());
            }
            m_y += std::min(rowHeight, room);
            m_hasBody = true;
        }
    }

    bool startPage()
    {
        const Context inner = std::exchange(m_ctx, m_main); // page bands come from the page itself
        const bool started = openPage();
        m_ctx = inner;
        return started;
    }

    bool openPage()
    {
        if (m_open)
            endPage(false);
        if (m_budget.stopped() || !m_budget.admitPage())
            return false;
        m_open = true;
        ++m_pagesInRun;
        // Pages of a run mostly hold alike: one allocation a page.
        m_placed.reserve(std::min(m_lastPageBands, qsizetype(1024)));
        m_y = 0;
        m_hasBody = false;
        m_column = 0;
        m_left = 0;
        m_columnsOpen = false;
        placeOverlays();
        if (m_pagesInRun > 1) {
            placePageHeaders(false);
            openColumns();
        }
        return true;
    }

    // Overlays lie under everything else, at their own place on the page.
    void placeOverlays()
    {
        for (int overlay : m_ctx.plan->overlays) {
            const Band &band = m_ctx.bands->at(overlay);
            const double top = std::clamp(std::isfinite(band.top) ? band.top : 0.0, 0.0, m_contentHeight);
            if (m_budget.admitBand())
                m_placed.append({overlay, top, std::clamp(m_contentHeight - top, 0.0, band.height), 0, 0, -1});
        }
    }

    // Where the flow of columns starts on this page: column headers, and the
    // headers of the data still open.
    void openColumns()
    {
        m_columnTop = m_y;
        m_columnsOpen = true;
        startColumn();
    }

    void startColumn()
    {
        m_left = m_column * m_columnWidth;
        const Context inner = std::exchange(m_ctx, m_main);
        for (int header : m_ctx.plan->columnHeaders)
            placeFixedWithChain(header, 0);
        m_ctx = inner;
        for (const OpenNode &open : std::as_const(m_openNodes)) {
            const Context outer = std::exchange(m_ctx, open.context);
            const DataNode &node = m_ctx.plan->nodes.at(open.node);
            if (node.reprintedHeaders) {
                for (int group : node.groupHeaders)
                    if (m_ctx.bands->at(group).reprintOnNewPage)
                        placeFixedWithChain(group, 0);
                if (node.header >= 0 && m_ctx.bands->at(node.header).reprintOnNewPage)
                    placeFixedWithChain(node.header, 0);
            }
            m_ctx = outer;
        }
    }

    // The next column of this page, else a new page.
    bool advance()
    {
        if (!m_columnsOpen || m_column + 1 >= m_pageColumns)
            return startPage();
        placeColumnFooters();
        ++m_column;
        m_y = m_columnTop;
        m_hasBody = false;
        startColumn();
        return true;
    }

    void placeColumnFooters()
    {
        const Context inner = std::exchange(m_ctx, m_main);
        const auto restore = qScopeGuard([&] { m_ctx = inner; });
        double top = m_flowBottom;
        for (int footer : m_ctx.plan->columnFooters) {
            top = placeAt(footer, top, true);
            m_ctx.plan->forEachChild(
                footer, [&](int child) { top = placeAt(child, top, true); }, going());
        }
    }

    void endPage(bool last)
    {
        if (m_columnsOpen)
            placeColumnFooters();
        const Context inner = std::exchange(m_ctx, m_main);
        const auto restore = qScopeGuard([&] { m_ctx = inner; });
        const double columnLeft = std::exchange(m_left, 0.0);
        double top = m_footerTop;
        for (int footer : m_ctx.plan->pageFooters) {
            const bool shown = !last || m_ctx.bands->at(footer).printOnLastPage;
            top = placeAt(footer, top, shown);
            m_ctx.plan->forEachChild(
                footer, [&](int child) { top = placeAt(child, top, shown); }, going());
        }
        m_lastPageBands = m_placed.size();
        m_budget.out().pages.append(PreparedPage{m_pageIndex, std::move(m_placed)});
        m_placed = QList<PlacedBand>();
        m_open = false;
        m_left = columnLeft;
    }

    // A footer band at a fixed place; returns the top of the next one.
    double placeAt(int band, double top, bool shown)
    {
        const double height = m_ctx.bands->at(band).height;
        const double at = std::min(top, m_contentHeight); // footers beyond the paper: at its foot, of no height
        if (shown && m_budget.admitBand())
            m_placed.append({band, at, std::clamp(m_contentHeight - at, 0.0, height), 0, left(), m_ctx.source});
        return top + height;
    }

    void placePageHeaders(bool firstPage)
    {
        for (int header : m_ctx.plan->pageHeaders)
            if (!firstPage || m_ctx.bands->at(header).printOnFirstPage)
                placeFixedWithChain(header, 0);
    }

    // Bands that open a page or column: never a reason for a break, cut to the room left.
    void placeFixedWithChain(int band, int line)
    {
        placeFixed(band, line);
        m_ctx.plan->forEachChild(
            band, [&](int child) { placeFixed(child, line); }, going());
    }

    void placeFixed(int band, int line)
    {
        if (!m_budget.admitBand())
            return;
        const double height = std::clamp(m_flowBottom - m_y, 0.0, heightOf(band, line));
        m_placed.append({band, m_y, height, line, left(), m_ctx.source});
        m_y += height;
    }

    void placeBody(int band, int line)
    {
        if (m_ctx.bands->at(band).keepChild && m_ctx.plan->children.next.at(band) >= 0)
            keepTogether(chainHeight(band, line));
        placeFlowing(band, line);
        placeSubreports(band);
        // A child holds sub-reports as the band it follows does.
        m_ctx.plan->forEachChild(
            band,
            [&](int child) {
                placeFlowing(child, line);
                placeSubreports(child);
            },
            going());
    }

    // The pages that sub-reports on a band just placed name are laid out in
    // place: each from its sub-report's top in the band (side by side when
    // they stand so), moved by its left; the flow goes on below the tallest
    // of them and the band.
    void placeSubreports(int band)
    {
        if (!m_ctx.plan->holdsSubreport.at(band))
            return;
        const QList<View> &views = m_ctx.bands->at(band).views;
        if (m_placed.isEmpty() || m_placed.constLast().bandIndex != band ||
            m_placed.constLast().sourcePage != m_ctx.source)
            return;
        const PlacedBand placed = m_placed.constLast();
        const int pagesAtBand = m_pagesInRun;
        double below = placed.top + placed.height;
        for (const View &view : views) {
            const int page = subreportPage(m_report, view);
            if (page < 0 || !view.visible || m_budget.stopped() || m_subreportDepth >= kMaxSubreportDepth ||
                page == m_pageIndex || m_subreportStack.contains(page))
                continue;
            // One that ran on to a later page has the next follow it there.
            if (m_pagesInRun == pagesAtBand)
                m_y = placed.top + std::clamp(std::isfinite(view.top) ? view.top : 0.0, 0.0, placed.height);
            const double shift =
                std::isfinite(view.left) ? std::clamp(view.left, -limits::kMaxGeometryPx, limits::kMaxGeometryPx) : 0.0;
            Subreport &sub = subreport(page);
            const Context outer =
                std::exchange(m_ctx, Context{&m_report.pages.at(page).bands, &sub.plan, &sub.instances, page});
            m_shift += shift;
            ++m_subreportDepth;
            m_subreportStack.append(page);
            for (int title : m_ctx.plan->titles)
                placeBody(title, 0);
            for (int root : m_ctx.plan->roots)
                placeNode(root);
            for (int summary : m_ctx.plan->summaries)
                placeBody(summary, 0);
            m_subreportStack.removeLast();
            --m_subreportDepth;
            m_shift -= shift;
            m_ctx = outer;
            if (m_pagesInRun == pagesAtBand)
                below = std::max(below, m_y);
        }
        if (m_pagesInRun == pagesAtBand)
            m_y = below;
    }

    struct Subreport {
        BandPlan plan;
        QList<int> instances;
    };

    Subreport &subreport(int page)
    {
        auto it = m_subreports.find(page);
        if (it == m_subreports.end()) {
            const Page &p = m_report.pages.at(page);
            it = m_subreports.emplace(page, Subreport{planBands(p, m_options, m_budget), QList<int>(p.bands.size(), 0)})
                     .first;
        }
        return it->second;
    }

    // A band in the flow of the page: moves to the next column or page when
    // it does not fit (a new page always, after its first instance, with
    // StartNewPage); where nothing else flows it is cut instead, so layout
    // moves on.
    void placeFlowing(int band, int line)
    {
        if (m_budget.stopped())
            return;
        const Band &b = m_ctx.bands->at(band);
        const int instance = (*m_ctx.instances)[band]++;
        if (b.startNewPage && instance > 0 && m_hasBody && !startPage())
            return;
        double height = heightOf(band, line);
        if (m_y + height > m_flowBottom + kFitTolerancePx) {
            if (m_hasBody && !advance())
                return;
            height = std::clamp(m_flowBottom - m_y, 0.0, height);
        }
        if (!m_budget.admitBand())
            return;
        m_placed.append({band, m_y, height, line, left(), m_ctx.source});
        m_y += height;
        m_hasBody = true;
    }

    // Where the bands being placed come from: the page itself or a sub-report's page.
    struct Context {
        const QList<Band> *bands = nullptr;
        const BandPlan *plan = nullptr;
        QList<int> *instances = nullptr; // per band: instances placed so far (StartNewPage)
        int source = -1;                 // template page of a sub-report, -1 for the page itself
    };
    struct OpenNode {
        Context context;
        int node = 0;
    };
    static constexpr int kMaxSubreportDepth = 8;

    const ReportTemplate &m_report;
    const int m_pageIndex;
    const PrepareOptions &m_options;
    LayoutBudget &m_budget;
    const double m_contentHeight;
    const double m_footerTop;  // the page footers' place
    const double m_flowBottom; // flowing bands end above it, and the column footers
    const int m_pageColumns;
    double m_columnWidth = 0;
    QList<int> m_instances;                    // the page's own bands: instances placed so far
    mutable QHash<qint64, double> m_stretched; // stretched heights of bands whose texts do not change
    Context m_main;                            // the page itself
    Context m_ctx;                             // the bands being placed
    std::map<int, Subreport> m_subreports;
    QList<int> m_subreportStack;
    int m_subreportDepth = 0;

    QList<PlacedBand> m_placed;  // the open page's bands
    QList<OpenNode> m_openNodes; // data bands whose footers are still to come, outer first
    qsizetype m_lastPageBands = 0;
    double m_y = 0;
    double m_columnTop = 0; // where the columns of the open page start
    double m_left = 0;      // the open column's left edge
    double m_shift = 0;     // the lefts of the sub-reports being laid out
    int m_column = 0;
    int m_pagesInRun = 0;
    bool m_open = false;
    bool m_hasBody = false;
    bool m_columnsOpen = false;
};

} // namespace

bool LayoutBudget::admitBand()
{
    if (m_stopped)
        return false;
    if (m_placed >= limits::kMaxPlacedBands) {
        stop(PrepareError::TooManyBands, {QString::number(limits::kMaxPlacedBands)});
        return false;
    }
    ++m_placed;
    if (++m_sinceProgress >= limits::kProgressInterval) {
        m_sinceProgress = 0;
        if (m_options.progress && !m_options.progress(int(m_out.pages.size()))) {
            stop(PrepareError::Cancelled, {});
            return false;
        }
    }
    return true;
}

bool LayoutBudget::admitPage()
{
    if (m_stopped)
        return false;
    if (m_out.pages.size() >= limits::kMaxPreparedPages) {
        stop(PrepareError::TooManyPages, {QString::number(limits::kMaxPreparedPages)});
        return false;
    }
    return true;
}

} // namespace rpt::detail

namespace rpt {

QList<int> printedBandOrder(const Page &page)
{
    using namespace detail;
    // Planned as if every band were shown and had one record.
    Page shown = page;
    for (Band &band : shown.bands) {
        band.visible = true;
        band.dataSetName.clear();
        band.rowCount = 1;
    }
    PreparedReport out;
    const PrepareOptions options;
    LayoutBudget budget(out, options, nullptr);
    const BandPlan plan = planBands(shown, options, budget);

    QList<int> order;
    QList<bool> placed(page.bands.size(), false);
    int steps = 0;
    const auto keepGoing = [&steps] { return ++steps <= limits::kMaxPlacedBands; };
    const auto place = [&](int band) {
        if (band < 0 || placed.at(band))
            return;
        placed[band] = true;
        order.append(band);
        plan.forEachChild(
            band,
            [&](int child) {
                if (!placed.at(child)) {
                    placed[child] = true;
                    order.append(child);
                }
            },
            keepGoing);
    };
    const auto placeAll = [&](const QList<int> &bands) {
        for (int band : bands)
            place(band);
    };
    const auto placeNode = [&](int index, const auto &self) -> void {
        const DataNode &node = plan.nodes.at(index);
        placeAll(node.groupHeaders);
        place(node.header);
        place(node.band);
        for (int detail : node.details)
            self(detail, self);
        place(node.footer);
        for (qsizetype g = node.groupFooters.size() - 1; g >= 0; --g)
            place(node.groupFooters.at(g));
    };
    placeAll(plan.titles);
    placeAll(plan.pageHeaders);
    placeAll(plan.columnHeaders);
    for (int root : plan.roots)
        placeNode(root, placeNode);
    placeAll(plan.summaries);
    placeAll(plan.columnFooters);
    placeAll(plan.pageFooters);
    placeAll(plan.overlays);
    for (int i = 0; i < page.bands.size(); ++i)
        if (!placed.at(i))
            order.append(i);
    return order;
}

int namedChildBand(const Page &page, int band)
{
    if (band < 0 || band >= page.bands.size() || page.bands.at(band).child.isEmpty())
        return -1;
    QList<Band> bands = page.bands;
    for (Band &b : bands)
        b.visible = true; // a hidden child is still the one named
    return detail::childLinks(bands).next.at(band);
}

} // namespace rpt

namespace rpt::detail {

void LayoutBudget::report(PrepareProblem problem)
{
    if (m_problems)
        m_problems->append(std::move(problem));
}

void LayoutBudget::stop(PrepareError error, QStringList args)
{
    m_stopped = true;
    report({error, std::move(args), QString()});
}

int subreportPage(const ReportTemplate &report, const View &view)
{
    if (!isSubreport(view))
        return -1;
    for (const RawAttribute &attribute : view.unknown.attributes)
        if (attribute.name == QLatin1String("Page"))
            for (qsizetype i = 0; i < report.pages.size(); ++i)
                if (report.pages.at(i).name.compare(attribute.value, Qt::CaseInsensitive) == 0)
                    return int(i);
    return -1;
}

QList<bool> subreportPages(const ReportTemplate &report)
{
    QList<bool> named(report.pages.size(), false);
    for (const Page &page : report.pages)
        for (const Band &band : page.bands)
            for (const View &view : band.views)
                if (const int sub = subreportPage(report, view); sub >= 0 && &report.pages.at(sub) != &page)
                    named[sub] = true;
    // Pages that only name each other: the first is laid out on its own rather than none.
    bool anyOwn = false;
    for (qsizetype i = 0; i < report.pages.size(); ++i)
        anyOwn = anyOwn || (report.pages.at(i).visible && !named.at(i));
    for (qsizetype i = 0; i < report.pages.size() && !anyOwn; ++i)
        if (report.pages.at(i).visible)
            anyOwn = !(named[i] = false);
    return named;
}

void layoutPage(const ReportTemplate &report, int pageIndex, const PrepareOptions &options, LayoutBudget &budget)
{
    const BandPlan plan = planBands(report.pages.at(pageIndex), options, budget);
    PageRun(report, pageIndex, plan, options, budget).run();
}

} // namespace rpt::detail
