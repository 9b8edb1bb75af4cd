// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The layout of one template page into prepared pages. Private to the engine.

#include "ReportEngine.h"

namespace rpt::detail {

// What one preparation may still spend, shared by the runs of all template pages.
class LayoutBudget {
public:
    LayoutBudget(PreparedReport &out, const PrepareOptions &options, QList<PrepareProblem> *problems)
        : m_out(out), m_options(options), m_problems(problems)
    {
    }

    PreparedReport &out() { return m_out; }
    bool stopped() const { return m_stopped; }

    // Whether one more band instance may be placed; counts it and now and then
    // asks the progress callback.
    bool admitBand();
    // Whether one more page may be started.
    bool admitPage();

    void report(PrepareProblem problem);

private:
    void stop(PrepareError error, QStringList args);

    PreparedReport &m_out;
    const PrepareOptions &m_options;
    QList<PrepareProblem> *m_problems;
    int m_placed = 0;
    int m_sinceProgress = 0;
    bool m_stopped = false;
};

// Lays template page `pageIndex` of `report` out, with the pages its
// sub-reports name laid out in place, appending its prepared pages to the
// budget's report.
void layoutPage(const ReportTemplate &report, int pageIndex, const PrepareOptions &options, LayoutBudget &budget);

// The template page a sub-report object names, or -1.
int subreportPage(const ReportTemplate &report, const View &view);

// Per template page: whether a sub-report of another page names it (it is
// laid out there, not on its own).
QList<bool> subreportPages(const ReportTemplate &report);

} // namespace rpt::detail
