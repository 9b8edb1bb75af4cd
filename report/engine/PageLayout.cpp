#include "PageLayout_p.h"

#include <QHash>

#include <algorithm>
#include <numeric>

namespace rpt::detail {

namespace {

// Heights are sums of decimal fractions; a band that misses by less fits.
constexpr double kFitTolerancePx = 1e-4;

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
    QList<QList<int>> chains; // per band: the Child bands that follow it, in order
    double footerHeight = 0;  // page footers with their children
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
// next; a name seen twice ends the chain, so a cycle cannot loop.
QList<QList<int>> childChains(const QList<Band> &bands)
{
    QHash<QString, int> childByName;
    for (int i = 0; i < bands.size(); ++i)
        if (bands.at(i).kind == BandKind::Child)
            childByName.insert(bands.at(i).name.toLower(), i); // last wins, like a name lookup over the list
    QList<QList<int>> chains(bands.size());
    if (childByName.isEmpty())
        return chains;
    QList<bool> seen(bands.size(), false);
    for (int i = 0; i < bands.size(); ++i) {
        if (bands.at(i).child.isEmpty())
            continue;
        std::fill(seen.begin(), seen.end(), false);
        seen[i] = true;
        QList<int> &chain = chains[i];
        for (int at = i;;) {
            const int next = childByName.value(bands.at(at).child.toLower(), -1);
            if (next < 0 || seen.at(next))
                break;
            seen[next] = true;
            chain.append(next);
            at = next;
        }
    }
    return chains;
}

BandPlan planBands(const Page &page, const PrepareOptions &options, LayoutBudget &budget)
{
    const QList<Band> &bands = page.bands;
    BandPlan plan;
    plan.chains = childChains(bands);

    // The designer's vertical order pairs headers and footers with their master
    // band and orders bands of the same kind; the file order breaks ties.
    QList<int> order(bands.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return bands.at(a).top < bands.at(b).top; });

    int pendingHeader = -1;
    for (int i : order) {
        const Band &band = bands.at(i);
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
    for (int footer : plan.pageFooters) {
        plan.footerHeight += bands.at(footer).height;
        for (int child : plan.chains.at(footer))
            plan.footerHeight += bands.at(child).height;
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
    void placeGroup(const BandPlan::Group &group)
    {
        if (group.records <= 0)
            return;
        if (group.header >= 0)
            placeBody(group.header, 0);
        m_openGroup = &group;
        for (int record = 1; record <= group.records && !m_budget.stopped(); ++record)
            placeBody(group.master, record);
        m_openGroup = nullptr;
        if (group.footer >= 0)
            placeBody(group.footer, 0);
    }

    bool startPage()
    {
        if (m_open)
            endPage(false);
        if (m_budget.stopped() || !m_budget.admitPage())
            return false;
        m_open = true;
        ++m_pagesInRun;
        m_placed = QList<PlacedBand>();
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
            for (int child : m_plan.chains.at(footer))
                top = placeAt(child, top, shown);
        }
        m_budget.out().pages.append(PreparedPage{m_pageIndex, std::move(m_placed)});
        m_placed = QList<PlacedBand>();
        m_open = false;
    }

    // A page footer band at a fixed place; returns the top of the next one.
    double placeAt(int band, double top, bool shown)
    {
        const double height = m_bands.at(band).height;
        if (shown && m_budget.admitBand())
            m_placed.append({band, top, std::clamp(m_contentHeight - top, 0.0, height), 0});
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
        for (int child : m_plan.chains.at(band))
            placeFixed(child, line);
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
        for (int child : m_plan.chains.at(band))
            placeFlowing(child, line);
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
