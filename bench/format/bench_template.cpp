// Load time of templates of the size the program ships (about 40 objects) and
// of a large one (500 objects).
#include "TemplateFormat.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace rpt;

namespace {

// A form of `objects` views: memos with frames and text, lines, a shape,
// spread over a title, the master band and a page footer.
ReportTemplate formWith(int objects)
{
    ReportTemplate report = builtInTemplate();
    Band &master = report.pages[0].bands[1];
    master.dataSetName = QStringLiteral("DataSet");
    master.height = 548;
    for (int i = 0; report.pages[0].bands[0].views.size() + master.views.size() + 1 < objects; ++i) {
        View view;
        view.name = QStringLiteral("Memo%1").arg(i + 2);
        view.left = (i % 8) * 89.75;
        view.top = (i / 8) * 18.9;
        view.width = 89.75;
        view.height = 18.9;
        switch (i % 10) {
        case 7:
            view.kind = ViewKind::Line;
            view.frame.typ = FrameTop;
            break;
        case 9:
            view.kind = ViewKind::Shape;
            view.shape = ShapeKind::RoundRectangle;
            break;
        default:
            view.kind = ViewKind::Memo;
            view.text = QStringLiteral("Сума прописом, рядок %1\r\n[Page#]").arg(i);
            view.font.height = -11;
            view.font.style = i % 3 == 0 ? 1 : 0;
            view.frame.typ = FrameAll;
            view.hAlign = HAlign::Center;
            view.wordWrap = i % 2 == 0;
            break;
        }
        master.views.append(view);
    }
    return report;
}

void readBytes(benchmark::State &state)
{
    const QByteArray bytes = writeTemplate(formWith(int(state.range(0))));
    for (auto _ : state) {
        ReportTemplate report;
        LoadProblem problem;
        benchmark::DoNotOptimize(readTemplate(bytes, QStringLiteral("form.fr3"), &report, &problem));
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
    state.counters["file_bytes"] = double(bytes.size());
}

void readFile(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("form.fr3"));
    QString error;
    if (!saveTemplateFile(formWith(int(state.range(0))), path, &error)) {
        state.SkipWithError(qPrintable(error));
        return;
    }
    for (auto _ : state) {
        ReportTemplate report;
        LoadProblem problem;
        benchmark::DoNotOptimize(readTemplateFile(path, &report, &problem));
    }
}

void write(benchmark::State &state)
{
    const ReportTemplate report = formWith(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(writeTemplate(report));
}

} // namespace

BENCHMARK(readBytes)->Name("ReadTemplate")->Arg(40)->Arg(500)->Unit(benchmark::kMicrosecond);
BENCHMARK(readFile)->Name("ReadTemplateFile")->Arg(40)->Arg(500)->Unit(benchmark::kMicrosecond);
BENCHMARK(write)->Name("WriteTemplate")->Arg(40)->Arg(500)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
