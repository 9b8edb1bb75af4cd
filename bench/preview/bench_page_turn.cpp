// SPDX-License-Identifier: GPL-3.0-or-later
// A page turn in the preview of the heaviest shipped form (П-5, 2 pages a
// copy, 20 copies), in a real window: the preview is shown on the platform the
// program runs on (run under Xvfb with QT_QPA_PLATFORM=xcb for the figure a
// user sees; offscreen is refused). Each turn is Page Down's work (scroll to
// the next page) and the synchronous repaint of the viewport, flushed to the
// window. Counters: median and 90th percentile of one turn, and the share of
// turns over 5 ms.

#include "ReportEngine.h"
#include "TemplateFormat.h"
#include "TfrxPreview.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

using namespace rpt;

namespace {

constexpr int kCopies = 20;

PreparedReport preparedForm(const QString &path, int copies)
{
    ReportTemplate loaded;
    LoadProblem problem;
    if (!readTemplateFile(path, &loaded, &problem))
        return {};
    PrepareOptions options;
    options.dataSets.append({QStringLiteral("DataSet"), copies});
    QList<PrepareProblem> problems;
    return prepareReport(std::make_shared<const ReportTemplate>(std::move(loaded)), options, &problems);
}

void BM_PageTurn(benchmark::State &state, TfrxZoomMode mode)
{
    const PreparedReport prepared = preparedForm(QStringLiteral(LEDGERLEAF_SOURCE_DIR "/data/rep/p5.fr3"), kCopies);
    if (prepared.pages.size() < 2) {
        state.SkipWithError("П-5 did not prepare");
        return;
    }
    // The size of the main window's preview area.
    TfrxPreview preview;
    preview.resize(719, 420);
    preview.setPrepared(prepared);
    if (mode == TfrxZoomMode::zmDefault)
        preview.setZoom(1);
    else
        preview.setZoomMode(mode);
    preview.show();
    if (!QTest::qWaitForWindowExposed(&preview)) {
        state.SkipWithError("the window was not shown");
        return;
    }
    QCoreApplication::processEvents();

    std::vector<double> turns;
    QElapsedTimer clock;
    int page = 0;
    for (auto _ : state) {
        page = (page + 1) % preview.pageCount();
        clock.start();
        preview.scrollToPage(page);
        preview.viewport()->repaint();
        const double seconds = double(clock.nsecsElapsed()) * 1e-9;
        state.SetIterationTime(seconds);
        turns.push_back(seconds * 1000);
        QCoreApplication::processEvents(); // what the event loop does between key presses
    }
    std::sort(turns.begin(), turns.end());
    const auto over = std::count_if(turns.begin(), turns.end(), [](double ms) { return ms > 5; });
    state.counters["median_ms"] = turns[turns.size() / 2];
    state.counters["p90_ms"] = turns[turns.size() * 9 / 10];
    state.counters["over_5ms_pct"] = 100.0 * double(over) / double(turns.size());
}

} // namespace

BENCHMARK_CAPTURE(BM_PageTurn, zoom_100, TfrxZoomMode::zmDefault)
    ->Iterations(400)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PageTurn, whole_page, TfrxZoomMode::zmWholePage)
    ->Iterations(400)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
        std::fprintf(stderr, "bench_page_turn: run it in a window system (xvfb-run with QT_QPA_PLATFORM=xcb)\n");
        return 2;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
