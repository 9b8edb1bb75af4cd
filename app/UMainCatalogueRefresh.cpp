// SPDX-License-Identifier: GPL-3.0-or-later
// The catalogue read again when the window comes back and the folders changed.
#include "UMain.h"

#include "DocumentDetails.h"
#include "FailureBox.h"
#include "FormFiles.h"
#include "Glyphs.h"

#include "PreviewTools.h"

#include "LinkOpening.h"

#include "IniFile.h"
#include "OrganisationsDialog.h"
#include "PlainToolTip.h"
#include "ProductVersion.h"
#include "ProgramFolder.h"
#include "TApplication.h"
#include "TfrxDesigner.h"
#include "TfrxPreview.h"
#include "TfrxReport.h"
#include "UAbout.h"
#include "UserFormCommands.h"
#include "UserFormPrompts.h"
#include "UserForms.h"
#include "frxResources.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCursor>
#include <QDateTime>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QMouseEvent>
#include <QScreen>
#include <QSet>
#include <QSettings>
#include <QSpinBox>
#include <QSplitter>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// A text of the language file's message section, or its built-in fallback.
QString text(const char *id, const char *builtIn)
{
    return heldLanguageFile().readString(QStringLiteral("Messages"), QLatin1String(id), QString::fromUtf8(builtIn));
}

} // namespace

QString TFMain::catalogueStamp()
{
    // What a change by another window shows in: the user's catalogue and rep/.
    QStringList stamp;
    for (const QString &path : {userforms::catalogueFile(), userforms::repFolder()}) {
        const QFileInfo info(path);
        stamp << (info.exists() ? QString::number(info.lastModified().toMSecsSinceEpoch()) + QLatin1Char(':') +
                                      QString::number(info.size())
                                : QStringLiteral("-"));
    }
    return stamp.join(QLatin1Char(' '));
}

void TFMain::refreshIfChanged()
{
    const QString stamp = catalogueStamp();
    if (stamp == m_catalogueStamp)
        return;
    const TReport *entry = entryOf(selectedNode());
    const QString name = entry ? entry->Name : QString();
    const QString fileName = entry ? entry->FileName : QString();
    reloadCatalogue();
    if (entry && !selectEntry(name, fileName))
        Preview->setMessage(text("FormGoneElsewhere", "Бланк, який ви переглядали, вилучено в іншому вікні."));
}

void TFMain::FormActivate()
{
    applyTexts();
    // Another window of the program may have changed the user's forms.
    refreshIfChanged();
    if (!(windowState() & Qt::WindowMaximized))
        setWindowState(windowState() | Qt::WindowMaximized);
}
