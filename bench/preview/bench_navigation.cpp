// SPDX-License-Identifier: GPL-3.0-or-later
// Finding one's way in a long preview: the thumbnails panel shown on 10,000
// pages until its first thumbnails are painted, and a find over the 10,000
// pages of the shipped КО-1 (20,000 copies, two to a sheet) until the first
// match and until the full count. Both include the painting of what the
// user sees (thumbnails) or the drawing of every page's text (find), the
// way the window does it. The find bar over a preview of those pages is
// timed too (its marks follow every slice of the search), beside a floor: a
// plain loop over the pages' texts with QString::indexOf.

#include "PageFinder.h"
#include "PageText.h"
#include "TemplateFormat.h"
#include "TfrxFindBar.h"
#include "TfrxPreview.h"
#include "TfrxThumbnails.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLineEdit>

#include "QtBenchmarkMain.h"

#include <benchmark/benchmark.h>

using namespace rpt;

namespace {

const PreparedReport &ko1Pages()
{
    static const PreparedReport prepared = [] {
        auto report = std::make_shared<ReportTemplate>();
        LoadProblem problem;
        readTemplateFile(QStringLiteral(LEDGERLEAF_SOURCE_DIR "/data/rep/ko1.fr3"), report.get(), &problem);
        PrepareOptions options;
        options.dataSets = {{QStringLiteral("DataSet"), 20000}};
        QList<PrepareProblem> problems;
        return prepareReport(report, options, &problems);
    }();
    return prepared;
}

void BM_ThumbnailsFirstPaint(benchmark::State &state)
{
    TfrxPreview preview;
    preview.setPrepared(ko1Pages());
    for (auto _ : state) {
        TfrxThumbnails thumbnails;
        thumbnails.resize(150, 700);
        thumbnails.setPreview(&preview);
        const QPixmap shown = thumbnails.grab(); // the first paint, as the window would do it
        benchmark::DoNotOptimize(shown);
        if (thumbnails.lastPaintedPages().isEmpty())
            state.SkipWithError("nothing painted");
    }
    state.counters["pages"] = double(ko1Pages().pages.size());
}
BENCHMARK(BM_ThumbnailsFirstPaint)->Unit(benchmark::kMillisecond);

// Time to the first match and to the full count, reported as counters (ms).
void BM_FindKo1(benchmark::State &state, const char *text)
{
    const PreparedReport &prepared = ko1Pages();
    double first = 0, full = 0;
    for (auto _ : state) {
        PageFinder finder;
        QElapsedTimer clock;
        clock.start();
        qint64 firstAt = -1;
        QObject::connect(&finder, &PageFinder::matchesAdded, [&] {
            if (firstAt < 0)
                firstAt = clock.nsecsElapsed();
        });
        finder.start(prepared, QString::fromUtf8(text));
        while (finder.isRunning())
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        first += firstAt / 1e6;
        full += clock.nsecsElapsed() / 1e6;
        if (finder.matches().isEmpty())
            state.SkipWithError("nothing found");
        state.counters["matches"] = double(finder.matches().size());
    }
    state.counters["first_match_ms"] = first / double(state.iterations());
    state.counters["full_count_ms"] = full / double(state.iterations());
    state.counters["pages"] = double(prepared.pages.size());
}
BENCHMARK_CAPTURE(BM_FindKo1, phrase, "касовий ордер")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_FindKo1, frequent, "ка")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_FindKo1, letter, "а")->Unit(benchmark::kMillisecond)->Iterations(3);

// The search the user waits for in the window: text typed into the find
// bar over the preview until the full count, the pages' marks following
// every slice. A frequent text ("ка", tens of thousands of matches) is where
// work per slice that grows with the matches found so far shows.
void BM_FindBarOverPreview(benchmark::State &state, const char *text)
{
    const PreparedReport &prepared = ko1Pages();
    TfrxPreview preview;
    preview.resize(800, 600);
    preview.setPrepared(prepared);
    TfrxFindBar bar;
    bar.setPreview(&preview);
    bar.open();
    qsizetype matches = 0;
    for (auto _ : state) {
        bar.textEdit()->clear();
        bar.textEdit()->setText(QString::fromUtf8(text));
        while (bar.finder()->isRunning())
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        matches = bar.finder()->matches().size();
        if (matches == 0)
            state.SkipWithError("nothing found");
    }
    state.counters["matches"] = double(matches);
    state.counters["pages"] = double(prepared.pages.size());
}
BENCHMARK_CAPTURE(BM_FindBarOverPreview, frequent, "ка")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_FindBarOverPreview, letter, "а")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_FindBarOverPreview, phrase, "касовий ордер")->Unit(benchmark::kMillisecond)->Iterations(3);

// Floor: every page's texts, QString::indexOf without case, matches counted.
void BM_FindFloorIndexOf(benchmark::State &state, const char *text)
{
    const PreparedReport &prepared = ko1Pages();
    const QString needle = QString::fromUtf8(text);
    qsizetype matches = 0;
    for (auto _ : state) {
        matches = 0;
        for (int page = 0; page < prepared.pages.size(); ++page)
            for (const TextRun &run : pageTextRuns(prepared, page))
                for (qsizetype at = run.text.indexOf(needle, 0, Qt::CaseInsensitive); at >= 0;
                     at = run.text.indexOf(needle, at + 1, Qt::CaseInsensitive))
                    ++matches;
        benchmark::DoNotOptimize(matches);
    }
    state.counters["matches"] = double(matches);
    state.counters["pages"] = double(prepared.pages.size());
}
BENCHMARK_CAPTURE(BM_FindFloorIndexOf, frequent, "ка")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_FindFloorIndexOf, letter, "а")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_FindFloorIndexOf, phrase, "касовий ордер")->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    return qtBenchmarkMain(argc, argv);
}
