// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The bands of a template page sorted into the roles they play in its
// layout. Private to the engine.

#include "PageLayout_p.h"

#include <QList>

namespace rpt::detail {

struct ChildLinks {
    QList<int> next;  // per band: the child it names, or -1
    QList<int> reach; // per child band: how many distinct children a walk from it meets
};

// Child chains: each band names at most one TfrxChild, which may name the next.
ChildLinks childLinks(const QList<Band> &bands);

// A data band with the bands that frame it: its header and footer, the
// groups around it (outer first) and the data bands laid out under each of
// its records.
struct DataNode {
    int band = -1;
    int header = -1;
    int footer = -1;
    QList<int> groupHeaders; // outer first
    QList<int> groupFooters; // per group header, or -1
    QList<int> details;      // nodes
    int parent = -1;         // node
    int records = 0;
    bool reprintedHeaders = false; // a header or group header repeats on a new page
    // A hidden data band still goes through its records: its header, footer,
    // groups and details print, the band itself and its children do not.
    bool shown = true;
};

struct BandPlan {
    QList<int> titles, pageHeaders, pageFooters, summaries, columnHeaders, columnFooters, overlays;
    QList<DataNode> nodes;
    QList<int> roots; // nodes of the top level, in order
    ChildLinks children;
    QList<bool> holdsSubreport;    // per band: whether a sub-report lies on it
    QList<bool> grows;             // per band: whether what it holds sets its height (bandGrows)
    double footerHeight = 0;       // page footers with their children
    double columnFooterHeight = 0; // column footers with their children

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

// A data set the page names that is not given is a problem reported to the budget.
BandPlan planBands(const Page &page, const PrepareOptions &options, LayoutBudget &budget);

} // namespace rpt::detail
