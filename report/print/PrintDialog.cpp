// SPDX-License-Identifier: GPL-3.0-or-later
#include "PrintDialog.h"

#include "SpoolerWait.h"

#include "Contrast.h"
#include "PrinterProperties.h"
#include "frxResources.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace rpt {

namespace {
constexpr int kIsPdfRole = Qt::UserRole + 1; // set on the "PDF file" entry
} // namespace

PrintDialog::PrintDialog(int pageCount, int currentPage, QWidget *parent)
    : QDialog(parent), m_pageCount(pageCount), m_currentPage(currentPage)
{
    setObjectName(QStringLiteral("frxPrintDialog"));
    setWindowTitle(frxResources::Get(QStringLiteral("prnTitle"), QStringLiteral("Print")));

    // Printer
    auto *printerGroup =
        new QGroupBox(frxResources::Get(QStringLiteral("prnPrinter"), QStringLiteral("Printer")), this);
    m_printerBox = new QComboBox(printerGroup);
    m_printerBox->setObjectName(QStringLiteral("ComboPrinter"));
    // Asked off the window's thread: a stopped spooler is said, not waited for.
    const auto queues = std::make_shared<std::pair<QStringList, QString>>();
    if (askSpooler(parent, [queues] { queues->first = printerNames(&queues->second); })) {
        m_defaultPrinter = queues->second;
        for (const QString &name : std::as_const(queues->first))
            m_printerBox->addItem(name, name);
    }
    m_printerBox->addItem(frxResources::Get(QStringLiteral("prnPdfFile"), QStringLiteral("PDF file")));
    m_printerBox->setItemData(m_printerBox->count() - 1, true, kIsPdfRole);
    m_propertiesButton = new QPushButton(
        frxResources::Get(QStringLiteral("prnProperties"), QStringLiteral("&Properties...")), printerGroup);
    m_propertiesButton->setObjectName(QStringLiteral("ButProperties"));
    m_fileLabel = new QLabel(frxResources::Get(QStringLiteral("prnFile"), QStringLiteral("&File:")), printerGroup);
    m_fileEdit = new QLineEdit(printerGroup);
    m_fileEdit->setObjectName(QStringLiteral("EditFile"));
    m_fileLabel->setBuddy(m_fileEdit);
    m_fileButton = new QToolButton(printerGroup);
    m_fileButton->setObjectName(QStringLiteral("ButFile"));
    m_fileButton->setText(QStringLiteral("..."));
    m_fileButton->setToolTip(frxResources::Get(QStringLiteral("prnBrowse"), QStringLiteral("Choose the PDF file")));
    m_sidesBox = new QComboBox(printerGroup);
    m_sidesBox->setObjectName(QStringLiteral("ComboSides"));
    m_sidesBox->addItem(frxResources::Get(QStringLiteral("prnOneSided"), QStringLiteral("One-sided")),
                        int(Sides::OneSided));
    m_sidesBox->addItem(frxResources::Get(QStringLiteral("prnLongEdge"), QStringLiteral("Two-sided, long edge")),
                        int(Sides::LongEdge));
    m_sidesBox->addItem(frxResources::Get(QStringLiteral("prnShortEdge"), QStringLiteral("Two-sided, short edge")),
                        int(Sides::ShortEdge));
    m_sidesLabel =
        new QLabel(frxResources::Get(QStringLiteral("prnSides"), QStringLiteral("T&wo-sided:")), printerGroup);
    m_sidesLabel->setBuddy(m_sidesBox);
    auto *nameLabel = new QLabel(frxResources::Get(QStringLiteral("prnName"), QStringLiteral("&Name:")), printerGroup);
    nameLabel->setBuddy(m_printerBox);
    auto *printerGrid = new QGridLayout(printerGroup);
    printerGrid->addWidget(nameLabel, 0, 0);
    printerGrid->addWidget(m_printerBox, 0, 1, 1, 2);
    printerGrid->addWidget(m_propertiesButton, 0, 3);
    printerGrid->addWidget(m_sidesLabel, 1, 0);
    printerGrid->addWidget(m_sidesBox, 1, 1, 1, 2);
    printerGrid->addWidget(m_fileLabel, 2, 0);
    printerGrid->addWidget(m_fileEdit, 2, 1, 1, 2);
    printerGrid->addWidget(m_fileButton, 2, 3);
    printerGrid->setColumnStretch(1, 1);

    // Page range
    auto *rangeGroup = new QGroupBox(frxResources::Get(QStringLiteral("prnRange"), QStringLiteral("Page range")), this);
    m_allRadio = new QRadioButton(frxResources::Get(QStringLiteral("prnAll"), QStringLiteral("&All")), rangeGroup);
    m_allRadio->setObjectName(QStringLiteral("RadioAll"));
    m_currentRadio =
        new QRadioButton(frxResources::Get(QStringLiteral("prnCurrent"), QStringLiteral("Current &page")), rangeGroup);
    m_currentRadio->setObjectName(QStringLiteral("RadioCurrent"));
    m_listRadio = new QRadioButton(frxResources::Get(QStringLiteral("prnList"), QStringLiteral("Pa&ges:")), rangeGroup);
    m_listRadio->setObjectName(QStringLiteral("RadioList"));
    m_listEdit = new QLineEdit(rangeGroup);
    m_listEdit->setObjectName(QStringLiteral("EditList"));
    m_listEdit->setPlaceholderText(QStringLiteral("1,3,5-12"));
    auto *hint = new QLabel(
        frxResources::Get(QStringLiteral("prnListHint"), QStringLiteral("Numbers and ranges, e.g. 1,3,5-12")),
        rangeGroup);
    hint->setEnabled(false); // a hint, drawn greyed
    m_allRadio->setChecked(true);
    auto *rangeGrid = new QGridLayout(rangeGroup);
    rangeGrid->addWidget(m_allRadio, 0, 0, 1, 2);
    rangeGrid->addWidget(m_currentRadio, 1, 0, 1, 2);
    rangeGrid->addWidget(m_listRadio, 2, 0);
    rangeGrid->addWidget(m_listEdit, 2, 1);
    rangeGrid->addWidget(hint, 3, 0, 1, 2);
    m_parityBox = new QComboBox(rangeGroup);
    m_parityBox->setObjectName(QStringLiteral("ComboParity"));
    m_parityBox->addItem(frxResources::Get(QStringLiteral("prnAllPages"), QStringLiteral("All pages")),
                         int(PageParity::All));
    m_parityBox->addItem(frxResources::Get(QStringLiteral("prnOdd"), QStringLiteral("Odd pages")),
                         int(PageParity::Odd));
    m_parityBox->addItem(frxResources::Get(QStringLiteral("prnEven"), QStringLiteral("Even pages")),
                         int(PageParity::Even));
    auto *parityLabel =
        new QLabel(frxResources::Get(QStringLiteral("prnParity"), QStringLiteral("P&rint:")), rangeGroup);
    parityLabel->setBuddy(m_parityBox);
    rangeGrid->addWidget(parityLabel, 4, 0);
    rangeGrid->addWidget(m_parityBox, 4, 1);

    // Copies
    auto *copiesGroup = new QGroupBox(frxResources::Get(QStringLiteral("prnCopies"), QStringLiteral("Copies")), this);
    m_copiesSpin = new QSpinBox(copiesGroup);
    m_copiesSpin->setObjectName(QStringLiteral("SpinCopies"));
    m_copiesSpin->setRange(1, 9999);
    m_collateCheck =
        new QCheckBox(frxResources::Get(QStringLiteral("prnCollate"), QStringLiteral("C&ollate")), copiesGroup);
    m_collateCheck->setObjectName(QStringLiteral("CheckCollate"));
    m_collateCheck->setChecked(true);
    m_reverseCheck =
        new QCheckBox(frxResources::Get(QStringLiteral("prnReverse"), QStringLiteral("Re&verse order")), copiesGroup);
    m_reverseCheck->setObjectName(QStringLiteral("CheckReverse"));
    auto *copiesForm = new QFormLayout(copiesGroup);
    copiesForm->addRow(frxResources::Get(QStringLiteral("prnCount"), QStringLiteral("Number of &copies:")),
                       m_copiesSpin);
    copiesForm->addRow(m_collateCheck);
    copiesForm->addRow(m_reverseCheck);

    m_errorLabel = new QLabel(this);
    m_errorLabel->setObjectName(QStringLiteral("LabelError"));
    m_errorLabel->setWordWrap(true);
    // Dark red on a light ground; lighter on a dark one, so it stays readable.
    QPalette errorPalette = m_errorLabel->palette();
    errorPalette.setColor(QPalette::WindowText,
                          common::readableOn(QColor(0xb0, 0, 0), errorPalette.color(QPalette::Window)));
    m_errorLabel->setPalette(errorPalette);
    m_errorLabel->hide();

    auto *buttons = new QDialogButtonBox(this);
    m_okButton = buttons->addButton(frxResources::Get(QStringLiteral("prnPrintButton"), QStringLiteral("&Print")),
                                    QDialogButtonBox::AcceptRole);
    m_okButton->setObjectName(QStringLiteral("ButOK"));
    m_okButton->setDefault(true);
    m_cancelButton = buttons->addButton(frxResources::Get(QStringLiteral("prnCancel"), QStringLiteral("Cancel")),
                                        QDialogButtonBox::RejectRole);
    m_cancelButton->setObjectName(QStringLiteral("ButCancel"));

    auto *lower = new QHBoxLayout;
    lower->addWidget(rangeGroup, 1);
    lower->addWidget(copiesGroup);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(printerGroup);
    layout->addLayout(lower);
    layout->addWidget(m_errorLabel);
    layout->addWidget(buttons);
    // Grows when the message appears instead of squeezing the other texts.
    layout->setSizeConstraint(QLayout::SetMinimumSize);

    connect(buttons, &QDialogButtonBox::accepted, this, &PrintDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &PrintDialog::reject);
    connect(m_printerBox, &QComboBox::currentIndexChanged, this, &PrintDialog::printerChanged);
    connect(m_fileButton, &QToolButton::clicked, this, &PrintDialog::chooseFile);
    connect(m_propertiesButton, &QPushButton::clicked, this, &PrintDialog::showProperties);
    connect(m_listEdit, &QLineEdit::textEdited, this, [this] { m_listRadio->setChecked(true); });
    connect(m_copiesSpin, &QSpinBox::valueChanged, this, &PrintDialog::updateEnabled);

    selectPrinter(QStringLiteral("Default"));
    printerChanged();
}

PrintDialog::~PrintDialog() = default;

int PrintDialog::pdfEntry() const
{
    return m_printerBox->count() - 1;
}

void PrintDialog::selectPrinter(const QString &name)
{
    int index = name.isEmpty() ? -1 : m_printerBox->findData(name);
    if (index < 0) {
        const QString fallback = m_defaultPrinter;
        index = fallback.isEmpty() ? -1 : m_printerBox->findData(fallback);
    }
    if (index < 0)
        index = m_printerBox->count() > 1 ? 0 : pdfEntry();
    m_printerBox->setCurrentIndex(index);
}

void PrintDialog::selectPdf()
{
    m_printerBox->setCurrentIndex(pdfEntry());
}

void PrintDialog::setPdfFileName(const QString &fileName)
{
    m_fileEdit->setText(fileName);
}

PrintChoices PrintDialog::choices() const
{
    PrintChoices c;
    c.toPdf = m_printerBox->currentData(kIsPdfRole).toBool();
    c.printerName = c.toPdf ? QString() : m_printerBox->currentData().toString();
    c.pdfFileName = m_fileEdit->text().trimmed();
    c.selection.range = m_listRadio->isChecked()      ? PageRange::List
                        : m_currentRadio->isChecked() ? PageRange::Current
                                                      : PageRange::All;
    c.selection.currentPage = m_currentPage;
    c.selection.list = m_listEdit->text();
    c.selection.parity = PageParity(m_parityBox->currentData().toInt());
    c.selection.copies = m_copiesSpin->value();
    c.selection.collate = m_collateCheck->isChecked();
    c.selection.reverse = m_reverseCheck->isChecked();
    c.spool = m_spool;
    c.spool.sides = c.toPdf || !m_abilities.twoSided ? Sides::OneSided : Sides(m_sidesBox->currentData().toInt());
    return c;
}

void PrintDialog::setChoices(const PrintChoices &c)
{
    if (c.toPdf)
        m_printerBox->setCurrentIndex(pdfEntry());
    else
        selectPrinter(c.printerName);
    m_fileEdit->setText(c.pdfFileName);
    switch (c.selection.range) {
    case PageRange::All:
        m_allRadio->setChecked(true);
        break;
    case PageRange::Current:
        m_currentRadio->setChecked(true);
        break;
    case PageRange::List:
        m_listRadio->setChecked(true);
        break;
    }
    m_listEdit->setText(c.selection.list);
    m_parityBox->setCurrentIndex(std::max(0, m_parityBox->findData(int(c.selection.parity))));
    m_copiesSpin->setValue(c.selection.copies);
    m_collateCheck->setChecked(c.selection.collate);
    m_reverseCheck->setChecked(c.selection.reverse);
    m_spool = c.spool;
    m_sidesBox->setCurrentIndex(std::max(0, m_sidesBox->findData(int(c.spool.sides))));
}

void PrintDialog::setTwoSidedForm(bool twoSided, Sides sides)
{
    m_twoSidedForm = twoSided;
    m_formSides = sides;
    applyFormSides();
}

void PrintDialog::applyFormSides()
{
    const Sides sides = m_twoSidedForm && m_abilities.twoSided ? m_formSides : Sides::OneSided;
    m_sidesBox->setCurrentIndex(std::max(0, m_sidesBox->findData(int(sides))));
}

QString PrintDialog::errorText() const
{
    return m_errorLabel->isHidden() ? QString() : m_errorLabel->text();
}

void PrintDialog::accept()
{
    const PrintChoices chosen = choices();
    OutputResult verdict = checkPrintChoices(chosen, m_pageCount, this);
    if (verdict.ok() && m_pageCount <= 0)
        verdict.error = OutputError::NothingToWrite; // closing as if something was printed would mislead
    if (verdict.ok()) {
        if (chosen.toPdf && !mayReplace(chosen.pdfFileName)) {
            m_fileEdit->setFocus();
            m_fileEdit->selectAll();
            return;
        }
        m_errorLabel->clear();
        m_errorLabel->hide();
        QDialog::accept();
        return;
    }
    m_errorLabel->setText(outputErrorMessage(verdict));
    m_errorLabel->show();
    if (verdict.error == OutputError::BadSelection) {
        m_listEdit->setFocus();
        m_listEdit->selectAll();
    } else if (verdict.error == OutputError::NoOutputFile || verdict.error == OutputError::CannotWrite) {
        m_fileEdit->setFocus();
    }
}

bool PrintDialog::mayReplace(const QString &fileName)
{
    // The file dialog has asked already about the name it gave.
    if (!QFileInfo::exists(fileName) || QFileInfo(fileName) == QFileInfo(m_confirmedFile))
        return true;
    QMessageBox box(
        QMessageBox::Question,
        frxResources::Get(QStringLiteral("prnReplaceTitle"), QStringLiteral("Replace the file?")),
        frxResources::Get(QStringLiteral("prnReplaceText"), QStringLiteral("%1 already exists. Replace it?"))
            .arg(QDir::toNativeSeparators(fileName)),
        QMessageBox::NoButton, this);
    box.setObjectName(QStringLiteral("frxReplaceBox"));
    box.setTextFormat(Qt::PlainText);
    QPushButton *replace = box.addButton(frxResources::Get(QStringLiteral("prnReplace"), QStringLiteral("&Replace")),
                                         QMessageBox::AcceptRole);
    replace->setObjectName(QStringLiteral("ButReplace"));
    QPushButton *keep = box.addButton(frxResources::Get(QStringLiteral("prnCancel"), QStringLiteral("Cancel")),
                                      QMessageBox::RejectRole);
    keep->setObjectName(QStringLiteral("ButKeep"));
    box.setDefaultButton(keep); // Enter does not destroy a file
    box.setEscapeButton(keep);
    box.exec();
    return box.clickedButton() == replace;
}

void PrintDialog::printerChanged()
{
    const bool toPdf = m_printerBox->currentData(kIsPdfRole).toBool();
    const QString name = toPdf ? QString() : m_printerBox->currentData().toString();
    if (name != m_abilitiesOf) {
        // Paper and source names belong to the printer they were chosen for.
        m_abilitiesOf = name;
        const auto abilities = std::make_shared<PrinterAbilities>();
        if (!name.isEmpty())
            askSpooler(this, [abilities, name] { *abilities = printerAbilities(name); });
        m_abilities = *abilities;
        m_spool = SpoolOptions();
        applyFormSides();
    }
    updateEnabled();
}

void PrintDialog::updateEnabled()
{
    const bool toPdf = m_printerBox->currentData(kIsPdfRole).toBool();
    // The button says what it does: print, or save the file.
    m_okButton->setText(toPdf ? frxResources::Get(QStringLiteral("prnSaveButton"), QStringLiteral("&Save"))
                              : frxResources::Get(QStringLiteral("prnPrintButton"), QStringLiteral("&Print")));
    m_fileLabel->setEnabled(toPdf);
    m_fileEdit->setEnabled(toPdf);
    m_fileButton->setEnabled(toPdf);
    m_propertiesButton->setEnabled(!toPdf && !m_abilitiesOf.isEmpty());
    m_sidesLabel->setEnabled(!toPdf && m_abilities.twoSided);
    m_sidesBox->setEnabled(!toPdf && m_abilities.twoSided);
    m_currentRadio->setEnabled(m_pageCount > 0);
    m_collateCheck->setEnabled(m_copiesSpin->value() > 1);
}

void PrintDialog::chooseFile()
{
    const QString fileName = QFileDialog::getSaveFileName(
        this, frxResources::Get(QStringLiteral("prnSaveTitle"), QStringLiteral("Save as PDF")), m_fileEdit->text(),
        frxResources::Get(QStringLiteral("prnPdfFilter"), QStringLiteral("PDF files (*.pdf)")));
    if (fileName.isEmpty())
        return;
    const bool named = fileName.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive);
    m_confirmedFile = named ? fileName : QString(); // the file dialog asked before replacing this one
    m_fileEdit->setText(named ? fileName : fileName + QStringLiteral(".pdf"));
}

void PrintDialog::showProperties()
{
    if (m_abilitiesOf.isEmpty())
        return;
    PrinterProperties properties(m_abilitiesOf, m_abilities, m_spool, this);
    if (properties.exec() == QDialog::Accepted)
        m_spool = properties.options();
}

} // namespace rpt
