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

Q_SIGNALS:
    // The designer window is shown; its owned widgets include its tool buttons.
    void OnShow(QWidget *designerWindow);
};

} // namespace rpt
