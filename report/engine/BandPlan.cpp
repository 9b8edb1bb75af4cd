// SPDX-License-Identifier: GPL-3.0-or-later
#include "BandPlan_p.h"

#include "ObjectKinds.h"

#include <QHash>

#include <algorithm>
#include <numeric>
#include <utility>

namespace rpt::detail {

namespace {

int dataLevel(BandKind kind)
{
    switch (kind) {
    case BandKind::MasterData:
        return 1;
    case BandKind::DetailData:
        return 2;
    case BandKind::SubdetailData:
        return 3;
    default:
        return 0;
    }
}

int recordCount(const Band &band, const PrepareOptions &options, LayoutBudget &budget)
{
    if (band.dataSetName.isEmpty())
        return std::max(0, band.rowCount);
    for (const DataSetInfo &dataSet : options.dataSets)
        if (dataSet.name.compare(band.dataSetName, Qt::CaseInsensitive) == 0)
            return std::max(0, dataSet.recordCount);
    budget.report({PrepareError::MissingDataSet, {band.dataSetName}, band.name});
    return 0;
}

// Child chains: each band names at most one TfrxChild, which may name the
// next. The links form a graph with one edge out of each band, so a walk
// from any band runs into an end or a cycle; `reach` holds how many distinct
// children a walk from each child meets, so a chain is walked without
// bookkeeping and a cycle cannot loop.
} // namespace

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

namespace {

// The designer's vertical order pairs headers and footers with their data
// band, puts detail bands under their master and orders bands of the same
// kind; the file order breaks ties.
QList<int> designerOrder(const QList<Band> &bands)
{
    QList<int> order(bands.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return bands.at(a).top < bands.at(b).top; });
    return order;
}

// Sorts the visible bands, in the designer's order, into the plan's roles.
class BandSorter {
public:
    BandSorter(const QList<Band> &bands, const PrepareOptions &options, LayoutBudget &budget, BandPlan &plan)
        : m_bands(bands), m_options(options), m_budget(budget), m_plan(plan)
    {
    }

    void sort(int i)
    {
        const Band &band = m_bands.at(i);
        if (!band.visible && dataLevel(band.kind) == 0)
            return;
        if (QList<int> *list = pageRole(band.kind)) {
            list->append(i);
            return;
        }
        switch (band.kind) {
        case BandKind::Header:
            m_pendingHeader = i;
            break;
        case BandKind::GroupHeader:
            m_pendingGroups.append(i);
            break;
        case BandKind::MasterData:
        case BandKind::DetailData:
        case BandKind::SubdetailData:
            addDataBand(i);
            break;
        case BandKind::Footer:
            closeWithFooter(i);
            break;
        case BandKind::GroupFooter:
            closeGroup(i);
            break;
        default:
            break;
        }
    }

private:
    // The list of a band that plays a part of the page or the report, not of data.
    QList<int> *pageRole(BandKind kind)
    {
        switch (kind) {
        case BandKind::ReportTitle:
            return &m_plan.titles;
        case BandKind::PageHeader:
            return &m_plan.pageHeaders;
        case BandKind::PageFooter:
            return &m_plan.pageFooters;
        case BandKind::ReportSummary:
            return &m_plan.summaries;
        case BandKind::ColumnHeader:
            return &m_plan.columnHeaders;
        case BandKind::ColumnFooter:
            return &m_plan.columnFooters;
        case BandKind::Overlay:
            return &m_plan.overlays;
        default:
            return nullptr;
        }
    }

    // A data band takes the header and groups above it, and hangs under the
    // nearest data band of the level above; one without any is laid out on its own.
    void addDataBand(int i)
    {
        const Band &band = m_bands.at(i);
        DataNode node;
        node.band = i;
        node.header = m_pendingHeader;
        node.groupHeaders = std::exchange(m_pendingGroups, {});
        node.groupFooters = QList<int>(node.groupHeaders.size(), -1);
        node.records = recordCount(band, m_options, m_budget);
        node.shown = band.visible;
        node.reprintedHeaders = m_pendingHeader >= 0 && m_bands.at(m_pendingHeader).reprintOnNewPage;
        for (int group : std::as_const(node.groupHeaders))
            node.reprintedHeaders = node.reprintedHeaders || m_bands.at(group).reprintOnNewPage;
        m_pendingHeader = -1;
        const int level = dataLevel(band.kind);
        for (int at = m_lastNode; at >= 0; at = m_plan.nodes.at(at).parent)
            if (dataLevel(m_bands.at(m_plan.nodes.at(at).band).kind) < level) {
                node.parent = at;
                break;
            }
        m_lastNode = int(m_plan.nodes.size());
        m_plan.nodes.append(node);
        if (node.parent >= 0)
            m_plan.nodes[node.parent].details.append(m_lastNode);
        else
            m_plan.roots.append(m_lastNode);
    }

    // A footer closes the innermost data band just laid out that has none yet.
    void closeWithFooter(int i)
    {
        for (int at = m_lastNode; at >= 0; at = m_plan.nodes.at(at).parent)
            if (m_plan.nodes.at(at).footer < 0) {
                m_plan.nodes[at].footer = i;
                return;
            }
    }

    // A group footer closes the innermost open group around the data just laid out.
    void closeGroup(int i)
    {
        for (int at = m_lastNode; at >= 0; at = m_plan.nodes.at(at).parent) {
            QList<int> &footers = m_plan.nodes[at].groupFooters;
            for (qsizetype g = footers.size() - 1; g >= 0; --g)
                if (footers.at(g) < 0) {
                    footers[g] = i;
                    return;
                }
        }
    }

    const QList<Band> &m_bands;
    const PrepareOptions &m_options;
    LayoutBudget &m_budget;
    BandPlan &m_plan;
    int m_pendingHeader = -1;
    QList<int> m_pendingGroups;
    int m_lastNode = -1;
};

// What each band holds that the layout asks of it.
void markContents(const QList<Band> &bands, BandPlan &plan)
{
    plan.holdsSubreport = QList<bool>(bands.size(), false);
    plan.grows = QList<bool>(bands.size(), false);
    for (qsizetype i = 0; i < bands.size(); ++i) {
        for (const View &view : bands.at(i).views)
            if (isSubreport(view))
                plan.holdsSubreport[i] = true;
        plan.grows[i] = bandGrows(bands.at(i));
    }
}

// The room the page and column footers keep at the bottom, their children included.
void footerHeights(const QList<Band> &bands, BandPlan &plan)
{
    // Beyond the band limit no page could hold them all anyway.
    int steps = 0;
    const auto withinLimit = [&steps] { return ++steps <= limits::kMaxPlacedBands; };
    const auto chainHeight = [&](const QList<int> &list, double *sum) {
        for (int band : list) {
            if (!withinLimit())
                break;
            *sum += bands.at(band).height;
            plan.forEachChild(
                band, [&](int child) { *sum += bands.at(child).height; }, withinLimit);
        }
    };
    chainHeight(plan.pageFooters, &plan.footerHeight);
    chainHeight(plan.columnFooters, &plan.columnFooterHeight);
}

} // namespace

BandPlan planBands(const Page &page, const PrepareOptions &options, LayoutBudget &budget)
{
    const QList<Band> &bands = page.bands;
    BandPlan plan;
    plan.children = childLinks(bands);
    markContents(bands, plan);
    BandSorter sorter(bands, options, budget, plan);
    for (int i : designerOrder(bands))
        sorter.sort(i);
    footerHeights(bands, plan);
    return plan;
}

} // namespace rpt::detail
