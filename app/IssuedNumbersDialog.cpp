// SPDX-License-Identifier: GPL-3.0-or-later
#include "IssuedNumbersDialog.h"

#include "KeyboardOrder.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTableWidget>
#include <QTextDocument>
#include <QVBoxLayout>

namespace {

const QStringList kColumns{QStringLiteral("Дата"),        QStringLiteral("Номери"),      QStringLiteral("Бланк"),
                           QStringLiteral("Організація"), QStringLiteral("Куди видано"), QStringLiteral("Примітка")};

QStringList cells(const numbering::Reservation &r)
{
    const QString numbers =
        r.first == r.last ? QString::number(r.first) : QStringLiteral("%1–%2").arg(r.first).arg(r.last);
    QString note;
    switch (r.state) {
    case numbering::Reservation::State::Printed:
        break;
    case numbering::Reservation::State::Spoiled:
        note = QStringLiteral("зіпсовано: %1").arg(r.note);
        break;
    case numbering::Reservation::State::Unconfirmed:
        note = QStringLiteral("друк не підтверджено (%1, %2)").arg(r.host, r.user);
        break;
    }
    return {r.takenAt.toLocalTime().toString(QStringLiteral("dd.MM.yyyy HH:mm")),
            numbers,
            r.formTitle.isEmpty() ? r.form : r.formTitle,
            r.organisation,
            r.output,
            note};
}

} // namespace

IssuedNumbersDialog::IssuedNumbersDialog(numbering::NumberRegister numberRegister, QWidget *parent)
    : QDialog(parent), m_register(std::move(numberRegister))
{
    setObjectName(QStringLiteral("IssuedNumbersDialog"));
    setWindowTitle(QStringLiteral("Журнал виданих номерів бланків"));
    resize(820, 420);
    auto *where = new QLabel(QStringLiteral("Реєстр: %1").arg(m_register.folder()), this);
    where->setTextFormat(Qt::PlainText);
    m_table = new QTableWidget(this);
    m_table->setObjectName(QStringLiteral("IssuedNumbers"));
    m_table->setAccessibleName(QStringLiteral("Видані номери"));
    m_table->setColumnCount(int(kColumns.size()));
    m_table->setHorizontalHeaderLabels(kColumns);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setTabKeyNavigation(false); // arrows go from row to row, Tab on to the buttons
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->verticalHeader()->setVisible(false);

    // A row of plain buttons, Close on the right: Tab goes along it as it reads.
    const auto button = [this](const QString &text, const char *name) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        return b;
    };
    auto *copyButton = button(QStringLiteral("&Копіювати"), "CopyIssued");
    auto *printButton = button(QStringLiteral("&Друкувати…"), "PrintIssued");
    auto *spoilButton = button(QStringLiteral("Позначити &зіпсованими…"), "SpoilIssued");
    auto *closeButton = button(QStringLiteral("Закрити"), "CloseLog");
    connect(copyButton, &QPushButton::clicked, this, &IssuedNumbersDialog::copy);
    connect(printButton, &QPushButton::clicked, this, &IssuedNumbersDialog::print);
    connect(spoilButton, &QPushButton::clicked, this, &IssuedNumbersDialog::markSpoiled);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(where);
    layout->addWidget(m_table, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(copyButton);
    buttons->addWidget(printButton);
    buttons->addWidget(spoilButton);
    buttons->addStretch(1);
    buttons->addWidget(closeButton);
    layout->addLayout(buttons);
    rpt::setTabOrder({this}); // as laid out: the table, then the buttons
    load();
}

void IssuedNumbersDialog::load()
{
    QString error;
    m_log = m_register.log(QString(), &error);
    m_table->setRowCount(int(m_log.size()));
    for (int row = 0; row < m_log.size(); ++row) {
        const QStringList values = cells(m_log.at(row));
        for (int column = 0; column < values.size(); ++column)
            m_table->setItem(row, column, new QTableWidgetItem(values.at(column)));
    }
    m_table->resizeColumnsToContents();
    if (!error.isEmpty())
        QMessageBox::warning(this, windowTitle(), error);
}

QString IssuedNumbersDialog::text() const
{
    QStringList lines{kColumns.join(QLatin1Char('\t'))};
    for (const numbering::Reservation &r : m_log)
        lines << cells(r).join(QLatin1Char('\t'));
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

QString IssuedNumbersDialog::html() const
{
    QString out = QStringLiteral("<h3 align=\"center\">Журнал реєстрації виданих бланків</h3>"
                                 "<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\" width=\"100%\"><tr>");
    for (const QString &column : kColumns)
        out += QStringLiteral("<th>%1</th>").arg(column.toHtmlEscaped());
    out += QStringLiteral("</tr>");
    for (const numbering::Reservation &r : m_log) {
        out += QStringLiteral("<tr>");
        for (const QString &cell : cells(r))
            out += QStringLiteral("<td>%1</td>").arg(cell.toHtmlEscaped());
        out += QStringLiteral("</tr>");
    }
    return out + QStringLiteral("</table>");
}

void IssuedNumbersDialog::copy()
{
    QApplication::clipboard()->setText(text());
}

void IssuedNumbersDialog::print()
{
    QPrinter printer;
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    QTextDocument document;
    document.setHtml(html());
    document.print(&printer);
}

void IssuedNumbersDialog::markSpoiled()
{
    const int row = m_table->currentRow();
    if (row < 0 || row >= m_log.size())
        return;
    const numbering::Reservation &r = m_log.at(row);
    if (r.state != numbering::Reservation::State::Unconfirmed) {
        QMessageBox::information(this, windowTitle(),
                                 QStringLiteral("Позначити зіпсованими можна лише номери, друк яких не підтверджено."));
        return;
    }
    bool ok = false;
    const QString note = QInputDialog::getText(this, windowTitle(), QStringLiteral("Примітка (чому зіпсовано):"),
                                               QLineEdit::Normal, QStringLiteral("бланк зіпсовано"), &ok);
    if (!ok)
        return;
    QString error;
    if (!m_register.markSpoiled(r, note, &error))
        QMessageBox::warning(this, windowTitle(), error);
    load();
}
