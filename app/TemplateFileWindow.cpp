// SPDX-License-Identifier: GPL-3.0-or-later
#include "TemplateFileWindow.h"

#include "FailureBox.h"
#include "PreviewTools.h"
#include "ProductVersion.h"
#include "ProgramFolder.h"
#include "TfrxPreview.h"
#include "TfrxReport.h"
#include "frxResources.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QFileInfo>
#include <QMainWindow>
#include <QMenuBar>
#include <QToolButton>

int runTemplateFile(const StartOptions &options)
{
    rpt::frxResources::instance().LoadFromFile(common::dataPath(QStringLiteral("lang/ukrainian.frc")));
    rpt::TfrxReport report;
    rpt::TfrxUserDataSet dataSet;
    dataSet.UserName = QStringLiteral("DataSet");
    dataSet.RangeEndCount = 1;
    report.addDataSet(&dataSet);
    const QString path = QFileInfo(options.templateFile).absoluteFilePath();
    report.LoadFromFile(path, true); // a missing file raises, the caller shows it
    if (!report.Errors().isEmpty())
        return 1; // the component has shown why

    if (!options.preview) {
        report.DesignReport();
        return 0;
    }
    QMainWindow window;
    window.setObjectName(QStringLiteral("TemplatePreviewWindow"));
    window.setWindowTitle(QFileInfo(path).fileName() + QStringLiteral(" — Ledgerleaf ") + GetProductVersion());
    // The main window's ways through the pages (zoom list, counter,
    // thumbnails, find, zoom keys) and a print command: a window of pages
    // that cannot be zoomed or printed is of little use.
    auto *central = new QWidget(&window);
    auto *column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *panel = new QWidget(central);
    panel->setObjectName(QStringLiteral("PanelTop"));
    auto *top = new QHBoxLayout(panel);
    top->setContentsMargins(4, 2, 4, 2);
    top->setSpacing(4);
    auto *zoomList = new QComboBox(panel);
    zoomList->setObjectName(QStringLiteral("cbZoom"));
    zoomList->addItems({QStringLiteral("25%"), QStringLiteral("50%"), QStringLiteral("75%"), QStringLiteral("100%"),
                        QStringLiteral("150%"), QStringLiteral("200%"), QStringLiteral("300%"),
                        QStringLiteral("500%")});
    zoomList->setCurrentIndex(3);
    zoomList->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    top->addWidget(zoomList);
    top->addStretch(1);
    auto *print = new QAction(rpt::frxResources::Get(QStringLiteral("prgPrintTitle"), QStringLiteral("Друк")), &window);
    print->setObjectName(QStringLiteral("APrint"));
    print->setShortcut(QKeySequence::Print);
    window.addAction(print);
    auto *printButton = new QToolButton(panel);
    printButton->setObjectName(QStringLiteral("ButPrint"));
    printButton->setDefaultAction(print);
    printButton->setToolButtonStyle(Qt::ToolButtonTextOnly);
    top->addWidget(printButton);
    column->addWidget(panel);
    auto *preview = new rpt::TfrxPreview(central);
    preview->setObjectName(QStringLiteral("Preview"));
    auto *tools = new PreviewTools(&window, preview, zoomList, top, column);
    tools->addMenu(window.menuBar(), nullptr);
    window.setCentralWidget(central);
    report.setPreview(preview);
    QObject::connect(zoomList, &QComboBox::activated, preview, rpt::guardedSlot(&window, [zoomList, preview] {
                         QString text = zoomList->currentText();
                         text.remove(QLatin1Char('%'));
                         bool ok = false;
                         const double percent = text.toDouble(&ok);
                         if (ok)
                             preview->setZoom(percent / 100);
                     }));
    QObject::connect(print, &QAction::triggered, &window, rpt::guardedSlot(&window, [&report] { report.Print(); }));
    window.resize(900, 700);
    window.show();
    preview->setFocus();
    if (!report.PrepareReport())
        return 1;
    return QApplication::exec();
}
