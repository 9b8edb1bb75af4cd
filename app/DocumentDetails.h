// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the main window prints on a form besides the blank itself: the
// chosen organisation's details («Організація» above the preview, the last
// choice remembered) and the copies' numbers («Перший №» beside the copies
// count, empty for none). Numbers are taken from the register of issued
// numbers when a print starts, confirmed when it succeeds and marked
// spoiled when it fails; the next free number is offered after it.

#include "DocumentValues.h"
#include "NumberRegister.h"
#include "Organisation.h"

#include <QObject>

#include <memory>
#include <optional>

class QComboBox;
class QEvent;
class QFrame;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QSpinBox;
class QWidget;

class DocumentDetails : public QObject {
    Q_OBJECT
public:
    // The bar goes above the preview, under the copies count; it holds the
    // choice of organisation and the first number.
    DocumentDetails(QWidget *window, QWidget *barParent);
    ~DocumentDetails() override;

    QFrame *bar() const { return m_bar; }
    QLabel *firstNumberLabel() const { return m_firstLabel; }
    QLineEdit *firstNumberEdit() const { return m_first; }

    // The values the next preparation prints; null when there is nothing to print.
    std::shared_ptr<const rpt::DocumentValues> values() const;

    // The form on view (its template's file name; whether the template has a number box).
    void setForm(const QString &fileName, const QString &title, bool numbered);

    // Reads the organisations again (after the dialog), keeping the choice where it still exists.
    void reloadOrganisations();

    // Before pages go out: takes the numbers of `copies` copies. False (with
    // the reason shown) stops the print.
    bool takeNumbers(int copies, const QString &output);
    // After: confirms them (and offers the next free number) or marks them spoiled.
    void printFinished(bool ok, const QString &why);

    // The register of the folder in use.
    numbering::NumberRegister numberRegister() const;

    // Shows the register's log.
    void showLog();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

Q_SIGNALS:
    // The organisation, first number or width changed: the preview is prepared again.
    void changed();

private:
    QString series() const;
    void offerNextFree();
    void chosen();
    void numberEdited();
    void arrange();

    QWidget *m_window;
    QFrame *m_bar = nullptr;
    QHBoxLayout *m_top = nullptr, *m_bottom = nullptr;
    QLabel *m_label = nullptr, *m_widthLabel = nullptr;
    bool m_arranged = false, m_wrapped = false;
    QComboBox *m_organisation = nullptr;
    QSpinBox *m_width = nullptr;
    QLabel *m_firstLabel = nullptr;
    QLineEdit *m_first = nullptr;
    QList<organisations::Organisation> m_organisations;
    QString m_form, m_formTitle;
    bool m_numbered = false;
    std::optional<numbering::Reservation> m_taken;
    bool m_filling = false;
};
