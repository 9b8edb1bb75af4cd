// SPDX-License-Identifier: GPL-3.0-or-later
// Saves the built-in template to argv[1] and is killed after writing the new
// content but before it replaces the old file.
#include "TemplateFormat.h"
#include "TemplateSave_p.h"

#include <csignal>

int main(int argc, char **argv)
{
    if (argc != 2)
        return 2;
    rpt::format::setBeforeCommitHook([] { std::raise(SIGKILL); });
    rpt::SaveProblem error;
    rpt::saveTemplateFile(rpt::builtInTemplate(), QString::fromLocal8Bit(argv[1]), &error);
    return 1; // not reached
}
