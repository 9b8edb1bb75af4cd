// SPDX-License-Identifier: GPL-3.0-or-later
#include "InPlaceTextEditor.h"

#include "PagePainter.h"

#include <QKeyEvent>
#include <QTextDocument>
#include <QTextOption>

#include <cmath>

namespace rpt {

InPlaceTextEditor::InPlaceTextEditor(QWidget *surface) : m_surface(surface) {}

InPlaceTextEditor::~InPlaceTextEditor()
{
    // The editor would lose its focus while the surface's children go and call back.
    if (m_editor) {
        m_editor->removeEventFilter(this);
        delete m_editor.data();
    }
}

void InPlaceTextEditor::open(const View &memo, QRect onScreen, double scale)
{
    auto *editor = new QPlainTextEdit(m_surface);
    editor->setObjectName(QStringLiteral("InPlaceTextEditor"));
    QString text = memo.text;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    editor->setPlainText(text);
    QFont font = memoFont(memo);
    font.setPixelSize(qMax(1, int(std::lround(font.pixelSize() * scale))));
    editor->setFont(font);
    editor->setFrameShape(QFrame::Box);
    // A small memo's editor has no room for scroll bars; wrapped text needs no horizontal one.
    editor->document()->setDocumentMargin(1);
    editor->setHorizontalScrollBarPolicy(memo.wordWrap ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    editor->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Laid out as the memo lays it out.
    static const Qt::Alignment horizontal[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight, Qt::AlignJustify};
    QTextOption option = editor->document()->defaultTextOption();
    option.setAlignment(horizontal[int(memo.hAlign)]);
    option.setWrapMode(memo.wordWrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    editor->document()->setDefaultTextOption(option);
    onScreen.setWidth(qMax(onScreen.width(), 60));
    onScreen.setHeight(qMax(onScreen.height(), editor->fontMetrics().height() * 2 + 8));
    editor->setGeometry(onScreen);
    editor->installEventFilter(this);
    editor->show();
    editor->setFocus();
    editor->selectAll();
    m_editor = editor;
}

QString InPlaceTextEditor::close()
{
    if (!m_editor)
        return {};
    QString text = m_editor->toPlainText();
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    QPlainTextEdit *editor = m_editor;
    m_editor = nullptr;
    editor->removeEventFilter(this);
    editor->hide();
    editor->deleteLater();
    return text;
}

bool InPlaceTextEditor::eventFilter(QObject *watched, QEvent *event)
{
    if (m_editor && watched == m_editor) {
        if (event->type() == QEvent::KeyPress) {
            auto *key = static_cast<QKeyEvent *>(event);
            if (key->key() == Qt::Key_Escape) {
                Q_EMIT cancelRequested();
                return true;
            }
            if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
                (key->modifiers() & Qt::ControlModifier)) {
                Q_EMIT keepRequested();
                return true;
            }
        } else if (event->type() == QEvent::FocusOut) {
            Q_EMIT keepRequested();
            return false;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace rpt
