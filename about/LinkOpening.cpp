// SPDX-License-Identifier: GPL-3.0-or-later
#include "LinkOpening.h"

#include "DataFile.h"
#include "IniFile.h"
#include "LangUtil.h"
#include "ProgramFolder.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

namespace {
QString message(const QString &key, const QString &builtIn)
{
    return heldLanguageFile().readString(QStringLiteral("Messages"), key, builtIn);
}
} // namespace

void showLinkNotOpened(QWidget *parent, const QString &target)
{
    QMessageBox box(parent);
    box.setObjectName(QStringLiteral("LinkErrorBox"));
    box.setIcon(QMessageBox::Warning);
    box.setWindowTitle(QApplication::applicationName());
    box.setTextFormat(Qt::PlainText);
    box.setText(message(QStringLiteral("LinkNotOpened"),
                        QStringLiteral("The address could not be opened: no program here opens it. "
                                       "Copy it and open it yourself:")) +
                QStringLiteral("\n\n") + target);
    box.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    QPushButton *copy =
        box.addButton(message(QStringLiteral("LinkCopy"), QStringLiteral("Copy the address")), QMessageBox::ActionRole);
    copy->setObjectName(QStringLiteral("LinkCopyButton"));
    box.addButton(QMessageBox::Close);
    if (QAbstractButton *close = box.button(QMessageBox::Close))
        close->setText(message(QStringLiteral("Close"), close->text()));
    // Copying leaves the box open; only Close ends it.
    copy->disconnect();
    QObject::connect(copy, &QPushButton::clicked, &box, [target] { QApplication::clipboard()->setText(target); });
    box.exec();
}

void showPageMissing(QWidget *parent, const QString &path)
{
    QMessageBox box(QMessageBox::Warning, QApplication::applicationName(),
                    message(QStringLiteral("PageMissing"), QStringLiteral("The page %1 is not there."))
                        .arg(QDir::toNativeSeparators(path)),
                    QMessageBox::Close, parent);
    box.setObjectName(QStringLiteral("PageMissingBox"));
    box.setTextFormat(Qt::PlainText);
    if (QAbstractButton *close = box.button(QMessageBox::Close))
        close->setText(message(QStringLiteral("Close"), close->text()));
    box.exec();
}

bool openLinkOrExplain(QWidget *parent, const QString &target)
{
    // A page beside the program that is missing: no program could open it,
    // and "copy the address and open it yourself" would send the user after it.
    if (QFileInfo(target).isAbsolute() && common::fileKind(target) != common::FileKind::Regular) {
        showPageMissing(parent, target);
        return false;
    }
    if (common::openExternal(target))
        return true;
    showLinkNotOpened(parent, target);
    return false;
}
