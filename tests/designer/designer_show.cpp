// SPDX-License-Identifier: GPL-3.0-or-later
// Opens the designer window on a template file, for looking at it
// (screenshots); not a test. designer_show FILE [ZOOM] [select | lines] [edit]
#include "DesignerWindow.h"
#include "TemplateFormat.h"
#include "TemplateProblemText.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    rpt::ReportTemplate report;
    rpt::LoadProblem problem;
    if (args.size() > 1 && !rpt::readTemplateFile(args[1], &report, &problem)) {
        qWarning("%s", qPrintable(rpt::loadProblemText(problem)));
        return 1;
    }
    rpt::TfrxDesigner settings;
    rpt::DesignerWindow window(report, args.value(1), &settings);
    if (args.size() > 2)
        window.canvas()->setZoom(args[2].toDouble());
    if (args.contains(QStringLiteral("lines"))) {
        rpt::Selection selection;
        const auto &page = window.document()->report().pages[0];
        for (int b = 0; b < page.bands.size(); ++b)
            for (int v = 0; v < page.bands[b].views.size(); ++v)
                if (page.bands[b].views[v].kind == rpt::ViewKind::Line && selection.size() < 4)
                    selection.append(rpt::ObjectRef::forView(0, b, v));
        window.document()->setSelection(selection);
    } else if (args.contains(QStringLiteral("select"))) {
        rpt::Selection selection;
        const auto &page = window.document()->report().pages[0];
        for (int b = 0; b < page.bands.size() && selection.size() < 3; ++b)
            for (int v = 0; v < page.bands[b].views.size() && selection.size() < 3; ++v)
                selection.append(rpt::ObjectRef::forView(0, b, v));
        window.document()->setSelection(selection);
    }
    window.show();
    if (args.contains(QStringLiteral("edit")) && !window.document()->selectedViews().isEmpty())
        window.canvas()->editText(window.document()->selectedViews().first());
    return app.exec();
}
