#pragma once

#include <QFont>
#include <QObject>

namespace rpt {

// Designer settings used for new pages and objects; OnShow fires when the
// designer window has been shown.
class TfrxDesigner : public QObject {
    Q_OBJECT
public:
    explicit TfrxDesigner(QObject *parent = nullptr) : QObject(parent) {}

    QString DefaultScriptLanguage = QStringLiteral("PascalScript");
    QString DefaultFontName = QStringLiteral("Arial");
    int DefaultFontSize = 10;
    int DefaultFontHeight = -13;
    double DefaultLeftMargin = 10, DefaultRightMargin = 10, DefaultTopMargin = 10, DefaultBottomMargin = 10;
    int DefaultPaperSize = 9;
    bool DefaultOrientationLandscape = false;
    QString Restrictions;
    bool RTLLanguage = false;

    // Where Save As starts when the report has no file name yet.
    QString InitialDir;
    // Canvas grid: step in millimetres, shown, and whether objects snap to it.
    double GridSizeMm = 1;
    bool ShowGrid = true;
    bool GridAlign = true;

Q_SIGNALS:
    // The designer window is shown; its owned widgets include its tool buttons.
    void OnShow(QWidget *designerWindow);
};

} // namespace rpt
