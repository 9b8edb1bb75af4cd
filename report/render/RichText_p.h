// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The plain text of a rich-text (RTF) document, as a blank form shows it:
// the words and line breaks, without formatting, tables of fonts, colours and
// styles, document information or pictures.

#include <QByteArrayView>
#include <QString>

namespace rpt {

// Characters written as \'xx are decoded in the code page of their font
// (\fcharset) or else of the document (\ansicpg; Windows-1251 when it names
// none), \uN as that character with its fallback dropped; \par, \line, \row
// and \page end a line, \tab and \cell give a tab. Blanks and line ends at the end go.
QString rtfPlainText(QByteArrayView rtf);

} // namespace rpt
