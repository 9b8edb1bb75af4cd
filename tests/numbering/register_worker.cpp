// SPDX-License-Identifier: GPL-3.0-or-later
// Takes numbers from a register as a print would, for the tests:
//   register_worker FOLDER SERIES RESERVATIONS RANGE [STEP]
// makes RESERVATIONS reservations of RANGE numbers each, confirming each, and
// writes "FIRST LAST" per reservation; with STEP (written, synced, linked,
// marked) it kills itself with SIGKILL when the first reservation reaches it.
#include "NumberRegister.h"

#include <QCoreApplication>
#include <QTextStream>

#include <csignal>
#include <unistd.h>

namespace {

numbering::NumberRegister::Step g_stopAt;

void stopHere(numbering::NumberRegister::Step step)
{
    if (step == g_stopAt)
        ::kill(::getpid(), SIGKILL);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 5)
        return 2;
    if (args.size() > 5) {
        using Step = numbering::NumberRegister::Step;
        const QString step = args.at(5);
        g_stopAt = step == QLatin1String("written")  ? Step::TemporaryWritten
                   : step == QLatin1String("synced") ? Step::TemporarySynced
                   : step == QLatin1String("linked") ? Step::Linked
                                                     : Step::Marked;
        numbering::NumberRegister::setStepHook(stopHere);
    }
    numbering::NumberRegister reg(args.at(1));
    QTextStream out(stdout);
    const int reservations = args.at(3).toInt();
    const qint64 range = args.at(4).toLongLong();
    for (int i = 0; i < reservations; ++i) {
        QString error;
        numbering::Reservation details;
        details.form = QStringLiteral("ko1.fr3");
        const auto taken = reg.reserve(args.at(2), 0, range, details, &error);
        if (!taken || !reg.confirm(*taken, &error)) {
            QTextStream(stderr) << error << Qt::endl;
            return 1;
        }
        out << taken->first << ' ' << taken->last << Qt::endl;
    }
    return 0;
}
