// SPDX-License-Identifier: GPL-3.0-or-later
#include "PlainToolTip.h"

#include <QTextDocument>

namespace common {

QString plainToolTip(const QString &text)
{
    if (!Qt::mightBeRichText(text))
        return text;
    return QStringLiteral("<span style=\"white-space:pre-wrap\">") + text.toHtmlEscaped() + QStringLiteral("</span>");
}

} // namespace common
