// SPDX-License-Identifier: GPL-3.0-or-later
// Preparation of a 40-object form at 1, 100 and 10,000 copies: the engine on
// its own, after reading the template from its bytes, and through the
// component's facade. Counters: heap bytes at the peak above the start and
// kept by the result, and the number of allocations, per preparation.

#include "AllocationCounter.h"
#include "ReportEngine.h"
#include "TemplateFormat.h"
#include "TfrxReport.h"

#include <QApplication>

#include "QtBenchmarkMain.h"

#include <benchmark/benchmark.h>

namespace {

using namespace rpt;

// The shape of the shipped cash orders: one copy a band of 548 px (one a
// page), 40 objects (memos with frames, lines, a shape), the page number
// at the foot.
ReportTemplate fortyObjectForm()
{
    ReportTemplate report;
    Page page = defaultPage(QStringLiteral("Page1"));
    Band master;
    master.kind = BandKind::MasterData;
    master.name = QStringLiteral("MasterData1");
    master.top = 40;
    master.width = page.contentWidthPx();
    master.height = 548;
    master.dataSetName = QStringLiteral("DataSet");
    for (int i = 0; i < 40; ++i) {
        View view;
        view.name = QStringLiteral("Object%1").arg(i + 1);
        view.left = (i % 4) * 170;
        view.top = (i / 4) * 52;
        view.width = 160;
        view.height = 22.68;
        if (i % 10 == 9) {
            view.kind = ViewKind::Line;
            view.height = 0;
            view.frame.typ = FrameTop;
        } else if (i % 10 == 8) {
            view.kind = ViewKind::Shape;
        } else {
            view.kind = ViewKind::Memo;
            view.text =
                i == 0 ? QStringLiteral("ПРИБУТКОВИЙ КАСОВИЙ ОРДЕР № [Line#]") : QStringLiteral("Поле %1").arg(i);
            view.frame.typ = FrameAll;
            view.font.style = i % 3 == 0 ? int(FontStyle::Bold) : 0;
        }
        master.views.append(view);
    }
    Band footer;
    footer.kind = BandKind::PageFooter;
    footer.name = QStringLiteral("PageFooter1");
    footer.top = 700;
    footer.width = master.width;
    footer.height = 22.68;
    View pageNumber;
    pageNumber.name = QStringLiteral("Memo1");
    pageNumber.left = master.width - 75.59;
    pageNumber.width = 75.59;
    pageNumber.height = 18.9;
    pageNumber.hAlign = HAlign::Right;
    pageNumber.text = QStringLiteral("[Page#]");
    footer.views.append(pageNumber);
    page.bands = {master, footer};
    report.pages = {page};
    return report;
}

PrepareOptions optionsFor(int copies)
{
    PrepareOptions options;
    options.dataSets = {{QStringLiteral("DataSet"), copies}};
    return options;
}

// Heap counters of one preparation: peak above the start, bytes the result
// keeps, allocations made.
struct HeapProbe {
    long long start = bench::heapInUse();
    long long allocationsAtStart = bench::allocationCount();
    HeapProbe() { bench::resetHeapPeak(); }
};

void report(benchmark::State &state, long long peak, long long kept, long long allocations, qsizetype pages)
{
    state.counters["peak_MB"] = double(peak) / (1024.0 * 1024.0);
    state.counters["kept_MB"] = double(kept) / (1024.0 * 1024.0);
    state.counters["allocs"] = double(allocations);
    state.counters["pages"] = double(pages);
}

// One preparation of form per iteration, with its heap counters; checks
// the result with `sound`.
template <typename Check>
void measurePrepare(benchmark::State &state, const std::shared_ptr<const ReportTemplate> &form, Check sound)
{
    const PrepareOptions options = optionsFor(int(state.range(0)));
    long long peak = 0, kept = 0, allocations = 0;
    qsizetype pages = 0;
    for (auto _ : state) {
        HeapProbe probe;
        QList<PrepareProblem> problems;
        PreparedReport prepared = prepareReport(form, options, &problems);
        peak = std::max(peak, bench::heapPeak() - probe.start);
        kept = bench::heapInUse() - probe.start;
        allocations = bench::allocationCount() - probe.allocationsAtStart;
        pages = prepared.pages.size();
        if (!problems.isEmpty() || !sound(prepared))
            state.SkipWithError("problems while preparing");
        benchmark::DoNotOptimize(prepared);
    }
    report(state, peak, kept, allocations, pages);
}

void BM_Prepare(benchmark::State &state)
{
    measurePrepare(state, std::make_shared<const ReportTemplate>(fortyObjectForm()),
                   [](const PreparedReport &) { return true; });
}
BENCHMARK(BM_Prepare)->Arg(1)->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond);

// A form of front and back (the forty-object page twice): its copies come out
// as sets, front and back in turn, twice the pages of the one-page form.
void BM_PrepareFrontAndBack(benchmark::State &state)
{
    ReportTemplate twoSided = fortyObjectForm();
    twoSided.pages.append(twoSided.pages.first());
    twoSided.pages.last().name = QStringLiteral("Page2");
    measurePrepare(state, std::make_shared<const ReportTemplate>(std::move(twoSided)),
                   [](const PreparedReport &prepared) {
                       return prepared.pages.size() < 2 || prepared.pages.at(1).templatePage == 1; // a back second
                   });
}
BENCHMARK(BM_PrepareFrontAndBack)->Arg(1)->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_LoadAndPrepare(benchmark::State &state)
{
    const QByteArray bytes = writeTemplate(fortyObjectForm());
    const PrepareOptions options = optionsFor(int(state.range(0)));
    long long peak = 0, kept = 0, allocations = 0;
    qsizetype pages = 0;
    for (auto _ : state) {
        HeapProbe probe;
        auto loaded = std::make_shared<ReportTemplate>();
        if (!readTemplate(bytes, QStringLiteral("form.fr3"), loaded.get(), nullptr))
            state.SkipWithError("template not read");
        QList<PrepareProblem> problems;
        PreparedReport prepared = prepareReport(std::move(loaded), options, &problems);
        peak = std::max(peak, bench::heapPeak() - probe.start);
        kept = bench::heapInUse() - probe.start;
        allocations = bench::allocationCount() - probe.allocationsAtStart;
        pages = prepared.pages.size();
        benchmark::DoNotOptimize(prepared);
    }
    report(state, peak, kept, allocations, pages);
}
BENCHMARK(BM_LoadAndPrepare)->Arg(1)->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond);

// What the program does on a selection: the facade, with events let through.
void BM_FacadePrepare(benchmark::State &state)
{
    TfrxUserDataSet dataSet;
    dataSet.RangeEndCount = int(state.range(0));
    TfrxReport component;
    component.SilentMode = true;
    component.addDataSet(&dataSet);
    component.setTemplate(fortyObjectForm());
    long long peak = 0, allocations = 0;
    for (auto _ : state) {
        HeapProbe probe;
        if (!component.PrepareReport(true))
            state.SkipWithError("problems while preparing");
        peak = std::max(peak, bench::heapPeak() - probe.start);
        allocations = bench::allocationCount() - probe.allocationsAtStart;
    }
    report(state, peak, 0, allocations, component.Prepared().pages.size());
}
BENCHMARK(BM_FacadePrepare)->Arg(1)->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return qtBenchmarkMain(argc, argv);
}
