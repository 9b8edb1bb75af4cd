// SPDX-License-Identifier: GPL-3.0-or-later
#include "DesignerWindow.h"

#include "NoticeText.h"

#include "AccessibleNames.h"
#include "BlankForm.h"
#include "DesignerClipboard.h"
#include "DesignerEdits.h"
#include "DesignerIcons.h"
#include "DesignerPreviewLauncher.h"
#include "FailureBox.h"
#include "FormatToolbar.h"
#include "KeyboardOrder.h"
#include "ObjectProperties.h"
#include "PagePainter.h"
#include "PageSetupDialog.h"
#include "PageTabs.h"
#include "PropertyTable.h"
#include "ReportTreeView.h"
#include "ValueBoxKeys.h"
#include "frxResources.h"

#include <QAbstractScrollArea>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QFileInfo>
#include <QFontComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QResizeEvent>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUndoStack>
#include <QVBoxLayout>
#include <QWidgetAction>

namespace rpt {

namespace {

QString R(const char *id, const char *text)
{
    return frxResources::Get(QString::fromLatin1(id), QString::fromUtf8(text));
}

} // namespace

void DesignerWindow::setNotices(const Notices &notices)
{
    m_notices->setText(noticeSummary(notices));
    m_notices->setToolTip(noticeList(notices));
    m_notices->setAccessibleDescription(m_notices->toolTip());
    m_notices->setVisible(!notices.isEmpty());
}

Page DesignerWindow::defaultPageFor(const TfrxDesigner *settings, const QString &name)
{
    Page page = defaultPage(name);
    if (!settings)
        return page;
    setOrientation(page, settings->DefaultOrientationLandscape ? Orientation::Landscape : Orientation::Portrait);
    setPaperSize(page, settings->DefaultPaperSize);
    page.leftMargin = settings->DefaultLeftMargin;
    page.rightMargin = settings->DefaultRightMargin;
    page.topMargin = settings->DefaultTopMargin;
    page.bottomMargin = settings->DefaultBottomMargin;
    return page;
}

DesignerWindow::DesignerWindow(ReportTemplate report, const QString &fileName, const TfrxDesigner *settings,
                               QWidget *parent)
    : QMainWindow(parent), m_prompts(std::make_unique<DesignerPrompts>())
{
    setObjectName(QStringLiteral("DesignerWindow"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    if (report.pages.isEmpty()) {
        report.pages.append(defaultPageFor(settings, QStringLiteral("Page1")));
        if (settings)
            report.scriptLanguage = settings->DefaultScriptLanguage;
    }
    m_newPage = defaultPageFor(settings, QString());
    if (settings) {
        m_defaultFont.name = settings->DefaultFontName;
        m_defaultFont.height = settings->DefaultFontHeight;
        m_initialDir = settings->InitialDir;
        m_saveLocation = settings->SaveLocation;
    }
    m_savedReport = report;
    m_doc = new DesignerDocument(std::move(report), fileName, this);
    m_doc->undoStack()->setUndoLimit(0);

    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_pageTabs = new PageTabs(central);
    m_canvas = new DesignerCanvas(m_doc, central);
    m_canvas->setDefaultFont(m_defaultFont);
    if (settings) {
        m_canvas->setGridStep(settings->GridSizeMm * kPixelsPerMm);
        m_canvas->setShowGrid(settings->ShowGrid);
        m_canvas->setSnapToGrid(settings->GridAlign);
    }
    layout->addWidget(m_pageTabs);
    layout->addWidget(m_canvas, 1);
    setCentralWidget(central);

    m_position = new QLabel(this);
    m_position->setObjectName(QStringLiteral("PositionLabel"));
    statusBar()->addPermanentWidget(m_position);
    m_notices = new QLabel(this);
    m_notices->setObjectName(QStringLiteral("NoticeLabel"));
    m_notices->setTextFormat(Qt::PlainText);
    m_notices->hide();
    statusBar()->addWidget(m_notices, 1);

    m_previewLauncher = new DesignerPreviewLauncher(m_doc, this);
    buildActions();
    // Ctrl+= too: the plus key without Shift, as users press it.
    QList<QKeySequence> zoomIn = QKeySequence::keyBindings(QKeySequence::ZoomIn);
    zoomIn.append(QKeySequence(Qt::CTRL | Qt::Key_Equal));
    command(QStringLiteral("ActZoomIn"))->setShortcuts(zoomIn);
    buildDocks();
    buildFormatting();
    registerCommands();

    connect(m_doc, &DesignerDocument::modifiedChanged, this, &DesignerWindow::updateTitle);
    connect(m_doc, &DesignerDocument::fileNameChanged, this, &DesignerWindow::updateTitle);
    connect(m_doc, &DesignerDocument::changed, this, &DesignerWindow::updatePageTabs);
    connect(m_doc, &DesignerDocument::currentPageChanged, m_pageTabs, &PageTabs::setCurrentIndex);
    connect(m_pageTabs, &PageTabs::currentChanged, m_doc, &DesignerDocument::setCurrentPage);
    connect(m_canvas, &DesignerCanvas::zoomChanged, this, &DesignerWindow::updateZoomBox);
    connect(m_canvas, &DesignerCanvas::statusMessage, this,
            [this](const QString &text) { statusBar()->showMessage(text, 5000); });
    connect(m_canvas, &DesignerCanvas::pointerMoved, this, [this](QPointF p) {
        m_position->setText(R("dsPointerPosition", "%1; %2 mm")
                                .arg(p.x() / kPixelsPerMm, 0, 'f', 1)
                                .arg(p.y() / kPixelsPerMm, 0, 'f', 1));
    });
    // F6 / Shift+F6: the canvas, the inspector, the report tree and the toolbars in turn.
    for (const bool forward : {true, false}) {
        auto *cycle = new QAction(this);
        cycle->setObjectName(forward ? QStringLiteral("ActNextPane") : QStringLiteral("ActPreviousPane"));
        cycle->setShortcut(forward ? QKeySequence(Qt::Key_F6) : QKeySequence(Qt::SHIFT | Qt::Key_F6));
        cycle->setShortcutContext(Qt::WindowShortcut);
        connect(cycle, &QAction::triggered, this, [this, forward] { focusNextPane(forward); });
        addAction(cycle);
    }
    updatePageTabs();
    updateTitle();
    updateZoomBox(m_canvas->zoom());
    const QRect screen = this->screen() ? this->screen()->availableGeometry() : QRect(0, 0, 1280, 900);
    resize(qMin(1280, screen.width() * 9 / 10), qMin(960, screen.height() * 9 / 10));
    // Controls that show only a glyph or a value are named by their tooltips.
    nameFromToolTips(this, R("dsMoreButtons", "More buttons"));
    applyTabOrder();
    // Tab into a dock tabbed behind another brings it to the front, so the focus is seen.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        for (QWidget *w = now; w && w != this; w = w->parentWidget())
            if (auto *dock = qobject_cast<QDockWidget *>(w)) {
                dock->raise();
                break;
            }
    });
    connect(m_inspector, &ObjectInspector::fieldsReplaced, this, &DesignerWindow::applyTabOrder);
    fitToolBars();
    m_canvas->setFocus();
}

void DesignerWindow::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    fitToolBars();
}

void DesignerWindow::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        fitToolBars();
}

void DesignerWindow::fitToolBars()
{
    if (!m_formatBar)
        return;
    // Two rows as built (commands, then formatting); either wraps on a
    // narrow window or with a large font, rather than hiding its end behind
    // an overflow button.
    const QList<QList<QToolBar *>> rows = {{m_standardBar, m_toolsBar, m_viewBar},
                                           {m_formatBar, m_frameBar, m_alignmentBar}};
    const int room = width() - 8;
    for (const QList<QToolBar *> &row : rows) {
        int used = 0;
        for (QToolBar *bar : row) {
            // A bar the user moved elsewhere or hid takes no room here.
            if (!bar || bar->isHidden() || bar->isFloating() || toolBarArea(bar) != Qt::TopToolBarArea)
                continue;
            const int wanted = bar->sizeHint().width();
            const bool first = bar == row.constFirst();
            const bool wrap = !first && used > 0 && used + wanted > room;
            // The first bar of the formatting row always starts its row.
            if (!first && toolBarBreak(bar) != wrap) {
                if (wrap)
                    insertToolBarBreak(bar);
                else
                    removeToolBarBreak(bar);
            }
            used = wrap ? wanted : used + wanted;
        }
    }
}

DesignerWindow::~DesignerWindow()
{
    // The widgets go after this body; the document must not call back into them meanwhile.
    m_doc->blockSignals(true);
    m_doc->undoStack()->blockSignals(true);
    // An editable combo box reports a focus loss while the widgets go.
    m_zoomBox->blockSignals(true);
    m_zoomBox->lineEdit()->blockSignals(true);
}

void DesignerWindow::setPrompts(std::unique_ptr<DesignerPrompts> prompts)
{
    m_prompts = prompts ? std::move(prompts) : std::make_unique<DesignerPrompts>();
}

QAction *DesignerWindow::addCommand(QMenu *menu, const QString &name, const QString &text, const QKeySequence &shortcut)
{
    auto *action = new QAction(text, this);
    action->setObjectName(name);
    if (!shortcut.isEmpty())
        action->setShortcut(shortcut);
    action->setShortcutContext(Qt::WindowShortcut);
    if (menu)
        menu->addAction(action);
    m_commands.insert(name, action);
    return action;
}

QMenu *DesignerWindow::addMenu(QMenu *parent, const QString &name, const QString &title)
{
    QMenu *menu = parent ? parent->addMenu(title) : menuBar()->addMenu(title);
    menu->setObjectName(name);
    m_menus.insert(name, menu);
    return menu;
}

void DesignerWindow::buildActions()
{
    QMenu *file = m_menu.file = addMenu(nullptr, QStringLiteral("MenuFile"), R("dsMenuFile", "&File"));
    QMenu *edit = m_menu.edit = addMenu(nullptr, QStringLiteral("MenuEdit"), R("dsMenuEdit", "&Edit"));
    QMenu *view = m_menu.view = addMenu(nullptr, QStringLiteral("MenuView"), R("dsMenuView", "&View"));
    m_menu.insert = addMenu(nullptr, QStringLiteral("MenuInsert"), R("dsMenuInsert", "&Insert"));
    m_menu.band = addMenu(nullptr, QStringLiteral("MenuBand"), R("dsMenuBand", "&Band"));
    m_menu.page = addMenu(nullptr, QStringLiteral("MenuPage"), R("dsMenuPage", "&Page"));
    // Toolbars: every checkable command is a checkable tool button.
    const auto addBar = [this](const QString &name, const QString &title) {
        QToolBar *bar = addToolBar(title);
        bar->setObjectName(name);
        return bar;
    };
    m_standardBar = addBar(QStringLiteral("ToolbarStandard"), R("dsToolbarStandard", "Standard"));
    m_toolsBar = addBar(QStringLiteral("ToolbarTools"), R("dsToolbarTools", "Objects"));
    m_viewBar = addBar(QStringLiteral("ToolbarView"), R("dsToolbarView", "View"));

    QAction *undo = m_doc->undoStack()->createUndoAction(this, R("dsUndoPrefix", "&Undo"));
    undo->setObjectName(QStringLiteral("ActUndo"));
    undo->setShortcut(QKeySequence::Undo);
    QAction *redo = m_doc->undoStack()->createRedoAction(this, R("dsRedoPrefix", "&Redo"));
    redo->setObjectName(QStringLiteral("ActRedo"));
    redo->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    edit->addActions({undo, redo});
    m_commands.insert(undo->objectName(), undo);
    m_commands.insert(redo->objectName(), redo);
    m_clipboard = new DesignerClipboard(m_doc, this);
    m_clipboard->offsetStep = m_canvas->gridStep(); // a paste lands one grid step beside its originals

    // The plain commands, menu by menu; an entry without a name is a separator.
    QAction *del, *cut, *copy, *paste, *duplicate, *front, *back, *editMemo, *editText, *grid, *snap;
    QToolBar *standard = m_standardBar, *viewBar = m_viewBar;
    struct Command {
        QMenu *menu;
        QToolBar *bar = nullptr;
        QAction **keep = nullptr;
        const char *name = nullptr, *id = nullptr, *text = nullptr;
        QKeySequence key = {};
        std::function<void()> run = {};
    };
    using Zoom = DesignerCanvas::ZoomMode;
    const Command commands[] = {
        {file, standard, nullptr, "ActSave", "dsSaveCmd", "&Save", QKeySequence::Save, [this] { this->save(); }},
        {file, nullptr, nullptr, "ActSaveAs", "dsSaveAsCmd", "Save &As...",
         QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), [this] { saveAs(); }},
        {file},
        {file, standard, nullptr, "ActPreview", "dsgPreviewCmd", "Pre&view", QKeySequence(Qt::CTRL | Qt::Key_P),
         [this] {
             commitPendingEdits();
             m_previewLauncher->showPreview();
         }},
        {file},
        {file, nullptr, nullptr, "ActClose", "dsCloseCmd", "&Close", QKeySequence(Qt::CTRL | Qt::Key_W),
         [this] { close(); }},
        {edit},
        {edit, standard, &del, "ActDelete", "dsDeleteCmd", "&Delete", QKeySequence::Delete,
         [this] { m_canvas->deleteSelection(); }},
        {edit, nullptr, nullptr, "ActSelectAll", "dsSelectAllCmd", "Select &All", QKeySequence::SelectAll,
         [this] { selectAllViews(); }},
        {edit},
        {edit, nullptr, &cut, "ActCut", "dsCutCmd", "Cu&t", QKeySequence::Cut, [this] { m_clipboard->cut(); }},
        {edit, nullptr, &copy, "ActCopy", "dsCopyCmd", "&Copy", QKeySequence::Copy, [this] { m_clipboard->copy(); }},
        {edit, nullptr, &paste, "ActPaste", "dsPasteCmd", "&Paste", QKeySequence::Paste,
         [this] { m_clipboard->paste(); }},
        {edit, nullptr, &duplicate, "ActDuplicate", "dsDuplicateCmd", "Dupl&icate", QKeySequence(Qt::CTRL | Qt::Key_D),
         [this] { m_clipboard->duplicate(); }},
        {edit},
        {edit, nullptr, &front, "ActBringToFront", "dsBringToFrontCmd", "Bring to &Front",
         QKeySequence(Qt::CTRL | Qt::Key_BracketRight), [this] { m_canvas->bringToFront(); }},
        {edit, nullptr, &back, "ActSendToBack", "dsSendToBackCmd", "Send to &Back",
         QKeySequence(Qt::CTRL | Qt::Key_BracketLeft), [this] { m_canvas->sendToBack(); }},
        {edit},
        {edit, nullptr, &editMemo, "ActEditMemo", "dsEditMemoCmd", "&Memo Text...", QKeySequence(Qt::CTRL | Qt::Key_E),
         [this] { editMemoText(); }},
        {edit, nullptr, &editText, "ActEditText", "dsEditTextCmd", "Edit &Text", QKeySequence(Qt::Key_F2),
         [this] {
             const Selection views = m_doc->selectedViews();
             if (views.size() == 1)
                 m_canvas->editText(views.first());
         }},
        {edit,
         nullptr,
         nullptr,
         "ActConvertToBlankForm",
         "dsConvertToBlankCmd",
         "Convert to &Blank Form",
         {},
         [this] { convertToBlankForm(); }},
        {view, nullptr, nullptr, "ActZoomIn", "dsZoomInCmd", "Zoom &In", QKeySequence::ZoomIn,
         [this] { m_canvas->setZoom(m_canvas->zoom() * 1.25); }},
        {view, nullptr, nullptr, "ActZoomOut", "dsZoomOutCmd", "Zoom &Out", QKeySequence::ZoomOut,
         [this] { m_canvas->setZoom(m_canvas->zoom() / 1.25); }},
        {view, nullptr, nullptr, "ActZoom100", "dsZoom100Cmd", "&Actual Size", QKeySequence(Qt::CTRL | Qt::Key_0),
         [this] { m_canvas->setZoom(1); }},
        {view, nullptr, nullptr, "ActZoomWholePage", "dsZoomWholePageCmd", "&Whole Page",
         QKeySequence(Qt::CTRL | Qt::Key_1), [this] { m_canvas->setZoomMode(Zoom::WholePage); }},
        {view, nullptr, nullptr, "ActZoomPageWidth", "dsZoomPageWidthCmd", "Page W&idth",
         QKeySequence(Qt::CTRL | Qt::Key_2), [this] { m_canvas->setZoomMode(Zoom::PageWidth); }},
        {view},
        {view, viewBar, &grid, "ActShowGrid", "dsShowGridCmd", "Show &Grid", QKeySequence(Qt::CTRL | Qt::Key_G)},
        {view, viewBar, &snap, "ActSnapToGrid", "dsSnapToGridCmd", "&Snap to Grid",
         QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_G)},
    };
    for (const Command &command : commands) {
        if (!command.name) {
            command.menu->addSeparator();
            continue;
        }
        QAction *action =
            addCommand(command.menu, QString::fromLatin1(command.name), R(command.id, command.text), command.key);
        if (command.run)
            connect(action, &QAction::triggered, this, rpt::guardedSlot(this, command.run));
        if (command.keep)
            *command.keep = action;
        if (command.bar)
            command.bar->addAction(action);
    }
    standard->insertActions(del, {undo, redo});
    // The canvas takes Delete itself; the menu shows the key.
    del->setShortcutContext(Qt::WidgetShortcut);
    const auto updateClipboardCommands = [=, this] {
        for (QAction *action : {cut, copy, duplicate})
            action->setEnabled(m_clipboard->canCopy());
        paste->setEnabled(m_clipboard->canPaste());
    };
    connect(m_doc, &DesignerDocument::selectionChanged, this, updateClipboardCommands);
    connect(m_clipboard, &DesignerClipboard::canPasteChanged, this, updateClipboardCommands);
    updateClipboardCommands();
    // The canvas's context menu.
    const auto separator = [this] {
        auto *action = new QAction(this);
        action->setSeparator(true);
        return action;
    };
    m_canvas->addActions({editText, editMemo, separator(), cut, copy, paste, duplicate, del, separator(), front, back});
    m_objectCommands = {cut, copy, paste, duplicate, del};
    grid->setCheckable(true);
    grid->setChecked(m_canvas->showGrid());
    connect(grid, &QAction::toggled, m_canvas, &DesignerCanvas::setShowGrid);
    snap->setCheckable(true);
    snap->setChecked(m_canvas->snapToGrid());
    connect(snap, &QAction::toggled, m_canvas, &DesignerCanvas::setSnapToGrid);
    buildInsertCommands();
    buildPageCommands();
    buildZoomBox();
    decorateToolBars();
}

void DesignerWindow::buildZoomBox()
{
    m_viewBar->addSeparator();
    m_zoomBox = new QComboBox(m_viewBar);
    m_zoomBox->setObjectName(QStringLiteral("ZoomBox"));
    m_zoomBox->setToolTip(R("dsZoomName", "Zoom"));
    m_zoomBox->setEditable(true);
    m_zoomBox->setInsertPolicy(QComboBox::NoInsert);
    for (int percent : {25, 50, 75, 100, 150, 200, 300, 400, 500})
        m_zoomBox->addItem(QStringLiteral("%1%").arg(percent), percent / 100.0);
    m_zoomBox->addItem(R("dsZoomWholePage", "Whole page"), -1);
    m_zoomBox->addItem(R("dsZoomPageWidth", "Page width"), -2);
    connect(m_zoomBox, &QComboBox::activated, m_canvas, [this](int index) {
        const double value = m_zoomBox->itemData(index).toDouble();
        if (value == -1)
            m_canvas->setZoomMode(DesignerCanvas::ZoomMode::WholePage);
        else if (value == -2)
            m_canvas->setZoomMode(DesignerCanvas::ZoomMode::PageWidth);
        else
            m_canvas->setZoom(value);
        m_canvas->setFocus();
    });
    connect(m_zoomBox->lineEdit(), &QLineEdit::editingFinished, m_canvas, [this] {
        QString text = m_zoomBox->currentText();
        text.remove(QLatin1Char('%'));
        bool ok = false;
        const double percent = text.trimmed().toDouble(&ok);
        if (ok)
            m_canvas->setZoom(percent / 100);
        updateZoomBox(m_canvas->zoom());
    });
    m_viewBar->addWidget(m_zoomBox);
    new ValueBoxKeys(m_zoomBox, m_canvas, [this] { updateZoomBox(m_canvas->zoom()); });
}

void DesignerWindow::decorateToolBars()
{
    for (QToolBar *bar : {m_standardBar, m_toolsBar, m_viewBar}) {
        bar->setIconSize(QSize(24, 24));
        for (QAction *action : bar->actions()) {
            const QString name = action->objectName();
            if (action->icon().isNull())
                action->setIcon(commandIcon(name));
            action->setToolTip(QString(action->text()).remove(QLatin1Char('&')) +
                               (action->shortcut().isEmpty() ? QString()
                                                             : QStringLiteral(" (%1)").arg(action->shortcut().toString(
                                                                   QKeySequence::NativeText))));
            if (auto *button = qobject_cast<QToolButton *>(bar->widgetForAction(action)))
                button->setObjectName(QStringLiteral("Button") + name.mid(3));
        }
    }
}

void DesignerWindow::selectAllViews()
{
    const int pageIndex = m_doc->currentPage();
    const Page *p = findPage(m_doc->report(), ObjectRef::forPage(pageIndex));
    if (!p)
        return;
    m_doc->setSelection(viewsInDrawingOrder(*p, pageIndex, layoutBands(*p)));
}

void DesignerWindow::focusNextPane(bool forward)
{
    QList<QWidget *> panes{m_canvas, m_inspector, m_tree};
    for (QToolBar *bar : toolBars())
        if (bar->isVisible())
            panes.append(bar);
    qsizetype at = -1;
    for (QWidget *focus = QApplication::focusWidget(); focus && at < 0; focus = focus->parentWidget())
        at = panes.indexOf(focus);
    for (qsizetype step = 1; step <= panes.size(); ++step) {
        QWidget *pane = panes.at((at + (forward ? step : panes.size() - step) + panes.size()) % panes.size());
        if (!pane->isVisible())
            continue;
        if (auto *dock = qobject_cast<QDockWidget *>(pane->parentWidget()))
            dock->raise(); // a tabbed dock comes to the front
        QWidget *target = pane;
        if (!(pane->focusPolicy() & Qt::TabFocus)) // the first control inside that takes the keyboard
            for (QWidget *child = pane->nextInFocusChain(); child != pane; child = child->nextInFocusChain())
                if (pane->isAncestorOf(child) && child->isVisibleTo(pane) && child->isEnabled() &&
                    (child->focusPolicy() & Qt::TabFocus) && !qobject_cast<QAbstractScrollArea *>(child)) {
                    target = child;
                    break;
                }
        target->setFocus(Qt::ShortcutFocusReason);
        return;
    }
}

void DesignerWindow::buildDocks()
{
    m_inspectorDock = new QDockWidget(R("dsInspector", "Object Inspector"), this);
    m_inspectorDock->setObjectName(QStringLiteral("InspectorDock"));
    m_inspector = new ObjectInspector(m_doc, m_inspectorDock);
    connect(m_inspector, &ObjectInspector::editRefused, this,
            [this](const QString &, const QString &reason) { statusBar()->showMessage(reason, 8000); });
    m_inspectorDock->setWidget(m_inspector);
    // Wide enough for a label and a value side by side.
    m_inspector->setMinimumWidth(fontMetrics().horizontalAdvance(QLatin1Char('x')) * 36);
    addDock(m_inspectorDock);
    m_inspectorDock->toggleViewAction()->setShortcut(QKeySequence(Qt::Key_F11));

    m_treeDock = new QDockWidget(R("dsgReportTree", "Report Tree"), this);
    m_treeDock->setObjectName(QStringLiteral("ReportTreeDock"));
    m_tree = new ReportTreeView(m_doc, m_treeDock);
    m_treeDock->setWidget(m_tree);
    addDock(m_treeDock);
    // Tabbed with the inspector, so the page keeps the room.
    tabifyDockWidget(m_inspectorDock, m_treeDock);
    m_inspectorDock->raise();
    m_treeDock->toggleViewAction()->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F11));
    // The window's own editing commands on the tree's context menu; a double
    // click on a memo edits its text.
    m_tree->addActions(m_objectCommands);
    m_tree->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(m_tree, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *item) {
        const View *view = findView(m_doc->report(), ReportTreeView::refOf(item));
        if (view && view->kind == ViewKind::Memo)
            editMemoText();
    });
}

void DesignerWindow::buildFormatting()
{
    addToolBarBreak(Qt::TopToolBarArea);
    m_formatBar = new FormatToolbar(m_doc, this);
    m_frameBar = new FrameToolbar(m_doc, this);
    m_alignmentBar = new AlignmentToolbar(m_doc, this);
    for (QToolBar *bar : std::initializer_list<QToolBar *>{m_formatBar, m_frameBar, m_alignmentBar})
        addToolBar(Qt::TopToolBarArea, bar);
    // The alignment toolbar's actions: one command, one state, in menu and toolbar alike.
    m_menu.align = addMenu(m_menu.edit, QStringLiteral("MenuAlign"), R("dsgAlignMenu", "A&lign"));
    m_menu.align->addActions(m_alignmentBar->actions());

    m_formatBar->boldAction()->setShortcut(QKeySequence::Bold);
    m_formatBar->italicAction()->setShortcut(QKeySequence::Italic);
    m_formatBar->underlineAction()->setShortcut(QKeySequence::Underline);
    // The toolbars' commands in a menu too, for the keyboard.
    m_menu.format = addMenu(nullptr, QStringLiteral("MenuFormat"), R("dsMenuFormat", "F&ormat"));
    const std::pair<QToolBar *, QString> bars[] = {{m_formatBar, R("dsMenuFormatText", "&Text")},
                                                   {m_frameBar, R("dsMenuFormatFrame", "&Frame")}};
    for (const auto &[bar, title] : bars) {
        QMenu *sub = m_menu.format->addMenu(title);
        for (QAction *action : bar->actions()) {
            if (action->isSeparator() || qobject_cast<QWidgetAction *>(action))
                continue;
            action->setShortcutContext(Qt::WindowShortcut);
            sub->addAction(action);
        }
    }
    // Enter or Escape in a value box gives the keys back to the page.
    const auto restoreText = [this] { m_formatBar->updateState(); };
    new ValueBoxKeys(m_formatBar->fontNameBox(), m_canvas, restoreText);
    new ValueBoxKeys(m_formatBar->fontSizeBox(), m_canvas, restoreText);
    const auto restoreFrame = [this] { m_frameBar->updateState(); };
    new ValueBoxKeys(m_frameBar->widthBox(), m_canvas, restoreFrame);
    new ValueBoxKeys(m_frameBar->styleBox(), m_canvas, restoreFrame);
}

void DesignerWindow::applyTabOrder()
{
    // Tab as the window reads: the bars' fields, the page tabs, the page, the
    // inspector, the report tree (the page keeps Tab for its objects; F6 leaves it).
    QList<QWidget *> order;
    for (QToolBar *bar : toolBars())
        order << bar;
    order << m_pageTabs << m_canvas << m_inspector << m_tree;
    rpt::setTabOrder(order);
}

QList<QToolBar *> DesignerWindow::toolBars() const
{
    return {m_standardBar, m_toolsBar, m_viewBar, m_formatBar, m_frameBar, m_alignmentBar};
}

void DesignerWindow::registerCommands()
{
    // Every command of the window by name, and reachable by a mnemonic.
    for (QToolBar *bar : toolBars())
        for (QAction *action : bar->actions())
            if (!action->objectName().isEmpty() && !m_commands.contains(action->objectName()))
                m_commands.insert(action->objectName(), action);
    for (QAction *top : menuBar()->actions()) {
        QList<QMenu *> menus;
        if (top->menu())
            menus.append(top->menu());
        for (int i = 0; i < menus.size(); ++i)
            for (QAction *action : menus[i]->actions()) {
                if (action->menu())
                    menus.append(action->menu());
                if (!action->isSeparator() && !action->text().contains(QLatin1Char('&')))
                    action->setText(QLatin1Char('&') + action->text());
                if (!action->objectName().isEmpty() && !m_commands.contains(action->objectName()))
                    m_commands.insert(action->objectName(), action);
            }
    }
}

QMenu *DesignerWindow::menu(const QString &objectName) const
{
    return m_menus.value(objectName);
}

QAction *DesignerWindow::command(const QString &objectName) const
{
    return m_commands.value(objectName);
}

void DesignerWindow::addDock(QDockWidget *dock)
{
    addDockWidget(Qt::RightDockWidgetArea, dock);
    m_menu.view->addSeparator();
    QAction *toggle = dock->toggleViewAction();
    if (!toggle->text().contains(QLatin1Char('&'))) // reachable from the keyboard too
        toggle->setText(QLatin1Char('&') + toggle->text());
    m_menu.view->addAction(toggle);
}

void DesignerWindow::updateTitle()
{
    const QString name =
        m_doc->fileName().isEmpty() ? R("dsUntitled", "Untitled") : QFileInfo(m_doc->fileName()).fileName();
    setWindowTitle(R("dsWindowTitle", "Designer - %1").arg(name) + QStringLiteral("[*]"));
    setWindowModified(m_doc->isModified());
}

void DesignerWindow::updatePageTabs()
{
    const auto &pages = m_doc->report().pages;
    QStringList captions;
    captions.reserve(pages.size());
    for (int i = 0; i < pages.size(); ++i)
        captions.append(pageCaption(m_doc->report(), i));
    m_pageTabs->setPages(captions);
    m_pageTabs->setCurrentIndex(m_doc->currentPage());
}

void DesignerWindow::updateZoomBox(double zoom)
{
    m_zoomBox->setEditText(QStringLiteral("%1%").arg(qRound(zoom * 100)));
}

} // namespace rpt
