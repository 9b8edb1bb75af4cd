// SPDX-License-Identifier: GPL-3.0-or-later
#include "DesignerDocument.h"

#include "TemplateFormat.h"
#include "TemplateProblemText.h"

#include <QUndoCommand>

namespace rpt {

namespace {

// Whole-template snapshot of before and after; cheap thanks to implicit sharing.
class SnapshotCommand : public QUndoCommand {
public:
    SnapshotCommand(DesignerDocument *doc, const QString &text, ReportTemplate before, ReportTemplate after,
                    Selection selectionBefore, Selection selectionAfter, quint64 mergeKey)
        : QUndoCommand(text), m_doc(doc), m_before(std::move(before)), m_after(std::move(after)),
          m_selectionBefore(std::move(selectionBefore)), m_selectionAfter(std::move(selectionAfter)),
          m_mergeKey(mergeKey)
    {
    }

    int id() const override { return m_mergeKey ? 1 : -1; }

    bool mergeWith(const QUndoCommand *other) override
    {
        const auto *next = static_cast<const SnapshotCommand *>(other);
        if (next->m_mergeKey != m_mergeKey)
            return false;
        m_after = next->m_after;
        m_selectionAfter = next->m_selectionAfter;
        return true;
    }

    void undo() override { m_doc->applyState(m_before, m_selectionBefore); }
    void redo() override
    {
        if (m_firstRedo) {
            m_firstRedo = false; // the document already holds the new state
            return;
        }
        m_doc->applyState(m_after, m_selectionAfter);
    }

private:
    DesignerDocument *m_doc;
    ReportTemplate m_before, m_after;
    Selection m_selectionBefore, m_selectionAfter;
    quint64 m_mergeKey;
    bool m_firstRedo = true;
};

} // namespace

DesignerDocument::DesignerDocument(QObject *parent) : DesignerDocument(ReportTemplate(), QString(), parent) {}

DesignerDocument::DesignerDocument(ReportTemplate report, const QString &fileName, QObject *parent)
    : QObject(parent), m_report(std::move(report)), m_fileName(fileName), m_undoStack(new QUndoStack(this))
{
    connect(m_undoStack, &QUndoStack::cleanChanged, this, [this](bool clean) { Q_EMIT modifiedChanged(!clean); });
}

DesignerDocument::~DesignerDocument()
{
    // Commands point back at the document; drop them before the members go,
    // telling no one: the listeners may be half destroyed themselves.
    m_undoStack->blockSignals(true);
    blockSignals(true);
    m_undoStack->clear();
}

void DesignerDocument::resetReport(ReportTemplate report, const QString &fileName)
{
    m_undoStack->clear();
    m_report = std::move(report);
    m_selection.clear();
    setFileName(fileName);
    m_currentPage = 0;
    m_undoStack->setClean();
    Q_EMIT changed();
    Q_EMIT selectionChanged();
    Q_EMIT currentPageChanged(m_currentPage);
}

bool DesignerDocument::modify(const QString &text, const Change &change, std::optional<Selection> selectionAfter,
                              quint64 mergeKey)
{
    ReportTemplate after = m_report;
    change(after);
    if (after == m_report && (!selectionAfter || validSelection(*selectionAfter) == m_selection))
        return false;
    const Selection before = m_selection;
    ReportTemplate old = std::move(m_report);
    m_report = after;
    Selection newSelection = validSelection(selectionAfter ? *selectionAfter : m_selection);
    const bool selectionMoved = newSelection != m_selection;
    m_selection = newSelection;
    m_undoStack->push(
        new SnapshotCommand(this, text, std::move(old), std::move(after), before, newSelection, mergeKey));
    if (m_currentPage >= m_report.pages.size())
        setCurrentPage(int(m_report.pages.size()) - 1);
    Q_EMIT changed();
    if (selectionMoved)
        Q_EMIT selectionChanged();
    return true;
}

void DesignerDocument::applyState(const ReportTemplate &report, const Selection &selection)
{
    m_report = report;
    const Selection valid = validSelection(selection);
    const bool selectionMoved = valid != m_selection;
    m_selection = valid;
    if (m_currentPage >= m_report.pages.size())
        setCurrentPage(qMax(0, int(m_report.pages.size()) - 1));
    Q_EMIT changed();
    if (selectionMoved)
        Q_EMIT selectionChanged();
}

Selection DesignerDocument::validSelection(const Selection &selection) const
{
    Selection valid;
    for (const auto &ref : selection)
        if (refersToObject(m_report, ref) && !valid.contains(ref))
            valid.append(ref);
    return valid;
}

void DesignerDocument::setSelection(const Selection &selection)
{
    const Selection valid = validSelection(selection);
    if (valid == m_selection)
        return;
    m_selection = valid;
    Q_EMIT selectionChanged();
}

QList<ObjectRef> DesignerDocument::selectedViews() const
{
    QList<ObjectRef> views;
    for (const auto &ref : m_selection)
        if (ref.isView())
            views.append(ref);
    return views;
}

void DesignerDocument::setCurrentPage(int page)
{
    page = qBound(0, page, qMax(0, int(m_report.pages.size()) - 1));
    if (page == m_currentPage)
        return;
    m_currentPage = page;
    Q_EMIT currentPageChanged(page);
}

void DesignerDocument::setFileName(const QString &fileName)
{
    if (fileName == m_fileName)
        return;
    m_fileName = fileName;
    Q_EMIT fileNameChanged(fileName);
}

bool DesignerDocument::save(const QString &path, QString *error)
{
    SaveProblem problem;
    if (!saveTemplateFile(m_report, path, &problem)) {
        if (error)
            *error = saveProblemText(problem);
        return false;
    }
    setFileName(path);
    m_undoStack->setClean();
    Q_EMIT saved(path);
    return true;
}

} // namespace rpt
