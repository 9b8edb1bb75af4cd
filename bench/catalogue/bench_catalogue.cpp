// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a large catalogue (program and user's, merged and sorted) and the
// window start-up with it, against the plainest reading of the same names.
#include "ProgramFolder.h"
#include "TextCodec.h"
#include "UMain.h"
#include "Urep.h"
#include "UserCatalogue.h"
#include "WindowParts.h"

#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include "QtBenchmarkMain.h"

#include <algorithm>

#include <benchmark/benchmark.h>

namespace {

void writeCatalogue(const QString &path, int sections, int first)
{
    QString text;
    for (int i = first; i < first + sections; ++i)
        text += QStringLiteral("[r%1]\nname=Бланк номер %2\nfilename=f%1.fr3\nformat=fr3\npid=0\nvisible=1\n\n")
                    .arg(i)
                    .arg((i * 7919) % 100000);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(common::toWindows1251(text));
}

struct Catalogues {
    QTemporaryDir program, user;
    explicit Catalogues(int sections)
    {
        writeCatalogue(program.filePath(QStringLiteral("Reports.ini")), sections, 0);
        writeCatalogue(user.filePath(QStringLiteral("Reports.ini")), 100, 1);
    }
};

void BM_CatalogueLoad(benchmark::State &state)
{
    Catalogues files(int(state.range(0)));
    for (auto _ : state) {
        TReports reports;
        reports.LoadFiles(files.program.filePath(QStringLiteral("Reports.ini")),
                          files.user.filePath(QStringLiteral("Reports.ini")));
        benchmark::DoNotOptimize(reports.Count);
    }
}
BENCHMARK(BM_CatalogueLoad)->Arg(21)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// Floor: the plainest reading of the same names: each file's bytes split at
// line ends, every "name=" line's bytes taken (the file is Windows-1251, so
// they are the bytes the tree sorts by), and sorted.
void BM_CatalogueFloor(benchmark::State &state)
{
    Catalogues files(int(state.range(0)));
    for (auto _ : state) {
        std::vector<QByteArray> names;
        for (const QString &path : {files.program.filePath(QStringLiteral("Reports.ini")),
                                    files.user.filePath(QStringLiteral("Reports.ini"))}) {
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                continue;
            const QByteArray bytes = file.readAll();
            for (const QByteArray &line : bytes.split('\n'))
                if (line.startsWith("name="))
                    names.push_back(line.mid(5));
        }
        std::sort(names.begin(), names.end());
        benchmark::DoNotOptimize(names.data());
    }
}
BENCHMARK(BM_CatalogueFloor)->Arg(21)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// What the user waits for: the window built, its tree filled and shown.
void BM_StartupWithCatalogue(benchmark::State &state)
{
    Catalogues files(int(state.range(0)));
    common::setProgramFolder(files.program.path());
    common::setUserFolder(files.user.path());
    for (auto _ : state) {
        TFMain window;
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            state.SkipWithError("window not exposed");
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(part<QTreeWidget>(window, "Tree")->topLevelItemCount());
    }
    common::setProgramFolder(QString());
    common::setUserFolder(QString());
}
BENCHMARK(BM_StartupWithCatalogue)->Arg(21)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char **argv)
{
    return qtBenchmarkMain(argc, argv);
}

namespace {

// Adding a form to the user's catalogue of n sections, as the tree's command
// does it: the file read under its lock, the section added, the file written.
void BM_UserCatalogueAdd(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Reports.ini"));
    writeCatalogue(path, int(state.range(0)), 1);
    const QByteArray original = [&] {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    for (auto _ : state) {
        state.PauseTiming();
        QFile file(path);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(original);
        file.close();
        state.ResumeTiming();
        const usercatalogue::Result result =
            usercatalogue::add(path, QStringLiteral("Новий бланк"), QStringLiteral("new.fr3"));
        benchmark::DoNotOptimize(result.section);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_UserCatalogueAdd)->Arg(1000)->Arg(9999)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();

// The floor: the file's bytes read and written back with a section appended.
void BM_UserCatalogueAddFloor(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Reports.ini"));
    writeCatalogue(path, int(state.range(0)), 1);
    for (auto _ : state) {
        QFile in(path);
        QByteArray bytes = in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
        in.close();
        bytes += QStringLiteral("[r%1]\nname=Новий бланк\nfilename=new.fr3\n").arg(state.range(0) + 1).toUtf8();
        QSaveFile out(path);
        if (out.open(QIODevice::WriteOnly)) {
            out.write(bytes);
            out.commit();
        }
    }
}
BENCHMARK(BM_UserCatalogueAddFloor)->Arg(1000)->Arg(9999)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
