// SPDX-License-Identifier: GPL-3.0-or-later
// From a click on a form in the tree to the first preview page painted, with
// the shipped forms, at several copies counts; and the same click after a
// large template (1,000 pages, about 16 MB) was on view, against the click
// after a small one.
#include "LargeTemplate.h"
#include "ProgramFolder.h"
#include "SharedTemplate.h"
#include "TextCodec.h"
#include "TfrxPreview.h"
#include "TfrxReport.h"
#include "UMain.h"
#include "WindowParts.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include "QtBenchmarkMain.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

void BM_SelectionToFirstPagePainted(benchmark::State &state)
{
    common::setProgramFolder(QStringLiteral(LEDGERLEAF_SOURCE_DIR "/data"));
    TFMain window;
    auto *tree = part<QTreeWidget>(window, "Tree");
    auto *preview = part<rpt::TfrxPreview>(window, "Preview");
    part<rpt::TfrxReport>(window, "Report")->SilentMode = true;
    window.resize(1280, 800);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        state.SkipWithError("window not exposed");
    part<QLineEdit>(window, "EdKolvo")->setText(QString::number(state.range(0)));
    QTreeWidgetItem *top = tree->topLevelItem(0);
    // Two forms in turn, so every selection loads and prepares anew.
    QTreeWidgetItem *forms[2] = {top->child(0), top->child(1)};
    int turn = 0;
    for (auto _ : state) {
        tree->setCurrentItem(forms[turn ^= 1]);
        preview->viewport()->repaint();
        benchmark::DoNotOptimize(preview->lastPaintedPages().size());
    }
    state.counters["pages"] = preview->pageCount();
    common::setProgramFolder(QString());
}
BENCHMARK(BM_SelectionToFirstPagePainted)->Arg(1)->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond);

double residentMiB()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    return double(statm.readAll().split(' ').value(1).toLongLong()) * 4096 / (1024.0 * 1024.0);
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n == 0 ? 0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// A catalogue of the large template, КО-1 and КО-4. In every round: the
// large template is selected, then КО-1 (timed: "after large"); КО-4, then
// КО-1 (timed: "after small"). Rounds alternate the two, figures are
// medians. Resident memory is read before the large template was first
// selected and after the last switch away from it (once what was let go of
// is freed).
void BM_SwitchAfterLargeTemplate(benchmark::State &state)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("rep"));
    for (const char *form : {"ko1.fr3", "ko4.fr3"})
        QFile::copy(QStringLiteral(LEDGERLEAF_SOURCE_DIR "/data/rep/") + QLatin1String(form),
                    dir.filePath(QStringLiteral("rep/")) + QLatin1String(form));
    if (!bench::writeLargeTemplate(dir.filePath(QStringLiteral("rep/large.fr3")), 1000)) {
        state.SkipWithError("cannot write the large template");
        return;
    }
    QFile catalogue(dir.filePath(QStringLiteral("Reports.ini")));
    if (!catalogue.open(QIODevice::WriteOnly) ||
        catalogue.write(common::toWindows1251(QStringLiteral(
            "[r0]\nname=Бланки\n[r1]\nname=Велика відомість\nfilename=large.fr3\nvisible=1\n"
            "[r2]\nname=КО-1\nfilename=ko1.fr3\nvisible=1\n[r3]\nname=КО-4\nfilename=ko4.fr3\nvisible=1\n"))) <= 0) {
        state.SkipWithError("cannot write the catalogue");
        return;
    }
    catalogue.close();
    common::setProgramFolder(dir.path());
    {
        TFMain window;
        auto *tree = part<QTreeWidget>(window, "Tree");
        auto *preview = part<rpt::TfrxPreview>(window, "Preview");
        part<rpt::TfrxReport>(window, "Report")->SilentMode = true;
        window.resize(1280, 800);
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            state.SkipWithError("window not exposed");
        part<QLineEdit>(window, "EdKolvo")->setText(QStringLiteral("1"));
        QTreeWidgetItem *top = tree->topLevelItem(0);
        QTreeWidgetItem *large = top->child(0), *ko1 = top->child(1), *ko4 = top->child(2);
        auto select = [&](QTreeWidgetItem *item) {
            QElapsedTimer clock;
            clock.start();
            tree->setCurrentItem(item);
            preview->viewport()->repaint();
            return clock.nsecsElapsed() / 1e6;
        };
        select(ko1);
        const double residentBefore = residentMiB();
        std::vector<double> afterLarge, afterSmall;
        double largePages = 0;
        for (auto _ : state) {
            for (int round = 0; round < 5; ++round) {
                select(large);
                largePages = preview->pageCount();
                afterLarge.push_back(select(ko1));
                select(ko4);
                afterSmall.push_back(select(ko1));
            }
            state.SetIterationTime(median(afterLarge) / 1000.0);
        }
        rpt::waitForReleasedTemplates();
        const double residentAfter = residentMiB();
        state.counters["after_large_ms"] = median(afterLarge);
        state.counters["after_small_ms"] = median(afterSmall);
        state.counters["ratio"] = median(afterLarge) / median(afterSmall);
        state.counters["large_pages"] = largePages;
        state.counters["RSS_before_MiB"] = residentBefore;
        state.counters["RSS_after_MiB"] = residentAfter;
        std::printf("switch to КО-1: after the large template %.1f ms (%.1f..%.1f), after КО-4 %.1f ms (%.1f..%.1f): "
                    "%.2fx; RSS %.0f MiB before the large template, %.0f MiB after switching away\n",
                    median(afterLarge), *std::min_element(afterLarge.begin(), afterLarge.end()),
                    *std::max_element(afterLarge.begin(), afterLarge.end()), median(afterSmall),
                    *std::min_element(afterSmall.begin(), afterSmall.end()),
                    *std::max_element(afterSmall.begin(), afterSmall.end()), median(afterLarge) / median(afterSmall),
                    residentBefore, residentAfter);
    }
    common::setProgramFolder(QString());
}
BENCHMARK(BM_SwitchAfterLargeTemplate)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    return qtBenchmarkMain(argc, argv);
}
