// SPDX-License-Identifier: GPL-3.0-or-later
#include "DesignerWindow.h"

#include "Contrast.h"
#include "NoticeText.h"

#include "BlankForm.h"
#include "DesignerClipboard.h"
#include "DesignerPreviewLauncher.h"
#include "FormatToolbar.h"
#include "ObjectProperties.h"
#include "PagePainter.h"
#include "PageSetupDialog.h"
#include "PropertyTable.h"
#include "ReportTreeView.h"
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
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QTabBar>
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

QSizeF paperOf(int paperSize)
{
    switch (paperSize) {
    case 8:
        return {297, 420};
    case 11:
        return {148, 210};
    case 1:
        return {215.9, 279.4};
    case 5:
        return {215.9, 355.6};
    default:
        return {210, 297};
    }
}

struct BandCommand {
    BandKind kind;
    const char *name;
    const char *id;
    const char *text;
};

const BandCommand kBandCommands[] = {
    {BandKind::ReportTitle, "ActBandReportTitle", "dsInsReportTitle", "Report &Title"},
    {BandKind::PageHeader, "ActBandPageHeader", "dsInsPageHeader", "&Page Header"},
    {BandKind::Header, "ActBandHeader", "dsInsHeader", "&Header"},
    {BandKind::MasterData, "ActBandMasterData", "dsInsMasterData", "&Master Data"},
    {BandKind::Footer, "ActBandFooter", "dsInsFooter", "&Footer"},
    {BandKind::ReportSummary, "ActBandReportSummary", "dsInsReportSummary", "Report &Summary"},
    {BandKind::PageFooter, "ActBandPageFooter", "dsInsPageFooter", "Page F&ooter"},
    {BandKind::Child, "ActBandChild", "dsInsChild", "&Child"},
};

// Small drawn icons for the commands that have no standard one.
QIcon drawnIcon(const QString &name)
{
    QPixmap pixmap(24, 24);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // Drawn in colours that stay readable on the palette's ground, dark or light.
    const QColor ground = QApplication::palette().color(QPalette::Window);
    const QColor ink = common::readableOn(QColor(40, 50, 70), ground);
    const QColor accent = common::readableOn(QColor(0, 90, 200), ground);
    p.setPen(QPen(ink, 1.5));
    if (name == QLatin1String("ActToolSelect")) {
        const QPointF arrow[] = {{7, 3}, {7, 19}, {11, 15}, {14, 21}, {16, 20}, {13, 14}, {18, 14}};
        p.setBrush(Qt::white);
        p.drawPolygon(arrow, 7);
    } else if (name == QLatin1String("ActInsertMemo")) {
        p.setBrush(Qt::white);
        p.drawRect(QRectF(3, 5, 18, 14));
        QFont f(QStringLiteral("Arial"));
        f.setPixelSize(12);
        f.setBold(true);
        p.setFont(f);
        p.setPen(accent);
        p.drawText(QRectF(3, 5, 18, 14), Qt::AlignCenter, QStringLiteral("A"));
    } else if (name == QLatin1String("ActInsertLine")) {
        p.setPen(QPen(ink, 2));
        p.drawLine(QPointF(4, 19), QPointF(20, 5));
    } else if (name == QLatin1String("ActInsertShape")) {
        p.setBrush(QColor(210, 225, 245));
        p.drawRect(QRectF(3, 6, 11, 11));
        p.drawEllipse(QRectF(10, 8, 11, 11));
    } else if (name == QLatin1String("ActInsertPicture")) {
        p.setBrush(Qt::white);
        p.drawRect(QRectF(3, 5, 18, 14));
        p.setBrush(QColor(90, 160, 90));
        const QPointF hills[] = {{4, 18}, {10, 10}, {14, 15}, {16, 13}, {20, 18}};
        p.drawPolygon(hills, 5);
        p.setBrush(QColor(240, 190, 40));
        p.setPen(Qt::NoPen);
        p.drawEllipse(QRectF(15, 7, 4, 4));
    } else if (name == QLatin1String("ActShowGrid")) {
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        for (int y = 4; y <= 20; y += 4)
            for (int x = 4; x <= 20; x += 4)
                p.drawEllipse(QPointF(x, y), 1, 1);
    } else if (name == QLatin1String("ActSnapToGrid")) {
        p.setPen(Qt::NoPen);
        p.setBrush(common::readableOn(QColor(150, 150, 150), ground, 3.0));
        for (int y = 4; y <= 20; y += 4)
            for (int x = 4; x <= 20; x += 4)
                p.drawEllipse(QPointF(x, y), 1, 1);
        p.setPen(QPen(accent, 1.5));
        p.setBrush(QColor(210, 225, 245));
        p.drawRect(QRectF(8, 8, 8, 8));
    } else {
        // Any other kind's command shows a new object of the kind, drawn by its painter.
        for (const KindDescription &kind : objectKinds())
            if (name == QStringLiteral("ActInsert") + kind.nameBase) {
                const View view = makeView(kind.kind);
                // On a piece of paper, as the kind prints: readable on any ground.
                p.fillRect(QRectF(2, 2, 20, 20), Qt::white);
                const double side = std::max({std::abs(view.width), std::abs(view.height), 1.0});
                p.translate(3, 3);
                p.scale(18 / side, 18 / side);
                paintView(p, view, QPointF(0, 0), ExpressionContext());
            }
    }
    return QIcon(pixmap);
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
    page.paperSize = settings->DefaultPaperSize;
    QSizeF paper = paperOf(settings->DefaultPaperSize);
    if (settings->DefaultOrientationLandscape) {
        paper.transpose();
        page.orientation = Orientation::Landscape;
    }
    page.paperWidth = paper.width();
    page.paperHeight = paper.height();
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
    m_pageTabs = new QTabBar(central);
    m_pageTabs->setObjectName(QStringLiteral("PageTabs"));
    m_pageTabs->setDocumentMode(true);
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
    addPageOrderCommands();
    buildDocks();
    buildFormatting();
    registerCommands();

    connect(m_doc, &DesignerDocument::modifiedChanged, this, &DesignerWindow::updateTitle);
    connect(m_doc, &DesignerDocument::fileNameChanged, this, &DesignerWindow::updateTitle);
    connect(m_doc, &DesignerDocument::changed, this, &DesignerWindow::updatePageTabs);
    connect(m_doc, &DesignerDocument::currentPageChanged, m_pageTabs, &QTabBar::setCurrentIndex);
    connect(m_pageTabs, &QTabBar::currentChanged, m_doc, &DesignerDocument::setCurrentPage);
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
    m_canvas->setFocus();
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
    QMenu *insert = m_menu.insert = addMenu(nullptr, QStringLiteral("MenuInsert"), R("dsMenuInsert", "&Insert"));
    QMenu *band = m_menu.band = addMenu(nullptr, QStringLiteral("MenuBand"), R("dsMenuBand", "&Band"));
    QMenu *page = m_menu.page = addMenu(nullptr, QStringLiteral("MenuPage"), R("dsMenuPage", "&Page"));

    QAction *save = addCommand(file, QStringLiteral("ActSave"), R("dsSaveCmd", "&Save"), QKeySequence::Save);
    connect(save, &QAction::triggered, this, [this] { this->save(); });
    QAction *saveAs = addCommand(file, QStringLiteral("ActSaveAs"), R("dsSaveAsCmd", "Save &As..."),
                                 QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    connect(saveAs, &QAction::triggered, this, [this] { this->saveAs(); });
    file->addSeparator();
    QAction *preview = addCommand(file, QStringLiteral("ActPreview"), R("dsgPreviewCmd", "Pre&view"),
                                  QKeySequence(Qt::CTRL | Qt::Key_P));
    connect(preview, &QAction::triggered, m_previewLauncher, &DesignerPreviewLauncher::showPreview);
    file->addSeparator();
    QAction *close =
        addCommand(file, QStringLiteral("ActClose"), R("dsCloseCmd", "&Close"), QKeySequence(Qt::CTRL | Qt::Key_W));
    connect(close, &QAction::triggered, this, &QWidget::close);

    QAction *undo = m_doc->undoStack()->createUndoAction(this, R("dsUndoPrefix", "&Undo"));
    undo->setObjectName(QStringLiteral("ActUndo"));
    undo->setShortcut(QKeySequence::Undo);
    QAction *redo = m_doc->undoStack()->createRedoAction(this, R("dsRedoPrefix", "&Redo"));
    redo->setObjectName(QStringLiteral("ActRedo"));
    redo->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    edit->addAction(undo);
    edit->addAction(redo);
    m_commands.insert(undo->objectName(), undo);
    m_commands.insert(redo->objectName(), redo);
    edit->addSeparator();
    QAction *del = addCommand(edit, QStringLiteral("ActDelete"), R("dsDeleteCmd", "&Delete"));
    // The canvas takes Delete itself; the menu shows the key.
    del->setShortcut(QKeySequence::Delete);
    del->setShortcutContext(Qt::WidgetShortcut);
    connect(del, &QAction::triggered, m_canvas, &DesignerCanvas::deleteSelection);
    QAction *selectAll =
        addCommand(edit, QStringLiteral("ActSelectAll"), R("dsSelectAllCmd", "Select &All"), QKeySequence::SelectAll);
    connect(selectAll, &QAction::triggered, this, [this] {
        Selection all;
        const int pageIndex = m_doc->currentPage();
        const Page *p = findPage(m_doc->report(), ObjectRef::forPage(pageIndex));
        if (!p)
            return;
        for (int b = 0; b < p->bands.size(); ++b)
            for (int v = 0; v < p->bands[b].views.size(); ++v)
                all.append(ObjectRef::forView(pageIndex, b, v));
        m_doc->setSelection(all);
    });
    edit->addSeparator();
    m_clipboard = new DesignerClipboard(m_doc, this);
    m_clipboard->offsetStep = m_canvas->gridStep(); // a paste lands one grid step beside its originals
    QAction *cut = addCommand(edit, QStringLiteral("ActCut"), R("dsCutCmd", "Cu&t"), QKeySequence::Cut);
    connect(cut, &QAction::triggered, m_clipboard, &DesignerClipboard::cut);
    QAction *copy = addCommand(edit, QStringLiteral("ActCopy"), R("dsCopyCmd", "&Copy"), QKeySequence::Copy);
    connect(copy, &QAction::triggered, m_clipboard, &DesignerClipboard::copy);
    QAction *paste = addCommand(edit, QStringLiteral("ActPaste"), R("dsPasteCmd", "&Paste"), QKeySequence::Paste);
    connect(paste, &QAction::triggered, m_clipboard, &DesignerClipboard::paste);
    QAction *duplicate = addCommand(edit, QStringLiteral("ActDuplicate"), R("dsDuplicateCmd", "Dupl&icate"),
                                    QKeySequence(Qt::CTRL | Qt::Key_D));
    connect(duplicate, &QAction::triggered, m_clipboard, &DesignerClipboard::duplicate);
    const auto updateClipboardCommands = [=, this] {
        cut->setEnabled(m_clipboard->canCopy());
        copy->setEnabled(m_clipboard->canCopy());
        duplicate->setEnabled(m_clipboard->canCopy());
        paste->setEnabled(m_clipboard->canPaste());
    };
    connect(m_doc, &DesignerDocument::selectionChanged, this, updateClipboardCommands);
    connect(m_clipboard, &DesignerClipboard::canPasteChanged, this, updateClipboardCommands);
    updateClipboardCommands();
    edit->addSeparator();
    QAction *front = addCommand(edit, QStringLiteral("ActBringToFront"), R("dsBringToFrontCmd", "Bring to &Front"),
                                QKeySequence(Qt::CTRL | Qt::Key_BracketRight));
    connect(front, &QAction::triggered, m_canvas, [this] { m_canvas->bringToFront(); });
    QAction *back = addCommand(edit, QStringLiteral("ActSendToBack"), R("dsSendToBackCmd", "Send to &Back"),
                               QKeySequence(Qt::CTRL | Qt::Key_BracketLeft));
    connect(back, &QAction::triggered, m_canvas, &DesignerCanvas::sendToBack);
    edit->addSeparator();
    QAction *editMemo = addCommand(edit, QStringLiteral("ActEditMemo"), R("dsEditMemoCmd", "&Memo Text..."),
                                   QKeySequence(Qt::CTRL | Qt::Key_E));
    connect(editMemo, &QAction::triggered, this, &DesignerWindow::editMemoText);
    QAction *editText =
        addCommand(edit, QStringLiteral("ActEditText"), R("dsEditTextCmd", "Edit &Text"), QKeySequence(Qt::Key_F2));
    connect(editText, &QAction::triggered, this, [this] {
        const Selection views = m_doc->selectedViews();
        if (views.size() == 1)
            m_canvas->editText(views.first());
    });
    // The canvas's context menu.
    const auto separator = [this] {
        auto *action = new QAction(this);
        action->setSeparator(true);
        return action;
    };
    m_canvas->addActions({editText, editMemo, separator(), cut, copy, paste, duplicate, del, separator(), front, back});
    m_objectCommands = {cut, copy, paste, duplicate, del};

    // Zoom
    QAction *zoomIn = addCommand(view, QStringLiteral("ActZoomIn"), R("dsZoomInCmd", "Zoom &In"), QKeySequence::ZoomIn);
    connect(zoomIn, &QAction::triggered, this, [this] { m_canvas->setZoom(m_canvas->zoom() * 1.25); });
    QAction *zoomOut =
        addCommand(view, QStringLiteral("ActZoomOut"), R("dsZoomOutCmd", "Zoom &Out"), QKeySequence::ZoomOut);
    connect(zoomOut, &QAction::triggered, this, [this] { m_canvas->setZoom(m_canvas->zoom() / 1.25); });
    QAction *zoom100 = addCommand(view, QStringLiteral("ActZoom100"), R("dsZoom100Cmd", "&Actual Size"),
                                  QKeySequence(Qt::CTRL | Qt::Key_0));
    connect(zoom100, &QAction::triggered, this, [this] { m_canvas->setZoom(1); });
    QAction *wholePage = addCommand(view, QStringLiteral("ActZoomWholePage"), R("dsZoomWholePageCmd", "&Whole Page"),
                                    QKeySequence(Qt::CTRL | Qt::Key_1));
    connect(wholePage, &QAction::triggered, this,
            [this] { m_canvas->setZoomMode(DesignerCanvas::ZoomMode::WholePage); });
    QAction *pageWidth = addCommand(view, QStringLiteral("ActZoomPageWidth"), R("dsZoomPageWidthCmd", "Page W&idth"),
                                    QKeySequence(Qt::CTRL | Qt::Key_2));
    connect(pageWidth, &QAction::triggered, this,
            [this] { m_canvas->setZoomMode(DesignerCanvas::ZoomMode::PageWidth); });
    view->addSeparator();
    QAction *grid = addCommand(view, QStringLiteral("ActShowGrid"), R("dsShowGridCmd", "Show &Grid"),
                               QKeySequence(Qt::CTRL | Qt::Key_G));
    grid->setCheckable(true);
    grid->setChecked(m_canvas->showGrid());
    connect(grid, &QAction::toggled, m_canvas, &DesignerCanvas::setShowGrid);
    QAction *snap = addCommand(view, QStringLiteral("ActSnapToGrid"), R("dsSnapToGridCmd", "&Snap to Grid"),
                               QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_G));
    snap->setCheckable(true);
    snap->setChecked(m_canvas->snapToGrid());
    connect(snap, &QAction::toggled, m_canvas, &DesignerCanvas::setSnapToGrid);

    // Tools
    auto *tools = new QActionGroup(this);
    tools->setExclusive(true);
    const auto toolCommand = [&](const QString &name, const QString &text, const QKeySequence &key,
                                 DesignerCanvas::Tool tool) {
        QAction *action = addCommand(insert, name, text, key);
        action->setCheckable(true);
        action->setData(tool.inserts ? int(*tool.inserts) : -1);
        tools->addAction(action);
        connect(action, &QAction::triggered, this, [this, tool] {
            if (tool.is(ViewKind::Picture)) // after the press that chose it is over
                QTimer::singleShot(0, this, &DesignerWindow::insertPicture);
            else
                setTool(tool);
        });
        return action;
    };
    QAction *select = toolCommand(QStringLiteral("ActToolSelect"), R("dsToolSelect", "&Select"),
                                  QKeySequence(Qt::ALT | Qt::Key_0), DesignerCanvas::Tool::select());
    select->setChecked(true);
    insert->addSeparator();
    // One command per described kind: Alt+1, Alt+2, ... in the description's order.
    int number = 0;
    for (const KindDescription &kind : objectKinds()) {
        ++number;
        toolCommand(QStringLiteral("ActInsert") + kind.nameBase,
                    frxResources::Get(QLatin1String(kind.commandKey), QString::fromUtf8(kind.command)),
                    number <= 9 ? QKeySequence(Qt::ALT | Qt::Key(Qt::Key_0 + number)) : QKeySequence(),
                    DesignerCanvas::Tool::insert(kind.kind));
    }
    connect(m_canvas, &DesignerCanvas::toolChanged, this, [this](DesignerCanvas::Tool tool) {
        for (QAction *action : m_commands)
            if (action->isCheckable() && action->data().isValid() &&
                action->data().toInt() == (tool.inserts ? int(*tool.inserts) : -1) && action->actionGroup())
                action->setChecked(true);
    });

    for (const BandCommand &command : kBandCommands) {
        QAction *action = addCommand(band, QString::fromLatin1(command.name), R(command.id, command.text));
        const BandKind kind = command.kind;
        connect(action, &QAction::triggered, this, [this, kind] { insertBand(kind); });
    }

    QAction *toBlank =
        addCommand(edit, QStringLiteral("ActConvertToBlankForm"), R("dsConvertToBlankCmd", "Convert to &Blank Form"));
    connect(toBlank, &QAction::triggered, this, &DesignerWindow::convertToBlankForm);

    QAction *pageSetup = addCommand(page, QStringLiteral("ActPageSetup"), R("dsPageSetupCmd", "Page &Setup..."),
                                    QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_P));
    connect(pageSetup, &QAction::triggered, this, &DesignerWindow::editPageSetup);
    QAction *addPage = addCommand(page, QStringLiteral("ActAddPage"), R("dsAddPageCmd", "&Add Page"));
    connect(addPage, &QAction::triggered, this, [this] {
        const int index = int(m_doc->report().pages.size());
        const Page fresh = defaultPageFor(nullptr, uniqueName(m_doc->report(), QStringLiteral("Page")));
        m_doc->modify(
            R("dsUndoAddPage", "Add Page"), [&](ReportTemplate &t) { t.pages.append(fresh); },
            Selection{ObjectRef::forPage(index)});
        m_doc->setCurrentPage(index);
    });
    QAction *deletePage = addCommand(page, QStringLiteral("ActDeletePage"), R("dsDeletePageCmd", "&Delete Page"));
    connect(deletePage, &QAction::triggered, this, [this] {
        if (m_doc->report().pages.size() <= 1)
            return;
        const int index = m_doc->currentPage();
        m_doc->modify(
            R("dsUndoDeletePage", "Delete Page"), [&](ReportTemplate &t) { t.pages.removeAt(index); }, Selection());
    });
    QAction *nextPage = addCommand(page, QStringLiteral("ActNextPage"), R("dsNextPageCmd", "&Next Page"),
                                   QKeySequence(Qt::CTRL | Qt::Key_PageDown));
    connect(nextPage, &QAction::triggered, this, [this] { m_doc->setCurrentPage(m_doc->currentPage() + 1); });
    QAction *previousPage = addCommand(page, QStringLiteral("ActPreviousPage"), R("dsPrevPageCmd", "&Previous Page"),
                                       QKeySequence(Qt::CTRL | Qt::Key_PageUp));
    connect(previousPage, &QAction::triggered, this, [this] { m_doc->setCurrentPage(m_doc->currentPage() - 1); });

    // Toolbars: every checkable command is a checkable tool button.
    const auto addBar = [this](const QString &name, const QString &title) {
        QToolBar *bar = addToolBar(title);
        bar->setObjectName(name);
        return bar;
    };
    QToolBar *standard = m_standardBar = addBar(QStringLiteral("ToolbarStandard"), R("dsToolbarStandard", "Standard"));
    standard->addActions({save, undo, redo, del, preview});
    QToolBar *toolsBar = m_toolsBar = addBar(QStringLiteral("ToolbarTools"), R("dsToolbarTools", "Objects"));
    toolsBar->addActions(tools->actions());
    QToolBar *viewBar = m_viewBar = addBar(QStringLiteral("ToolbarView"), R("dsToolbarView", "View"));
    viewBar->addAction(grid);
    viewBar->addAction(snap);
    viewBar->addSeparator();
    m_zoomBox = new QComboBox(viewBar);
    m_zoomBox->setObjectName(QStringLiteral("ZoomBox"));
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
    viewBar->addWidget(m_zoomBox);
    const QHash<QString, QStyle::StandardPixmap> standardIcons = {
        {QStringLiteral("ActSave"), QStyle::SP_DialogSaveButton},
        {QStringLiteral("ActUndo"), QStyle::SP_ArrowBack},
        {QStringLiteral("ActRedo"), QStyle::SP_ArrowForward},
        {QStringLiteral("ActDelete"), QStyle::SP_TrashIcon},
        {QStringLiteral("ActPreview"), QStyle::SP_FileDialogContentsView}};
    for (QToolBar *bar : {standard, toolsBar, viewBar}) {
        bar->setIconSize(QSize(24, 24));
        for (QAction *action : bar->actions()) {
            const QString name = action->objectName();
            if (standardIcons.contains(name))
                action->setIcon(style()->standardIcon(standardIcons.value(name)));
            else if (action->icon().isNull())
                action->setIcon(drawnIcon(name));
            action->setToolTip(QString(action->text()).remove(QLatin1Char('&')) +
                               (action->shortcut().isEmpty() ? QString()
                                                             : QStringLiteral(" (%1)").arg(action->shortcut().toString(
                                                                   QKeySequence::NativeText))));
            if (auto *button = qobject_cast<QToolButton *>(bar->widgetForAction(action)))
                button->setObjectName(QStringLiteral("Button") + name.mid(3));
        }
    }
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

void DesignerWindow::addPageOrderCommands()
{
    m_menu.page->addSeparator();
    QAction *earlier =
        addCommand(m_menu.page, QStringLiteral("ActMovePageUp"), R("dsgMovePageUp", "Move Page &Earlier"));
    QAction *later =
        addCommand(m_menu.page, QStringLiteral("ActMovePageDown"), R("dsgMovePageDown", "Move Page &Later"));
    connect(earlier, &QAction::triggered, this, [this] { moveCurrentPage(-1); });
    connect(later, &QAction::triggered, this, [this] { moveCurrentPage(1); });
    const auto update = [this, earlier, later] {
        const int page = m_doc->currentPage();
        earlier->setEnabled(page > 0);
        later->setEnabled(page + 1 < m_doc->report().pages.size());
    };
    connect(m_doc, &DesignerDocument::changed, this, update);
    connect(m_doc, &DesignerDocument::currentPageChanged, this, update);
    update();
}

void DesignerWindow::moveCurrentPage(int by)
{
    const int from = m_doc->currentPage();
    const int to = from + by;
    ReportTemplate edited = m_doc->report();
    if (!movePage(edited, from, to))
        return;
    Selection moved;
    // References follow their page.
    for (ObjectRef ref : m_doc->selection()) {
        if (ref.page == from)
            ref.page = to;
        else if (ref.page == to)
            ref.page = from;
        moved.append(ref);
    }
    if (m_doc->modify(
            R("dsgUndoMovePage", "Move page"), [&](ReportTemplate &t) { t = edited; }, moved))
        m_doc->setCurrentPage(to);
}

void DesignerWindow::buildDocks()
{
    m_inspectorDock = new QDockWidget(R("dsInspector", "Object Inspector"), this);
    m_inspectorDock->setObjectName(QStringLiteral("InspectorDock"));
    m_inspector = new ObjectInspector(m_doc, m_inspectorDock);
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

void DesignerWindow::setTool(DesignerCanvas::Tool tool)
{
    m_canvas->setTool(tool);
    m_canvas->setFocus();
}

void DesignerWindow::insertPicture()
{
    const QString path = m_prompts->askPictureFile(this, startFolder());
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly)) {
        setTool(DesignerCanvas::Tool::select());
        return;
    }
    m_canvas->setPendingPicture(file.readAll());
    setTool(DesignerCanvas::Tool::insert(ViewKind::Picture));
}

void DesignerWindow::insertBand(BandKind kind)
{
    const int pageIndex = m_doc->currentPage();
    const Page *page = findPage(m_doc->report(), ObjectRef::forPage(pageIndex));
    if (!page)
        return;
    Band band;
    band.kind = kind;
    band.name = uniqueName(m_doc->report(), nameBaseFor(kind));
    band.width = page->contentWidthPx();
    band.height = kind == BandKind::MasterData ? 37.79528 : 22.67717;
    if (kind == BandKind::MasterData)
        band.rowCount = 1;
    const auto places = layoutBands(*page);
    band.top = places.isEmpty() ? kBandCaptionHeight
                                : stackedBottom(places) - page->topMargin * kPixelsPerMm + kBandCaptionHeight;
    // Bands print in the order of their Top within a role: a header goes above
    // the first data band, so that it prints (and shows) with it.
    if (kind == BandKind::Header || kind == BandKind::GroupHeader)
        for (const Band &other : page->bands)
            if (other.kind == BandKind::MasterData)
                band.top = std::min(band.top, other.top - 1);
    // A child follows the selected band when that one has none yet.
    int parentBand = -1;
    if (kind == BandKind::Child)
        for (const ObjectRef &ref : m_doc->selection())
            if (ref.isBand() && ref.page == pageIndex && page->bands[ref.band].child.isEmpty())
                parentBand = ref.band;
    const int index = int(page->bands.size());
    m_doc->modify(
        R("dsUndoInsertBand", "Insert Band"),
        [&](ReportTemplate &t) {
            t.pages[pageIndex].bands.append(band);
            if (parentBand >= 0)
                t.pages[pageIndex].bands[parentBand].child = band.name;
        },
        Selection{ObjectRef::forBand(pageIndex, index)});
}

void DesignerWindow::editMemoText()
{
    const Selection views = m_doc->selectedViews();
    const View *memo = views.size() == 1 ? findView(m_doc->report(), views.first()) : nullptr;
    if (!memo || memo->kind != ViewKind::Memo)
        return;
    m_canvas->cancelTextEdit();
    QString text = memo->text;
    if (!m_prompts->editMemoText(this, &text))
        return;
    const ObjectRef ref = views.first();
    m_doc->modify(R("dsUndoEditText", "Edit Text"), [&](ReportTemplate &t) { findView(t, ref)->text = text; });
}

// One undo step for the whole conversion; what it changed is listed.
void DesignerWindow::convertToBlankForm()
{
    Notices notices;
    m_doc->modify(R("dsUndoConvertToBlank", "Convert to Blank Form"),
                  [&](ReportTemplate &t) { notices = rpt::convertToBlankForm(t); });
    m_prompts->showConversion(this, notices);
}

void DesignerWindow::editPageSetup()
{
    const int index = m_doc->currentPage();
    const Page *current = findPage(m_doc->report(), ObjectRef::forPage(index));
    if (!current)
        return;
    Page page = *current;
    if (!m_prompts->editPage(this, &page))
        return;
    m_doc->modify(R("dsUndoPageSetup", "Page Setup"), [&](ReportTemplate &t) { t.pages[index] = page; });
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
    const QSignalBlocker block(m_pageTabs);
    while (m_pageTabs->count() > pages.size())
        m_pageTabs->removeTab(m_pageTabs->count() - 1);
    for (int i = 0; i < pages.size(); ++i) {
        const QString name = pages[i].name.isEmpty() ? R("dsPage", "Page %1").arg(i + 1) : pages[i].name;
        if (i < m_pageTabs->count())
            m_pageTabs->setTabText(i, name);
        else
            m_pageTabs->addTab(name);
    }
    m_pageTabs->setCurrentIndex(m_doc->currentPage());
    m_pageTabs->setVisible(pages.size() > 1);
}

void DesignerWindow::updateZoomBox(double zoom)
{
    m_zoomBox->setEditText(QStringLiteral("%1%").arg(qRound(zoom * 100)));
}

QString DesignerWindow::startFolder() const
{
    if (!m_doc->fileName().isEmpty())
        return QFileInfo(m_doc->fileName()).absolutePath();
    if (!m_initialDir.isEmpty())
        return m_initialDir;
    return QDir::currentPath();
}

bool DesignerWindow::writeTo(const QString &path, bool offerSaveAs)
{
    QString error;
    if (m_doc->save(path, &error)) {
        m_savedReport = m_doc->report();
        statusBar()->showMessage(R("dsSaved", "Saved %1").arg(QDir::toNativeSeparators(path)), 5000);
        return true;
    }
    if (offerSaveAs && m_prompts->saveFailed(this, QDir::toNativeSeparators(path), error))
        return saveAs();
    if (!offerSaveAs)
        m_prompts->saveFailed(this, QDir::toNativeSeparators(path), error);
    return false;
}

QString DesignerWindow::saveLocationFor(const QString &path) const
{
    const QString other = m_saveLocation ? m_saveLocation(path) : QString();
    return other.isEmpty() ? path : other;
}

bool DesignerWindow::save()
{
    if (m_canvas->textEditor())
        m_canvas->commitTextEdit();
    const QString own = m_doc->fileName();
    if (own.isEmpty())
        return saveAs();
    const QString target = saveLocationFor(own);
    if (!writeTo(target, true))
        return false;
    if (target != own && m_doc->fileName() == target)
        statusBar()->showMessage(R("dsSavedCopy", "%1 cannot be changed here; your copy is saved as %2")
                                     .arg(QDir::toNativeSeparators(own), QDir::toNativeSeparators(target)));
    return true;
}

bool DesignerWindow::saveAs()
{
    if (m_canvas->textEditor())
        m_canvas->commitTextEdit();
    const QString start = m_doc->fileName().isEmpty() ? startFolder() : saveLocationFor(m_doc->fileName());
    QString path = m_prompts->askSaveFileName(this, start);
    if (path.isEmpty())
        return false;
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".fr3");
    // A failed Save As does not offer itself again; it says so.
    return writeTo(path, false);
}

ReportTemplate DesignerWindow::resultTemplate() const
{
    return m_discarded ? m_savedReport : m_doc->report();
}

void DesignerWindow::closeEvent(QCloseEvent *event)
{
    if (m_canvas->textEditor())
        m_canvas->commitTextEdit();
    m_discarded = false;
    if (m_doc->isModified()) {
        switch (m_prompts->askSaveChanges(this, m_doc->fileName())) {
        case DesignerPrompts::SaveChoice::Save:
            if (!save()) {
                event->ignore();
                return;
            }
            break;
        case DesignerPrompts::SaveChoice::Discard:
            m_discarded = true;
            break;
        case DesignerPrompts::SaveChoice::Cancel:
            event->ignore();
            return;
        }
    }
    event->accept();
}

} // namespace rpt
