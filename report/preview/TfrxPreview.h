// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PageFinder.h"
#include "ReportEngine.h"

#include <QAbstractScrollArea>
#include <QHash>
#include <QList>
#include <QPoint>
#include <QRectF>
#include <QString>

#include <optional>

class QLabel;
#include <vector>

namespace rpt {

enum class TfrxZoomMode { zmDefault, zmWholePage, zmPageWidth };

// Embedded page preview: prepared pages one under another on a grey ground.
// Only the pages in view are painted, so a long report opens as fast as a
// short one.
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
    // Ctrl+plus, Ctrl+minus, Ctrl+0.
    void zoomIn();
    void zoomOut();
    void zoomToActualSize();
    static constexpr double kZoomStep = 1.25;
    void setZoomMode(TfrxZoomMode mode);

    int pageCount() const { return int(m_prepared.pages.size()); }
    int currentPage() const { return m_currentPage; } // 0-based, page in view

    // Scrolls so that the page's top is at the top of the view.
    void scrollToPage(int page);
    // Where a page is drawn, in viewport coordinates.
    QRectF pageRect(int page) const;

    // A message shown in the view while there are no pages (why a form
    // shows nothing); empty for none.
    void setMessage(const QString &message);
    const QString &message() const { return m_message; }

    // What the template's reading, conversion and layout left to know, in a
    // line under the pages (all of them in its tooltip); none hides the line.
    void setNotices(const Notices &notices);
    // Takes its names for assistive technology from the text table again.
    void retranslate() { updateAccessibleText(); }
    const Notices &notices() const { return m_notices; }
    // Found text marked on the pages; `current` (an index into matches, or -1)
    // stands out from the others.
    void setHighlights(const QList<FindMatch> &matches, int current);
    // Marks matches[from...] too, as a search finds them: only what is new
    // is copied, so a long search costs its matches once. Matches come in
    // page order.
    void addHighlights(const QList<FindMatch> &matches, qsizetype from);
    void setCurrentMatch(int current);
    const QList<FindMatch> &highlights() const { return m_matches; }
    // Scrolls so that a match is in view (and makes it the current one).
    void showMatch(int index);
    // Where a match stands on its page (page units).
    QRectF matchRect(int index);
    int currentMatch() const { return m_currentMatch; }

    // The pages the last paint drew (to check that only pages in view are painted).
    const QList<int> &lastPaintedPages() const { return m_paintedPages; }

    static constexpr double kMinimumZoom = 0.25;
    static constexpr double kMaximumZoom = 20;
    static constexpr int kPageGap = 10;   // logical pixels around and between pages
    static constexpr int kShadowSize = 3; // logical pixels

    bool OutlineVisible = false;
    int OutlineWidth = 120;

Q_SIGNALS:
    void currentPageChanged(int page);
    void zoomChanged(double zoom);
    void preparedChanged(); // new pages were set

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    struct Anchor {
        int page = -1;
        double pageFraction = 0;         // vertical place in the page
        double viewportY = 0;            // where that place was in the viewport
        double horizontalFraction = 0.5; // across the page
        double viewportX = -1;           // where that place was across; < 0: the middle
    };

    double scale() const; // logical pixels per page unit
    double screenFactor() const;
    double pageLeft(int page) const;   // content coordinates
    double pageTop(int page) const;    // content coordinates
    double pageBottom(int page) const; // content coordinates
    double contentWidth() const;
    double contentHeight(double zoom) const;
    double fitZoom() const;
    int firstPageBelow(double contentY) const;

    // pointer: a place in the viewport to keep still, when it is on the page in view.
    void applyZoom(double zoom, bool keepAnchor = true, std::optional<QPointF> pointer = {});
    Anchor anchor(std::optional<QPointF> pointer = {}) const;
    void restore(const Anchor &anchor);
    void updateScrollBars();
    void updateCurrentPage();
    void updateAccessibleText();
    void placeNoticeLine();

    PreparedReport m_prepared;
    std::vector<double> m_heightSums; // page heights before page i, page units; size pages + 1
    std::vector<double> m_widths;     // page widths, page units
    double m_maxWidth = 0, m_maxHeight = 0;
    double m_zoom = 1;
    TfrxZoomMode m_mode = TfrxZoomMode::zmDefault;
    int m_currentPage = 0;
    QList<int> m_paintedPages;
    Notices m_notices;
    QLabel *m_noticeLine = nullptr; // child widget
    QString m_message;
    bool m_updatingScrollBars = false;
    QPoint m_dragFrom; // pointer position while the pages are dragged
    bool m_dragging = false;
    std::pair<qsizetype, qsizetype> matchesOnPage(int page) const; // [first, end) in m_matches
    const QList<QRectF> &matchRectsOf(int page);

    QList<FindMatch> m_matches; // in page order
    // Where the matches of the pages last painted stand, worked out for
    // those pages only: page -> one rectangle per match, in order.
    QHash<int, QList<QRectF>> m_matchRects;
    int m_currentMatch = -1;
};

} // namespace rpt
