// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The strip above the canvas that picks the page shown: a tab per page while
// there are few, a list of the pages' names when there are many. A tab bar
// lays out all its tabs again on every tab added, so ten thousand tabs take
// half a minute to build; the list's view asks only for the rows it shows.

#include <QStringList>
#include <QWidget>

class QComboBox;
class QLabel;
class QStringListModel;
class QTabBar;

namespace rpt {

class PageTabs : public QWidget {
    Q_OBJECT
public:
    // Templates with more pages than this get the list instead of tabs.
    static constexpr int kMostTabs = 100;

    explicit PageTabs(QWidget *parent = nullptr);

    // The pages' captions in order; only what differs from before is
    // changed. Hidden while there is one page or none.
    void setPages(const QStringList &captions);
    void setCurrentIndex(int index);
    int currentIndex() const { return m_current; }
    int count() const { return int(m_captions.size()); }

    QTabBar *tabBar() const { return m_tabs; }
    QComboBox *pageList() const { return m_list; }

Q_SIGNALS:
    // The user picked another page.
    void currentChanged(int index);

private:
    void showCount();

    QStringList m_captions;
    int m_current = 0;
    QTabBar *m_tabs;
    QComboBox *m_list;
    QStringListModel *m_listModel;
    QLabel *m_listCount;
};

} // namespace rpt
