// SPDX-License-Identifier: GPL-3.0-or-later
#include "UserFormPrompts.h"

#include "IniFile.h"
#include "LangUtil.h"

#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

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

bool UserFormPrompts::askYesNo(QWidget *parent, const QString &name, const QString &title, const QString &question)
{
    QMessageBox box(QMessageBox::Question, title, question, QMessageBox::Yes | QMessageBox::No, parent);
    box.setObjectName(name);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

bool UserFormPrompts::offerUndo(QWidget *parent, const QString &title, const QString &text)
{
    QMessageBox box(QMessageBox::Information, title, text, QMessageBox::Ok, parent);
    box.setObjectName(QStringLiteral("UndoableMessage"));
    box.setTextFormat(Qt::PlainText);
    QPushButton *undo =
        box.addButton(heldLanguageFile().readString(QStringLiteral("Messages"), QStringLiteral("MsgUndo"),
                                                    QStringLiteral("&Скасувати")),
                      QMessageBox::RejectRole);
    undo->setObjectName(QStringLiteral("Undo"));
    box.setDefaultButton(QMessageBox::Ok);
    box.exec();
    return box.clickedButton() == undo;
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
    // An import can change hundreds of things: listed in full, the box grew
    // taller than the screen and its button went out of reach. The first
    // lines show; every line is under the box's details.
    const QStringList lines = text.split(QLatin1Char('\n'));
    if (lines.size() > kShownLines + 1) {
        QStringList shown = lines.first(kShownLines);
        shown << heldLanguageFile()
                     .readString(QStringLiteral("Messages"), QStringLiteral("MsgMoreInDetails"),
                                 QStringLiteral("… і ще %1 (усі — у подробицях)"))
                     .arg(lines.size() - kShownLines);
        box.setText(shown.join(QLatin1Char('\n')));
        box.setDetailedText(text);
    }
    box.exec();
}
