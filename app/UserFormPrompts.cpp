// SPDX-License-Identifier: GPL-3.0-or-later
#include "UserFormPrompts.h"

#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>

QString UserFormPrompts::askFormName(QWidget *parent, const QString &title, const QString &label,
                                     const QString &initial)
{
    QInputDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("FormNameDialog"));
    dialog.setWindowTitle(title);
    dialog.setLabelText(label);
    dialog.setTextValue(initial);
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.resize(qMax(dialog.sizeHint().width(), 420), dialog.sizeHint().height()); // room for a long name
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.textValue().simplified();
}

bool UserFormPrompts::confirmRemove(QWidget *parent, const QString &title, const QString &question)
{
    QMessageBox box(QMessageBox::Question, title, question, QMessageBox::Yes | QMessageBox::No, parent);
    box.setObjectName(QStringLiteral("RemoveFormQuestion"));
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

QString UserFormPrompts::askImportFile(QWidget *parent, const QString &title, const QString &startDir,
                                       const QString &filter)
{
    return QFileDialog::getOpenFileName(parent, title, startDir, filter);
}

void UserFormPrompts::inform(QWidget *parent, const QString &title, const QString &text, bool failure)
{
    QMessageBox box(failure ? QMessageBox::Warning : QMessageBox::Information, title, text, QMessageBox::Ok, parent);
    box.setObjectName(QStringLiteral("FormCommandMessage"));
    box.setTextFormat(Qt::PlainText);
    box.exec();
}
