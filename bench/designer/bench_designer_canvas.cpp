// SPDX-License-Identifier: GPL-3.0-or-later
// Full repaint of the designer canvas showing a whole A4 page of 500 objects
// at 100 % (memos with text and frames, lines, shapes), with the grid shown;
// and the same with every object selected (handles drawn).

#include "DesignerCanvas.h"

#include <QApplication>
#include <QImage>

#include "QtBenchmarkMain.h"

#include <benchmark/benchmark.h>

using namespace rpt;

namespace {

ReportTemplate fiveHundredObjects()
{
    ReportTemplate report;
    Page page = defaultPage(QStringLiteral("Page1"));
    const double width = page.contentWidthPx();
    int n = 0;
    for (int b = 0; b < 5; ++b) {
        Band band;
        band.kind = b == 0 ? BandKind::ReportTitle : (b == 4 ? BandKind::PageFooter : BandKind::MasterData);
        band.name = QStringLiteral("Band%1").arg(b + 1);
        band.width = width;
        band.height = 180;
        for (int i = 0; i < 100; ++i, ++n) {
            View view;
            const int row = i / 10, column = i % 10;
            view.left = column * 70;
            view.top = row * 18;
            view.width = 66;
            view.height = 16;
            switch (i % 10) {
            case 7:
                view.kind = ViewKind::Line;
                view.height = 0;
                view.frame.typ = FrameTop;
                view.name = QStringLiteral("Line%1").arg(n);
                break;
            case 8:
                view.kind = ViewKind::Shape;
                view.frame.typ = FrameAll;
                view.name = QStringLiteral("Shape%1").arg(n);
                break;
            default:
                view.kind = ViewKind::Memo;
                view.name = QStringLiteral("Memo%1").arg(n);
                view.text = QStringLiteral("Поле %1").arg(n);
                view.frame.typ = i % 3 == 0 ? FrameAll : 0;
                view.hAlign = i % 2 ? HAlign::Center : HAlign::Left;
                break;
            }
            band.views.append(view);
        }
        page.bands.append(band);
    }
    report.pages.append(page);
    return report;
}

void paintCanvas(benchmark::State &state, bool selectAll)
{
    DesignerDocument document(fiveHundredObjects());
    if (selectAll) {
        Selection all;
        for (int b = 0; b < 5; ++b)
            for (int v = 0; v < 100; ++v)
                all.append(ObjectRef::forView(0, b, v));
        document.setSelection(all);
    }
    DesignerCanvas canvas(&document);
    canvas.resize(900, 1250); // the whole page at 100 %
    canvas.setZoom(1);
    canvas.show();
    QImage target(canvas.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        canvas.viewport()->render(&target);
        benchmark::DoNotOptimize(target.constBits());
    }
    state.counters["objects"] = 500;
}

void BM_CanvasRepaint500(benchmark::State &state)
{
    paintCanvas(state, false);
}
void BM_CanvasRepaint500AllSelected(benchmark::State &state)
{
    paintCanvas(state, true);
}

BENCHMARK(BM_CanvasRepaint500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CanvasRepaint500AllSelected)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return qtBenchmarkMain(argc, argv);
}
