// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A rich-text object's document (RTF, as the designers that wrote the
// templates saved it): its text with the character formatting and paragraph
// alignment it is drawn with. Only what a form shows is read: groups, bold,
// italic, underline, strike-through, raised and lowered text, size, colour
// (with the colour table), font (with the font table), paragraphs and their
// alignment, \uN and \'hh characters; every other control word is passed over. Reading is bounded by the input:
// any bytes give a document, never a crash or a hang.

#include "ReportModel.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

namespace rpt {

// The formatting of a run of the text. What the document does not say
// (size, font, colour) is the object's own.
struct RichTextRun {
    qsizetype start = 0;
    qsizetype length = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    enum class Script { Normal, Super, Sub };
    Script script = Script::Normal;
    int halfPoints = 0; // size in half points; 0: the object's
    QColor color;       // invalid: the object's
    QString family;     // as the font table names it; empty: the object's

    friend bool operator==(const RichTextRun &, const RichTextRun &) = default;
};

struct RichTextDocument {
    // Paragraphs end in '\n' (\par, \line and table rows); \tab is '\t'.
    // Blanks and line ends at the end go.
    QString text;
    QList<RichTextRun> runs; // in text order, covering it, not overlapping
    // Per paragraph of the text, its alignment; none: the object's.
    QList<std::optional<HAlign>> alignments;
    // It holds pictures or embedded objects, which are not read.
    bool picturesLeftOut = false;
    // It asks for paragraph indents, spacing, tab stops or tables, which are
    // not laid out (the text flows without them).
    bool layoutLeftOut = false;
};

// Characters written as \'hh are decoded in the code page of their font
// (\fcharset, \cpg) or else of the document (\ansicpg; Windows-1251 when it
// names none), \uN as that character with its fallback dropped. Tables of
// fonts, colours and styles, document information, pictures and fields'
// instructions are not text.
RichTextDocument readRichText(QByteArrayView rtf);

// The document's text alone.
QString rtfPlainText(QByteArrayView rtf);

// The document with the characters of the text in `spans` ([start, end) of
// readRichText's text) taken out: the control words and groups among them
// stay, so the formatting around them is kept.
QByteArray rtfWithoutText(QByteArrayView rtf, const QList<std::pair<qsizetype, qsizetype>> &spans);

} // namespace rpt
