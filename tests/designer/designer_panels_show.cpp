// SPDX-License-Identifier: GPL-3.0-or-later
// Opens the designer window on a template with the inspector and the
// formatting toolbars, a memo selected, for screenshots:
//   designer_panels_show FILE.fr3 [band view]
#include "DesignerPreview.h"
#include "DesignerWindow.h"
#include "TemplateFormat.h"

#include <QAction>
#include <QApplication>
#include <QTimer>

using namespace rpt;

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    ReportTemplate report = builtInTemplate();
    QString fileName;
    if (argc > 1) {
        LoadProblem problem;
        if (readTemplateFile(QString::fromLocal8Bit(argv[1]), &report, &problem))
            fileName = QString::fromLocal8Bit(argv[1]);
    }
    DesignerWindow window(report, fileName);
    Selection selection;
    if (argc > 3)
        selection.append(
            ObjectRef::forView(0, QString::fromLatin1(argv[2]).toInt(), QString::fromLatin1(argv[3]).toInt()));
    if (argc > 5)
        selection.append(
            ObjectRef::forView(0, QString::fromLatin1(argv[4]).toInt(), QString::fromLatin1(argv[5]).toInt()));
    if (qEnvironmentVariableIsSet("D2_BAND")) // a band instead of objects
        selection = {ObjectRef::forBand(0, qEnvironmentVariableIntValue("D2_BAND"))};
    window.document()->setSelection(selection);
    window.resize(1280, 800);
    window.show();
    // D2_OPEN=preview | pagesetup | memo opens that window too.
    const QByteArray open = qgetenv("D2_OPEN");
    QTimer::singleShot(500, &window, [&window, open] {
        const char *command = open == "preview"     ? "ActPreview"
                              : open == "pagesetup" ? "ActPageSetup"
                              : open == "memo"      ? "ActEditMemo"
                                                    : nullptr;
        if (command)
            if (QAction *action = window.command(QString::fromLatin1(command)))
                action->trigger();
    });
    return app.exec();
}
