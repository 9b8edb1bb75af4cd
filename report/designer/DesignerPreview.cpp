// SPDX-License-Identifier: GPL-3.0-or-later
#include "DesignerPreview.h"

#include "DesignerDocument.h"
#include "DesignerWindow.h"
#include "FormatToolbar.h"
#include "ObjectProperties.h"
#include "PageSetupDialog.h"
#include "ReportTreeView.h"
#include "TfrxPreview.h"
#include "frxResources.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QDockWidget>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

namespace rpt {

QList<DataSetInfo> previewDataSets(const ReportTemplate &report, const QList<DataSetInfo> &given,
                                   std::optional<int> copies)
{
    QList<DataSetInfo> sets = given;
    if (copies) {
        if (sets.isEmpty())
            sets.append({QStringLiteral("DataSet"), *copies});
        for (DataSetInfo &set : sets)
            set.recordCount = *copies;
    }
    for (const Page &page : report.pages)
        for (const Band &band : page.bands) {
            if (band.dataSetName.isEmpty())
                continue;
            const bool known = std::any_of(sets.begin(), sets.end(),
                                           [&](const DataSetInfo &set) { return set.name == band.dataSetName; });
            if (!known)
                sets.append({band.dataSetName, copies.value_or(1)});
        }
    return sets;
}

PreparedReport prepareForPreview(const ReportTemplate &report, const QList<DataSetInfo> &dataSets,
                                 QList<PrepareProblem> *problems)
{
    PrepareOptions options;
    options.dataSets = dataSets;
    return prepareReport(std::make_shared<const ReportTemplate>(report), options, problems);
}

DesignerPreview::DesignerPreview(const ReportTemplate &report, const QList<DataSetInfo> &dataSets, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("DesignerPreview"));
    setWindowTitle(frxResources::Get(QStringLiteral("dsgPreviewTitle"), QStringLiteral("Preview")));
    setSizeGripEnabled(true);

    QList<PrepareProblem> problems;
    m_prepared = prepareForPreview(report, dataSets, &problems);
    for (const PrepareProblem &problem : problems)
        m_problems.append(problem.toString());

    m_preview = new TfrxPreview(this);
    m_preview->setObjectName(QStringLiteral("DesignerPreviewPages"));
    m_preview->setPrepared(m_prepared);
    m_preview->setZoomMode(TfrxZoomMode::zmWholePage);

    auto *bar = new QHBoxLayout;
    const auto button = [&](const QString &name, const QString &text) {
        auto *b = new QToolButton(this);
        b->setObjectName(name);
        b->setText(text);
        b->setAutoRaise(true);
        bar->addWidget(b);
        return b;
    };
    QToolButton *whole = button(QStringLiteral("PrvWholePageB"),
                                frxResources::Get(QStringLiteral("dsgPrvWholePage"), QStringLiteral("Whole page")));
    QToolButton *width = button(QStringLiteral("PrvPageWidthB"),
                                frxResources::Get(QStringLiteral("dsgPrvPageWidth"), QStringLiteral("Page width")));
    QToolButton *actual = button(QStringLiteral("PrvActualSizeB"),
                                 frxResources::Get(QStringLiteral("dsgPrvActual"), QStringLiteral("100%")));
    connect(whole, &QToolButton::clicked, this, [this] { m_preview->setZoomMode(TfrxZoomMode::zmWholePage); });
    connect(width, &QToolButton::clicked, this, [this] { m_preview->setZoomMode(TfrxZoomMode::zmPageWidth); });
    connect(actual, &QToolButton::clicked, this, [this] { m_preview->setZoom(1); });
    bar->addStretch();
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("PrvStatus"));
    bar->addWidget(m_status);
    const auto showPage = [this](int page) {
        m_status->setText(frxResources::Get(QStringLiteral("dsgPrvPageOf"), QStringLiteral("Page %1 of %2"))
                              .arg(m_preview->pageCount() ? page + 1 : 0)
                              .arg(m_preview->pageCount()));
    };
    connect(m_preview, &TfrxPreview::currentPageChanged, this, showPage);
    showPage(m_preview->currentPage());

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    if (!m_problems.isEmpty()) {
        // Shown in the window, not in a box of its own: the preview still opens.
        auto *problemsLabel = new QLabel(m_problems.join(QLatin1Char('\n')), this);
        problemsLabel->setObjectName(QStringLiteral("PrvProblems"));
        problemsLabel->setWordWrap(true);
        problemsLabel->setStyleSheet(QStringLiteral("color: #a00000;"));
        layout->addWidget(problemsLabel);
    }
    layout->addWidget(m_preview, 1);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    // As large as suits a page, but never beyond the screen it opens on.
    const QScreen *screen = parent ? parent->screen() : this->screen();
    const QRect room = screen ? screen->availableGeometry() : QRect(0, 0, 1280, 800);
    resize(qMin(820, room.width() * 9 / 10), qMin(900, room.height() * 9 / 10));
}

DesignerPreview::~DesignerPreview() = default;

void DesignerPreview::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Once laid out at its size, start at the top of the first page.
    QTimer::singleShot(0, m_preview, [preview = m_preview] { preview->scrollToPage(0); });
}

namespace {

// The window's menu by object name, made when it lacks one.
QMenu *menuOf(QMainWindow *window, const QString &name, const QString &title)
{
    if (auto *menu = window->findChild<QMenu *>(name))
        return menu;
    QMenu *menu = window->menuBar()->addMenu(title);
    menu->setObjectName(name);
    return menu;
}

QAction *command(QMainWindow *window, QMenu *menu, const QString &name, const QString &text,
                 const QKeySequence &shortcut = {})
{
    auto *action = new QAction(text, window);
    action->setObjectName(name);
    action->setShortcut(shortcut);
    action->setShortcutContext(Qt::WindowShortcut);
    menu->addAction(action);
    window->addAction(action);
    return action;
}

void addDock(QMainWindow *window, QDockWidget *dock, Qt::DockWidgetArea area)
{
    // The designer window's own hook when it is one.
    if (auto *designer = qobject_cast<DesignerWindow *>(window))
        designer->addDock(dock, area);
    else
        window->addDockWidget(area, dock);
}

} // namespace

DesignerPanels::DesignerPanels(QMainWindow *window, DesignerDocument *document)
    : QObject(window), m_window(window), m_document(document)
{
    setObjectName(QStringLiteral("DesignerPanels"));

    window->addToolBarBreak(Qt::TopToolBarArea);
    window->addToolBar(Qt::TopToolBarArea, new FormatToolbar(document, window));
    window->addToolBar(Qt::TopToolBarArea, new FrameToolbar(document, window));
    window->addToolBar(Qt::TopToolBarArea, new AlignmentToolbar(document, window));

    auto *treeDock =
        new QDockWidget(frxResources::Get(QStringLiteral("dsgReportTree"), QStringLiteral("Report Tree")), window);
    treeDock->setObjectName(QStringLiteral("ReportTreeDock"));
    auto *tree = new ReportTreeView(document, treeDock);
    treeDock->setWidget(tree);
    addDock(window, treeDock, Qt::LeftDockWidgetArea);
    // The window's own editing commands on the tree's context menu; a double
    // click on a memo edits its text.
    for (const char *name : {"ActCut", "ActCopy", "ActPaste", "ActDuplicate", "ActDelete"})
        if (auto *action = window->findChild<QAction *>(QString::fromLatin1(name)))
            tree->addAction(action);
    tree->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(tree, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *item) {
        const View *view = findView(m_document->report(), ReportTreeView::refOf(item));
        if (!view || view->kind != ViewKind::Memo)
            return;
        if (auto *edit = m_window->findChild<QAction *>(QStringLiteral("ActEditMemo")); edit && edit->isEnabled())
            edit->trigger();
    });

    addAlignmentCommands();
    addPageCommands();

    QMenu *file = menuOf(window, QStringLiteral("MenuFile"),
                         frxResources::Get(QStringLiteral("dsgMenuFile"), QStringLiteral("&File")));
    QAction *preview = command(window, file, QStringLiteral("ActPreview"),
                               frxResources::Get(QStringLiteral("dsgPreviewCmd"), QStringLiteral("Pre&view")),
                               QKeySequence(Qt::CTRL | Qt::Key_P));
    // Before Close, where a file menu ends.
    const QList<QAction *> fileActions = file->actions();
    for (QAction *action : fileActions)
        if (action->objectName() == QLatin1String("ActClose")) {
            file->removeAction(preview);
            file->insertAction(action, preview);
            file->insertSeparator(action);
            break;
        }
    connect(preview, &QAction::triggered, this, [this] { showPreview(); });
    if (auto *standard = window->findChild<QToolBar *>(QStringLiteral("ToolbarStandard")))
        standard->addAction(preview);
}

void DesignerPanels::addAlignmentCommands()
{
    QMenu *edit = menuOf(m_window, QStringLiteral("MenuEdit"),
                         frxResources::Get(QStringLiteral("dsgMenuEdit"), QStringLiteral("&Edit")));
    QMenu *align = edit->addMenu(frxResources::Get(QStringLiteral("dsgAlignMenu"), QStringLiteral("A&lign")));
    align->setObjectName(QStringLiteral("MenuAlign"));
    // The toolbar's actions: one command, one state, in menu and toolbar alike.
    if (auto *bar = m_window->findChild<AlignmentToolbar *>()) {
        const QList<QAction *> actions = bar->actions();
        for (QAction *action : actions)
            align->addAction(action);
    }
}

void DesignerPanels::addPageCommands()
{
    QMenu *page = menuOf(m_window, QStringLiteral("MenuPage"),
                         frxResources::Get(QStringLiteral("dsgMenuPage"), QStringLiteral("&Page")));
    const auto move = [this](int by) {
        const int from = m_document->currentPage();
        const int to = from + by;
        ReportTemplate edited = m_document->report();
        if (!movePage(edited, from, to))
            return;
        const Selection kept = m_document->selection();
        Selection moved;
        // References follow their page.
        for (ObjectRef ref : kept) {
            if (ref.page == from)
                ref.page = to;
            else if (ref.page == to)
                ref.page = from;
            moved.append(ref);
        }
        if (m_document->modify(
                frxResources::Get(QStringLiteral("dsgUndoMovePage"), QStringLiteral("Move page")),
                [&](ReportTemplate &t) { t = edited; }, moved))
            m_document->setCurrentPage(to);
    };
    page->addSeparator();
    QAction *earlier =
        command(m_window, page, QStringLiteral("ActMovePageUp"),
                frxResources::Get(QStringLiteral("dsgMovePageUp"), QStringLiteral("Move Page &Earlier")));
    QAction *later = command(m_window, page, QStringLiteral("ActMovePageDown"),
                             frxResources::Get(QStringLiteral("dsgMovePageDown"), QStringLiteral("Move Page &Later")));
    connect(earlier, &QAction::triggered, this, [move] { move(-1); });
    connect(later, &QAction::triggered, this, [move] { move(1); });
    const auto update = [this, earlier, later] {
        const int page = m_document->currentPage();
        earlier->setEnabled(page > 0);
        later->setEnabled(page + 1 < m_document->report().pages.size());
    };
    connect(m_document, &DesignerDocument::changed, this, update);
    connect(m_document, &DesignerDocument::currentPageChanged, this, update);
    update();
}

DesignerPreview *DesignerPanels::showPreview()
{
    const ReportTemplate &report = m_document->report();
    auto *window = new DesignerPreview(report, previewDataSets(report, m_dataSets, m_copies), m_window);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    return window;
}

} // namespace rpt
