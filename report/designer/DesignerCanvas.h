// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The designer's drawing surface: one template page at true size, its bands as
// captioned strips in layout order, the views drawn by the component's
// painter. It keeps no copy of the model: it reads the document on every
// paint and turns gestures into document edits. Only a gesture in progress
// (a drag, a rubber band) lives here until the mouse button is released.
// Its jobs are kept apart: painting (DesignerCanvasPainting.cpp), gestures
// (DesignerCanvasGestures.cpp), what lies under a point (CanvasHitTest),
// in-place text editing (InPlaceTextEditor); here zoom, scrolling and keys.

#include "DesignerDocument.h"
#include "DesignerGeometry.h"

#include <QAbstractScrollArea>
#include <QTimer>

#include <memory>
#include <optional>

class QPlainTextEdit;

namespace rpt {

class DesignerRuler;
struct ExpressionContext;
class InPlaceTextEditor;

class DesignerCanvas : public QAbstractScrollArea {
    Q_OBJECT
public:
    // Selecting, or placing a new object of a kind.
    struct Tool {
        std::optional<ViewKind> inserts;
        static Tool select() { return {}; }
        static Tool insert(ViewKind kind) { return {kind}; }
        bool isSelect() const { return !inserts; }
        bool is(ViewKind kind) const { return inserts == kind; }
        friend bool operator==(const Tool &, const Tool &) = default;
    };
    enum class ZoomMode { Fixed, WholePage, PageWidth };

    explicit DesignerCanvas(DesignerDocument *document, QWidget *parent = nullptr);
    ~DesignerCanvas() override;

    DesignerDocument *document() const { return m_doc; }

    static constexpr double kMinZoom = 0.25, kMaxZoom = 5.0;
    double zoom() const { return m_zoom; }
    // Viewport pixels per page unit: the zoom times the screen's logical dots per 96,
    // so that 100 % shows the paper at its true size.
    double scale() const { return m_zoom * m_screenScale; }
    void setZoom(double zoom); // clamped to 25..500 %
    ZoomMode zoomMode() const { return m_zoomMode; }
    void setZoomMode(ZoomMode mode); // whole page / page width follow the window size

    bool showGrid() const { return m_showGrid; }
    void setShowGrid(bool on);
    bool snapToGrid() const { return m_snap; }
    void setSnapToGrid(bool on) { m_snap = on; }
    double gridStep() const { return m_gridStep; } // px
    void setGridStep(double px);

    Tool tool() const { return m_tool; }
    void setTool(Tool tool);
    // Image bytes the picture tool embeds.
    void setPendingPicture(const QByteArray &bytes) { m_pendingPicture = bytes; }

    // What new memos are given.
    void setDefaultFont(const Font &font) { m_defaultFont = font; }

    // Page coordinates (px at 96 dpi from the paper's corner) to viewport
    // coordinates and back.
    QPointF toViewport(QPointF pagePoint) const;
    QPointF toPage(QPointF viewportPoint) const;
    // A view's rectangle in page coordinates; empty when the reference is stale.
    QRectF viewRectOnPage(const ObjectRef &ref) const;
    QList<BandPlace> bandPlaces() const;

    // Whether a drag near an edge is scrolling the page by itself.
    bool isAutoScrolling() const { return m_autoScroll.isActive(); }

    // Page coordinates of the pointer over the canvas, when it was there.
    std::optional<QPointF> pointerPosition() const { return m_pointer; }

    // The in-place memo editor while one is open.
    QPlainTextEdit *textEditor() const;
    void editText(const ObjectRef &memo);
    void commitTextEdit();
    void cancelTextEdit();

    // Draws what the viewport shows; used by paintEvent and by benchmarks.
    void paintCanvas(QPainter &painter, const QRect &exposed);

    // Edits bound to keys (also reachable from the window's menus).
    void moveSelection(double dx, double dy);
    void resizeSelection(double dw, double dh);
    void deleteSelection();
    // Puts the selected views last (drawn over the others) or first in their bands.
    void bringToFront(bool front = true);
    void sendToBack() { bringToFront(false); }
    // Selects the next (or previous) view of the page in drawing order; false when there is none.
    bool selectNextView(bool forward);
    // Places an object of the current tool on the selected band (Return key).
    void insertAtDefaultPlace();
    void ensureVisible(const ObjectRef &ref);

Q_SIGNALS:
    void zoomChanged(double zoom);
    void toolChanged(rpt::DesignerCanvas::Tool tool);
    // Page coordinates under the pointer (for the status bar).
    void pointerMoved(QPointF pagePoint);
    // A short note for the status bar.
    void statusMessage(const QString &text);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    enum class Gesture { None, Move, Resize, BandHeight, Rubber, Create };

    const Page *currentPage() const;
    QSizeF contentSize() const; // page units
    void updateScrollBars();
    void applyZoomMode();
    void updateRulers();
    QPointF pageOrigin() const; // viewport position of the paper's corner
    double snap(double value) const;
    QPointF snapPoint(QPointF pagePoint) const; // to the grid from m_gridOrigin
    ObjectRef viewAt(QPointF pagePoint) const;
    Handle handleAt(QPointF pagePoint, ObjectRef *owner) const;
    int bandEdgeAt(QPointF pagePoint) const;
    QPointF moveDelta(QPointF pagePoint) const;
    void autoScrollStep();
    void finishGesture(QPointF pagePoint, Qt::KeyboardModifiers modifiers);
    void commitMove(QPointF delta);
    void commitResize(QPointF pointer);
    // The grabbed view as the resize gesture shapes it with the pointer at pointer.
    View reshaped(const View &stored, const BandPlace &place, QPointF pointer) const;
    // fit: the object is placed for the user, so it is kept within its band.
    void commitCreate(QRectF rect, bool straight, bool fit = false);
    QRectF createRect(QPointF pagePoint, bool straight) const;
    // The canvas's layers, bottom to top (DesignerCanvasPainting.cpp).
    void paintPaper(QPainter &painter, const Page &page) const;
    void paintBands(QPainter &painter, const Page &page, const QList<BandPlace> &places,
                    const QRectF &exposedPage) const;
    void drawBand(QPainter &painter, const Band &band, const BandPlace &place) const;
    void drawGrid(QPainter &painter, const QRectF &body, const QRectF &exposedPage) const;
    void paintPageViews(QPainter &painter, const Page &page, const BandPlace &onPage,
                        const ExpressionContext &context) const;
    void paintBandViews(QPainter &painter, const Page &page, const QList<BandPlace> &places, const QRectF &exposedPage,
                        const ExpressionContext &context) const;
    void paintBandView(QPainter &painter, const View &view, QPointF origin, const QRectF &exposedPage,
                       const ExpressionContext &context) const;
    void paintSelection(QPainter &painter, const QList<BandPlace> &places, const BandPlace &onPage) const;
    void paintBandSelected(QPainter &painter, const BandPlace *place) const;
    void paintGesture(QPainter &painter, const QList<BandPlace> &places) const;
    // How far the move gesture in progress takes the selection.
    QPointF gestureShift() const;
    // Follows the memo under the in-place editor to its place after a change;
    // false when it is gone.
    bool findEditedMemo();

    DesignerDocument *m_doc;
    double m_zoom = 1;
    double m_screenScale = 1;
    ZoomMode m_zoomMode = ZoomMode::Fixed;
    bool m_showGrid = true;
    bool m_snap = true;
    double m_gridStep = kPixelsPerMm;
    Tool m_tool;
    QByteArray m_pendingPicture;
    Font m_defaultFont;

    Gesture m_gesture = Gesture::None;
    QPointF m_pressPoint; // page coordinates
    QPointF m_pressViewportPoint;
    // Whether the pointer went past the drag threshold since the press: before
    // that a move, resize or band height gesture changes nothing.
    bool m_dragged = false;
    QPointF m_currentPoint; // page coordinates
    ObjectRef m_grabbed;    // view under the press (move / resize)
    Handle m_handle = Handle::None;
    int m_band = -1; // band whose height is dragged
    bool m_straight = false;
    std::optional<QPointF> m_pointer;
    QPointF m_lastViewportPoint; // of the drag in progress
    QTimer m_autoScroll;
    QPointF m_gridOrigin; // band corner the grid of a new view starts from

    DesignerRuler *m_hRuler;
    DesignerRuler *m_vRuler;
    std::unique_ptr<InPlaceTextEditor> m_textEditor;
    ObjectRef m_editedMemo;
    QString m_editedName; // finds the memo again when a change reorders its list
};

} // namespace rpt
