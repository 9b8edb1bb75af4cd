// SPDX-License-Identifier: GPL-3.0-or-later
#include "CatalogueFilter.h"

#include "PageFinder.h"

#include <algorithm>

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

CatalogueFilter::CatalogueFilter(QTreeWidget *tree, QWidget *parent)
    : QObject(parent), m_tree(tree), m_box(new QLineEdit(parent)), m_nothingFound(new QLabel(parent))
{
    setObjectName(QStringLiteral("CatalogueFilter"));
    m_box->setObjectName(QStringLiteral("EdFilter"));
    m_box->setPlaceholderText(QStringLiteral("Пошук бланка (Ctrl+L)"));
    m_box->setAccessibleName(QStringLiteral("Пошук бланка за назвою"));
    m_nothingFound->setObjectName(QStringLiteral("LabNothingFound"));
    m_nothingFound->setText(QStringLiteral("Немає бланка з такою назвою"));
    m_nothingFound->setWordWrap(true);
    m_nothingFound->setContentsMargins(4, 2, 4, 2);
    m_nothingFound->hide();
    connect(m_box, &QLineEdit::textChanged, this, &CatalogueFilter::apply);
    m_box->installEventFilter(this);
    m_tree->installEventFilter(this);
}

bool CatalogueFilter::matches(const QString &name, const QString &text)
{
    // Each word anywhere in the name: «акт оз» finds «Акт приймання-передачі ОЗ».
    const QString folded = rpt::foldForSearch(name);
    const QStringList words = rpt::foldForSearch(text).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    return std::all_of(words.begin(), words.end(), [&](const QString &word) { return folded.contains(word); });
}

void CatalogueFilter::apply()
{
    const QString text = m_box->text();
    // Headings (nodes with forms under them) stay; the forms are what is sought.
    bool anyShown = false;
    for (QTreeWidgetItemIterator it(m_tree); *it; ++it) {
        QTreeWidgetItem *node = *it;
        if (node->childCount() == 0) {
            const bool shown = matches(node->text(0), text);
            node->setHidden(!shown);
            anyShown = anyShown || shown;
        }
    }
    m_nothingFound->setVisible(!anyShown && !text.trimmed().isEmpty());
}

void CatalogueFilter::focusFirstShown()
{
    for (QTreeWidgetItemIterator it(m_tree); *it; ++it) {
        QTreeWidgetItem *node = *it;
        if (node->childCount() == 0 && !node->isHidden()) {
            // Selecting shows the form; a form already selected and shown stays as it is.
            if (m_tree->currentItem() != node || !node->isSelected())
                m_tree->setCurrentItem(node);
            break;
        }
    }
    m_tree->setFocus(Qt::OtherFocusReason);
}

void CatalogueFilter::giveClearButton()
{
    if (!m_box->isClearButtonEnabled())
        m_box->setClearButtonEnabled(true);
}

bool CatalogueFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_box && !m_box->isClearButtonEnabled()) {
        // The clear button's icon comes from the icon theme, whose first
        // reading costs more than the rest of the box. The button shows only
        // over a text, so the empty box is drawn first and given its button
        // right after, or as soon as it takes the focus to be typed in.
        if (event->type() == QEvent::FocusIn)
            giveClearButton();
        else if (event->type() == QEvent::Paint)
            QMetaObject::invokeMethod(this, &CatalogueFilter::giveClearButton, Qt::QueuedConnection);
    }
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    if (watched == m_box) {
        if (key->key() == Qt::Key_Escape && !m_box->text().isEmpty()) {
            m_box->clear();
            return true;
        }
        if (key->key() == Qt::Key_Escape || key->key() == Qt::Key_Down || key->key() == Qt::Key_Return ||
            key->key() == Qt::Key_Enter) {
            focusFirstShown();
            return true;
        }
        return false;
    }
    if (watched == m_tree) {
        // A letter typed at the tree starts the filter rather than the tree's
        // own jump to a name's first letters; keys with Ctrl or Alt stay commands.
        const Qt::KeyboardModifiers command = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
        const QString text = key->text();
        if (!(key->modifiers() & command) && !text.trimmed().isEmpty() && text.at(0).isPrint()) {
            m_box->setFocus(Qt::ShortcutFocusReason);
            m_box->setText(m_box->text() + text);
            return true;
        }
        if (key->key() == Qt::Key_Escape && !m_box->text().isEmpty()) {
            m_box->clear();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
