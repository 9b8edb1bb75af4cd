#include "PageLayout_p.h"

#include <QHash>

#include <algorithm>
#include <numeric>

namespace rpt::detail {

namespace {

// Heights are sums of decimal fractions; a band that misses by less fits.
constexpr double kFitTolerancePx = 1e-4;

struct ChildLinks {
    QList<int> next;  // per band: the child it names, or -1
    QList<int> reach; // per child band: how many distinct children a walk from it meets
};

// The bands of a template page sorted into the roles they play.
struct BandPlan {
    struct Group {
        int header = -1;
        int master = -1;
        int footer = -1;
        int records = 0;
    };
    QList<int> titles, pageHeaders, pageFooters, summaries;
    QList<Group> groups;
    ChildLinks children;
    double footerHeight = 0; // page footers with their children

    // Calls f(child) for the children that follow `band`, in order, while
    // keepGoing() holds.
    template <typename F, typename K> void forEachChild(int band, F f, K keepGoing) const
    {
        int child = children.next.at(band);
        for (int left = child >= 0 ? children.reach.at(child) : 0; left > 0 && keepGoing(); --left) {
            f(child);
            child = children.next.at(child);
        }
    }
};

int recordCount(const Band &band, const PrepareOptions &options, LayoutBudget &budget)
{
    if (band.dataSetName.isEmpty())
        return std::max(0, band.rowCount);
    for (const DataSetInfo &dataSet : options.dataSets)
        if (dataSet.name.compare(band.dataSetName, Qt::CaseInsensitive) == 0)
            return std::max(0, dataSet.recordCount);
    budget.report({band.name, prepareProblemMessage(PrepareError::MissingDataSet, band.dataSetName),
                   PrepareError::MissingDataSet, band.dataSetName});
    return 0;
}

// Child chains: each band names at most one TfrxChild, which may name the
// next. The links form a graph with one edge out of each band, so a walk
// from any band runs into an end or a cycle; `reach` holds how many distinct
// children a walk from each child meets, so a chain is walked without
// bookkeeping and a cycle cannot loop.
ChildLinks childLinks(const QList<Band> &bands)
{
    const int n = int(bands.size());
    ChildLinks links;
    links.next = QList<int>(n, -1);
    links.reach = QList<int>(n, 0);
    QHash<QString, int> childByName;
    for (int i = 0; i < n; ++i)
        if (bands.at(i).kind == BandKind::Child && bands.at(i).visible)
            childByName.insert(bands.at(i).name.toLower(), i); // the last of a name wins
    if (childByName.isEmpty())
        return links;
    for (int i = 0; i < n; ++i)
        if (!bands.at(i).child.isEmpty())
            links.next[i] = childByName.value(bands.at(i).child.toLower(), -1);

    enum : char { Unvisited, OnPath, Done };
    QList<char> state(n, Unvisited);
    QList<int> positionOnPath(n, -1);
    QList<int> path;
    for (int start = 0; start < n; ++start) {
        if (bands.at(start).kind != BandKind::Child || state.at(start) != Unvisited)
            continue;
        path.clear();
        int at = start;
        while (at >= 0 && state.at(at) == Unvisited) {
            state[at] = OnPath;
            positionOnPath[at] = int(path.size());
            path.append(at);
            at = links.next.at(at);
        }
        qsizetype firstOfPathTail = path.size(); // nodes before this count up from the tail
        if (at >= 0 && state.at(at) == OnPath) {
            // A cycle: each of its members meets the whole cycle.
            firstOfPathTail = positionOnPath.at(at);
            const int cycle = int(path.size() - firstOfPathTail);
            for (qsizetype k = firstOfPathTail; k < path.size(); ++k)
                links.reach[path.at(k)] = cycle;
        }
        int base = firstOfPathTail < path.size() ? links.reach.at(path.at(firstOfPathTail))
                                                 : (at >= 0 ? links.reach.at(at) : 0);
        for (qsizetype k = firstOfPathTail - 1; k >= 0; --k)
            links.reach[path.at(k)] = ++base;
        for (int node : std::as_const(path))
            state[node] = Done;
    }
    return links;
}

BandPlan planBands(const Page &page, const PrepareOptions &options, LayoutBudget &budget)
{
    const QList<Band> &bands = page.bands;
    BandPlan plan;
    plan.children = childLinks(bands);

    // The designer's vertical order pairs headers and footers with their master
    // band and orders bands of the same kind; the file order breaks ties.
    QList<int> order(bands.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return bands.at(a).top < bands.at(b).top; });

    int pendingHeader = -1;
    for (int i : order) {
        const Band &band = bands.at(i);
        if (!band.visible)
            continue;
        switch (band.kind) {
        case BandKind::ReportTitle:
            plan.titles.append(i);
            break;
        case BandKind::PageHeader:
            plan.pageHeaders.append(i);
            break;
        case BandKind::PageFooter:
            plan.pageFooters.append(i);
            break;
        case BandKind::ReportSummary:
            plan.summaries.append(i);
            break;
        case BandKind::Header:
            pendingHeader = i;
            break;
        case BandKind::MasterData:
            plan.groups.append({pendingHeader, i, -1, recordCount(band, options, budget)});
            pendingHeader = -1;
            break;
        case BandKind::Footer:
            if (!plan.groups.isEmpty() && plan.groups.last().footer < 0)
                plan.groups.last().footer = i;
            break;
        case BandKind::Child:
        case BandKind::Unknown:
            break;
        }
    }
    // Beyond the band limit no page could hold them all anyway.
    int steps = 0;
    const auto withinLimit = [&steps] { return ++steps <= limits::kMaxPlacedBands; };
    for (int footer : std::as_const(plan.pageFooters)) {
        if (!withinLimit())
            break;
        plan.footerHeight += bands.at(footer).height;
        plan.forEachChild(
            footer, [&](int child) { plan.footerHeight += bands.at(child).height; }, withinLimit);
    }
    return plan;
}

// One run of a template page: its bands laid out into as many prepared pages
// as they need.
class PageRun {
public:
    PageRun(const Page &page, int pageIndex, const BandPlan &plan, LayoutBudget &budget)
        : m_bands(page.bands), m_pageIndex(pageIndex), m_plan(plan), m_budget(budget),
          m_contentHeight(std::max(0.0, page.contentHeightPx())),
          m_footerTop(m_contentHeight - std::min(plan.footerHeight, m_contentHeight)), m_instances(page.bands.size(), 0)
    {
    }

    void run()
    {
        if (!startPage())
            return;
        for (int title : m_plan.titles)
            placeBody(title, 0);
        if (m_pagesInRun == 1)
            placePageHeaders(true);
        for (const BandPlan::Group &group : m_plan.groups)
            placeGroup(group);
        for (int summary : m_plan.summaries)
            placeBody(summary, 0);
        if (m_open)
            endPage(true);
    }

private:
    auto going() const
    {
        return [this] { return !m_budget.stopped(); };
    }

    void placeGroup(const BandPlan::Group &group)
    {
        if (group.records <= 0)
            return;
        if (group.header >= 0)
            placeBody(group.header, 0);
        // Open until its footer is placed: a continuation page repeats the header.
        m_openGroup = &group;
        for (int record = 1; record <= group.records && !m_budget.stopped(); ++record)
            placeBody(group.master, record);
        if (group.footer >= 0)
            placeBody(group.footer, 0);
        m_openGroup = nullptr;
    }

    bool startPage()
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
        if (m_pagesInRun > 1) {
            placePageHeaders(false);
            if (m_openGroup && m_openGroup->header >= 0 && m_bands.at(m_openGroup->header).reprintOnNewPage)
                placeFixedWithChain(m_openGroup->header, 0);
        }
        return true;
    }

    void endPage(bool last)
    {
        double top = m_footerTop;
        for (int footer : m_plan.pageFooters) {
            const bool shown = !last || m_bands.at(footer).printOnLastPage;
            top = placeAt(footer, top, shown);
            m_plan.forEachChild(
                footer, [&](int child) { top = placeAt(child, top, shown); }, going());
        }
        m_lastPageBands = m_placed.size();
        m_budget.out().pages.append(PreparedPage{m_pageIndex, std::move(m_placed)});
        m_placed = QList<PlacedBand>();
        m_open = false;
    }

    // A page footer band at a fixed place; returns the top of the next one.
    double placeAt(int band, double top, bool shown)
    {
        const double height = m_bands.at(band).height;
        const double at = std::min(top, m_contentHeight); // footers beyond the paper: at its foot, of no height
        if (shown && m_budget.admitBand())
            m_placed.append({band, at, std::clamp(m_contentHeight - at, 0.0, height), 0});
        return top + height;
    }

    void placePageHeaders(bool firstPage)
    {
        for (int header : m_plan.pageHeaders)
            if (!firstPage || m_bands.at(header).printOnFirstPage)
                placeFixedWithChain(header, 0);
    }

    // Bands that open a page: never a reason for a page break, cut to the room left.
    void placeFixedWithChain(int band, int line)
    {
        placeFixed(band, line);
        m_plan.forEachChild(
            band, [&](int child) { placeFixed(child, line); }, going());
    }

    void placeFixed(int band, int line)
    {
        if (!m_budget.admitBand())
            return;
        const double height = std::clamp(m_footerTop - m_y, 0.0, m_bands.at(band).height);
        m_placed.append({band, m_y, height, line});
        m_y += height;
    }

    void placeBody(int band, int line)
    {
        placeFlowing(band, line);
        m_plan.forEachChild(
            band, [&](int child) { placeFlowing(child, line); }, going());
    }

    // A band in the flow of the page: moves to a new page when it does not fit
    // (or always, after its first instance, with StartNewPage); on a page
    // without other flowing bands it is cut instead, so layout moves on.
    void placeFlowing(int band, int line)
    {
        if (m_budget.stopped())
            return;
        const Band &b = m_bands.at(band);
        const int instance = m_instances[band]++;
        if (b.startNewPage && instance > 0 && m_hasBody && !startPage())
            return;
        double height = b.height;
        if (m_y + height > m_footerTop + kFitTolerancePx) {
            if (m_hasBody && !startPage())
                return;
            height = std::clamp(m_footerTop - m_y, 0.0, height);
        }
        if (!m_budget.admitBand())
            return;
        m_placed.append({band, m_y, height, line});
        m_y += height;
        m_hasBody = true;
    }

    const QList<Band> &m_bands;
    const int m_pageIndex;
    const BandPlan &m_plan;
    LayoutBudget &m_budget;
    const double m_contentHeight;
    const double m_footerTop; // the page footers' place; flowing bands end above it
    QList<int> m_instances;   // per band: instances placed so far (StartNewPage)

    QList<PlacedBand> m_placed; // the open page's bands
    const BandPlan::Group *m_openGroup = nullptr;
    qsizetype m_lastPageBands = 0;
    double m_y = 0;
    int m_pagesInRun = 0;
    bool m_open = false;
    bool m_hasBody = false;
};

} // namespace

bool LayoutBudget::admitBand()
{
    if (m_stopped)
        return false;
    if (m_placed >= limits::kMaxPlacedBands) {
        stop(PrepareError::TooManyBands, QString::number(limits::kMaxPlacedBands));
        return false;
    }
    ++m_placed;
    if (++m_sinceProgress >= limits::kProgressInterval) {
        m_sinceProgress = 0;
        if (m_options.progress && !m_options.progress(int(m_out.pages.size()))) {
            stop(PrepareError::Cancelled, QString());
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
        stop(PrepareError::TooManyPages, QString::number(limits::kMaxPreparedPages));
        return false;
    }
    return true;
}

void LayoutBudget::report(PrepareProblem problem)
{
    if (m_problems)
        m_problems->append(std::move(problem));
}

void LayoutBudget::stop(PrepareError error, const QString &detail)
{
    m_stopped = true;
    report({QString(), prepareProblemMessage(error, detail), error, detail});
}

void layoutPage(const Page &page, int pageIndex, const PrepareOptions &options, LayoutBudget &budget)
{
    const BandPlan plan = planBands(page, options, budget);
    PageRun(page, pageIndex, plan, budget).run();
}

} // namespace rpt::detail
