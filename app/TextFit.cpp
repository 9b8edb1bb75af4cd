// SPDX-License-Identifier: GPL-3.0-or-later
#include "TextFit.h"

#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

int lineEditWidthFor(const QLineEdit *edit, const QString &text)
{
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.lineWidth = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit);
    const QFontMetrics metrics = edit->fontMetrics();
    // QLineEdit's own margins: two pixels each side of the text, and the cursor.
    const QMargins margins = edit->textMargins() + edit->contentsMargins();
    const QSize content(metrics.horizontalAdvance(text) + 2 * 2 + 1 + margins.left() + margins.right(),
                        metrics.height());
    return edit->style()->sizeFromContents(QStyle::CT_LineEdit, &option, content, edit).width();
}
