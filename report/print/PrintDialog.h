// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The component's print dialog: printer (or a PDF file), two-sided printing,
// the printer's own properties, page range, odd or even pages, copies,
// collation and reverse order. It only decides; the printing is
// printReport's. Every choice can be set from code for tests.

#include "PrintRunner.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QToolButton;

namespace rpt {

class PrintDialog : public QDialog {
    Q_OBJECT
public:
    // pageCount and currentPage (0-based) of the report on view.
    PrintDialog(int pageCount, int currentPage, QWidget *parent = nullptr);
    ~PrintDialog() override;

    PrintChoices choices() const;
    void setChoices(const PrintChoices &choices);

    // Picks a printer by name; "Default" or an unknown name picks the
    // system's default printer (or the PDF file when there is none).
    void selectPrinter(const QString &name);
    void setPdfFileName(const QString &fileName);
    // Picks the "PDF file" entry.
    void selectPdf();

    // A form whose sets have an even number of pages prints two-sided by
    // default, on printers that can, with this choice.
    void setTwoSidedForm(bool twoSided, Sides sides = Sides::LongEdge);

    // What the chosen printer can do (nothing for the PDF file).
    const PrinterAbilities &abilities() const { return m_abilities; }

    // The message shown for the last refused OK (empty when none).
    QString errorText() const;

    // Index of the "PDF file" entry in the printer list.
    int pdfEntry() const;

public Q_SLOTS:
    void accept() override; // refuses with a message while the choices are not valid

private:
    // Whether the PDF may be written: asks first when the file exists.
    bool mayReplace(const QString &fileName);
    void printerChanged();
    void applyFormSides();
    void chooseFile();
    void showProperties();
    void updateEnabled();

    // Child widgets; their object names (ComboPrinter, EditList, ...) are
    // what tests and language files find them by.
    int m_pageCount = 0;
    int m_currentPage = 0;
    PrinterAbilities m_abilities;
    QString m_abilitiesOf;    // the printer m_abilities were asked of
    QString m_defaultPrinter; // the spooler's default queue
    SpoolOptions m_spool;     // the Properties' choices for the chosen printer
    bool m_twoSidedForm = false;
    Sides m_formSides = Sides::LongEdge;
    QString m_confirmedFile; // replacing it was agreed in the file dialog

    QComboBox *m_printerBox = nullptr;
    QLabel *m_fileLabel = nullptr;
    QLineEdit *m_fileEdit = nullptr;
    QToolButton *m_fileButton = nullptr;
    QPushButton *m_propertiesButton = nullptr;
    QLabel *m_sidesLabel = nullptr;
    QComboBox *m_sidesBox = nullptr;
    QRadioButton *m_allRadio = nullptr;
    QRadioButton *m_currentRadio = nullptr;
    QRadioButton *m_listRadio = nullptr;
    QLineEdit *m_listEdit = nullptr;
    QComboBox *m_parityBox = nullptr;
    QSpinBox *m_copiesSpin = nullptr;
    QCheckBox *m_collateCheck = nullptr;
    QCheckBox *m_reverseCheck = nullptr;
    QLabel *m_errorLabel = nullptr;
    QPushButton *m_okButton = nullptr;
    QPushButton *m_cancelButton = nullptr;
};

} // namespace rpt
