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
    m_editedName = view->name;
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

bool DesignerCanvas::findEditedMemo()
{
    const auto isEdited = [this](const View *view) {
        return view && view->kind == ViewKind::Memo && view->name == m_editedName;
    };
    if (isEdited(findView(m_doc->report(), m_editedMemo)))
        return true;
    const Page *page = findPage(m_doc->report(), ObjectRef::forPage(m_editedMemo.page));
    if (!page)
        return false;
    for (int i = 0; i < page->views.size(); ++i)
        if (isEdited(&page->views[i])) {
            m_editedMemo = ObjectRef::forPageView(m_editedMemo.page, i);
            return true;
        }
    for (int b = 0; b < page->bands.size(); ++b)
        for (int i = 0; i < page->bands[b].views.size(); ++i)
            if (isEdited(&page->bands[b].views[i])) {
                m_editedMemo = ObjectRef::forView(m_editedMemo.page, b, i);
                return true;
            }
    return false;
}

QPlainTextEdit *DesignerCanvas::textEditor() const
{
    return m_textEditor->editor();
}

} // namespace rpt
