// SPDX-License-Identifier: GPL-3.0-or-later
#include "AccessibleNames.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QToolBar>

namespace rpt {

namespace {

const char kUnshownLabel[] = "ledgerleafUnshownLabel";

QLabel *labelOf(QWidget *control)
{
    if (!control->parentWidget())
        return nullptr;
    for (QLabel *label : control->parentWidget()->findChildren<QLabel *>(Qt::FindDirectChildrenOnly))
        if (label->buddy() == control)
            return label;
    return nullptr;
}

bool isControl(QWidget *w)
{
    return qobject_cast<QAbstractButton *>(w) || qobject_cast<QComboBox *>(w) || qobject_cast<QLineEdit *>(w) ||
           qobject_cast<QAbstractItemView *>(w);
}

} // namespace

void nameForAssistiveTechnology(QWidget *control, const QString &name)
{
    control->setAccessibleName(name);
    auto *combo = qobject_cast<QComboBox *>(control);
    if (!combo)
        return;
    if (combo->lineEdit())
        combo->lineEdit()->setAccessibleName(name);
    if (!combo->parentWidget())
        return;
    QLabel *label = labelOf(combo);
    if (!label) {
        label = new QLabel(combo->parentWidget());
        label->setProperty(kUnshownLabel, true);
        label->setTextFormat(Qt::PlainText);
        label->setBuddy(combo);
        label->hide();
    }
    if (label->property(kUnshownLabel).toBool())
        label->setText(name);
}

void nameFromToolTips(QWidget *root, const QString &moreButtons)
{
    static const QRegularExpression shortcut(QStringLiteral("\\s*\\([^()]*\\)$"));
    for (QWidget *w : root->findChildren<QWidget *>()) {
        if (!isControl(w))
            continue;
        if (w->objectName() == QLatin1String("qt_toolbar_ext_button")) {
            w->setAccessibleName(moreButtons);
            continue;
        }
        if (QLabel *label = labelOf(w); label && !label->property(kUnshownLabel).toBool())
            continue; // a label the user sees names it
        QString name = w->accessibleName();
        if (!qobject_cast<QComboBox *>(w)) {
            const QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(w);
            if (!name.isEmpty() || (accessible && !accessible->text(QAccessible::Name).trimmed().isEmpty()))
                continue;
        }
        if (name.isEmpty())
            name = QString(w->toolTip()).remove(shortcut).trimmed();
        if (!name.isEmpty())
            nameForAssistiveTechnology(w, name);
    }
}

} // namespace rpt
