#pragma once

#include "ReportEngine.h"

#include <QAbstractScrollArea>

namespace rpt {

enum class TfrxZoomMode { zmDefault, zmWholePage, zmPageWidth };

// Embedded page preview: prepared pages one under another on a grey ground.
class TfrxPreview : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit TfrxPreview(QWidget *parent = nullptr);

    // Shows these pages (the report keeps them alive; the preview copies the light structure).
    void setPrepared(const PreparedReport &prepared);
    const PreparedReport &prepared() const { return m_prepared; }

    double Zoom() const { return m_zoom; }
    void setZoom(double zoom); // below 0.25 raised to 0.25; leaves a fit mode
    TfrxZoomMode ZoomMode() const { return m_mode; }
    void setZoomMode(TfrxZoomMode mode);

    int pageCount() const { return int(m_prepared.pages.size()); }
    int currentPage() const { return m_currentPage; } // 0-based, page in view

    bool OutlineVisible = false;
    int OutlineWidth = 120;

Q_SIGNALS:
    void currentPageChanged(int page);

private:
    PreparedReport m_prepared;
    double m_zoom = 1;
    TfrxZoomMode m_mode = TfrxZoomMode::zmDefault;
    int m_currentPage = 0;
};

} // namespace rpt
