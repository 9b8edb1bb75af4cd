// SPDX-License-Identifier: GPL-3.0-or-later
#include "TApplication.h"

#include "frxResources.h"

#include <QMessageBox>

#include <exception>

namespace {
QString &appTitle()
{
    static QString title = QStringLiteral("Ledgerleaf");
    return title;
}
} // namespace

TApplication::TApplication(int &argc, char **argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Ledgerleaf"));
    setOrganizationName(QStringLiteral("Ledgerleaf"));
}

bool TApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::bad_alloc &) {
        // Saves replace files only when whole: nothing is lost.
        showException(rpt::frxResources::Get(QStringLiteral("errNoMemory"),
                                             QStringLiteral("not enough memory for this form; nothing was changed")));
    } catch (const std::exception &e) {
        showException(QString::fromUtf8(e.what()));
    } catch (...) {
        showException(QString());
    }
    return false;
}

void TApplication::showException(const QString &message)
{
    QMessageBox box(QMessageBox::Critical, appTitle(), message, QMessageBox::Ok, activeWindow());
    box.setObjectName(QStringLiteral("ExceptionBox"));
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

QString TApplication::title()
{
    return appTitle();
}

void TApplication::setTitle(const QString &title)
{
    appTitle() = title;
}
