// SPDX-License-Identifier: GPL-3.0-or-later
// The designer on a template of many pages (one page of a form, 16 memos and
// lines on a band, copied): reading the file, opening the designer window up
// to its first paint (all panels built, event queue drained), and one edit
// there (an object moved: the document's listeners, tabs, report tree,
// inspector and canvas, take their turn). The one-page template is the floor.
// Offscreen unless QT_QPA_PLATFORM says otherwise (xcb under Xvfb for the
// figure a user sees).

#include "DesignerWindow.h"
#include "TemplateFormat.h"
#include "TemplateProblemText.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

#include "QtBenchmarkMain.h"

#include <benchmark/benchmark.h>

using namespace rpt;

namespace {

ReportTemplate manyPages(int count)
{
    ReportTemplate report;
    for (int p = 1; p <= count; ++p) {
        Page page = defaultPage(QStringLiteral("Page%1").arg(p));
        Band band;
        band.kind = BandKind::MasterData;
        band.name = QStringLiteral("MasterData%1").arg(p);
        band.top = 37.8;
        band.width = page.contentWidthPx();
        band.height = 560;
        for (int i = 0; i < 16; ++i) {
            View view;
            view.kind = i % 4 == 3 ? ViewKind::Line : ViewKind::Memo;
            view.name = QStringLiteral("%1%2_%3").arg(view.kind == ViewKind::Line ? "Line" : "Memo").arg(i).arg(p);
            view.left = (i % 2) * 240;
            view.top = 30 + i * 16;
            view.width = 230;
            view.height = view.kind == ViewKind::Line ? 0 : 14;
            if (view.kind == ViewKind::Line)
                view.frame.typ = FrameTop;
            else
                view.text = QStringLiteral("Рядок %1 бланка").arg(i + 1);
            band.views.append(view);
        }
        page.bands.append(band);
        report.pages.append(page);
    }
    return report;
}

bool shown(DesignerWindow &window)
{
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return false;
    QCoreApplication::processEvents();
    return true;
}

void BM_ReadTemplate(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pages.fr3"));
    rpt::SaveProblem error;
    if (!saveTemplateFile(manyPages(int(state.range(0))), path, &error)) {
        state.SkipWithError(qPrintable(rpt::saveProblemText(error)));
        return;
    }
    for (auto _ : state) {
        ReportTemplate read;
        LoadProblem problem;
        if (!readTemplateFile(path, &read, &problem))
            state.SkipWithError("not read");
        benchmark::DoNotOptimize(read.pages.size());
    }
    state.SetLabel(QStringLiteral("%1 pages").arg(state.range(0)).toStdString());
}
BENCHMARK(BM_ReadTemplate)->Arg(1)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_OpenDesigner(benchmark::State &state)
{
    const ReportTemplate report = manyPages(int(state.range(0)));
    for (auto _ : state) {
        DesignerWindow window(report, QString());
        if (!shown(window))
            state.SkipWithError("the window was not shown");
    }
    state.SetLabel(QStringLiteral("%1 pages").arg(state.range(0)).toStdString());
}
BENCHMARK(BM_OpenDesigner)->Arg(1)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_EditOnManyPages(benchmark::State &state)
{
    DesignerWindow window(manyPages(int(state.range(0))), QString());
    if (!shown(window)) {
        state.SkipWithError("the window was not shown");
        return;
    }
    DesignerDocument *doc = window.document();
    const ObjectRef memo = ObjectRef::forView(0, 0, 0);
    doc->setSelection({memo});
    double step = 1;
    for (auto _ : state) {
        doc->modify(QStringLiteral("Move"), [&](ReportTemplate &t) { t.pages[0].bands[0].views[0].left += step; });
        step = -step;
        QCoreApplication::processEvents();
    }
    state.SetLabel(QStringLiteral("%1 pages").arg(state.range(0)).toStdString());
}
BENCHMARK(BM_EditOnManyPages)->Arg(1)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return qtBenchmarkMain(argc, argv);
}
