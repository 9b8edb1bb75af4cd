// SPDX-License-Identifier: GPL-3.0-or-later
#include "PreviewTools.h"

#include "FailureBox.h"
#include "Glyphs.h"

#include "TfrxFindBar.h"
#include "TfrxPageCounter.h"
#include "TfrxPreview.h"
#include "TfrxThumbnails.h"

#include <QAction>
#include <QBoxLayout>
#include <QComboBox>
#include <QGridLayout>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QToolButton>

#include <cmath>

PreviewTools::PreviewTools(QMainWindow *window, rpt::TfrxPreview *preview, QComboBox *zoomList, QBoxLayout *topPanel,
                           QBoxLayout *area)
    : QObject(window), m_preview(preview), m_zoomList(zoomList), m_standardItems(zoomList->count())
{
    setObjectName(QStringLiteral("PreviewTools"));
    auto action = [window](const char *name, const QString &caption, const QKeySequence &key) {
        auto *a = new QAction(caption, window);
        a->setObjectName(QString::fromLatin1(name));
        a->setShortcut(key);
        a->setShortcutContext(Qt::WindowShortcut);
        window->addAction(a); // works wherever the focus is in the window
        return a;
    };
    AThumbnails = action("AThumbnails", QStringLiteral("Мініатюри сторінок"), QKeySequence(Qt::Key_F4));
    AThumbnails->setCheckable(true);
    // On the action, not the button: the button takes its icon from the
    // action again whenever the action changes.
    AThumbnails->setIcon(thumbnailsGlyph());
    AFind = action("AFind", QStringLiteral("Знайти…"), QKeySequence::Find);
    AFindNext = action("AFindNext", QStringLiteral("Знайти далі"), QKeySequence::FindNext);
    AFindPrevious = action("AFindPrevious", QStringLiteral("Знайти назад"), QKeySequence::FindPrevious);
    AZoomIn = action("AZoomIn", QStringLiteral("Збільшити"), QKeySequence::ZoomIn);
    AZoomIn->setShortcuts({QKeySequence::ZoomIn, QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    AZoomOut = action("AZoomOut", QStringLiteral("Зменшити"), QKeySequence::ZoomOut);
    AZoomActual = action("AZoomActual", QStringLiteral("Справжній розмір"), QKeySequence(Qt::CTRL | Qt::Key_0));

    PageCounter = new rpt::TfrxPageCounter(topPanel->parentWidget());
    PageCounter->setPreview(preview);
    btnThumbnails = new QToolButton(topPanel->parentWidget());
    btnThumbnails->setObjectName(QStringLiteral("btnThumbnails"));
    btnThumbnails->setAutoRaise(true);
    btnThumbnails->setFixedSize(23, 23);
    btnThumbnails->setDefaultAction(AThumbnails);
    btnThumbnails->setToolButtonStyle(Qt::ToolButtonIconOnly);
    const int afterZoom = topPanel->indexOf(zoomList) + 1;
    topPanel->insertWidget(afterZoom, PageCounter);
    topPanel->insertSpacing(afterZoom, 8);
    topPanel->insertWidget(afterZoom + 2, btnThumbnails);

    // The preview with the thumbnails on its left and the find bar above.
    auto *box = new QWidget(area->parentWidget());
    box->setObjectName(QStringLiteral("PreviewArea"));
    auto *grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    FindBar = new rpt::TfrxFindBar(box);
    FindBar->setPreview(preview);
    Thumbnails = new rpt::TfrxThumbnails(box);
    Thumbnails->setPreview(preview);
    Thumbnails->setFixedWidth(150);
    Thumbnails->hide();
    preview->setParent(box);
    grid->addWidget(FindBar, 0, 0, 1, 2);
    grid->addWidget(Thumbnails, 1, 0);
    grid->addWidget(preview, 1, 1);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(1, 1);
    area->addWidget(box, 1);

    connect(AThumbnails, &QAction::toggled, Thumbnails, &QWidget::setVisible);
    connect(AFind, &QAction::triggered, FindBar, &rpt::TfrxFindBar::open);
    connect(AFindNext, &QAction::triggered, FindBar, rpt::guardedSlot(FindBar, [this] {
                if (!FindBar->isVisible())
                    FindBar->open();
                FindBar->findNext();
            }));
    connect(AFindPrevious, &QAction::triggered, FindBar, rpt::guardedSlot(FindBar, [this] {
                if (!FindBar->isVisible())
                    FindBar->open();
                FindBar->findPrevious();
            }));
    connect(AZoomIn, &QAction::triggered, preview, &rpt::TfrxPreview::zoomIn);
    connect(AZoomOut, &QAction::triggered, preview, &rpt::TfrxPreview::zoomOut);
    connect(AZoomActual, &QAction::triggered, preview, &rpt::TfrxPreview::zoomToActualSize);
    connect(preview, &rpt::TfrxPreview::zoomChanged, this, &PreviewTools::showZoom);
}

void PreviewTools::addMenu(QMenuBar *menuBar, QAction *before)
{
    MView = new QMenu(QStringLiteral("&Вигляд"), menuBar);
    MView->setObjectName(QStringLiteral("MView"));
    MView->menuAction()->setObjectName(QStringLiteral("MView"));
    MView->addAction(AThumbnails);
    MView->addSeparator();
    MView->addAction(AFind);
    MView->addAction(AFindNext);
    MView->addAction(AFindPrevious);
    MView->addSeparator();
    MView->addAction(AZoomIn);
    MView->addAction(AZoomOut);
    MView->addAction(AZoomActual);
    menuBar->insertMenu(before, MView);
}

void PreviewTools::retranslate()
{
    PageCounter->retranslate();
    FindBar->retranslate();
    Thumbnails->retranslate();
    m_preview->retranslate();
}

QString PreviewTools::zoomText(double zoom)
{
    return QString::number(std::lround(zoom * 100)) + QLatin1Char('%');
}

void PreviewTools::showZoom()
{
    // A zoom that is not in the list gets an item of its own at the end,
    // which goes again when a listed zoom is in effect.
    const QString text = zoomText(m_preview->Zoom());
    while (m_zoomList->count() > m_standardItems)
        m_zoomList->removeItem(m_zoomList->count() - 1);
    int index = m_zoomList->findText(text);
    if (index < 0) {
        m_zoomList->addItem(text);
        index = m_zoomList->count() - 1;
    }
    m_zoomList->setCurrentIndex(index);
}
