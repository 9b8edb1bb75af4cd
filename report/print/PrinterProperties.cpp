// SPDX-License-Identifier: GPL-3.0-or-later
#include "PrinterProperties.h"

#include "PrinterWords.h"
#include "frxResources.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace rpt {

namespace {

QString text(const char *id, const char *builtIn)
{
    return frxResources::Get(QString::fromLatin1(id), QString::fromUtf8(builtIn));
}

// Selects the entry carrying value, else the first (the form's or printer's own).
void selectData(QComboBox *box, const QVariant &value)
{
    box->setCurrentIndex(std::max(0, box->findData(value)));
}

} // namespace

PrinterProperties::PrinterProperties(const QString &printer, const PrinterAbilities &abilities,
                                     const SpoolOptions &options, QWidget *parent)
    : QDialog(parent), m_given(options)
{
    setObjectName(QStringLiteral("frxPrinterProperties"));
    setWindowTitle(
        frxResources::Get(QStringLiteral("prnPropTitle"), QStringLiteral("Printer properties: %1")).arg(printer));

    m_paperBox = new QComboBox(this);
    m_paperBox->setObjectName(QStringLiteral("ComboPaper"));
    m_paperBox->addItem(frxResources::Get(QStringLiteral("prnPropPaperAsForm"), QStringLiteral("As the form")),
                        QString());
    for (const auto &[name, shown] : abilities.media)
        m_paperBox->addItem(shown.isEmpty() ? readableMedia(name) : shown, name);
    selectData(m_paperBox, options.media);

    m_orientationBox = new QComboBox(this);
    m_orientationBox->setObjectName(QStringLiteral("ComboOrientation"));
    m_orientationBox->addItem(frxResources::Get(QStringLiteral("prnPropTurnAsForm"), QStringLiteral("As the form")),
                              int(PaperTurn::AsForm));
    m_orientationBox->addItem(frxResources::Get(QStringLiteral("prnPropPortrait"), QStringLiteral("Portrait")),
                              int(PaperTurn::Portrait));
    m_orientationBox->addItem(frxResources::Get(QStringLiteral("prnPropLandscape"), QStringLiteral("Landscape")),
                              int(PaperTurn::Landscape));
    selectData(m_orientationBox, int(options.orientation));

    m_sourceBox = new QComboBox(this);
    m_sourceBox->setObjectName(QStringLiteral("ComboSource"));
    m_sourceBox->addItem(frxResources::Get(QStringLiteral("prnPropSourceAuto"), QStringLiteral("The printer's choice")),
                         QString());
    for (const auto &[keyword, shown] : abilities.sources)
        m_sourceBox->addItem(shown.isEmpty() ? readableSource(keyword) : shown, keyword);
    selectData(m_sourceBox, options.source);
    m_sourceBox->setEnabled(!abilities.sources.isEmpty());

    auto *form = new QFormLayout;
    const auto row = [&](const QString &caption, QComboBox *box) {
        auto *label = new QLabel(caption, this);
        label->setBuddy(box);
        form->addRow(label, box);
    };
    row(text("prnPropPaper", "&Paper:"), m_paperBox);
    row(text("prnPropOrientation", "&Orientation:"), m_orientationBox);
    row(text("prnPropSource", "Paper &source:"), m_sourceBox);

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *ok = buttons->addButton(frxResources::Get(QStringLiteral("prnOK"), QStringLiteral("OK")),
                                         QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("ButOK"));
    ok->setDefault(true);
    buttons
        ->addButton(frxResources::Get(QStringLiteral("prnCancel"), QStringLiteral("Cancel")),
                    QDialogButtonBox::RejectRole)
        ->setObjectName(QStringLiteral("ButCancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

SpoolOptions PrinterProperties::options() const
{
    SpoolOptions chosen = m_given;
    chosen.media = m_paperBox->currentData().toString();
    chosen.orientation = PaperTurn(m_orientationBox->currentData().toInt());
    chosen.source = m_sourceBox->currentData().toString();
    return chosen;
}

} // namespace rpt
