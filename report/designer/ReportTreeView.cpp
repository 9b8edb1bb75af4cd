// SPDX-License-Identifier: GPL-3.0-or-later
#include "ReportTreeView.h"

#include "PropertyTable.h"
#include "frxResources.h"

#include <QHeaderView>
#include <QItemSelection>
#include <QSet>

namespace rpt {

namespace {

constexpr int kRefRole = Qt::UserRole + 1;

// Kind, page, band, view packed into the item's data.
QVariant packRef(const ObjectRef &ref)
{
    return QVariantList{int(ref.kind), ref.page, ref.band, ref.view};
}

// An item for the object: its caption, the element the file names it by as
// its tooltip and data.
QTreeWidgetItem *objectItem(const ReportTemplate &report, const ObjectRef &ref)
{
    auto *item = new QTreeWidgetItem({objectCaption(report, ref)});
    item->setData(0, kRefRole, packRef(ref));
    const QString element = objectElement(report, ref);
    item->setData(0, ReportTreeView::ElementRole, element);
    item->setToolTip(0, element);
    return item;
}

} // namespace

ReportTreeView::ReportTreeView(DesignerDocument *document, QWidget *parent) : QTreeWidget(parent), m_document(document)
{
    setObjectName(QStringLiteral("ReportTree"));
    setHeaderLabel(frxResources::Get(QStringLiteral("dsgReportTree"), QStringLiteral("Report Tree")));
    header()->hide();
    setAccessibleName(frxResources::Get(QStringLiteral("dsgReportTree"), QStringLiteral("Report Tree")));
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setUniformRowHeights(true);
    connect(this, &QTreeWidget::itemSelectionChanged, this, &ReportTreeView::takeSelection);
    connect(this, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem *item) {
        if (!item->parent())
            fillPage(indexOfTopLevelItem(item));
    });
    if (m_document) {
        connect(m_document, &DesignerDocument::changed, this, &ReportTreeView::rebuild);
        connect(m_document, &DesignerDocument::selectionChanged, this, &ReportTreeView::showSelection);
    }
    rebuild();
}

ObjectRef ReportTreeView::refOf(const QTreeWidgetItem *item)
{
    const QVariantList list = item ? item->data(0, kRefRole).toList() : QVariantList();
    if (list.size() != 4)
        return {};
    return {ObjectRef::Kind(list[0].toInt()), list[1].toInt(), list[2].toInt(), list[3].toInt()};
}

QTreeWidgetItem *ReportTreeView::itemFor(const ObjectRef &ref)
{
    if (ref.page < 0 || ref.page >= topLevelItemCount())
        return nullptr;
    QTreeWidgetItem *item = topLevelItem(ref.page);
    if (ref.isPage())
        return item;
    fillPage(ref.page);
    if (ref.isView() && ref.band == -1) { // on the page itself: after the page's bands
        const int index = int(m_document->report().pages[ref.page].bands.size()) + ref.view;
        return ref.view >= 0 && index < item->childCount() ? item->child(index) : nullptr;
    }
    if (ref.band < 0 || ref.band >= item->childCount())
        return nullptr;
    item = item->child(ref.band);
    if (ref.isBand())
        return item;
    return ref.view >= 0 && ref.view < item->childCount() ? item->child(ref.view) : nullptr;
}

QStringList ReportTreeView::bandCaptions(const ReportTemplate &report, int p)
{
    QStringList captions;
    for (int b = 0; b < report.pages[p].bands.size(); ++b) {
        captions.append(objectCaption(report, ObjectRef::forBand(p, b)));
        for (int v = 0; v < report.pages[p].bands[b].views.size(); ++v)
            captions.append(QStringLiteral("  ") + objectCaption(report, ObjectRef::forView(p, b, v)));
    }
    for (int v = 0; v < report.pages[p].views.size(); ++v)
        captions.append(objectCaption(report, ObjectRef::forPageView(p, v)));
    return captions;
}

void ReportTreeView::fillPage(int p)
{
    if (!m_document || p < 0 || p >= m_pages.size() || m_pages[p].filled)
        return;
    const ReportTemplate &report = m_document->report();
    const bool updating = m_updating;
    m_updating = true;
    QTreeWidgetItem *pageItem = topLevelItem(p);
    QList<QTreeWidgetItem *> bands;
    for (int b = 0; b < report.pages[p].bands.size(); ++b) {
        QTreeWidgetItem *bandItem = objectItem(report, ObjectRef::forBand(p, b));
        for (int v = 0; v < report.pages[p].bands[b].views.size(); ++v)
            bandItem->addChild(objectItem(report, ObjectRef::forView(p, b, v)));
        bands.append(bandItem);
    }
    pageItem->addChildren(bands);
    for (int v = 0; v < report.pages[p].views.size(); ++v)
        pageItem->addChild(objectItem(report, ObjectRef::forPageView(p, v)));
    pageItem->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
    for (QTreeWidgetItem *band : bands)
        band->setExpanded(true);
    m_pages[p].captions = bandCaptions(report, p);
    m_pages[p].filled = true;
    m_updating = updating;
}

void ReportTreeView::updatePage(int p)
{
    const ReportTemplate &report = m_document->report();
    ShownPage &shown = m_pages[p];
    if (shown.page == report.pages[p])
        return;
    shown.page = report.pages[p];
    topLevelItem(p)->setText(0, objectCaption(report, ObjectRef::forPage(p)));
    if (!shown.filled)
        return;
    // A move or a resize (every mouse move of a drag) leaves the items as they are.
    if (bandCaptions(report, p) == shown.captions)
        return;
    QTreeWidgetItem *pageItem = topLevelItem(p);
    QList<int> collapsed; // bands closed by the user stay closed
    for (int b = 0; b < pageItem->childCount(); ++b)
        if (pageItem->child(b)->childCount() > 0 && !pageItem->child(b)->isExpanded())
            collapsed.append(b);
    // Where the current item was, so that the keys go on from there (after a
    // delete: from the object that took its place, else the one before).
    int currentRow = -1, currentChild = -1;
    for (QTreeWidgetItem *item = currentItem(); item; item = item->parent())
        if (item->parent() == pageItem) {
            currentRow = pageItem->indexOfChild(item);
            if (item != currentItem())
                currentChild = item->indexOfChild(currentItem());
        }
    qDeleteAll(pageItem->takeChildren());
    shown.filled = false;
    fillPage(p);
    for (int b : collapsed)
        if (b < pageItem->childCount())
            pageItem->child(b)->setExpanded(false);
    if (currentRow >= 0 && pageItem->childCount() > 0) {
        QTreeWidgetItem *item = pageItem->child(std::min(currentRow, pageItem->childCount() - 1));
        if (currentChild >= 0 && item->childCount() > 0)
            item = item->child(std::min(currentChild, item->childCount() - 1));
        selectionModel()->setCurrentIndex(indexFromItem(item), QItemSelectionModel::NoUpdate);
    }
}

void ReportTreeView::rebuild()
{
    if (!m_document)
        return;
    const ReportTemplate &report = m_document->report();
    m_updating = true;
    if (report.pages.size() == m_pages.size() && topLevelItemCount() == m_pages.size()) {
        for (int p = 0; p < report.pages.size(); ++p)
            updatePage(p);
    } else {
        // Pages added or removed: every item's place may have moved. Pages
        // (known by name) and bands the user opened or closed stay so.
        const OpenItems open = openItems();
        const bool first = m_pages.isEmpty();
        makePageItems(report);
        reopen(report, open, first);
    }
    m_updating = false;
    showSelection();
}

QString ReportTreeView::pageKey(const Page &page, int p)
{
    return page.name.isEmpty() ? QStringLiteral("#%1").arg(p) : page.name;
}

ReportTreeView::OpenItems ReportTreeView::openItems() const
{
    OpenItems open;
    for (int p = 0; p < topLevelItemCount() && p < m_pages.size(); ++p) {
        const QTreeWidgetItem *pageItem = topLevelItem(p);
        const QString name = pageKey(m_pages[p].page, p);
        (pageItem->isExpanded() ? open.expanded : open.collapsed).insert(name);
        for (int b = 0; b < pageItem->childCount(); ++b)
            if (pageItem->child(b)->childCount() > 0 && !pageItem->child(b)->isExpanded())
                open.collapsedBands.insert({name, b});
    }
    return open;
}

void ReportTreeView::makePageItems(const ReportTemplate &report)
{
    clear();
    m_pages.clear();
    QList<QTreeWidgetItem *> pages;
    for (int p = 0; p < report.pages.size(); ++p) {
        QTreeWidgetItem *pageItem = objectItem(report, ObjectRef::forPage(p));
        pageItem->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
        pages.append(pageItem);
        m_pages.append({report.pages[p], {}, false});
    }
    addTopLevelItems(pages);
}

void ReportTreeView::reopen(const ReportTemplate &report, const OpenItems &open, bool first)
{
    // A template of few pages shows them open unless the user closed them;
    // one of many, only those the user opened.
    const bool few = report.pages.size() <= kMostOpenPages;
    for (int p = 0; p < report.pages.size(); ++p) {
        const QString name = pageKey(report.pages[p], p);
        if (!(few ? first || !open.collapsed.contains(name) : open.expanded.contains(name)))
            continue;
        fillPage(p);
        QTreeWidgetItem *pageItem = topLevelItem(p);
        pageItem->setExpanded(true);
        for (int b = 0; b < pageItem->childCount(); ++b)
            if (open.collapsedBands.contains({name, b}))
                pageItem->child(b)->setExpanded(false);
    }
}

void ReportTreeView::showSelection()
{
    if (!m_document)
        return;
    m_updating = true;
    // One selection change for all items: selecting them one by one merges
    // the selection anew each time, which takes minutes for thousands.
    QItemSelection selection;
    QTreeWidgetItem *first = nullptr;
    QModelIndex runStart, runEnd;
    auto closeRun = [&] {
        if (runStart.isValid())
            selection.append(QItemSelectionRange(runStart, runEnd));
        runStart = runEnd = QModelIndex();
    };
    for (const ObjectRef &ref : m_document->selection())
        if (QTreeWidgetItem *item = itemFor(ref)) {
            const QModelIndex index = indexFromItem(item);
            if (runEnd.isValid() && index.parent() == runEnd.parent() && index.row() == runEnd.row() + 1) {
                runEnd = index;
            } else {
                closeRun();
                runStart = runEnd = index;
            }
            for (QTreeWidgetItem *parent = item->parent(); parent; parent = parent->parent())
                if (!parent->isExpanded())
                    parent->setExpanded(true);
            if (!first)
                first = item;
        }
    closeRun();
    selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    if (first) {
        setCurrentItem(first, 0, QItemSelectionModel::NoUpdate);
        scrollToItem(first);
    }
    m_updating = false;
}

void ReportTreeView::takeSelection()
{
    if (m_updating || !m_document)
        return;
    Selection picked;
    for (QTreeWidgetItem *item : selectedItems())
        picked.append(refOf(item));
    // Objects selected before keep their order (the first is the reference of
    // the alignment commands); newly picked ones follow.
    Selection selection;
    for (const ObjectRef &ref : m_document->selection())
        if (picked.contains(ref))
            selection.append(ref);
    for (const ObjectRef &ref : picked)
        if (!selection.contains(ref))
            selection.append(ref);
    if (!selection.isEmpty())
        m_document->setCurrentPage(selection.front().page);
    m_document->setSelection(selection);
}

} // namespace rpt
