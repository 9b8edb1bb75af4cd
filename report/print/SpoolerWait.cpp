// SPDX-License-Identifier: GPL-3.0-or-later
#include "SpoolerWait.h"

#include "frxResources.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPointer>
#include <QProgressDialog>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

namespace rpt {

bool askSpooler(QWidget *window, const std::function<void()> &question)
{
    auto *app = qobject_cast<QApplication *>(QCoreApplication::instance());
    if (!app || QThread::currentThread() != app->thread()) {
        question();
        return true;
    }
    const auto done = std::make_shared<std::atomic<bool>>(false);
    std::thread([question, done] {
        question();
        done->store(true);
    }).detach();
    // Most answers come at once: nothing shows, no event runs meanwhile.
    QElapsedTimer clock;
    clock.start();
    while (!done->load() && clock.elapsed() < kSpoolerQuietMs)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    if (done->load())
        return true;

    QProgressDialog box(window);
    box.setObjectName(QStringLiteral("frxSpoolerWait"));
    box.setWindowTitle(frxResources::Get(QStringLiteral("prgPrintTitle"), QStringLiteral("Printing")));
    box.setLabelText(frxResources::Get(QStringLiteral("prnSpoolerWaiting"),
                                       QStringLiteral("The printing service does not answer. Wait, or cancel.")));
    box.setCancelButtonText(frxResources::Get(QStringLiteral("prgCancel"), QStringLiteral("Cancel")));
    box.setRange(0, 0);
    box.setWindowModality(Qt::ApplicationModal);
    box.setAutoClose(false);
    box.setAutoReset(false);
    box.setMinimumDuration(0);
    QEventLoop loop;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done->load() || box.wasCanceled())
            loop.quit();
    });
    QObject::connect(&box, &QProgressDialog::canceled, &loop, &QEventLoop::quit);
    box.show();
    poll.start();
    loop.exec();
    return done->load();
}

SpoolerCall spoolerCallFor(QWidget *window)
{
    QPointer<QWidget> guarded(window);
    return [guarded](const std::function<void()> &question) { return askSpooler(guarded, question); };
}

} // namespace rpt
