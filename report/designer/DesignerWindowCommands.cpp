// SPDX-License-Identifier: GPL-3.0-or-later
// The designer window's commands that place things and edit them in place:
// the tools and band insertion, page commands and page order, the memo
// text editor, the blank-form conversion and the page setup.
#include "DesignerWindow.h"

#include "BlankForm.h"
#include "DesignerEdits.h"
#include "DesignerIcons.h"
#include "FailureBox.h"
#include "NoticeText.h"
#include "PageSetupDialog.h"
#include "PageTabs.h"
#include "PropertyTable.h"
#include "frxResources.h"

#include <QActionGroup>
#include <QFile>
#include <QFileInfo>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QUndoStack>

namespace rpt {

namespace {

QString R(const char *id, const char *text)
{
    return frxResources::Get(QString::fromLatin1(id), QString::fromUtf8(text));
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

} // namespace

void DesignerWindow::buildInsertCommands()
{
    QMenu *insert = m_menu.insert;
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
        if (!kind.insertable)
            continue;
        ++number;
        toolCommand(QStringLiteral("ActInsert") + kind.nameBase,
                    frxResources::Get(QLatin1String(kind.commandKey), QString::fromUtf8(kind.command)),
                    number <= 9 ? QKeySequence(Qt::ALT | Qt::Key(Qt::Key_0 + number)) : QKeySequence(),
                    DesignerCanvas::Tool::insert(kind.kind));
    }
    connect(m_canvas, &DesignerCanvas::toolChanged, tools, [tools](DesignerCanvas::Tool tool) {
        for (QAction *action : tools->actions())
            if (action->data().toInt() == (tool.inserts ? int(*tool.inserts) : -1))
                action->setChecked(true);
    });
    m_toolsBar->addActions(tools->actions());

    for (const BandCommand &command : kBandCommands) {
        QAction *action = addCommand(m_menu.band, QString::fromLatin1(command.name), R(command.id, command.text));
        const BandKind kind = command.kind;
        connect(action, &QAction::triggered, this, guardedSlot(this, [this, kind] { insertBand(kind); }));
    }
}

void DesignerWindow::buildPageCommands()
{
    QMenu *page = m_menu.page;
    QAction *pageSetup = addCommand(page, QStringLiteral("ActPageSetup"), R("dsPageSetupCmd", "Page &Setup..."),
                                    QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_P));
    connect(pageSetup, &QAction::triggered, this, guardedSlot(this, [this] { editPageSetup(); }));
    QAction *addPage = addCommand(page, QStringLiteral("ActAddPage"), R("dsAddPageCmd", "&Add Page"));
    connect(addPage, &QAction::triggered, this, guardedSlot(this, [this] {
                const int index = int(m_doc->report().pages.size());
                m_doc->modify(
                    R("dsUndoAddPage", "Add Page"), [&](ReportTemplate &t) { insertPage(t, index, m_newPage); },
                    Selection{ObjectRef::forPage(index)});
                m_doc->setCurrentPage(index);
            }));
    QAction *deletePage = addCommand(page, QStringLiteral("ActDeletePage"), R("dsDeletePageCmd", "&Delete Page"));
    connect(deletePage, &QAction::triggered, this, guardedSlot(this, [this] {
                const int index = m_doc->currentPage();
                m_doc->modify(
                    R("dsUndoDeletePage", "Delete Page"), [&](ReportTemplate &t) { removePage(t, index); },
                    Selection());
            }));
    QAction *nextPage = addCommand(page, QStringLiteral("ActNextPage"), R("dsNextPageCmd", "&Next Page"),
                                   QKeySequence(Qt::CTRL | Qt::Key_PageDown));
    connect(nextPage, &QAction::triggered, this, [this] { m_doc->setCurrentPage(m_doc->currentPage() + 1); });
    QAction *previousPage = addCommand(page, QStringLiteral("ActPreviousPage"), R("dsPrevPageCmd", "&Previous Page"),
                                       QKeySequence(Qt::CTRL | Qt::Key_PageUp));
    connect(previousPage, &QAction::triggered, this, [this] { m_doc->setCurrentPage(m_doc->currentPage() - 1); });
    addPageOrderCommands();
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
    if (!findPage(m_doc->report(), ObjectRef::forPage(pageIndex)))
        return;
    const EditResult added = addBand(m_doc->report(), pageIndex, kind, m_doc->selection());
    m_doc->modify(
        R("dsUndoInsertBand", "Insert Band"), [&](ReportTemplate &t) { t = added.report; }, added.selection);
}

void DesignerWindow::editMemoText()
{
    // What was typed in place is kept first, and the dialog starts from it.
    m_canvas->commitTextEdit();
    const Selection views = m_doc->selectedViews();
    const View *memo = views.size() == 1 ? findView(m_doc->report(), views.first()) : nullptr;
    if (!memo || memo->kind != ViewKind::Memo)
        return;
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

} // namespace rpt
