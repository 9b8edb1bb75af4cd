// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The questions the designer asks the user. Tests replace them with answers
// given in advance.

#include "Notice.h"
#include "ReportModel.h"

#include <QString>

class QWidget;

namespace rpt {

class DesignerPrompts {
public:
    enum class SaveChoice { Save, Discard, Cancel };

    virtual ~DesignerPrompts();

    // Closing with unsaved changes.
    virtual SaveChoice askSaveChanges(QWidget *parent, const QString &fileName);
    // Save As; an empty result cancels.
    virtual QString askSaveFileName(QWidget *parent, const QString &startPath);
    // The image file a picture embeds; empty cancels.
    virtual QString askPictureFile(QWidget *parent, const QString &startDir);
    // Saving failed; returns whether to try Save As.
    virtual bool saveFailed(QWidget *parent, const QString &fileName, const QString &message);
    // Page setup dialog on *page; false when cancelled.
    virtual bool editPage(QWidget *parent, Page *page);
    // Memo text dialog on *text ("\r\n" lines); false when cancelled.
    virtual bool editMemoText(QWidget *parent, QString *text);
    // What the conversion to a blank form changed (nothing when empty).
    virtual void showConversion(QWidget *parent, const Notices &notices);
};

} // namespace rpt
