// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The report tree: pages, their bands and the bands' objects. Selecting in
// the tree selects in the document and the other way round. A page's bands
// and objects get their items when the page is first opened or one of them
// is asked for: a template of ten thousand pages shows at once.

#include "DesignerDocument.h"

#include <QPair>
#include <QPointer>
#include <QSet>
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

    // Templates with more pages than this open with their pages closed.
    static constexpr int kMostOpenPages = 100;

    // The item standing for an object (made when its page had none), or null.
    QTreeWidgetItem *itemFor(const ObjectRef &ref);
    static ObjectRef refOf(const QTreeWidgetItem *item);

    // Rebuilds the items from the template.
    void rebuild();

private:
    // What the tree shows of a page: its items, made or not yet.
    struct ShownPage {
        Page page;            // shares the template's lists: an unchanged page compares in a few steps
        QStringList captions; // bands' and objects' captions in tree order, once the items are made
        bool filled = false;
    };
    // Which pages the user opened or closed, by name, and which bands closed.
    struct OpenItems {
        QSet<QString> collapsed, expanded;
        QSet<QPair<QString, int>> collapsedBands;
    };
    static QString pageKey(const Page &page, int p);
    OpenItems openItems() const;
    void makePageItems(const ReportTemplate &report);
    void reopen(const ReportTemplate &report, const OpenItems &open, bool first);
    void fillPage(int page);
    void updatePage(int page);
    static QStringList bandCaptions(const ReportTemplate &report, int page);
    void showSelection();
    void takeSelection();

    QPointer<DesignerDocument> m_document;
    QList<ShownPage> m_pages;
    bool m_updating = false;
};

} // namespace rpt
