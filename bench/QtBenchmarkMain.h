// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The main of a benchmark program that needs a Qt application: widgets and
// fonts work headless (offscreen unless the platform is set).

#include <QApplication>

#include <benchmark/benchmark.h>

inline int qtBenchmarkMain(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
