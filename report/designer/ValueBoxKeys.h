// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A toolbar's value box (font, size, frame width, zoom) hands the keyboard
// back once its entry is done: Enter takes the value as the box itself does,
// Escape puts the shown value back; either way the focus returns to the
// working area, so the next Ctrl+C, Ctrl+V or Delete acts on the objects and
// not on the box's text.

#include <QObject>
#include <QPointer>

#include <functional>

class QComboBox;
class QWidget;

namespace rpt {

class ValueBoxKeys : public QObject {
    Q_OBJECT
public:
    // restore shows the current value again; home receives the focus. Owned by box.
    ValueBoxKeys(QComboBox *box, QWidget *home, std::function<void()> restore);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QComboBox *m_box;
    QPointer<QWidget> m_home;
    std::function<void()> m_restore;
    bool m_forwarding = false;
};

} // namespace rpt
