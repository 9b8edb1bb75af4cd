// SPDX-License-Identifier: GPL-3.0-or-later
#include "ValueBoxKeys.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>

namespace rpt {

ValueBoxKeys::ValueBoxKeys(QComboBox *box, QWidget *home, std::function<void()> restore)
    : QObject(box), m_box(box), m_home(home), m_restore(std::move(restore))
{
    box->installEventFilter(this);
    if (box->lineEdit())
        box->lineEdit()->installEventFilter(this);
}

bool ValueBoxKeys::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress || m_forwarding || !m_home)
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    if (key->modifiers() & ~(Qt::KeypadModifier))
        return false;
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        // The box takes the value first (it applies or refuses it), then the keys go home.
        m_forwarding = true;
        QCoreApplication::sendEvent(watched, event);
        m_forwarding = false;
        if (m_home)
            m_home->setFocus(Qt::OtherFocusReason);
        return true;
    }
    case Qt::Key_Escape:
        if (m_restore)
            m_restore();
        // Leaving must not take the text typed so far.
        if (m_box->lineEdit())
            m_box->lineEdit()->setModified(false);
        m_home->setFocus(Qt::OtherFocusReason);
        return true;
    default:
        return false;
    }
}

} // namespace rpt
