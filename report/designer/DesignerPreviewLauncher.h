// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Opens the preview of the template as the designer holds it, prepared with
// the report's data sets. The designer window keeps one.

#include "ReportEngine.h"

#include <QList>
#include <QObject>

#include <optional>

class QWidget;

namespace rpt {

class DesignerDocument;
class DesignerPreview;

class DesignerPreviewLauncher : public QObject {
    Q_OBJECT
public:
    // The preview windows open over window.
    DesignerPreviewLauncher(DesignerDocument *document, QWidget *window);

    // The report's data sets (names and record counts) and, when given, the
    // copies count that overrides their record counts.
    void setDataSets(const QList<DataSetInfo> &dataSets) { m_dataSets = dataSets; }
    void setCopies(std::optional<int> copies) { m_copies = copies; }
    QList<DataSetInfo> dataSets() const { return m_dataSets; }

    // Opens the preview of the template as edited; returns the window (deleted when closed).
    DesignerPreview *showPreview();

private:
    DesignerDocument *m_document;
    QWidget *m_window;
    QList<DataSetInfo> m_dataSets;
    std::optional<int> m_copies;
};

} // namespace rpt
