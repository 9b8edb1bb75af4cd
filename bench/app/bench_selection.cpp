// SPDX-License-Identifier: GPL-3.0-or-later
// From a click on a form in the tree to the first preview page painted, with
// the shipped forms, at several copies counts.
#include "ProgramFolder.h"
#include "TfrxPreview.h"
#include "TfrxReport.h"
#include "UMain.h"
#include "WindowParts.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>

#include "QtBenchmarkMain.h"

#include <benchmark/benchmark.h>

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

} // namespace

int main(int argc, char **argv)
{
    return qtBenchmarkMain(argc, argv);
}
