// SPDX-License-Identifier: GPL-3.0-or-later
#include "ReportTreeView.h"

#include "PropertyTable.h"
#include "frxResources.h"

#include <QHeaderView>
#include <QItemSelection>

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
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setUniformRowHeights(true);
    connect(this, &QTreeWidget::itemSelectionChanged, this, &ReportTreeView::takeSelection);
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

QTreeWidgetItem *ReportTreeView::itemFor(const ObjectRef &ref) const
{
    if (ref.page < 0 || ref.page >= topLevelItemCount())
        return nullptr;
    QTreeWidgetItem *item = topLevelItem(ref.page);
    if (ref.isPage())
        return item;
    if (ref.band < 0 || ref.band >= item->childCount())
        return nullptr;
    item = item->child(ref.band);
    if (ref.isBand())
        return item;
    return ref.view >= 0 && ref.view < item->childCount() ? item->child(ref.view) : nullptr;
}

void ReportTreeView::rebuild()
{
    if (!m_document)
        return;
    const ReportTemplate &report = m_document->report();
    // A move or a resize (every mouse move of a drag) leaves the tree as it is.
    QStringList captions;
    for (int p = 0; p < report.pages.size(); ++p) {
        captions.append(objectCaption(report, ObjectRef::forPage(p)));
        for (int b = 0; b < report.pages[p].bands.size(); ++b) {
            captions.append(QLatin1Char(' ') + objectCaption(report, ObjectRef::forBand(p, b)));
            for (int v = 0; v < report.pages[p].bands[b].views.size(); ++v)
                captions.append(QStringLiteral("  ") + objectCaption(report, ObjectRef::forView(p, b, v)));
        }
    }
    if (captions == m_shown && topLevelItemCount() > 0) {
        showSelection();
        return;
    }
    m_shown = captions;
    m_updating = true;
    // Collapsed items stay collapsed across edits.
    QList<ObjectRef> collapsed;
    for (QTreeWidgetItemIterator it(this); *it; ++it)
        if ((*it)->childCount() > 0 && !(*it)->isExpanded())
            collapsed.append(refOf(*it));
    clear();
    for (int p = 0; p < report.pages.size(); ++p) {
        const Page &page = report.pages[p];
        QTreeWidgetItem *pageItem = objectItem(report, ObjectRef::forPage(p));
        addTopLevelItem(pageItem);
        for (int b = 0; b < page.bands.size(); ++b) {
            const Band &band = page.bands[b];
            QTreeWidgetItem *bandItem = objectItem(report, ObjectRef::forBand(p, b));
            pageItem->addChild(bandItem);
            for (int v = 0; v < band.views.size(); ++v)
                bandItem->addChild(objectItem(report, ObjectRef::forView(p, b, v)));
        }
    }
    expandAll();
    for (const ObjectRef &ref : collapsed)
        if (QTreeWidgetItem *item = itemFor(ref))
            item->setExpanded(false);
    m_updating = false;
    showSelection();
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
