// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The find bar over a preview: a text, the count of matches, next and
// previous (Enter, F3, Shift+F3), Esc to close. Matches are marked on the
// pages and stream in while the search goes on.

#include "PageFinder.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QLineEdit;
class QToolButton;

namespace rpt {

class TfrxPreview;

class TfrxFindBar : public QWidget {
    Q_OBJECT
public:
    explicit TfrxFindBar(QWidget *parent = nullptr);
    void setPreview(TfrxPreview *preview);

    // Shows the bar with the text field focused and selected.
    void open();
    void close();
    void findNext();
    void findPrevious();

    QLineEdit *textEdit() const { return m_edit; }
    QLabel *countLabel() const { return m_count; }
    PageFinder *finder() { return &m_finder; }
    void retranslate();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void restart();
    void refresh(); // count text, buttons, marks
    void markNewMatches();
    void step(int direction);

    QPointer<TfrxPreview> m_preview;
    PageFinder m_finder;
    QLineEdit *m_edit = nullptr;
    QLabel *m_count = nullptr;
    QToolButton *m_previous = nullptr;
    QToolButton *m_next = nullptr;
    QToolButton *m_close = nullptr;
    int m_current = -1;
    qsizetype m_marked = 0; // matches handed to the preview so far
};

} // namespace rpt
