// SPDX-License-Identifier: GPL-3.0-or-later
#include "DesignerPreviewLauncher.h"

#include "DesignerDocument.h"
#include "DesignerPreview.h"

namespace rpt {

DesignerPreviewLauncher::DesignerPreviewLauncher(DesignerDocument *document, QWidget *window)
    : QObject(window), m_document(document), m_window(window)
{
    setObjectName(QStringLiteral("DesignerPreviewLauncher"));
}

DesignerPreview *DesignerPreviewLauncher::showPreview()
{
    const ReportTemplate &report = m_document->report();
    auto *window = new DesignerPreview(report, previewDataSets(report, m_dataSets, m_copies), m_window);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    return window;
}

} // namespace rpt
