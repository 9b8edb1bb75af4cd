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
    void stop(PrepareError error, const QString &detail);

    PreparedReport &m_out;
    const PrepareOptions &m_options;
    QList<PrepareProblem> *m_problems;
    int m_placed = 0;
    int m_sinceProgress = 0;
    bool m_stopped = false;
};

// Lays template page `pageIndex` out, appending its prepared pages to the
// budget's report.
void layoutPage(const Page &page, int pageIndex, const PrepareOptions &options, LayoutBudget &budget);

} // namespace rpt::detail
