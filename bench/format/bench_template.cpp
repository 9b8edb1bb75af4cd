// SPDX-License-Identifier: GPL-3.0-or-later
// Load time of templates of the size the program ships (about 40 objects) and
// of a large one (500 objects), written by this program and by another
// designer (whose spellings, order and bytes are kept).
#include "TemplateFormat.h"
#include "TemplateProblemText.h"

#include <QStringEncoder>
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
    rpt::SaveProblem error;
    if (!saveTemplateFile(formWith(int(state.range(0))), path, &error)) {
        state.SkipWithError(qPrintable(rpt::saveProblemText(error)));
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

// A form of `objects` memos as another banded designer saves it: CRLF, its
// own attribute order, decimal commas with many digits, properties the model
// does not know, references in texts, and Windows-1251 bytes in a file
// declared UTF-8.
QByteArray otherDesignersForm(int objects)
{
    QStringEncoder cp1251("windows-1251");
    const QByteArray caption = cp1251.encode(QStringLiteral("Сума прописом"));
    QByteArray xml =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
        "<TfrxReport Name=\"\" Version=\"3.15\" DotMatrixReport=\"False\" IniFile=\"\\Software\\Fast "
        "Reports\" PreviewOptions.Buttons=\"2047\" PreviewOptions.Zoom=\"1\" PrintOptions.Printer=\"Default\" "
        "ReportOptions.CreateDate=\"38982,6553526389\" ScriptLanguage=\"PascalScript\" "
        "ScriptText.Text=\"begin&#13;&#10;&#13;&#10;end.\">\r\n"
        "  <TfrxReportPage Name=\"Page1\" PaperWidth=\"210\" PaperHeight=\"297\" PaperSize=\"9\" "
        "LeftMargin=\"10\" RightMargin=\"10\" TopMargin=\"10\" BottomMargin=\"10\" ColumnWidth=\"0\" "
        "ColumnPositions.Text=\"\" HGuides.Text=\"\" VGuides.Text=\"\">\r\n"
        "    <TfrxMasterData Name=\"MasterData1\" Height=\"548,89765\" Left=\"0\" Top=\"328,81911\" "
        "Width=\"718,1107\" ColumnWidth=\"0\" ColumnGap=\"0\" DataSet=\"frxDBDataset1\" "
        "DataSetName=\"frxDBDataset1\" RowCount=\"0\" Stretched=\"True\">\r\n";
    for (int i = 0; i < objects; ++i) {
        xml += "      <TfrxMemoView Name=\"Memo" + QByteArray::number(i + 1) + "\" Left=\"" +
               QByteArray::number((i % 8) * 89.7637795, 'f', 8).replace('.', ',') + "\" Top=\"" +
               QByteArray::number((i / 8) * 18.89765, 'f', 5).replace('.', ',') +
               "\" Width=\"89,7637795\" Height=\"18,89765\" StretchMode=\"smMaxHeight\" Font.Charset=\"1\" "
               "Font.Color=\"0\" Font.Height=\"-11\" Font.Name=\"Arial\" Font.Style=\"0\" Frame.Typ=\"15\" "
               "HAlign=\"haCenter\" Memo.Text=\"" +
               (i % 2 ? caption : QByteArray("[frxDBDataset1.&#34;NAME&#34;]")) +
               "&#13;&#10;\" ParentFont=\"False\" VAlign=\"vaCenter\"/>\r\n";
    }
    xml += "    </TfrxMasterData>\r\n  </TfrxReportPage>\r\n</TfrxReport>\r\n";
    return xml;
}

void readOtherDesigners(benchmark::State &state)
{
    const QByteArray bytes = otherDesignersForm(int(state.range(0)));
    for (auto _ : state) {
        ReportTemplate report;
        LoadProblem problem;
        benchmark::DoNotOptimize(readTemplate(bytes, QStringLiteral("form.fr3"), &report, &problem));
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
    state.counters["file_bytes"] = double(bytes.size());
}

// Open + save of such a file, as the designer does it.
void roundTripOtherDesigners(benchmark::State &state)
{
    const QByteArray bytes = otherDesignersForm(int(state.range(0)));
    for (auto _ : state) {
        ReportTemplate report;
        LoadProblem problem;
        readTemplate(bytes, QStringLiteral("form.fr3"), &report, &problem);
        benchmark::DoNotOptimize(writeTemplate(report));
    }
}

} // namespace

BENCHMARK(readOtherDesigners)->Name("ReadOtherDesignersTemplate")->Arg(500)->Unit(benchmark::kMicrosecond);
BENCHMARK(roundTripOtherDesigners)->Name("OpenSaveOtherDesignersTemplate")->Arg(500)->Unit(benchmark::kMicrosecond);
BENCHMARK(readBytes)->Name("ReadTemplate")->Arg(40)->Arg(500)->Unit(benchmark::kMicrosecond);
BENCHMARK(readFile)->Name("ReadTemplateFile")->Arg(40)->Arg(500)->Unit(benchmark::kMicrosecond);
BENCHMARK(write)->Name("WriteTemplate")->Arg(40)->Arg(500)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
