// SPDX-License-Identifier: GPL-3.0-or-later
// The canvas's in-place memo editing: one undo step when the text is kept.
#include "DesignerCanvas.h"

#include "InPlaceTextEditor.h"
#include "frxResources.h"

namespace rpt {

void DesignerCanvas::editText(const ObjectRef &memo)
{
    const View *view = findView(m_doc->report(), memo);
    if (!view || view->kind != ViewKind::Memo)
        return;
    if (textEditor())
        commitTextEdit();
    m_doc->setSelection({memo});
    m_editedMemo = memo;
    const QRectF r = viewRectOnPage(memo);
    m_textEditor->open(*view, QRectF(toViewport(r.topLeft()), toViewport(r.bottomRight())).toAlignedRect(), scale());
}

void DesignerCanvas::commitTextEdit()
{
    if (!textEditor())
        return;
    const QString text = m_textEditor->close();
    const ObjectRef ref = m_editedMemo;
    if (findView(m_doc->report(), ref))
        m_doc->modify(frxResources::Get(QStringLiteral("dsUndoEditText"), QStringLiteral("Edit Text")),
                      [&](ReportTemplate &t) { findView(t, ref)->text = text; });
    setFocus();
}

void DesignerCanvas::cancelTextEdit()
{
    if (!textEditor())
        return;
    m_textEditor->close();
    setFocus();
}

QPlainTextEdit *DesignerCanvas::textEditor() const
{
    return m_textEditor->editor();
}

} // namespace rpt
