// SPDX-License-Identifier: GPL-3.0-or-later
#include "DesignerPrompts.h"

#include "MemoEditorDialog.h"
#include "NoticeText.h"
#include "PageSetupDialog.h"
#include "frxResources.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

namespace rpt {

DesignerPrompts::~DesignerPrompts() = default;

DesignerPrompts::SaveChoice DesignerPrompts::askSaveChanges(QWidget *parent, const QString &fileName)
{
    const QString name = fileName.isEmpty()
                             ? frxResources::Get(QStringLiteral("dsUntitled"), QStringLiteral("Untitled"))
                             : QFileInfo(fileName).fileName();
    QMessageBox box(
        QMessageBox::Question, frxResources::Get(QStringLiteral("dsTitle"), QStringLiteral("Designer")),
        frxResources::Get(QStringLiteral("dsSaveChangesQuestion"), QStringLiteral("Save changes to %1?")).arg(name),
        QMessageBox::NoButton, parent);
    QPushButton *save =
        box.addButton(frxResources::Get(QStringLiteral("dsSave"), QStringLiteral("&Save")), QMessageBox::AcceptRole);
    QPushButton *discard = box.addButton(frxResources::Get(QStringLiteral("dsDiscard"), QStringLiteral("&Discard")),
                                         QMessageBox::DestructiveRole);
    QPushButton *cancel =
        box.addButton(frxResources::Get(QStringLiteral("dsCancel"), QStringLiteral("Cancel")), QMessageBox::RejectRole);
    box.setTextFormat(Qt::PlainText); // file names are shown as they are
    box.setDefaultButton(save);
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == save)
        return SaveChoice::Save;
    if (box.clickedButton() == discard)
        return SaveChoice::Discard;
    return SaveChoice::Cancel;
}

QString DesignerPrompts::askSaveFileName(QWidget *parent, const QString &startPath)
{
    QFileDialog dialog(parent, frxResources::Get(QStringLiteral("dsSaveAsTitle"), QStringLiteral("Save Report As")),
                       startPath,
                       frxResources::Get(QStringLiteral("dsReportFilter"), QStringLiteral("Report (*.fr3)")));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("fr3"));
    dialog.resize(820, 520); // room for the size, type and date columns
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}

QString DesignerPrompts::askPictureFile(QWidget *parent, const QString &startDir)
{
    return QFileDialog::getOpenFileName(
        parent, frxResources::Get(QStringLiteral("dsOpenPictureTitle"), QStringLiteral("Insert Picture")), startDir,
        frxResources::Get(QStringLiteral("dsPictureFilter"), QStringLiteral("Pictures (*.png *.jpg *.jpeg *.bmp)")));
}

bool DesignerPrompts::saveFailed(QWidget *parent, const QString &fileName, const QString &message)
{
    QMessageBox box(QMessageBox::Warning, frxResources::Get(QStringLiteral("dsTitle"), QStringLiteral("Designer")),
                    frxResources::Get(QStringLiteral("dsSaveFailed"),
                                      QStringLiteral("The report could not be saved to %1:\n%2\n\nThe file was not "
                                                     "changed; your changes are still in the designer."))
                        .arg(fileName, message),
                    QMessageBox::NoButton, parent);
    QPushButton *saveAs = box.addButton(
        frxResources::Get(QStringLiteral("dsSaveAsButton"), QStringLiteral("Save &As...")), QMessageBox::AcceptRole);
    QPushButton *cancel =
        box.addButton(frxResources::Get(QStringLiteral("dsCancel"), QStringLiteral("Cancel")), QMessageBox::RejectRole);
    box.setTextFormat(Qt::PlainText); // file names are shown as they are
    box.setDefaultButton(saveAs);
    box.setEscapeButton(cancel);
    box.exec();
    return box.clickedButton() == saveAs;
}

bool DesignerPrompts::editPage(QWidget *parent, Page *page)
{
    PageSetupDialog dialog(*page, parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    *page = dialog.page();
    return true;
}

bool DesignerPrompts::editMemoText(QWidget *parent, QString *text)
{
    MemoEditorDialog dialog(*text, parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    *text = dialog.text();
    return true;
}

void DesignerPrompts::showConversion(QWidget *parent, const Notices &notices)
{
    const QString title = frxResources::Get(QStringLiteral("dsConvertToBlankTitle"), QStringLiteral("Blank Form"));
    QMessageBox box(QMessageBox::Information, title, QString(), QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText); // object names and expressions as they are
    if (notices.isEmpty()) {
        box.setText(frxResources::Get(QStringLiteral("dsConvertToBlankNothing"),
                                      QStringLiteral("The form is a blank form already; nothing was changed.")));
    } else {
        box.setText(frxResources::Get(QStringLiteral("dsConvertToBlankDone"),
                                      QStringLiteral("The form is now a blank form: %1 change(s). Undo takes "
                                                     "them all back."))
                        .arg(notices.size()));
        QStringList lines;
        for (const Notice &notice : notices)
            lines << noticeLine(notice);
        box.setDetailedText(lines.join(QLatin1Char('\n')));
    }
    box.exec();
}

} // namespace rpt
