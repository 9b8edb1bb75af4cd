// SPDX-License-Identifier: GPL-3.0-or-later
#include "TApplication.h"

#include "FailureBox.h"

TApplication::TApplication(int &argc, char **argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Ledgerleaf"));
    setOrganizationName(QStringLiteral("Ledgerleaf"));
}

bool TApplication::notify(QObject *receiver, QEvent *event)
{
    // The last resort: slots catch at their own boundary, so only an event
    // handler's failure arrives here.
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        showException(rpt::failureText(std::current_exception()));
    }
    return false;
}

void TApplication::showException(const QString &message)
{
    rpt::showFailure(activeWindow(), message);
}

QString TApplication::title()
{
    return rpt::failureTitle();
}

void TApplication::setTitle(const QString &title)
{
    rpt::setFailureTitle(title);
}
