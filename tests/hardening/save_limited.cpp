// SPDX-License-Identifier: GPL-3.0-or-later
// Saves a large template to argv[1] while the process may write at most
// argv[2] bytes to any file: the write fails as on a full disk. Prints the
// save's error and exits 0 when the save reported the failure, 1 when it
// claimed success.
#include "TemplateFormat.h"

#include <QTextStream>

#include <csignal>
#include <sys/resource.h>

int main(int argc, char **argv)
{
    if (argc != 3)
        return 2;
    rpt::ReportTemplate report = rpt::builtInTemplate();
    rpt::Band &band = report.pages[0].bands[1];
    for (int i = 0; i < 2000; ++i) {
        rpt::View memo;
        memo.name = QStringLiteral("Memo%1").arg(i + 2);
        memo.text = QStringLiteral("Рядок, що займає місце на диску, номер %1").arg(i);
        memo.top = i;
        memo.width = 100;
        memo.height = 18;
        band.views.append(memo);
    }
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    limit.rlim_cur = limit.rlim_max = rlim_t(std::atoll(argv[2]));
    setrlimit(RLIMIT_FSIZE, &limit);
    rpt::SaveProblem problem;
    const bool saved = rpt::saveTemplateFile(report, QString::fromLocal8Bit(argv[1]), &problem);
    // What the save handed up, as numbers for the test to compare.
    QTextStream(stdout) << problem.path << Qt::endl
                        << int(problem.error) << ' ' << int(problem.failure) << ' ' << problem.systemError << Qt::endl;
    return saved ? 1 : 0;
}
