// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Every window and dialog of the program, opened by name on small data, for
// the tests that look at all of them alike.

#include "DesignerPreview.h"
#include "DesignerWindow.h"
#include "IssuedNumbersDialog.h"
#include "MemoEditorDialog.h"
#include "OrganisationsDialog.h"
#include "PageSetupDialog.h"
#include "PrintDialog.h"
#include "PrinterProperties.h"
#include "ProgramFolder.h"
#include "UAbout.h"
#include "UMain.h"
#include "frxResources.h"

#include <QStringList>
#include <QTest>
#include <QWidget>

#include <memory>

namespace programwindows {

inline rpt::ReportTemplate smallTemplate()
{
    rpt::ReportTemplate report;
    rpt::Page page = rpt::defaultPage(QStringLiteral("Page1"));
    rpt::Band band;
    band.kind = rpt::BandKind::MasterData;
    band.name = QStringLiteral("MasterData1");
    band.width = page.contentWidthPx();
    band.height = 80;
    rpt::View memo;
    memo.kind = rpt::ViewKind::Memo;
    memo.name = QStringLiteral("Memo1");
    memo.width = 200;
    memo.height = 20;
    memo.text = QStringLiteral("Сума");
    band.views.append(memo);
    page.bands.append(band);
    report.pages.append(page);
    return report;
}

// The program's windows and dialogs by name, as a user opens them; dataFolder
// holds what a window keeps (the register of issued numbers).
inline std::unique_ptr<QWidget> openWindow(const QString &window, const QString &dataFolder)
{
    if (window == QLatin1String("FMain"))
        return std::make_unique<TFMain>();
    // The component's texts in the program's language, as the main window loads them.
    rpt::frxResources::instance().LoadFromFile(common::dataPath(QStringLiteral("lang/ukrainian.frc")));
    if (window == QLatin1String("FAbout"))
        return std::make_unique<TFAbout>(nullptr);
    if (window == QLatin1String("Designer"))
        return std::make_unique<rpt::DesignerWindow>(smallTemplate(), QString());
    if (window == QLatin1String("PageSetup"))
        return std::make_unique<rpt::PageSetupDialog>(smallTemplate().pages.first());
    if (window == QLatin1String("MemoEditor"))
        return std::make_unique<rpt::MemoEditorDialog>(QStringLiteral("Сума"));
    if (window == QLatin1String("DesignerPreview"))
        return std::make_unique<rpt::DesignerPreview>(smallTemplate(), QList<rpt::DataSetInfo>());
    if (window == QLatin1String("PrintDialog"))
        return std::make_unique<rpt::PrintDialog>(3, 0);
    if (window == QLatin1String("PrinterProperties"))
        return std::make_unique<rpt::PrinterProperties>(QStringLiteral("PDF"), rpt::PrinterAbilities(),
                                                        rpt::SpoolOptions());
    if (window == QLatin1String("Organisations"))
        return std::make_unique<OrganisationsDialog>();
    if (window == QLatin1String("IssuedNumbers"))
        return std::make_unique<IssuedNumbersDialog>(numbering::NumberRegister(dataFolder));
    qFatal("no window %s", qPrintable(window));
}

inline void addWindows()
{
    QTest::addColumn<QString>("window");
    QTest::newRow("main window") << "FMain";
    QTest::newRow("About box") << "FAbout";
    QTest::newRow("designer") << "Designer";
    QTest::newRow("page setup") << "PageSetup";
    QTest::newRow("memo editor") << "MemoEditor";
    QTest::newRow("designer's preview") << "DesignerPreview";
    QTest::newRow("print dialog") << "PrintDialog";
    QTest::newRow("printer properties") << "PrinterProperties";
    QTest::newRow("organisations") << "Organisations";
    QTest::newRow("issued numbers") << "IssuedNumbers";
}

} // namespace programwindows

namespace programwindows {

inline QStringList windowNames()
{
    return {QStringLiteral("FMain"),         QStringLiteral("FAbout"),
            QStringLiteral("Designer"),      QStringLiteral("PageSetup"),
            QStringLiteral("MemoEditor"),    QStringLiteral("DesignerPreview"),
            QStringLiteral("PrintDialog"),   QStringLiteral("PrinterProperties"),
            QStringLiteral("Organisations"), QStringLiteral("IssuedNumbers")};
}

} // namespace programwindows
