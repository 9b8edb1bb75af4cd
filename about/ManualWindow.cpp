// SPDX-License-Identifier: GPL-3.0-or-later
#include "ManualWindow.h"

#include "ProgramFolder.h"

#include <QAction>
#include <QBoxLayout>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeySequence>
#include <QScreen>
#include <QTextBrowser>
#include <QToolBar>
#include <QUrl>

ManualWindow::ManualWindow(QWidget *parent) : QWidget(parent, Qt::Window), m_browser(new QTextBrowser(this))
{
    setObjectName(QStringLiteral("ManualWindow"));
    setWindowTitle(QStringLiteral("Посібник користувача — Ledgerleaf"));
    setAttribute(Qt::WA_DeleteOnClose, false);

    auto *bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("ManualBar"));
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto *back = bar->addAction(QStringLiteral("← &Назад"));
    back->setObjectName(QStringLiteral("AManualBack"));
    back->setShortcut(QKeySequence::Back);
    back->setEnabled(false);
    auto *forward = bar->addAction(QStringLiteral("&Вперед →"));
    forward->setObjectName(QStringLiteral("AManualForward"));
    forward->setShortcut(QKeySequence::Forward);
    forward->setEnabled(false);
    auto *home = bar->addAction(QStringLiteral("&Зміст"));
    home->setObjectName(QStringLiteral("AManualContents"));
    home->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Home));
    auto *close = new QAction(this);
    close->setShortcuts({QKeySequence(Qt::Key_Escape), QKeySequence::Close});
    addAction(close);

    m_browser->setObjectName(QStringLiteral("ManualText"));
    m_browser->setAccessibleName(QStringLiteral("Текст посібника"));
    // Pages of the manual open here; web pages and mail in their own programs.
    m_browser->setOpenLinks(true);
    m_browser->setOpenExternalLinks(true);
    connect(m_browser, &QTextBrowser::backwardAvailable, back, &QAction::setEnabled);
    connect(m_browser, &QTextBrowser::forwardAvailable, forward, &QAction::setEnabled);
    connect(back, &QAction::triggered, m_browser, &QTextBrowser::backward);
    connect(forward, &QAction::triggered, m_browser, &QTextBrowser::forward);
    connect(home, &QAction::triggered, m_browser, &QTextBrowser::home);
    connect(close, &QAction::triggered, this, &QWidget::close);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(m_browser, 1);

    // A reading width, and most of the screen's height.
    const QScreen *screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    const QRect room = screen ? screen->availableGeometry() : QRect(0, 0, 1280, 800);
    resize(qMin(room.width() - 40, qMax(760, fontMetrics().averageCharWidth() * 110)), room.height() * 9 / 10);
}

QString ManualWindow::contentsPath()
{
    return common::dataPath(QStringLiteral("help/index.html"));
}

bool ManualWindow::showContents()
{
    const QString path = contentsPath();
    if (!QFileInfo(path).isFile())
        return false;
    m_browser->setSource(QUrl::fromLocalFile(path));
    m_browser->clearHistory();
    show();
    raise();
    activateWindow();
    return true;
}
