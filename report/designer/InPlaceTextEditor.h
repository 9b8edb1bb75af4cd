// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The memo text editor the canvas opens over a memo: laid out as the memo
// lays out its text, at the canvas's scale. Escape asks to cancel,
// Ctrl+Return or leaving it asks to keep the text; the canvas makes the edit.

#include "ReportModel.h"

#include <QObject>
#include <QPlainTextEdit>
#include <QPointer>

namespace rpt {

class InPlaceTextEditor : public QObject {
    Q_OBJECT
public:
    explicit InPlaceTextEditor(QWidget *surface);
    ~InPlaceTextEditor() override;

    // The editor while one is open.
    QPlainTextEdit *editor() const { return m_editor; }
    // Opens an editor for memo's text over onScreen (surface pixels); scale
    // is the surface's pixels per page unit.
    void open(const View &memo, QRect onScreen, double scale);
    // Closes the editor; returns its text with the file's line ends.
    QString close();

Q_SIGNALS:
    void keepRequested();
    void cancelRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_surface;
    QPointer<QPlainTextEdit> m_editor;
};

} // namespace rpt
