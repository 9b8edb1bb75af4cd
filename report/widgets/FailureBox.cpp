// SPDX-License-Identifier: GPL-3.0-or-later
#include "FailureBox.h"

#include "frxResources.h"

#include <QApplication>
#include <QMessageBox>

#include <new>

namespace rpt {

namespace {
QString &title()
{
    static QString text = QStringLiteral("Ledgerleaf");
    return text;
}
} // namespace

void setFailureTitle(const QString &text)
{
    title() = text;
}

QString failureTitle()
{
    return title();
}

QString failureText(const std::exception_ptr &failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const std::bad_alloc &) {
        // Saves replace files only when whole: nothing is lost.
        return frxResources::Get(QStringLiteral("errNoMemory"),
                                 QStringLiteral("not enough memory for this form; nothing was changed"));
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return {};
    }
}

void showFailure(QWidget *parent, const QString &message)
{
    QMessageBox box(QMessageBox::Critical, title(), message, QMessageBox::Ok,
                    parent ? parent->window() : QApplication::activeWindow());
    box.setObjectName(QStringLiteral("ExceptionBox"));
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

} // namespace rpt
