// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Small templates built in code, and a compact text form of a prepared report
// so that layout cases read as one line each:
//   "Title@0 MD#1@100 PF@900 | MD#2@0 PF@900"
// one group per page (" | " between pages), each band instance as
// NAME[#LINE]@TOP[+LEFT in columns][/HEIGHT when cut], the page's template index as "<n>" in front
// when it is not 0.

#include "ReportEngine.h"
#include "ReportModel.h"

#include <QStringList>

#include <memory>

namespace fixtures {

// A page whose printable area is exactly `contentHeightPx` high (no margins).
inline rpt::Page page(double contentHeightPx = 1000, const QString &name = QStringLiteral("Page1"))
{
    rpt::Page page;
    page.name = name;
    page.leftMargin = page.rightMargin = page.topMargin = page.bottomMargin = 0;
    page.paperWidth = 210;
    page.paperHeight = contentHeightPx / rpt::kPixelsPerMm;
    return page;
}

inline rpt::Band band(rpt::BandKind kind, const QString &name, double height)
{
    rpt::Band band;
    band.kind = kind;
    band.name = name;
    band.height = height;
    band.width = 700;
    return band;
}

inline rpt::Band master(const QString &name, double height, const QString &dataSet = QStringLiteral("DataSet"))
{
    rpt::Band b = band(rpt::BandKind::MasterData, name, height);
    b.dataSetName = dataSet;
    return b;
}

inline rpt::View memo(const QString &name, const QString &text, double top = 0)
{
    rpt::View view;
    view.kind = rpt::ViewKind::Memo;
    view.name = name;
    view.top = top;
    view.width = 100;
    view.height = 20;
    view.text = text;
    return view;
}

// Bands get increasing designer positions in the order given.
inline std::shared_ptr<const rpt::ReportTemplate> report(QList<rpt::Page> pages)
{
    rpt::ReportTemplate report;
    for (rpt::Page &p : pages) {
        double top = 0;
        for (rpt::Band &b : p.bands) {
            b.top = top;
            top += 10;
        }
    }
    report.pages = std::move(pages);
    return std::make_shared<const rpt::ReportTemplate>(std::move(report));
}

inline std::shared_ptr<const rpt::ReportTemplate> report(QList<rpt::Band> bands, double contentHeightPx = 1000)
{
    rpt::Page p = page(contentHeightPx);
    p.bands = std::move(bands);
    return report(QList<rpt::Page>{p});
}

inline rpt::PrepareOptions options(int copies, const QString &dataSet = QStringLiteral("DataSet"))
{
    rpt::PrepareOptions options;
    options.dataSets = {{dataSet, copies}};
    options.now = QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9));
    return options;
}

inline QString number(double v)
{
    return QString::number(v, 'g', 6);
}

inline QString describe(const rpt::PreparedReport &prepared)
{
    QStringList pages;
    for (const rpt::PreparedPage &page : prepared.pages) {
        const rpt::Page &templatePage = prepared.report->pages.at(page.templatePage);
        QStringList bands;
        if (page.templatePage != 0)
            bands << QStringLiteral("<%1>").arg(page.templatePage);
        for (const rpt::PlacedBand &placed : page.bands) {
            const rpt::Page &source =
                placed.sourcePage >= 0 ? prepared.report->pages.at(placed.sourcePage) : templatePage;
            const rpt::Band &b = source.bands.at(placed.bandIndex);
            QString text = b.name;
            if (placed.line > 0)
                text += QStringLiteral("#%1").arg(placed.line);
            text += QLatin1Char('@') + number(placed.top);
            if (placed.left != 0)
                text += QLatin1Char('+') + number(placed.left);
            if (placed.height < b.height - 1e-6)
                text += QLatin1Char('/') + number(placed.height);
            bands << text;
        }
        pages << bands.join(QLatin1Char(' '));
    }
    return pages.join(QStringLiteral(" | "));
}

// Each problem as its typed values: "OBJECT: ERROR ARG..." ("Memo1: UnknownExpression [X]").
inline QStringList problemValues(const QList<rpt::PrepareProblem> &problems)
{
    static const char *const kErrors[] = {"UnknownExpression", "MissingDataSet", "ScriptNotSupported", "TooManyPages",
                                          "TooManyBands",      "TooManyObjects", "Cancelled",          "OutOfMemory"};
    QStringList values;
    for (const rpt::PrepareProblem &problem : problems) {
        QString value = QString::fromLatin1(kErrors[int(problem.error)]);
        for (const QString &arg : problem.args)
            value += u' ' + arg;
        values << (problem.objectName.isEmpty() ? value : problem.objectName + QStringLiteral(": ") + value);
    }
    return values;
}

} // namespace fixtures
