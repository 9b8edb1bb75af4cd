// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The designer's formatting toolbars: text (font, size, bold / italic /
// underline, horizontal and vertical alignment, text and fill colour), frame
// (sides, all, none, width, style, colour) and alignment of several objects.
// On/off states are checkable actions, so their tool buttons are check-style
// buttons. Each click is one undoable edit of the selected objects; the
// states follow the selection.

#include "Alignment.h"
#include "DesignerDocument.h"

#include <QPointer>
#include <QToolBar>

#include <functional>

class QActionGroup;
class QComboBox;
class QFontComboBox;
class QToolButton;

namespace rpt {

// Aligns the selected views (the first selected is the reference) as one undo step.
bool alignSelection(DesignerDocument &document, AlignCommand command);

class FormatToolbar : public QToolBar {
    Q_OBJECT
public:
    explicit FormatToolbar(DesignerDocument *document, QWidget *parent = nullptr);

    QAction *boldAction() const { return m_bold; }
    QAction *italicAction() const { return m_italic; }
    QAction *underlineAction() const { return m_underline; }
    QAction *hAlignAction(HAlign align) const { return m_hAlign[int(align)]; }
    QAction *vAlignAction(VAlign align) const { return m_vAlign[int(align)]; }
    QFontComboBox *fontNameBox() const { return m_fontName; }
    QComboBox *fontSizeBox() const { return m_fontSize; }

    // Applies a colour as the text or fill colour buttons do.
    void applyTextColor(quint32 color);
    void applyFillColor(quint32 color);

    void updateState();

private:
    void toggleStyle(FontStyle style, bool on);

    QPointer<DesignerDocument> m_document;
    QAction *m_bold;
    QAction *m_italic;
    QAction *m_underline;
    QAction *m_hAlign[4];
    QAction *m_vAlign[3];
    QFontComboBox *m_fontName;
    QComboBox *m_fontSize;
    QToolButton *m_textColor;
    QToolButton *m_fillColor;
    bool m_updating = false;
};

class FrameToolbar : public QToolBar {
    Q_OBJECT
public:
    explicit FrameToolbar(DesignerDocument *document, QWidget *parent = nullptr);

    // FrameLeft, FrameRight, FrameTop, FrameBottom
    QAction *sideAction(FrameSide side) const;
    QAction *allAction() const { return m_all; }
    QAction *noneAction() const { return m_none; }
    QComboBox *widthBox() const { return m_width; }
    QComboBox *styleBox() const { return m_style; }

    void applyFrameColor(quint32 color);
    void updateState();

private:
    QPointer<DesignerDocument> m_document;
    QAction *m_sides[4]; // left, right, top, bottom
    QAction *m_all;
    QAction *m_none;
    QComboBox *m_width;
    QComboBox *m_style;
    QToolButton *m_color;
    bool m_updating = false;
};

class AlignmentToolbar : public QToolBar {
    Q_OBJECT
public:
    explicit AlignmentToolbar(DesignerDocument *document, QWidget *parent = nullptr);

    QAction *action(AlignCommand command) const;
    void updateState();

private:
    QPointer<DesignerDocument> m_document;
    QList<QPair<AlignCommand, QAction *>> m_actions;
};

} // namespace rpt
