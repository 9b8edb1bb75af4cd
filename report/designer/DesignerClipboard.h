// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Cut, copy, paste and duplicate of designer objects. What is copied travels
// as template XML (the file format itself), so it pastes into another
// template, into another designer window and after the designer was closed.
// The system clipboard gets the XML under kTemplateMimeType and as text.

#include "DesignerDocument.h"
#include "ReportModel.h"

#include <QObject>
#include <QPointF>
#include <QString>

#include <memory>

class QClipboard;
class QMimeData;

namespace rpt {

inline const QString kTemplateMimeType = QStringLiteral("application/x-ledgerleaf-template");

// What a clip holds: views (on carrier bands), whole bands, or whole pages.
enum class ClipKind { Views, Bands, Pages };

// A template holding copies of the selected objects. Views win over bands
// and bands over pages when the selection mixes them (what the user sees
// selected innermost). Empty (no pages) when nothing is selected.
ReportTemplate makeClip(const ReportTemplate &report, const Selection &selection);
ClipKind clipKind(const ReportTemplate &clip);

std::unique_ptr<QMimeData> clipToMimeData(const ReportTemplate &clip);
// Reads a clip from our MIME type, else from text holding template XML.
bool clipFromMimeData(const QMimeData *data, ReportTemplate *clip);

// Where a paste goes: the page, and for views the band (-1: chosen from the
// clip's band kind, else the first master data band, else the first band).
struct PasteTarget {
    int page = 0;
    int band = -1;
};

// Pastes a clip into report: names made unique, Child links among pasted
// bands kept, views shifted by offset and then by step across and down while
// they would lie exactly on an existing view of the same kind. Returns the pasted objects.
Selection pasteClip(ReportTemplate &report, const ReportTemplate &clip, const PasteTarget &target, QPointF offset = {},
                    double step = 8);

// The clipboard commands on a document; every change is one undo step.
class DesignerClipboard : public QObject {
    Q_OBJECT
public:
    explicit DesignerClipboard(DesignerDocument *document, QObject *parent = nullptr);

    bool canCopy() const;
    bool canPaste() const;

    bool copy();
    bool cut();
    bool paste();
    bool duplicate();

    // Where paste puts things for the current selection and page.
    PasteTarget pasteTarget() const;

    // Step by which pastes and duplicates are shifted (px); the designer sets its grid step.
    double offsetStep = 8;

Q_SIGNALS:
    void canPasteChanged(bool canPaste);

private:
    DesignerDocument *m_document;
};

} // namespace rpt
