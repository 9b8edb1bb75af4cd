// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Notices: what reading, conversion or preparation did with a template that
// the user should know of, without stopping. The layers below the windows
// hand up kinds and arguments only; the windows and the command-line renderer
// turn them into text from the component's text table.

#include <QList>
#include <QString>
#include <QStringList>

namespace rpt {

enum class NoticeKind {
    // reading
    ValueNotRead,         // args: attribute, value as written; the default was taken
    ElementNotUnderstood, // args: element tag; kept and written back, not laid out
    ParentTemplateUsed,   // args: parent file name
    // blank-form conversion
    ExpressionEmptied, // args: expression as written (brackets included)
    DataSetUnbound,    // args: data set name; the band is laid out RowCount times
    DataSetRemoved,    // args: data set name; its declaration went
    ScriptDropped,     // no args
    // preparation
    KindNotDrawn,      // args: element tag of an object or band that is kept but not drawn
    PageBlank,         // args: template page name; nothing on it is drawn
    BarCodeNotEncoded, // args: the text; it is no code of the bar code's kind, the box stays empty
    SubreportCycle,    // args: page the sub-report names, which holds it (itself or through others); left out
    // reading
    AmpersandAsText, // args: the text around it; a bare '&' that starts no reference is read as itself
    // blank-form conversion
    BandLaidOutOnce,   // no args; a data band bound to no data and laid out no times is laid out once
    CheckBoxUnchecked, // no args; a check box bound to data is drawn unchecked
    // preparation
    UnknownOrganisationField, // args: the expression; no such field of the organisation's details, it prints empty
    TextClipped,              // args: the text's beginning; the box shows only part of it
    GlyphsMissing,            // args: the characters; no font here draws them, they show as empty boxes
    PictureNotDecoded,        // no args; the picture's stored bytes hold no image read here, its box stays empty
    RichTextPicturesLeftOut,  // no args; the rich text holds pictures or embedded objects, which are not drawn
    RichTextLayoutLeftOut, // no args; the rich text's indents, paragraph spacing, tab stops or tables are not laid out
};

struct Notice {
    NoticeKind kind = NoticeKind::ValueNotRead;
    QStringList args;
    QString fileName; // the file it concerns, when known
    qint64 line = 0;  // 1-based; 0 when not known
    qint64 column = 0;
    QString objectName; // the object, band or page it concerns, when there is one

    friend bool operator==(const Notice &, const Notice &) = default;
};

using Notices = QList<Notice>;

} // namespace rpt
