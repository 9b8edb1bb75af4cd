// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The document the designer edits: it owns the template, the undo stack, the
// selection and the file the template came from. Every change of the template
// goes through modify() (or an undo command pushed on undoStack()), so every
// change can be undone. Widgets hold no copy of the template: they read
// report() and redraw on changed().
//
// Typical use:
//
//     doc.modify(tr("Move"), [&](ReportTemplate &t) { t.pages[0].bands[1].views[2].left += 8; });
//
//     // a drag: one undo step for all mouse moves of one gesture
//     const quint64 key = doc.newMergeKey();
//     for (each mouse move) doc.modify(text, change, std::nullopt, key);
//
// modify() keeps the whole template before and after the change (the model's
// lists are implicitly shared, so a snapshot costs a few pointer copies plus
// the lists along the changed path).

#include "ReportModel.h"
#include "TemplateEdits.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QUndoStack>

#include <functional>
#include <optional>

namespace rpt {

using Selection = QList<ObjectRef>;

class DesignerDocument : public QObject {
    Q_OBJECT
public:
    using Change = std::function<void(ReportTemplate &)>;

    explicit DesignerDocument(QObject *parent = nullptr);
    explicit DesignerDocument(ReportTemplate report, const QString &fileName = QString(), QObject *parent = nullptr);
    ~DesignerDocument() override;

    const ReportTemplate &report() const { return m_report; }

    // Replaces the template without undo (opening a file): clears the undo
    // stack and the selection and marks the document unmodified.
    void resetReport(ReportTemplate report, const QString &fileName = QString());

    // The one way to change the template. Runs change on a copy; when the
    // copy differs, pushes an undo command named text (shown as "Undo text")
    // and returns true. selectionAfter (when given) becomes the selection
    // after the change and on redo; undo restores the selection of before.
    // A non-zero mergeKey merges this change into the previous command when
    // that one carried the same key and is still the top of the stack (one
    // undo step per drag gesture: take a key from newMergeKey() at its start).
    bool modify(const QString &text, const Change &change, std::optional<Selection> selectionAfter = std::nullopt,
                quint64 mergeKey = 0);

    quint64 newMergeKey() { return ++m_lastMergeKey; }

    QUndoStack *undoStack() const { return m_undoStack; }

    // Selection: references that do not name an existing object are dropped.
    const Selection &selection() const { return m_selection; }
    void setSelection(const Selection &selection);
    void clearSelection() { setSelection({}); }
    bool isSelected(const ObjectRef &ref) const { return m_selection.contains(ref); }
    QList<ObjectRef> selectedViews() const;

    // The page shown on the canvas (not an edit, not undone).
    int currentPage() const { return m_currentPage; }
    void setCurrentPage(int page);

    QString fileName() const { return m_fileName; }
    void setFileName(const QString &fileName);

    // Unsaved changes: true when the undo stack is away from its clean index.
    bool isModified() const { return !m_undoStack->isClean(); }
    void setClean() { m_undoStack->setClean(); }

    // Writes the template atomically; on success the document takes path as
    // its file name and becomes unmodified. On failure nothing changes.
    bool save(const QString &path, QString *error);

    // Used by the undo commands.
    void applyState(const ReportTemplate &report, const Selection &selection);

Q_SIGNALS:
    // The template changed (edit, undo, redo, reset).
    void changed();
    void selectionChanged();
    void currentPageChanged(int page);
    void modifiedChanged(bool modified);
    void fileNameChanged(const QString &fileName);
    // The template was written to this file.
    void saved(const QString &fileName);

private:
    Selection validSelection(const Selection &selection) const;

    ReportTemplate m_report;
    Selection m_selection;
    QString m_fileName;
    int m_currentPage = 0;
    quint64 m_lastMergeKey = 0;
    QUndoStack *m_undoStack;
};

} // namespace rpt
