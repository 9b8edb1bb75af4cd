// SPDX-License-Identifier: GPL-3.0-or-later
#include "TfrxPageCounter.h"

#include "TfrxPreview.h"
#include "frxResources.h"

#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>

namespace rpt {

TfrxPageCounter::TfrxPageCounter(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PageCounter"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    m_caption = new QLabel(this);
    m_edit = new QLineEdit(this);
    m_edit->setObjectName(QStringLiteral("PageNumber"));
    m_edit->setAlignment(Qt::AlignRight);
    m_edit->setValidator(new QIntValidator(0, 999999, m_edit));
    m_edit->setFixedWidth(m_edit->fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 12);
    m_caption->setBuddy(m_edit);
    m_total = new QLabel(this);
    layout->addWidget(m_caption);
    layout->addWidget(m_edit);
    layout->addWidget(m_total);
    connect(m_edit, &QLineEdit::returnPressed, this, &TfrxPageCounter::go);
    // Leaving the field without Enter shows the page in view again.
    connect(m_edit, &QLineEdit::editingFinished, this, &TfrxPageCounter::follow);
    retranslate();
}

void TfrxPageCounter::setPreview(TfrxPreview *preview)
{
    if (m_preview)
        disconnect(m_preview, nullptr, this, nullptr);
    m_preview = preview;
    if (preview) {
        connect(preview, &TfrxPreview::currentPageChanged, this, &TfrxPageCounter::follow);
        connect(preview, &TfrxPreview::preparedChanged, this, &TfrxPageCounter::follow);
    }
    follow();
}

void TfrxPageCounter::retranslate()
{
    m_caption->setText(frxResources::Get(QStringLiteral("prvPage"), QStringLiteral("Page")));
    m_edit->setAccessibleName(frxResources::Get(QStringLiteral("prvPageNumber"), QStringLiteral("Page number")));
    // Room for up to four digits, so the bar does not shift and lay itself
    // out again whenever a form of another page count is shown.
    m_total->setMinimumWidth(m_total->fontMetrics().horizontalAdvance(
        frxResources::Get(QStringLiteral("prvOfPages"), QStringLiteral("of %1")).arg(QStringLiteral("0000"))));
    follow();
}

void TfrxPageCounter::follow()
{
    const int count = m_preview ? m_preview->pageCount() : 0;
    m_edit->setEnabled(count > 0);
    m_edit->setText(count > 0 ? QString::number(m_preview->currentPage() + 1) : QString());
    m_total->setText(frxResources::Get(QStringLiteral("prvOfPages"), QStringLiteral("of %1")).arg(count));
}

void TfrxPageCounter::go()
{
    bool ok = false;
    const int number = m_edit->text().toInt(&ok);
    if (m_preview && ok && number >= 1 && number <= m_preview->pageCount())
        m_preview->scrollToPage(number - 1);
    // A number beyond the pages goes nowhere; the field shows where the view is.
    follow();
    m_edit->selectAll();
}

} // namespace rpt
