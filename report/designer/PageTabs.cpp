// SPDX-License-Identifier: GPL-3.0-or-later
#include "PageTabs.h"

#include "frxResources.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QListView>
#include <QSignalBlocker>
#include <QStringListModel>
#include <QTabBar>

namespace rpt {

PageTabs::PageTabs(QWidget *parent)
    : QWidget(parent), m_tabs(new QTabBar(this)), m_list(new QComboBox(this)), m_listModel(new QStringListModel(this)),
      m_listCount(new QLabel(this))
{
    setObjectName(QStringLiteral("PageTabs"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_tabs->setObjectName(QStringLiteral("PageTabBar"));
    m_tabs->setDocumentMode(true);
    m_tabs->setExpanding(false);
    layout->addWidget(m_tabs, 1);

    m_list->setObjectName(QStringLiteral("PageList"));
    m_list->setAccessibleName(frxResources::Get(QStringLiteral("dsPageListName"), QStringLiteral("Page shown")));
    m_list->setModel(m_listModel);
    // Sized by a typical caption, not by measuring every page's.
    m_list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_list->setMinimumContentsLength(24);
    if (auto *view = qobject_cast<QListView *>(m_list->view()))
        view->setUniformItemSizes(true);
    m_listCount->setObjectName(QStringLiteral("PageListCount"));
    layout->addWidget(m_list);
    layout->addWidget(m_listCount);
    layout->addStretch(1);
    m_list->hide();
    m_listCount->hide();
    hide();

    connect(m_tabs, &QTabBar::currentChanged, this, [this](int index) {
        if (index < 0)
            return;
        m_current = index;
        Q_EMIT currentChanged(index);
    });
    connect(m_list, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index < 0)
            return;
        m_current = index;
        showCount();
        Q_EMIT currentChanged(index);
    });
}

void PageTabs::setPages(const QStringList &captions)
{
    if (captions == m_captions)
        return;
    m_captions = captions;
    const QSignalBlocker tabsQuiet(m_tabs);
    const QSignalBlocker listQuiet(m_list);
    const bool many = captions.size() > kMostTabs;
    if (many) {
        while (m_tabs->count() > 0)
            m_tabs->removeTab(m_tabs->count() - 1);
        m_listModel->setStringList(captions);
    } else {
        if (m_listModel->rowCount() > 0)
            m_listModel->setStringList({});
        while (m_tabs->count() > captions.size())
            m_tabs->removeTab(m_tabs->count() - 1);
        for (int i = 0; i < captions.size(); ++i) {
            if (i >= m_tabs->count())
                m_tabs->addTab(captions[i]);
            else if (m_tabs->tabText(i) != captions[i])
                m_tabs->setTabText(i, captions[i]);
        }
    }
    m_tabs->setVisible(!many);
    m_list->setVisible(many);
    m_listCount->setVisible(many);
    setVisible(captions.size() > 1);
    const int current = qBound(0, m_current, qMax(0, int(captions.size()) - 1));
    m_current = -1;
    setCurrentIndex(current);
    m_current = current;
}

void PageTabs::setCurrentIndex(int index)
{
    if (index < 0 || index >= m_captions.size() || index == m_current)
        return;
    m_current = index;
    const QSignalBlocker tabsQuiet(m_tabs);
    const QSignalBlocker listQuiet(m_list);
    if (m_tabs->count() > 0)
        m_tabs->setCurrentIndex(index);
    else
        m_list->setCurrentIndex(index);
    showCount();
}

void PageTabs::showCount()
{
    if (m_list->isHidden())
        return;
    m_listCount->setText(
        frxResources::Get(QStringLiteral("dsPageOfPages"), QStringLiteral("%1 of %2")).arg(m_current + 1).arg(count()));
}

} // namespace rpt
