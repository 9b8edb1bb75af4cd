// SPDX-License-Identifier: GPL-3.0-or-later
// The designer window's saving: Save, Save As, where they start and write,
// and the question on closing with unsaved changes.
#include "DesignerWindow.h"

#include "frxResources.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QStatusBar>

namespace rpt {

namespace {

QString R(const char *id, const char *text)
{
    return frxResources::Get(QString::fromLatin1(id), QString::fromUtf8(text));
}

} // namespace

QString DesignerWindow::startFolder() const
{
    if (!m_doc->fileName().isEmpty())
        return QFileInfo(m_doc->fileName()).absolutePath();
    if (!m_initialDir.isEmpty())
        return m_initialDir;
    return QDir::currentPath();
}

bool DesignerWindow::writeTo(const QString &path, bool offerSaveAs)
{
    QString error;
    if (m_doc->save(path, &error)) {
        m_savedReport = m_doc->report();
        statusBar()->showMessage(R("dsSaved", "Saved %1").arg(QDir::toNativeSeparators(path)), 5000);
        return true;
    }
    if (offerSaveAs && m_prompts->saveFailed(this, QDir::toNativeSeparators(path), error))
        return saveAs();
    if (!offerSaveAs)
        m_prompts->saveFailed(this, QDir::toNativeSeparators(path), error);
    return false;
}

QString DesignerWindow::saveLocationFor(const QString &path) const
{
    const QString other = m_saveLocation ? m_saveLocation(path) : QString();
    return other.isEmpty() ? path : other;
}

void DesignerWindow::commitPendingEdits()
{
    if (m_canvas->textEditor())
        m_canvas->commitTextEdit();
    // A field (of the inspector, of a toolbar) takes its text on Enter or
    // when it loses the focus; a key command leaves the focus where it is.
    auto *field = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    if (field && isAncestorOf(field) && field->isModified() && field->hasAcceptableInput()) {
        field->setModified(false);
        Q_EMIT field->editingFinished();
    }
}

bool DesignerWindow::save()
{
    commitPendingEdits();
    const QString own = m_doc->fileName();
    if (own.isEmpty())
        return saveAs();
    const QString target = saveLocationFor(own);
    // Nothing changed: the file stays as it is, byte for byte (its line
    // ends, its encoding, the parts the designer only carries along).
    if (!m_doc->isModified() && target == own && QFileInfo(own).isFile()) {
        statusBar()->showMessage(
            R("dsNothingChanged", "No changes: %1 is left as it is").arg(QDir::toNativeSeparators(own)), 5000);
        return true;
    }
    if (!writeTo(target, true))
        return false;
    if (target != own && m_doc->fileName() == target)
        statusBar()->showMessage(R("dsSavedCopy", "%1 cannot be changed here; your copy is saved as %2")
                                     .arg(QDir::toNativeSeparators(own), QDir::toNativeSeparators(target)));
    return true;
}

bool DesignerWindow::saveAs()
{
    commitPendingEdits();
    const QString start = m_doc->fileName().isEmpty() ? startFolder() : saveLocationFor(m_doc->fileName());
    QString path = m_prompts->askSaveFileName(this, start);
    if (path.isEmpty())
        return false;
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".fr3");
    // A failed Save As does not offer itself again; it says so.
    return writeTo(path, false);
}

ReportTemplate DesignerWindow::resultTemplate() const
{
    return m_discarded ? m_savedReport : m_doc->report();
}

void DesignerWindow::closeEvent(QCloseEvent *event)
{
    commitPendingEdits();
    m_discarded = false;
    if (m_doc->isModified()) {
        switch (m_prompts->askSaveChanges(this, m_doc->fileName())) {
        case DesignerPrompts::SaveChoice::Save:
            if (!save()) {
                event->ignore();
                return;
            }
            break;
        case DesignerPrompts::SaveChoice::Discard:
            m_discarded = true;
            break;
        case DesignerPrompts::SaveChoice::Cancel:
            event->ignore();
            return;
        }
    }
    event->accept();
}

} // namespace rpt
