// SPDX-License-Identifier: GPL-3.0-or-later
#include "MemoEditorDialog.h"

#include "DocumentValues.h"
#include "KeyboardOrder.h"
#include "frxResources.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace rpt {

QStringList MemoEditorDialog::expressions()
{
    return {QStringLiteral("[Page#]"), QStringLiteral("[TotalPages#]"), QStringLiteral("[Line#]"),
            QStringLiteral("[Date]"), QStringLiteral("[Time]")};
}

MemoEditorDialog::MemoEditorDialog(const QString &text, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("MemoEditorDialog"));
    setWindowTitle(frxResources::Get(QStringLiteral("dsgMemoEditor"), QStringLiteral("Memo")));

    m_editor = new QPlainTextEdit(this);
    m_editor->setObjectName(QStringLiteral("MemoText"));
    m_editor->setAccessibleName(frxResources::Get(QStringLiteral("dsgMemoTextName"), QStringLiteral("Text")));
    m_editor->setTabChangesFocus(true);
    m_editor->setMinimumSize(420, 220);

    // Tool tips say what each expression becomes.
    const QStringList tips = {
        frxResources::Get(QStringLiteral("dsgInsPageTip"), QStringLiteral("Number of the page")),
        frxResources::Get(QStringLiteral("dsgInsTotalPagesTip"), QStringLiteral("Number of pages")),
        frxResources::Get(QStringLiteral("dsgInsLineTip"), QStringLiteral("Number of the record in its band")),
        frxResources::Get(QStringLiteral("dsgInsDateTip"), QStringLiteral("Date of preparation")),
        frxResources::Get(QStringLiteral("dsgInsTimeTip"), QStringLiteral("Time of preparation")),
    };
    const QStringList names = {QStringLiteral("InsPageB"), QStringLiteral("InsTotalPagesB"), QStringLiteral("InsLineB"),
                               QStringLiteral("InsDateB"), QStringLiteral("InsTimeB")};
    auto *inserts = new QHBoxLayout;
    const QStringList all = expressions();
    for (int i = 0; i < all.size(); ++i) {
        auto *button = new QPushButton(all[i], this);
        button->setObjectName(names[i]);
        button->setToolTip(tips[i]);
        // Said by what it inserts, then as written.
        button->setAccessibleName(tips[i]);
        button->setAccessibleDescription(all[i]);
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, [this, e = all[i]] { insertExpression(e); });
        inserts->addWidget(button);
    }
    inserts->addStretch();

    // The organisation's details and the copy's number, filled in when the form is printed.
    auto *details = new QHBoxLayout;
    auto *detailsLabel = new QLabel(
        frxResources::Get(QStringLiteral("dsgInsDocumentValue"), QStringLiteral("Organisation, number:")), this);
    auto *values = new QComboBox(this);
    values->setObjectName(QStringLiteral("InsDocumentValue"));
    values->addItems(documentValueExpressions());
    detailsLabel->setBuddy(values);
    auto *insertValue =
        new QPushButton(frxResources::Get(QStringLiteral("dsgInsDocumentValueB"), QStringLiteral("Insert")), this);
    insertValue->setObjectName(QStringLiteral("InsDocumentValueB"));
    insertValue->setAutoDefault(false);
    connect(insertValue, &QPushButton::clicked, this, [this, values] { insertExpression(values->currentText()); });
    details->addWidget(detailsLabel);
    details->addWidget(values, 1);
    details->addWidget(insertValue);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(inserts);
    layout->addLayout(details);
    layout->addWidget(m_editor, 1);
    layout->addWidget(buttons);
    rpt::setTabOrder({this}); // as laid out: the insert buttons, the fields, the text, the buttons

    setText(text);
}

MemoEditorDialog::~MemoEditorDialog() = default;

QString MemoEditorDialog::text() const
{
    QString text = m_editor->toPlainText();
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return text;
}

void MemoEditorDialog::setText(const QString &text)
{
    QString plain = text;
    plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    plain.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    m_editor->setPlainText(plain);
    m_editor->moveCursor(QTextCursor::End); // inserting goes after what is there
}

void MemoEditorDialog::insertExpression(const QString &expression)
{
    m_editor->insertPlainText(expression);
    m_editor->setFocus();
}

} // namespace rpt
