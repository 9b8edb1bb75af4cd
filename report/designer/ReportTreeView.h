// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The report tree: pages, their bands and the bands' objects. Selecting in
// the tree selects in the document and the other way round.

#include "DesignerDocument.h"

#include <QPointer>
#include <QStringList>
#include <QTreeWidget>

namespace rpt {

class ReportTreeView : public QTreeWidget {
    Q_OBJECT
public:
    // Each item shows the object's name and kind name ("Memo1: Text"); the
    // element the file names it by ("TfrxMemoView") is its tooltip and this role.
    static constexpr int ElementRole = Qt::UserRole + 2;

    explicit ReportTreeView(DesignerDocument *document, QWidget *parent = nullptr);

    // The item standing for an object, or null.
    QTreeWidgetItem *itemFor(const ObjectRef &ref) const;
    static ObjectRef refOf(const QTreeWidgetItem *item);

    // Rebuilds the items from the template.
    void rebuild();

private:
    void showSelection();
    void takeSelection();

    QPointer<DesignerDocument> m_document;
    QStringList m_shown; // captions in tree order, to skip rebuilding when only geometry changed
    bool m_updating = false;
};

} // namespace rpt
