// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up to a shown main window with a full (21-entry) catalogue.
#include "ProgramFolder.h"
#include "TextCodec.h"
#include "UMain.h"
#include "WindowParts.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include "QtBenchmarkMain.h"

#include <benchmark/benchmark.h>

namespace {

void writeCatalogue(const QString &folder)
{
    QString text = QStringLiteral("[r0]\nname=Бланки первинних документів\n");
    for (int i = 1; i <= 20; ++i)
        text += QStringLiteral("[r%1]\nname=Форма номер %2\nfilename=f%1.fr3\nvisible=1\n").arg(i).arg(21 - i);
    QFile file(folder + QStringLiteral("/Reports.ini"));
    if (file.open(QIODevice::WriteOnly))
        file.write(common::toWindows1251(text));
    QDir(folder).mkpath(QStringLiteral("rep"));
}

void BM_StartupToShownWindow(benchmark::State &state)
{
    QTemporaryDir dir;
    writeCatalogue(dir.path());
    common::setProgramFolder(dir.path());
    for (auto _ : state) {
        TFMain window;
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            state.SkipWithError("window not exposed");
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(part<QTreeWidget>(window, "Tree")->topLevelItemCount());
    }
    common::setProgramFolder(QString());
}
BENCHMARK(BM_StartupToShownWindow)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

int main(int argc, char **argv)
{
    return qtBenchmarkMain(argc, argv);
}
