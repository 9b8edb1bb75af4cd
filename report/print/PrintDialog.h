#pragma once

// The component's print dialog: printer (or a PDF file), page range, odd or
// even pages, copies, collation and reverse order. It only decides; the
// printing is printReport's. Every choice can be set from code for tests.

#include "PrintRunner.h"

#include <QDialog>

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPrinter;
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

    // The printer chosen, as configured by its Properties (null for PDF).
    QPrinter *printer() const { return m_printer.get(); }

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
    void chooseFile();
    void showProperties();
    void updateEnabled();

    // Child widgets; their object names (ComboPrinter, EditList, ...) are
    // what tests and language files find them by.
    int m_pageCount = 0;
    int m_currentPage = 0;
    std::unique_ptr<QPrinter> m_printer;
    QString m_confirmedFile; // replacing it was agreed in the file dialog

    QComboBox *m_printerBox = nullptr;
    QLabel *m_fileLabel = nullptr;
    QLineEdit *m_fileEdit = nullptr;
    QToolButton *m_fileButton = nullptr;
    QPushButton *m_propertiesButton = nullptr;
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
