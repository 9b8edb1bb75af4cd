// SPDX-License-Identifier: GPL-3.0-or-later
#include "TfrxFindBar.h"

#include "FailureBox.h"
#include "ScalableIcon.h"
#include "TfrxPreview.h"
#include "frxResources.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>

namespace rpt {

TfrxFindBar::TfrxFindBar(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FindBar"));
    setAutoFillBackground(true);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->setSpacing(4);
    m_edit = new QLineEdit(this);
    m_edit->setObjectName(QStringLiteral("FindText"));
    m_edit->setMinimumWidth(200);
    m_previous = new QToolButton(this);
    m_previous->setObjectName(QStringLiteral("FindPrevious"));
    m_previous->setArrowType(Qt::UpArrow);
    m_previous->setAutoRaise(true);
    m_next = new QToolButton(this);
    m_next->setObjectName(QStringLiteral("FindNext"));
    m_next->setArrowType(Qt::DownArrow);
    m_next->setAutoRaise(true);
    m_count = new QLabel(this);
    m_count->setObjectName(QStringLiteral("FindCount"));
    m_close = new QToolButton(this);
    m_close->setObjectName(QStringLiteral("FindClose"));
    m_close->setAutoRaise(true);
    layout->addWidget(m_edit);
    layout->addWidget(m_previous);
    layout->addWidget(m_next);
    layout->addWidget(m_count, 1);
    layout->addWidget(m_close);

    m_edit->installEventFilter(this);
    // Finding lays out every page's text: it may run out of memory.
    connect(m_edit, &QLineEdit::textChanged, this, guardedSlot(this, [this] { restart(); }));
    connect(m_edit, &QLineEdit::returnPressed, this, guardedSlot(this, [this] { findNext(); }));
    connect(m_next, &QToolButton::clicked, this, guardedSlot(this, [this] { findNext(); }));
    connect(m_previous, &QToolButton::clicked, this, guardedSlot(this, [this] { findPrevious(); }));
    connect(m_close, &QToolButton::clicked, this, &TfrxFindBar::close);
    connect(&m_finder, &PageFinder::matchesAdded, this, [this] {
        // The first match is shown as soon as it is found.
        const bool first = m_current < 0 && !m_finder.matches().isEmpty();
        if (first)
            m_current = 0;
        refresh();
        if (first && m_preview)
            m_preview->showMatch(0);
    });
    connect(&m_finder, &PageFinder::finished, this, &TfrxFindBar::refresh);
    retranslate();
    hide();
}

void TfrxFindBar::setPreview(TfrxPreview *preview)
{
    if (m_preview)
        disconnect(m_preview, nullptr, this, nullptr);
    m_preview = preview;
    m_marked = 0;
    if (preview)
        connect(preview, &TfrxPreview::preparedChanged, this, [this] {
            // The preview dropped its marks with the old pages.
            if (isVisible()) {
                restart();
            } else {
                m_finder.start(m_preview->prepared(), QString());
                m_current = -1;
                m_marked = 0;
            }
        });
}

void TfrxFindBar::retranslate()
{
    m_edit->setPlaceholderText(frxResources::Get(QStringLiteral("prvFindText"), QStringLiteral("Find on the pages")));
    m_edit->setAccessibleName(m_edit->placeholderText());
    m_previous->setToolTip(frxResources::Get(QStringLiteral("prvFindPrevious"), QStringLiteral("Previous (Shift+F3)")));
    m_previous->setAccessibleName(m_previous->toolTip());
    m_next->setToolTip(frxResources::Get(QStringLiteral("prvFindNext"), QStringLiteral("Next (F3)")));
    m_next->setAccessibleName(m_next->toolTip());
    m_close->setToolTip(frxResources::Get(QStringLiteral("prvFindClose"), QStringLiteral("Close (Esc)")));
    m_close->setAccessibleName(m_close->toolTip());
    refresh();
}

void TfrxFindBar::open()
{
    show();
    raise();
    m_edit->setFocus(Qt::ShortcutFocusReason);
    m_edit->selectAll();
    if (!m_edit->text().isEmpty() && m_finder.matches().isEmpty() && !m_finder.isRunning())
        restart();
    else
        refresh(); // the marks closing took away
}

void TfrxFindBar::close()
{
    m_finder.stop();
    hide();
    m_marked = 0;
    if (m_preview) {
        m_preview->setHighlights({}, -1);
        m_preview->setFocus(Qt::OtherFocusReason);
    }
}

void TfrxFindBar::findNext()
{
    step(+1);
}

void TfrxFindBar::findPrevious()
{
    step(-1);
}

void TfrxFindBar::step(int direction)
{
    const int count = int(m_finder.matches().size());
    if (count == 0 || !m_preview)
        return;
    // Round from the last match to the first and back.
    m_current = m_current < 0 ? (direction > 0 ? 0 : count - 1) : (m_current + direction + count) % count;
    markNewMatches();
    m_preview->showMatch(m_current);
    refresh();
}

void TfrxFindBar::restart()
{
    m_current = -1;
    m_marked = 0;
    if (m_preview) {
        m_preview->setHighlights({}, -1);
        m_finder.start(m_preview->prepared(), m_edit->text());
    }
    refresh();
}

void TfrxFindBar::refresh()
{
    const int count = int(m_finder.matches().size());
    if (m_preview) {
        markNewMatches();
        m_preview->setCurrentMatch(m_current);
    }
    QString text;
    if (m_edit->text().trimmed().isEmpty())
        text.clear();
    else if (count == 0)
        text = m_finder.isRunning()
                   ? frxResources::Get(QStringLiteral("prvFindSearching"), QStringLiteral("Searching…"))
                   : frxResources::Get(QStringLiteral("prvFindNone"), QStringLiteral("Not found"));
    else
        text = frxResources::Get(QStringLiteral("prvFindCount"), QStringLiteral("%1 of %2"))
                   .arg(m_current + 1)
                   .arg(count) +
               (m_finder.isRunning() ? QStringLiteral(" …") : QString());
    m_count->setText(text);
    m_next->setEnabled(count > 0);
    m_previous->setEnabled(count > 0);
}

void TfrxFindBar::markNewMatches()
{
    const QList<FindMatch> &matches = m_finder.matches();
    if (!m_preview || m_marked >= matches.size())
        return;
    m_preview->addHighlights(matches, m_marked);
    m_marked = matches.size();
}

void TfrxFindBar::showEvent(QShowEvent *event)
{
    // The icons come from the icon theme, whose first reading takes longer
    // than the rest of the window: paid when the bar is first shown, not at
    // the program's start, where it is hidden.
    if (!m_edit->isClearButtonEnabled()) {
        m_edit->setClearButtonEnabled(true);
        m_close->setIcon(closeIcon());
    }
    QWidget::showEvent(event);
}

bool TfrxFindBar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_edit && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Escape) {
            close();
            return true;
        }
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && (key->modifiers() & Qt::ShiftModifier)) {
            findPrevious();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace rpt
