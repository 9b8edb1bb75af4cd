// SPDX-License-Identifier: GPL-3.0-or-later
// Templates dropped on the main window join the user's forms.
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

void TFMain::dragEnterEvent(QDragEnterEvent *event)
{
    if (!droppedTemplates(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void TFMain::dropEvent(QDropEvent *event)
{
    const QStringList files = droppedTemplates(event->mimeData());
    if (files.isEmpty())
        return;
    event->acceptProposedAction();
    // Imported after the drop has finished: the questions are modal.
    QTimer::singleShot(0, this, [this, files] {
        rpt::guarded(this, [this, &files] {
            for (const QString &file : files)
                FormCommands->importFile(file);
        });
    });
}

QStringList TFMain::droppedTemplates(const QMimeData *data)
{
    QStringList files;
    if (!data || !data->hasUrls())
        return files;
    for (const QUrl &url : data->urls()) {
        const QString suffix = QFileInfo(url.fileName()).suffix().toLower();
        if (url.isLocalFile() &&
            (suffix == QLatin1String("fr3") || suffix == QLatin1String("frx") || suffix == QLatin1String("xml")))
            files << url.toLocalFile();
    }
    return files;
}
