// SPDX-License-Identifier: GPL-3.0-or-later
// Finding one's way in a long preview: the thumbnails panel shown on 10,000
// pages until its first thumbnails are painted, and a find over the 10,000
// pages of the shipped КО-1 (20,000 copies, two to a sheet) until the first
// match and until the full count, against a floor: a plain loop with
// QString::indexOf over the same pages' texts, read off the pages once
// beforehand. The find bar over a preview of those pages is timed too (its
// marks follow every slice of the search).

#include "PageFinder.h"
#include "PageText.h"
#include "TemplateFormat.h"
#include "TfrxFindBar.h"
#include "TfrxPreview.h"
#include "TfrxThumbnails.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QStringList>

#include "QtBenchmarkMain.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <vector>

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

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n == 0 ? 0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The floor's text: every page's text runs, read off the pages once before
// any timing.
const std::vector<QStringList> &ko1Texts()
{
    static const std::vector<QStringList> texts = [] {
        std::vector<QStringList> pages;
        const PreparedReport &prepared = ko1Pages();
        pages.reserve(size_t(prepared.pages.size()));
        for (int page = 0; page < prepared.pages.size(); ++page) {
            QStringList runs;
            for (const TextRun &run : pageTextRuns(prepared, page))
                runs.append(run.text);
            pages.push_back(runs);
        }
        return pages;
    }();
    return texts;
}

// Floor: a plain loop over those texts, QString::indexOf without case,
// matches counted.
qsizetype plainCount(const QString &needle)
{
    qsizetype matches = 0;
    for (const QStringList &page : ko1Texts())
        for (const QString &text : page)
            for (qsizetype at = text.indexOf(needle, 0, Qt::CaseInsensitive); at >= 0;
                 at = text.indexOf(needle, at + 1, Qt::CaseInsensitive))
                ++matches;
    return matches;
}

struct Search {
    double firstMs = 0, fullMs = 0;
    qsizetype matches = 0;
};

// One search with `finder` to the full count, the window's event loop
// running between its slices.
Search search(PageFinder &finder, const QString &text)
{
    Search result;
    QElapsedTimer clock;
    clock.start();
    qint64 firstAt = -1;
    const QMetaObject::Connection connection = QObject::connect(&finder, &PageFinder::matchesAdded, [&] {
        if (firstAt < 0)
            firstAt = clock.nsecsElapsed();
    });
    finder.start(ko1Pages(), text);
    while (finder.isRunning())
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    result.fullMs = clock.nsecsElapsed() / 1e6;
    result.firstMs = firstAt / 1e6;
    result.matches = finder.matches().size();
    QObject::disconnect(connection);
    return result;
}

// A search over the 10,000 pages to the first match and to the full count,
// against the floor timed in the same rounds. "cold" is the first search of
// a finder that has read nothing yet (the text is taken off the pages as it
// goes); "again" is every later search of the same finder over the same
// pages, as the user types on or searches anew: the floor's conditions,
// text read once. Rounds alternate floor and search; figures are medians,
// the spread (fastest..slowest) printed beside them.
void BM_FindKo1AgainstPlainLoop(benchmark::State &state, const char *text)
{
    const QString needle = QString::fromUtf8(text);
    ko1Texts();
    constexpr int kRounds = 5;
    std::vector<double> floorMs, againMs, againFirstMs;
    Search cold;
    qsizetype floorMatches = 0, matches = 0;
    for (auto _ : state) {
        PageFinder finder;
        cold = search(finder, needle);
        for (int round = 0; round < kRounds; ++round) {
            QElapsedTimer clock;
            clock.start();
            floorMatches = plainCount(needle);
            floorMs.push_back(clock.nsecsElapsed() / 1e6);
            const Search again = search(finder, needle);
            againMs.push_back(again.fullMs);
            againFirstMs.push_back(again.firstMs);
            matches = again.matches;
        }
        state.SetIterationTime(median(againMs) / 1000.0);
    }
    if (matches == 0 || matches != cold.matches)
        state.SkipWithError("nothing found, or not the same each time");
    const double floor = median(floorMs), again = median(againMs);
    state.counters["floor_ms"] = floor;
    state.counters["full_count_ms"] = again;
    state.counters["ratio_full_count"] = again / floor;
    state.counters["first_match_ms"] = median(againFirstMs);
    state.counters["cold_full_count_ms"] = cold.fullMs;
    state.counters["cold_first_match_ms"] = cold.firstMs;
    state.counters["matches"] = double(matches);
    state.counters["floor_matches"] = double(floorMatches);
    std::printf("find \"%s\": full count %.1f ms (%.1f..%.1f) vs plain loop %.1f ms (%.1f..%.1f): %.2fx; "
                "first match %.2f ms; cold %.1f ms, first match %.2f ms; %lld matches\n",
                text, again, *std::min_element(againMs.begin(), againMs.end()),
                *std::max_element(againMs.begin(), againMs.end()), floor,
                *std::min_element(floorMs.begin(), floorMs.end()), *std::max_element(floorMs.begin(), floorMs.end()),
                again / floor, median(againFirstMs), cold.fullMs, cold.firstMs, static_cast<long long>(matches));
}
BENCHMARK_CAPTURE(BM_FindKo1AgainstPlainLoop, letter, "а")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_FindKo1AgainstPlainLoop, frequent, "ка")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_FindKo1AgainstPlainLoop, phrase, "касовий ордер")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// The search the user waits for in the window: text typed into the find
// bar over the preview until the full count in the bar, the pages' marks
// following every slice. The first search of the bar is timed apart from
// the later ones (the same text typed again). A frequent text ("ка", tens
// of thousands of matches) is where work per slice that grows with the
// matches found so far shows.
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
    std::vector<double> times;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        bar.textEdit()->clear();
        bar.textEdit()->setText(QString::fromUtf8(text));
        while (bar.finder()->isRunning())
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        times.push_back(clock.nsecsElapsed() / 1e6);
        matches = bar.finder()->matches().size();
        if (matches == 0)
            state.SkipWithError("nothing found");
    }
    state.counters["first_search_ms"] = times.front();
    state.counters["again_ms"] = median({times.begin() + 1, times.end()});
    state.counters["matches"] = double(matches);
    state.counters["pages"] = double(prepared.pages.size());
}
BENCHMARK_CAPTURE(BM_FindBarOverPreview, frequent, "ка")->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK_CAPTURE(BM_FindBarOverPreview, letter, "а")->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK_CAPTURE(BM_FindBarOverPreview, phrase, "касовий ордер")->Unit(benchmark::kMillisecond)->Iterations(4);

} // namespace

int main(int argc, char **argv)
{
    return qtBenchmarkMain(argc, argv);
}
