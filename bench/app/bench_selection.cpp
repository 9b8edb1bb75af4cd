// SPDX-License-Identifier: GPL-3.0-or-later
// From a click on a form in the tree to the first preview page painted, with
// the shipped forms, at several copies counts; and the same click after a
// large template (1,000 pages, about 16 MB) was on view, against the click
// after a small one.
#include "LargeTemplate.h"
#include "ProgramFolder.h"
#include "SharedTemplate.h"
#include "TextCodec.h"
#include "TfrxPreview.h"
#include "TfrxReport.h"
#include "UMain.h"
#include "WindowParts.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include "QtBenchmarkMain.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

void BM_SelectionToFirstPagePainted(benchmark::State &state)
{
    common::setProgramFolder(QStringLiteral(LEDGERLEAF_SOURCE_DIR "/data"));
    TFMain window;
    auto *tree = part<QTreeWidget>(window, "Tree");
    auto *preview = part<rpt::TfrxPreview>(window, "Preview");
    part<rpt::TfrxReport>(window, "Report")->SilentMode = true;
    window.resize(1280, 800);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        state.SkipWithError("window not exposed");
    part<QLineEdit>(window, "EdKolvo")->setText(QString::number(state.range(0)));
    QTreeWidgetItem *top = tree->topLevelItem(0);
    // Two forms in turn, so every selection loads and prepares anew.
    QTreeWidgetItem *forms[2] = {top->child(0), top->child(1)};
    int turn = 0;
    for (auto _ : state) {
        tree->setCurrentItem(forms[turn ^= 1]);
        preview->viewport()->repaint();
        benchmark::DoNotOptimize(preview->lastPaintedPages().size());
    }
    state.counters["pages"] = preview->pageCount();
    common::setProgramFolder(QString());
}
BENCHMARK(BM_SelectionToFirstPagePainted)->Arg(1)->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond);

double residentMiB()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    return double(statm.readAll().split(' ').value(1).toLongLong()) * 4096 / (1024.0 * 1024.0);
}

double quantile(std::vector<double> values, double q)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const double at = q * double(values.size() - 1);
    const size_t below = size_t(at);
    const size_t above = std::min(below + 1, values.size() - 1);
    return values[below] + (values[above] - values[below]) * (at - double(below));
}

double median(const std::vector<double> &values)
{
    return quantile(values, 0.5);
}

// Sees what the window is sent: whether anything was delivered at all, and
// whether the preview's page area was painted.
class DeliveryWatch : public QObject {
public:
    explicit DeliveryWatch(QWidget *pageArea) : m_pageArea(pageArea) { qApp->installEventFilter(this); }
    ~DeliveryWatch() override { qApp->removeEventFilter(this); }
    int delivered = 0;
    bool pageAreaPainted = false;

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        ++delivered;
        if (object == m_pageArea && event->type() == QEvent::Paint)
            pageAreaPainted = true;
        return false;
    }

private:
    QWidget *m_pageArea;
};

// Lets the window finish what the click left queued, as its event loop would
// next: the scroll bars shown or hidden, layouts, and the paint of it all,
// until a round delivers nothing more. Timers are not waited for.
void finishQueuedWork(DeliveryWatch &watch)
{
    for (int pass = 0; pass < 20; ++pass) {
        watch.delivered = 0;
        QCoreApplication::sendPostedEvents();
        if (watch.delivered == 0)
            return;
    }
}

// Between two clicks the window handles what it was left with (posted
// events, deferred deletes, the tree's and the preview's other updates) and
// the user takes a moment, as a user does.
void pauseAsBetweenClicks()
{
    QTest::qWait(250);
}

// A catalogue of the large template (1,000 pages), the same template of one
// page, КО-4 and КО-1. Timed: the switch to КО-1 right after each of the
// first three was painted, each preceded by КО-1, so every switch starts from
// the same form and differs only in the one between. Every round times all
// three, in an order turned by one each round, with the same pause before
// every click; the first rounds warm up all alike and are not counted. A
// switch is timed from the click (setCurrentItem) until the window has done
// what the click left queued and painted it, the preview's pages among it:
// what the user waits for. Figures are medians of the rounds, with the
// quartiles and the extremes, and the median of each round's ratio (after
// the large template to after the one of one page, and to after КО-4).
// Resident memory is read before the large template was first selected and
// after the last switch away from it (once what was let go of is freed).
// LEDGERLEAF_SWITCH_ROUNDS sets the rounds counted (20).
void BM_SwitchAfterLargeTemplate(benchmark::State &state)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("rep"));
    for (const char *form : {"ko1.fr3", "ko4.fr3"})
        QFile::copy(QStringLiteral(LEDGERLEAF_SOURCE_DIR "/data/rep/") + QLatin1String(form),
                    dir.filePath(QStringLiteral("rep/")) + QLatin1String(form));
    if (!bench::writeLargeTemplate(dir.filePath(QStringLiteral("rep/large.fr3")), 1000) ||
        !bench::writeLargeTemplate(dir.filePath(QStringLiteral("rep/one.fr3")), 1)) {
        state.SkipWithError("cannot write the generated templates");
        return;
    }
    QFile catalogue(dir.filePath(QStringLiteral("Reports.ini")));
    if (!catalogue.open(QIODevice::WriteOnly) ||
        catalogue.write(common::toWindows1251(QStringLiteral(
            "[r0]\nname=Бланки\n[r1]\nname=Велика відомість\nfilename=large.fr3\nvisible=1\n"
            "[r2]\nname=Відомість на аркуш\nfilename=one.fr3\nvisible=1\n"
            "[r3]\nname=КО-4\nfilename=ko4.fr3\nvisible=1\n[r4]\nname=КО-1\nfilename=ko1.fr3\nvisible=1\n"))) <= 0) {
        state.SkipWithError("cannot write the catalogue");
        return;
    }
    catalogue.close();
    const int counted = qEnvironmentVariableIsSet("LEDGERLEAF_SWITCH_ROUNDS")
                            ? std::max(1, qEnvironmentVariableIntValue("LEDGERLEAF_SWITCH_ROUNDS"))
                            : 20;
    constexpr int kWarmUpRounds = 2;
    common::setProgramFolder(dir.path());
    {
        TFMain window;
        auto *tree = part<QTreeWidget>(window, "Tree");
        auto *preview = part<rpt::TfrxPreview>(window, "Preview");
        part<rpt::TfrxReport>(window, "Report")->SilentMode = true;
        window.resize(1280, 800);
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            state.SkipWithError("window not exposed");
        part<QLineEdit>(window, "EdKolvo")->setText(QStringLiteral("1"));
        auto form = [&](const QString &name) {
            const QList<QTreeWidgetItem *> found = tree->findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
            return found.isEmpty() ? nullptr : found.first();
        };
        QTreeWidgetItem *ko1 = form(QStringLiteral("КО-1"));
        struct Before {
            const char *name;
            QTreeWidgetItem *item;
            std::vector<double> ms;
        };
        Before before[] = {{"the large template", form(QStringLiteral("Велика відомість")), {}},
                           {"the same of one page", form(QStringLiteral("Відомість на аркуш")), {}},
                           {"КО-4", form(QStringLiteral("КО-4")), {}}};
        if (!ko1 || !before[0].item || !before[1].item || !before[2].item) {
            state.SkipWithError("a form is missing from the tree");
            return;
        }
        bool unpainted = false;
        auto select = [&](QTreeWidgetItem *item) {
            pauseAsBetweenClicks();
            DeliveryWatch watch(preview->viewport());
            QElapsedTimer clock;
            clock.start();
            tree->setCurrentItem(item);
            finishQueuedWork(watch);
            const double elapsed = clock.nsecsElapsed() / 1e6;
            unpainted = unpainted || !watch.pageAreaPainted;
            return elapsed;
        };
        select(ko1);
        const double residentBefore = residentMiB();
        std::vector<double> toOnePage, toKo4; // each round's ratio
        double largePages = 0;
        for (auto _ : state) {
            for (int round = 0; round < kWarmUpRounds + counted; ++round) {
                double ms[3] = {};
                for (int turn = 0; turn < 3; ++turn) {
                    const int which = (round + turn) % 3;
                    select(before[which].item);
                    if (which == 0)
                        largePages = preview->pageCount();
                    ms[which] = select(ko1);
                }
                if (round < kWarmUpRounds)
                    continue;
                for (int which = 0; which < 3; ++which)
                    before[which].ms.push_back(ms[which]);
                toOnePage.push_back(ms[0] / ms[1]);
                toKo4.push_back(ms[0] / ms[2]);
            }
            state.SetIterationTime(median(before[0].ms) / 1000.0);
        }
        if (unpainted)
            state.SkipWithError("a switch left the preview unpainted");
        rpt::waitForReleasedTemplates();
        const double residentAfter = residentMiB();
        const double ratio = median(before[0].ms) / median(before[1].ms);
        const double ratioKo4 = median(before[0].ms) / median(before[2].ms);
        state.counters["after_large_ms"] = median(before[0].ms);
        state.counters["after_one_page_ms"] = median(before[1].ms);
        state.counters["after_ko4_ms"] = median(before[2].ms);
        state.counters["ratio"] = ratio;
        state.counters["ratio_ko4"] = ratioKo4;
        state.counters["large_pages"] = largePages;
        state.counters["RSS_before_MiB"] = residentBefore;
        state.counters["RSS_after_MiB"] = residentAfter;
        std::printf("switch to КО-1, %zu rounds:\n", before[0].ms.size());
        for (const Before &b : before)
            std::printf("  after %-22s median %6.2f ms, quartiles %6.2f..%6.2f, extremes %6.2f..%6.2f\n", b.name,
                        median(b.ms), quantile(b.ms, 0.25), quantile(b.ms, 0.75), quantile(b.ms, 0), quantile(b.ms, 1));
        auto ratios = [](const char *what, double ofMedians, const std::vector<double> &each) {
            std::printf("  large / %s: %.2fx of the medians; each round's: median %.2fx, quartiles %.2f..%.2f\n", what,
                        ofMedians, median(each), quantile(each, 0.25), quantile(each, 0.75));
        };
        ratios("one page", ratio, toOnePage);
        ratios("КО-4    ", ratioKo4, toKo4);
        std::printf("  RSS %.0f MiB before the large template, %.0f MiB after switching away\n", residentBefore,
                    residentAfter);
    }
    common::setProgramFolder(QString());
}
BENCHMARK(BM_SwitchAfterLargeTemplate)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    return qtBenchmarkMain(argc, argv);
}
