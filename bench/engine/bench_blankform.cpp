// SPDX-License-Identifier: GPL-3.0-or-later
// What a user waits for when a form is shown or converted: preparing a shipped
// form at 10,000 copies, and turning a 2,000-object template written for data
// into a blank form and preparing it (what --blank and the import do after
// reading the file).

#include "BandStretch.h"
#include "BlankForm.h"
#include "ReportEngine.h"
#include "TemplateFormat.h"

#include "QtBenchmarkMain.h"

#include <QFile>

#include <benchmark/benchmark.h>

namespace {

using namespace rpt;

std::shared_ptr<const ReportTemplate> shippedForm(const QString &name)
{
    QFile file(QStringLiteral(LEDGERLEAF_SOURCE_DIR "/data/rep/") + name);
    auto report = std::make_shared<ReportTemplate>();
    if (!file.open(QIODevice::ReadOnly) || !readTemplate(file.readAll(), name, report.get(), nullptr))
        return nullptr;
    return report;
}

void BM_PrepareShippedForm(benchmark::State &state, const QString &name)
{
    const auto form = shippedForm(name);
    if (!form) {
        state.SkipWithError("shipped form not read");
        return;
    }
    PrepareOptions options;
    options.dataSets = {{QStringLiteral("DataSet"), int(state.range(0))}};
    options.stretchedHeight = stretchedBandHeight; // as the program prepares
    qsizetype pages = 0;
    for (auto _ : state) {
        QList<PrepareProblem> problems;
        PreparedReport prepared = prepareReport(form, options, &problems);
        if (!problems.isEmpty())
            state.SkipWithError("problems while preparing");
        pages = prepared.pages.size();
        benchmark::DoNotOptimize(prepared);
    }
    state.counters["pages"] = double(pages);
}

// A report written for data as users write them: a title, page header and
// footer, and 40 groups of a master band bound to a data set of their own
// with a detail band, each band full of fields, sums and literal labels; a
// script; the data sets declared. 2,000 objects in all. With `stretching`
// the data bands stretch to their memos, as most such reports ask.
ReportTemplate foreignTemplate(bool stretching = false)
{
    ReportTemplate report;
    report.scriptText = QStringLiteral("procedure Memo1OnBeforePrint(Sender: TfrxComponent);\r\nbegin\r\n"
                                       "  Memo1.Visible := <Orders.\"Total\"> > 0;\r\nend;\r\n\r\nbegin\r\n\r\nend.");
    RawElement dataSets;
    dataSets.tag = QStringLiteral("Datasets");
    Page page = defaultPage(QStringLiteral("Page1"));
    int objects = 0;
    double top = 0;
    const auto addBand = [&](BandKind kind, const QString &name, const QString &dataSet, int views) {
        Band band;
        band.kind = kind;
        band.name = name;
        band.top = top += 30;
        band.width = page.contentWidthPx();
        band.height = 24;
        band.dataSetName = dataSet;
        band.stretched = stretching && isDataBand(kind);
        for (int i = 0; i < views && objects < 2000; ++i, ++objects) {
            View memo;
            memo.kind = ViewKind::Memo;
            memo.name = QStringLiteral("Memo%1").arg(objects + 1);
            memo.left = (i % 8) * 90;
            memo.width = 88;
            memo.height = 20;
            memo.frame.typ = FrameAll;
            memo.text = i % 3 == 0   ? QStringLiteral("Сума: [%1.\"Total\"] грн").arg(dataSet)
                        : i % 3 == 1 ? QStringLiteral("[SUM(<%1.\"Amount\">, MasterData1)]").arg(dataSet)
                                     : QStringLiteral("Підпис ________");
            memo.extraAttributes = {{QStringLiteral("OnBeforePrint"), QStringLiteral("Memo1OnBeforePrint")}};
            memo.stretchMode = band.stretched ? StretchMode::ActualHeight : StretchMode::DontStretch;
            band.views.append(memo);
        }
        page.bands.append(band);
    };
    addBand(BandKind::ReportTitle, QStringLiteral("ReportTitle1"), QString(), 40);
    addBand(BandKind::PageHeader, QStringLiteral("PageHeader1"), QString(), 40);
    for (int g = 0; objects < 1960; ++g) {
        const QString dataSet = QStringLiteral("Orders%1").arg(g);
        RawElement item;
        item.tag = QStringLiteral("item");
        item.attributes = {{QStringLiteral("DataSetName"), dataSet}};
        dataSets.children.append(item);
        addBand(BandKind::GroupHeader, QStringLiteral("GroupHeader%1").arg(g), QString(), 8);
        addBand(BandKind::MasterData, QStringLiteral("MasterData%1").arg(g), dataSet, 16);
        addBand(BandKind::DetailData, QStringLiteral("DetailData%1").arg(g), dataSet, 16);
        addBand(BandKind::GroupFooter, QStringLiteral("GroupFooter%1").arg(g), QString(), 8);
    }
    addBand(BandKind::PageFooter, QStringLiteral("PageFooter1"), QString(), 40);
    report.pages = {page};
    report.extraElements = {dataSets};
    return report;
}

void BM_ConvertForeignTemplate(benchmark::State &state)
{
    const ReportTemplate foreign = foreignTemplate();
    qsizetype notices = 0;
    for (auto _ : state) {
        ReportTemplate copy = foreign;
        notices = convertToBlankForm(copy).size();
        benchmark::DoNotOptimize(copy);
    }
    state.counters["notices"] = double(notices);
}
BENCHMARK(BM_ConvertForeignTemplate)->Unit(benchmark::kMillisecond);

// Conversion and preparation together, as --blank and the import run them;
// Arg 1: the data bands stretch, and their memos are measured.
void BM_ConvertAndPrepareForeignTemplate(benchmark::State &state)
{
    const ReportTemplate foreign = foreignTemplate(state.range(0) != 0);
    PrepareOptions options;
    options.dataSets = {{QStringLiteral("DataSet"), 1}};
    options.stretchedHeight = stretchedBandHeight;
    qsizetype pages = 0;
    for (auto _ : state) {
        auto copy = std::make_shared<ReportTemplate>(foreign);
        convertToBlankForm(*copy);
        QList<PrepareProblem> problems;
        PreparedReport prepared = prepareReport(std::move(copy), options, &problems);
        if (!problems.isEmpty())
            state.SkipWithError("problems while preparing the converted template");
        pages = prepared.pages.size();
        benchmark::DoNotOptimize(prepared);
    }
    state.counters["pages"] = double(pages);
}
BENCHMARK(BM_ConvertAndPrepareForeignTemplate)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    for (const char *name : {"ko1.fr3", "ko4.fr3", "p5.fr3", "ttn1.fr3"})
        benchmark::RegisterBenchmark((std::string("BM_PrepareShippedForm/") + name).c_str(), BM_PrepareShippedForm,
                                     QString::fromLatin1(name))
            ->Arg(10000)
            ->Unit(benchmark::kMillisecond);
    return qtBenchmarkMain(argc, argv);
}
