// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "LangUtil.h"

#include <QDialog>

#include <functional>

class QGroupBox;
class QLabel;
class QPushButton;

// The About box: product name, version, maker and three links (two mail
// addresses and the web page). It exists only while it is shown.
class TFAbout : public QDialog, public TLForm {
    Q_OBJECT
public:
    explicit TFAbout(QWidget *owner);

    // How link targets are opened (the system's handler unless replaced);
    // returns the previous opener. An opener returns false when the target
    // could not be opened; the box then says so.
    using Opener = std::function<bool(const QString &target)>;
    static Opener setOpener(Opener opener);

    // The program's icon: 16 and 32 pixel images (and larger ones).
    static QIcon applicationIcon();

    // Link targets.
    static QString supportMailTarget();
    static QString developerMailTarget();
    static QString webPageTarget();

    // Colours of the link labels: at the start, under the pointer, after it.
    QColor linkStartColour() const;
    static QColor linkHoverColour();
    static QColor linkVisitedColour();

    // Components.
    QGroupBox *GroupBox2 = nullptr;
    QLabel *Image2 = nullptr;
    QLabel *LabRaz = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *LabName = nullptr;
    QLabel *LabMesto = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *LabObnov = nullptr;
    QLabel *Label7 = nullptr;
    QLabel *LabVer = nullptr;
    QLabel *MesVer = nullptr;
    QPushButton *ButClose = nullptr;

    // Handlers.
    void FormActivate();
    void Label1Click();
    void Label2Click();
    void Label7Click();
    void activateLink(const QLabel *link);
    void Label1MouseEnter() { LinkMouseEnter(Label1); }
    void Label1MouseLeave() { LinkMouseLeave(Label1); }
    void Label2MouseEnter() { LinkMouseEnter(Label2); }
    void Label2MouseLeave() { LinkMouseLeave(Label2); }
    void Label7MouseEnter() { LinkMouseEnter(Label7); }
    void Label7MouseLeave() { LinkMouseLeave(Label7); }
    void LinkMouseEnter(QLabel *link);
    void LinkMouseLeave(QLabel *link);
    void ButCloseClick();

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildWindow();
    void openLink(const QString &target);
};
