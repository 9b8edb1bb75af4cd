// SPDX-License-Identifier: GPL-3.0-or-later
// What the designer's second set of tools costs on a page of 500 memos:
// the inspector reading the document again after an edit (it does so on
// every mouse move of a drag) with one and with all objects selected, the
// report tree after a rename (a full rebuild) and after a move (skipped),
// aligning all objects, and a copy and paste of all of them as template XML.

#include "Alignment.h"
#include "DesignerClipboard.h"
#include "FormatToolbar.h"
#include "ObjectProperties.h"
#include "ReportTreeView.h"

#include <QApplication>
#include <QMimeData>

#include "QtBenchmarkMain.h"

#include <benchmark/benchmark.h>

using namespace rpt;

namespace {

ReportTemplate fiveHundredMemos()
{
    ReportTemplate report;
    Page page = defaultPage(QStringLiteral("Page1"));
    for (int b = 0; b < 5; ++b) {
        Band band;
        band.kind = BandKind::MasterData;
        band.name = QStringLiteral("MasterData%1").arg(b + 1);
        band.width = page.contentWidthPx();
        band.height = 180;
        for (int i = 0; i < 100; ++i) {
            View view;
            view.name = QStringLiteral("Memo%1").arg(b * 100 + i + 1);
            view.left = (i % 10) * 70;
            view.top = (i / 10) * 18;
            view.width = 66;
            view.height = 16;
            view.text = QStringLiteral("Text %1").arg(i);
            view.frame.typ = FrameAll;
            band.views.append(view);
        }
        page.bands.append(band);
    }
    report.pages.append(page);
    return report;
}

Selection allViews(const ReportTemplate &report)
{
    Selection selection;
    for (int b = 0; b < report.pages[0].bands.size(); ++b)
        for (int v = 0; v < report.pages[0].bands[b].views.size(); ++v)
            selection.append(ObjectRef::forView(0, b, v));
    return selection;
}

void BM_InspectorAfterEdit(benchmark::State &state)
{
    DesignerDocument doc(fiveHundredMemos());
    ObjectInspector inspector(&doc);
    const Selection all = allViews(doc.report());
    doc.setSelection(state.range(0) == 1 ? Selection{all.front()} : all);
    for (auto _ : state)
        inspector.refresh();
    state.SetLabel(state.range(0) == 1 ? "one selected" : "500 selected");
}
BENCHMARK(BM_InspectorAfterEdit)->Arg(1)->Arg(500)->Unit(benchmark::kMillisecond);

void BM_TreeRebuild(benchmark::State &state)
{
    DesignerDocument doc(fiveHundredMemos());
    ReportTreeView tree(&doc);
    int n = 0;
    for (auto _ : state) {
        // A rename changes what the tree shows; a move does not.
        doc.modify(QStringLiteral("edit"), [&](ReportTemplate &t) {
            if (state.range(0))
                t.pages[0].bands[0].views[0].name = QStringLiteral("Renamed%1").arg(++n);
            else
                t.pages[0].bands[0].views[0].left += 1;
        });
    }
    state.SetLabel(state.range(0) ? "rename: rebuilt" : "move: kept");
}
BENCHMARK(BM_TreeRebuild)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// Selecting every object of a large template shows in the tree at once (an
// undo of "select all, delete" does this).
void BM_TreeShowsLargeSelection(benchmark::State &state)
{
    ReportTemplate report = fiveHundredMemos();
    Band &band = report.pages[0].bands[0];
    while (band.views.size() < state.range(0)) {
        View view = band.views.front();
        view.name = QStringLiteral("Extra%1").arg(band.views.size());
        band.views.append(view);
    }
    DesignerDocument doc(report);
    ReportTreeView tree(&doc);
    const Selection all = allViews(doc.report());
    for (auto _ : state) {
        doc.setSelection(all);
        doc.setSelection({});
    }
    state.SetLabel(std::to_string(all.size()) + " objects");
}
BENCHMARK(BM_TreeShowsLargeSelection)->Arg(500)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_AlignAll(benchmark::State &state)
{
    DesignerDocument doc(fiveHundredMemos());
    doc.setSelection(allViews(doc.report()));
    bool left = false;
    for (auto _ : state) {
        alignSelection(doc, (left = !left) ? AlignCommand::Lefts : AlignCommand::DistributeH);
    }
}
BENCHMARK(BM_AlignAll)->Unit(benchmark::kMillisecond);

void BM_CopyPasteAll(benchmark::State &state)
{
    const ReportTemplate report = fiveHundredMemos();
    const Selection all = allViews(report);
    for (auto _ : state) {
        const auto data = clipToMimeData(makeClip(report, all));
        ReportTemplate clip;
        clipFromMimeData(data.get(), &clip);
        ReportTemplate target = report;
        benchmark::DoNotOptimize(pasteClip(target, clip, {0, 0}));
    }
}
BENCHMARK(BM_CopyPasteAll)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return qtBenchmarkMain(argc, argv);
}
