#include "TemplateFileWindow.h"

#include "ProductVersion.h"
#include "ProgramFolder.h"
#include "TfrxPreview.h"
#include "TfrxReport.h"
#include "frxResources.h"

#include <QApplication>
#include <QFileInfo>
#include <QMainWindow>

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
    auto *preview = new rpt::TfrxPreview(&window);
    preview->setObjectName(QStringLiteral("Preview"));
    window.setCentralWidget(preview);
    report.setPreview(preview);
    window.resize(900, 700);
    window.show();
    preview->setFocus();
    if (!report.PrepareReport())
        return 1;
    return QApplication::exec();
}
