// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QObject>

#include <functional>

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
    // The file a save of the template at the given path writes instead (a
    // copy the user may write when the path itself cannot be written), or
    // empty for the path itself. Asked when saving and when Save As opens;
    // it may make the folder it names.
    std::function<QString(const QString &path)> SaveLocation;
    // Canvas grid: step in millimetres, shown, and whether objects snap to it.
    double GridSizeMm = 1;
    bool ShowGrid = true;
    bool GridAlign = true;

Q_SIGNALS:
    // The designer window is shown; its owned widgets include its tool buttons.
    void OnShow(QWidget *designerWindow);
};

} // namespace rpt
