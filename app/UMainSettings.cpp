// SPDX-License-Identifier: GPL-3.0-or-later
// What the main window remembers between runs: geometry, splitter and choices.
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
// The program's own settings, whatever the application object is named.
std::unique_ptr<QSettings> windowSettings()
{
    return std::make_unique<QSettings>(QStringLiteral("Ledgerleaf"), QStringLiteral("Ledgerleaf"));
}
constexpr int kMinTreeWidth = 193;
} // namespace

void TFMain::saveSettings() const
{
    auto settings = windowSettings();
    settings->beginGroup(QStringLiteral("MainWindow"));
    if (const TReport *entry = entryOf(selectedNode())) {
        settings->setValue(QStringLiteral("LastForm"), entry->Name);
        settings->setValue(QStringLiteral("LastFormFile"), entry->FileName);
    }
    settings->setValue(QStringLiteral("ZoomMode"), int(Preview->ZoomMode()));
    settings->setValue(QStringLiteral("ZoomIndex"), cbZoom->currentIndex());
    if (const auto *thumbnails = findChild<QAction *>(QStringLiteral("AThumbnails")))
        settings->setValue(QStringLiteral("Thumbnails"), thumbnails->isChecked());
    if (!Splitter->sizes().isEmpty())
        settings->setValue(QStringLiteral("TreeWidth"), Splitter->sizes().constFirst());
    settings->endGroup();
}

void TFMain::restoreSettings()
{
    // A value of the wrong kind or out of range (a broken file) is not used.
    auto settings = windowSettings();
    settings->beginGroup(QStringLiteral("MainWindow"));
    bool ok = false;
    const int width = settings->value(QStringLiteral("TreeWidth")).toInt(&ok);
    const int total = Splitter->width() > 0 ? std::max(Splitter->width(), 719) : 719;
    if (ok && width >= Tree->minimumWidth() && width <= total * 3 / 4)
        Splitter->setSizes({width, total - width - Splitter->handleWidth()});
    else
        fitTreeToNames();
    if (const QVariant shown = settings->value(QStringLiteral("Thumbnails")); shown.isValid())
        if (auto *thumbnails = findChild<QAction *>(QStringLiteral("AThumbnails")))
            thumbnails->setChecked(shown.toString() == QLatin1String("true"));
    const int mode = settings->value(QStringLiteral("ZoomMode")).toInt(&ok);
    if (ok && mode == int(rpt::TfrxZoomMode::zmWholePage))
        btnWholePageClick();
    else if (ok && mode == int(rpt::TfrxZoomMode::zmPageWidth))
        btnPageWidthClick();
    const int index = settings->value(QStringLiteral("ZoomIndex")).toInt(&ok);
    if (ok && index >= 0 && index < cbZoom->count()) {
        cbZoom->setCurrentIndex(index);
        if (mode == int(rpt::TfrxZoomMode::zmDefault))
            cbZoomChange();
    }
    const QString name = settings->value(QStringLiteral("LastForm")).toString();
    if (!name.isEmpty())
        selectEntry(name, settings->value(QStringLiteral("LastFormFile")).toString());
    settings->endGroup();
}

void TFMain::fitTreeToNames()
{
    // Wide enough for the names (a copy's "(копія)" included), within reason.
    Tree->resizeColumnToContents(0);
    const int wanted = Tree->columnWidth(0) + 2 * Tree->frameWidth() + 8;
    const int width = std::clamp(wanted, kMinTreeWidth, 360);
    const int total = std::max(Splitter->width(), 719);
    Splitter->setSizes({width, total - width - Splitter->handleWidth()});
}
