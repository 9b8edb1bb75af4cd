// SPDX-License-Identifier: GPL-3.0-or-later
#include "PageSetupDialog.h"

#include "frxResources.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>

namespace rpt {

namespace {

QDoubleSpinBox *millimetreBox(const QString &objectName, double maximum, QWidget *parent)
{
    auto *box = new QDoubleSpinBox(parent);
    box->setObjectName(objectName);
    box->setDecimals(1);
    box->setRange(0, maximum);
    box->setSuffix(frxResources::Get(QStringLiteral("dsgMmSuffix"), QStringLiteral(" mm")));
    return box;
}

} // namespace

PageSetupDialog::PageSetupDialog(const Page &page, QWidget *parent) : QDialog(parent), m_page(page)
{
    setObjectName(QStringLiteral("PageSetupDialog"));
    setWindowTitle(frxResources::Get(QStringLiteral("dsgPageSetup"), QStringLiteral("Page Setup")));

    auto *paperBox = new QGroupBox(frxResources::Get(QStringLiteral("dsgPaper"), QStringLiteral("Paper")), this);
    auto *paperForm = new QFormLayout(paperBox);
    m_paper = new QComboBox(paperBox);
    m_paper->setObjectName(QStringLiteral("PaperSizeCB"));
    for (const auto &format : paperFormats())
        m_paper->addItem(QStringLiteral("%1 (%2 × %3 mm)").arg(format.name).arg(format.width).arg(format.height),
                         format.code);
    m_paper->addItem(frxResources::Get(QStringLiteral("dsgPaperCustom"), QStringLiteral("Custom")), kPaperCustom);
    m_width = millimetreBox(QStringLiteral("PaperWidthE"), 5000, paperBox);
    m_height = millimetreBox(QStringLiteral("PaperHeightE"), 5000, paperBox);
    m_width->setMinimum(10);
    m_height->setMinimum(10);
    m_width->setKeyboardTracking(false);
    m_height->setKeyboardTracking(false);
    paperForm->addRow(frxResources::Get(QStringLiteral("dsgPaperSize"), QStringLiteral("Size:")), m_paper);
    paperForm->addRow(frxResources::Get(QStringLiteral("dsgPaperWidth"), QStringLiteral("Width:")), m_width);
    paperForm->addRow(frxResources::Get(QStringLiteral("dsgPaperHeight"), QStringLiteral("Height:")), m_height);

    auto *orientationBox =
        new QGroupBox(frxResources::Get(QStringLiteral("dsgOrientation"), QStringLiteral("Orientation")), this);
    auto *orientationLayout = new QHBoxLayout(orientationBox);
    m_portrait =
        new QRadioButton(frxResources::Get(QStringLiteral("dsgPortrait"), QStringLiteral("Portrait")), orientationBox);
    m_portrait->setObjectName(QStringLiteral("PortraitRB"));
    m_landscape = new QRadioButton(frxResources::Get(QStringLiteral("dsgLandscape"), QStringLiteral("Landscape")),
                                   orientationBox);
    m_landscape->setObjectName(QStringLiteral("LandscapeRB"));
    orientationLayout->addWidget(m_portrait);
    orientationLayout->addWidget(m_landscape);

    auto *marginBox = new QGroupBox(frxResources::Get(QStringLiteral("dsgMargins"), QStringLiteral("Margins")), this);
    auto *marginForm = new QFormLayout(marginBox);
    m_left = millimetreBox(QStringLiteral("MarginLeftE"), 1000, marginBox);
    m_right = millimetreBox(QStringLiteral("MarginRightE"), 1000, marginBox);
    m_top = millimetreBox(QStringLiteral("MarginTopE"), 1000, marginBox);
    m_bottom = millimetreBox(QStringLiteral("MarginBottomE"), 1000, marginBox);
    marginForm->addRow(frxResources::Get(QStringLiteral("dsgMarginLeft"), QStringLiteral("Left:")), m_left);
    marginForm->addRow(frxResources::Get(QStringLiteral("dsgMarginRight"), QStringLiteral("Right:")), m_right);
    marginForm->addRow(frxResources::Get(QStringLiteral("dsgMarginTop"), QStringLiteral("Top:")), m_top);
    marginForm->addRow(frxResources::Get(QStringLiteral("dsgMarginBottom"), QStringLiteral("Bottom:")), m_bottom);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(paperBox);
    layout->addWidget(orientationBox);
    layout->addWidget(marginBox);
    layout->addWidget(buttons);

    showPage(m_page);
    connect(m_paper, &QComboBox::currentIndexChanged, this, &PageSetupDialog::paperChosen);
    connect(m_width, &QDoubleSpinBox::valueChanged, this, &PageSetupDialog::sizeEdited);
    connect(m_height, &QDoubleSpinBox::valueChanged, this, &PageSetupDialog::sizeEdited);
    connect(m_landscape, &QRadioButton::toggled, this, &PageSetupDialog::orientationChosen);
}

PageSetupDialog::~PageSetupDialog() = default;

void PageSetupDialog::showPage(const Page &page)
{
    m_updating = true;
    const int index = m_paper->findData(findPaperFormat(page.paperSize) ? page.paperSize : kPaperCustom);
    m_paper->setCurrentIndex(index);
    m_width->setValue(page.paperWidth);
    m_height->setValue(page.paperHeight);
    m_shownOrientation = page.orientation;
    m_portrait->setChecked(page.orientation == Orientation::Portrait);
    m_landscape->setChecked(page.orientation == Orientation::Landscape);
    m_left->setValue(page.leftMargin);
    m_right->setValue(page.rightMargin);
    m_top->setValue(page.topMargin);
    m_bottom->setValue(page.bottomMargin);
    m_updating = false;
}

void PageSetupDialog::paperChosen()
{
    if (m_updating)
        return;
    Page page = this->page();
    setPaperSize(page, m_paper->currentData().toInt());
    showPage(page);
}

void PageSetupDialog::sizeEdited()
{
    if (m_updating)
        return;
    Page page = this->page();
    setPaperDimensions(page, m_width->value(), m_height->value());
    showPage(page);
}

void PageSetupDialog::orientationChosen()
{
    if (m_updating)
        return;
    Page page = this->page();
    page.orientation = m_shownOrientation; // width and height are still those of the old orientation
    setOrientation(page, m_landscape->isChecked() ? Orientation::Landscape : Orientation::Portrait);
    showPage(page);
}

Page PageSetupDialog::page() const
{
    Page page = m_page;
    page.paperWidth = m_width->value();
    page.paperHeight = m_height->value();
    page.paperSize = m_paper->currentData().toInt();
    page.orientation = m_landscape->isChecked() ? Orientation::Landscape : Orientation::Portrait;
    page.leftMargin = m_left->value();
    page.rightMargin = m_right->value();
    page.topMargin = m_top->value();
    page.bottomMargin = m_bottom->value();
    // An unchanged custom size keeps the code the file had (e.g. a size this list lacks).
    if (page.paperSize == kPaperCustom && page.paperWidth == m_page.paperWidth &&
        page.paperHeight == m_page.paperHeight)
        page.paperSize = m_page.paperSize;
    // Bands span the printable width; an unchanged width leaves them as the file had them.
    if (page.contentWidthPx() != m_page.contentWidthPx())
        fitBandsToPage(page);
    return page;
}

} // namespace rpt
