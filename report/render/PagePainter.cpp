// SPDX-License-Identifier: GPL-3.0-or-later
#include "PagePainter.h"

#include "BandStretch.h"
#include "BarCodeSymbols_p.h"
#include "CharacterGrid_p.h"
#include "CrossTabGrid_p.h"
#include "MemoTextLayout_p.h"
#include "PictureCache_p.h"
#include "RichTextLayout_p.h"
#include "TextLayoutCache_p.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPaintEngine>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <memory>

namespace rpt {

namespace {

int normalisedRotation(int rotation)
{
    int quarter = int(std::lround(rotation / 90.0)) % 4;
    if (quarter < 0)
        quarter += 4;
    return quarter * 90;
}

// Geometry this large is a broken template, not a form.
constexpr double kLargestCoordinate = 1.0e6;
constexpr double kLargestFrameWidth = 200;

bool sane(double value)
{
    return std::isfinite(value) && std::abs(value) <= kLargestCoordinate;
}

double frameWidth(const Frame &frame)
{
    return frame.width > 0 ? std::min(frame.width, kLargestFrameWidth) : 1.0; // NaN and 0 draw 1 px
}

// How the objects of one page are drawn on one device.
struct DrawContext {
    // Objects that need no clip or saved state are drawn without; false draws
    // every object the general way.
    bool shortcuts = true;
    // Device pixels per page unit on a raster device (screen, picture), where
    // lines are made whole pixels wide; 0 on vector devices (PDF, printer),
    // which get the exact width.
    double rasterScale = 0;
};

DrawContext drawContext(const QPainter &painter, bool shortcuts)
{
    DrawContext context;
    context.shortcuts = shortcuts;
    const QPaintEngine *engine = painter.paintEngine();
    if (engine && engine->type() == QPaintEngine::Raster) {
        const double scale = std::sqrt(std::abs(painter.deviceTransform().determinant()));
        if (std::isfinite(scale) && scale > 0)
            context.rasterScale = scale;
    }
    return context;
}

// Sets a render hint for its lifetime, touching the painter only when the
// hint is not already so.
class HintScope {
public:
    HintScope(QPainter &painter, QPainter::RenderHint hint, bool on)
        : m_painter(painter), m_hint(hint), m_was(painter.testRenderHint(hint))
    {
        if (m_was != on)
            m_painter.setRenderHint(m_hint, on);
        m_changed = m_was != on;
    }
    ~HintScope()
    {
        if (m_changed)
            m_painter.setRenderHint(m_hint, m_was);
    }
    HintScope(const HintScope &) = delete;
    HintScope &operator=(const HintScope &) = delete;

private:
    QPainter &m_painter;
    QPainter::RenderHint m_hint;
    bool m_was;
    bool m_changed = false;
};

void setPenIfChanged(QPainter &painter, const QPen &pen)
{
    if (painter.pen() != pen)
        painter.setPen(pen);
}

void setBrushIfChanged(QPainter &painter, const QBrush &brush)
{
    if (painter.brush() != brush)
        painter.setBrush(brush);
}

QPen framePen(const Frame &frame, Qt::PenCapStyle solidCap, const DrawContext &draw)
{
    double width = frameWidth(frame);
    // A line of one template width is the same whole number of pixels
    // wherever it falls; a fractional width covers one pixel or two
    // depending on where its edges land.
    if (draw.rasterScale > 0)
        width = std::max(1.0, std::round(width * draw.rasterScale)) / draw.rasterScale;
    QColor color = templateColor(frame.color);
    if (!color.isValid())
        color = Qt::black;
    QPen pen(color, width);
    pen.setJoinStyle(Qt::MiterJoin);
    // Patterns in pixels (at least one pixel per unit), given to Qt in pen widths.
    QList<qreal> pattern;
    switch (frame.style) {
    case FrameStyle::Solid:
    case FrameStyle::Double:
        pen.setCapStyle(solidCap);
        return pen;
    case FrameStyle::Dash:
        pattern = {6, 3};
        break;
    case FrameStyle::Dot:
        pattern = {1, 2};
        break;
    case FrameStyle::DashDot:
        pattern = {6, 2, 1, 2};
        break;
    case FrameStyle::DashDotDot:
        pattern = {6, 2, 1, 2, 1, 2};
        break;
    }
    const double unit = std::max(width, 1.0) / width;
    for (qreal &value : pattern)
        value *= unit;
    pen.setCapStyle(Qt::FlatCap);
    pen.setDashPattern(pattern);
    return pen;
}

void drawFrame(QPainter &painter, const Frame &frame, const QRectF &rect, const DrawContext &draw)
{
    if ((frame.typ & FrameAll) == 0)
        return;
    if (!draw.shortcuts)
        painter.save();
    {
        HintScope aliased(painter, QPainter::Antialiasing, false);
        setBrushIfChanged(painter, Qt::NoBrush);
        setPenIfChanged(painter, framePen(frame, Qt::SquareCap, draw));
        const auto drawSides = [&](const QRectF &r) {
            if (frame.typ & FrameLeft)
                painter.drawLine(r.topLeft(), r.bottomLeft());
            if (frame.typ & FrameRight)
                painter.drawLine(r.topRight(), r.bottomRight());
            if (frame.typ & FrameTop)
                painter.drawLine(r.topLeft(), r.topRight());
            if (frame.typ & FrameBottom)
                painter.drawLine(r.bottomLeft(), r.bottomRight());
        };
        // Four solid sides with square caps cover what one mitred rectangle does.
        if (draw.shortcuts && (frame.typ & FrameAll) == FrameAll && frame.style == FrameStyle::Solid)
            painter.drawRect(rect);
        else
            drawSides(rect);
        if (frame.style == FrameStyle::Double) {
            const double inset = 2 * frameWidth(frame);
            const QRectF inner = rect.adjusted(inset, inset, -inset, -inset);
            if (inner.width() > 0 && inner.height() > 0)
                drawSides(inner);
        }
    }
    if (!draw.shortcuts)
        painter.restore();
}

void fillRect(QPainter &painter, const QRectF &rect, quint32 color)
{
    const QColor fill = templateColor(color);
    if (fill.isValid())
        painter.fillRect(rect, fill);
}

void paintMemo(QPainter &painter, const View &view, const QRectF &rect, const ExpressionContext &context,
               const DrawContext &draw)
{
    fillRect(painter, rect, view.color);
    drawFrame(painter, view.frame, rect, draw);
    const QString text = expandText(view, context);
    if (text.isEmpty() || rect.width() <= 0 || rect.height() <= 0)
        return;

    const int rotation = normalisedRotation(view.rotation);
    QSizeF box = rect.size();
    if (rotation == 90 || rotation == 270)
        box.transpose();
    const double gapX = sane(view.gapX) ? view.gapX : 0, gapY = sane(view.gapY) ? view.gapY : 0;
    const QSizeF inner(box.width() - 2 * gapX, box.height() - 2 * gapY);
    // Only a text that is the same on every copy is worth keeping laid out.
    const bool sameOnEveryCopy = !view.allowExpressions || !view.text.contains(QLatin1Char('['));
    const std::shared_ptr<const LaidOutText> laidOut =
        laidOutText(text, memoFont(view), inner, view.hAlign, view.vAlign, view.wordWrap, gapY, sameOnEveryCopy,
                    view.allowHtmlTags);
    QColor color = templateColor(view.font.color);
    if (!color.isValid())
        color = Qt::black;
    HintScope antialiased(painter, QPainter::TextAntialiasing, true);
    const QPointF gap(gapX, gapY);

    // Upright text whose ink lies inside the object needs no clip: drawn
    // where it is, with the pen as it is when that already has the colour.
    if (draw.shortcuts && rotation == 0 && laidOut->inkInside(QRectF(-gap, box))) {
        if (painter.pen().style() != Qt::SolidLine || painter.pen().color() != color)
            painter.setPen(color);
        laidOut->layout.draw(painter, rect.topLeft() + gap);
        return;
    }

    painter.save();
    painter.setClipRect(rect, Qt::IntersectClip);
    painter.translate(rect.topLeft());
    switch (rotation) {
    case 90: // reads upwards
        painter.translate(0, rect.height());
        painter.rotate(-90);
        break;
    case 180:
        painter.translate(rect.width(), rect.height());
        painter.rotate(180);
        break;
    case 270: // reads downwards
        painter.translate(rect.width(), 0);
        painter.rotate(90);
        break;
    default:
        break;
    }
    painter.setPen(color);
    laidOut->layout.draw(painter, gap);
    painter.restore();
}

void paintLine(QPainter &painter, const View &view, QPointF origin, const DrawContext &draw)
{
    QPointF end = origin + QPointF(view.width, view.height);
    const bool diagonal = view.diagonal && view.width != 0 && view.height != 0;
    if (!diagonal) {
        // A straight line keeps its longer extent.
        if (std::abs(view.width) >= std::abs(view.height))
            end.setY(origin.y());
        else
            end.setX(origin.x());
    }
    if (!draw.shortcuts)
        painter.save();
    {
        HintScope antialiased(painter, QPainter::Antialiasing, diagonal);
        setPenIfChanged(painter, framePen(view.frame, Qt::FlatCap, draw));
        painter.drawLine(origin, end);
    }
    if (!draw.shortcuts)
        painter.restore();
}

void paintShape(QPainter &painter, const View &view, const QRectF &rect, const DrawContext &draw)
{
    if (!draw.shortcuts)
        painter.save();
    const QColor fill = templateColor(view.color);
    setBrushIfChanged(painter, fill.isValid() ? QBrush(fill) : QBrush(Qt::NoBrush));
    setPenIfChanged(painter, framePen(view.frame, Qt::SquareCap, draw));
    HintScope antialiased(painter, QPainter::Antialiasing, view.shape != ShapeKind::Rectangle);
    const double w = rect.width(), h = rect.height();
    const QPointF o = rect.topLeft();
    switch (view.shape) {
    case ShapeKind::Rectangle:
        painter.drawRect(rect);
        break;
    case ShapeKind::RoundRectangle: {
        const double radius = std::min(w, h) / 4;
        painter.drawRoundedRect(rect, radius, radius);
        break;
    }
    case ShapeKind::Ellipse:
        painter.drawEllipse(rect);
        break;
    case ShapeKind::Triangle:
        painter.drawPolygon(QPolygonF{o + QPointF(w / 2, 0), o + QPointF(w, h), o + QPointF(0, h)});
        break;
    case ShapeKind::Diamond:
        painter.drawPolygon(
            QPolygonF{o + QPointF(w / 2, 0), o + QPointF(w, h / 2), o + QPointF(w / 2, h), o + QPointF(0, h / 2)});
        break;
    case ShapeKind::Diagonal1:
        painter.drawLine(rect.topLeft(), rect.bottomRight());
        break;
    case ShapeKind::Diagonal2:
        painter.drawLine(rect.bottomLeft(), rect.topRight());
        break;
    }
    if (!draw.shortcuts)
        painter.restore();
}

void paintPicture(QPainter &painter, const View &view, const QRectF &rect, const DrawContext &draw)
{
    const QImage image = view.picture.isEmpty() ? QImage() : decodedPicture(view.picture);
    if (!image.isNull() && rect.width() > 0 && rect.height() > 0) {
        QRectF target;
        if (view.stretched && !view.keepAspectRatio) {
            target = rect;
        } else {
            const QSizeF natural = image.size();
            const QSizeF size = view.stretched ? natural.scaled(rect.size(), Qt::KeepAspectRatio) : natural;
            target = QRectF(rect.topLeft(), size);
            if (view.center)
                target.moveCenter(rect.center());
        }
        painter.save();
        painter.setClipRect(rect, Qt::IntersectClip);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
        painter.drawImage(target, image);
        painter.restore();
    }
    drawFrame(painter, view.frame, rect, draw);
}

// A check box: its fill and frame, then the mark of its state inside a square
// centred in the object.
void paintCheckBox(QPainter &painter, const View &view, const QRectF &rect, const DrawContext &draw)
{
    fillRect(painter, rect, view.color);
    drawFrame(painter, view.frame, rect, draw);
    const bool checked = attributeValue(view, u"Checked").toBool();
    const int style = attributeValue(view, checked ? u"CheckStyle" : u"UncheckStyle").toInt();
    // Styles: checked 0 cross, 1 tick, 2 corner cross, 3 plus; unchecked 0 none, 1 cross, 2 corner cross, 3 minus.
    if (!checked && style == 0)
        return;
    const double side = std::min(rect.width(), rect.height());
    if (side <= 2)
        return;
    QRectF box(0, 0, side, side);
    box.moveCenter(rect.center());
    QColor ink = templateColor(quint32(attributeValue(view, u"CheckColor").toUInt()));
    if (!ink.isValid())
        ink = Qt::black;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    const double pen = std::max(1.0, side / 9);
    painter.setPen(QPen(ink, pen, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    const QRectF inner = box.adjusted(side * 0.2, side * 0.2, -side * 0.2, -side * 0.2);
    const QRectF corners = box.adjusted(pen, pen, -pen, -pen); // the round caps stay inside
    const bool cross = checked ? style == 0 : style == 1;
    if (checked && style == 1) {
        const QPointF tick[] = {{inner.left(), inner.center().y()},
                                {inner.left() + inner.width() * 0.4, inner.bottom()},
                                {inner.right(), inner.top()}};
        painter.drawPolyline(tick, 3);
    } else if (cross) {
        painter.drawLine(inner.topLeft(), inner.bottomRight());
        painter.drawLine(inner.bottomLeft(), inner.topRight());
    } else if (style == 2) {
        painter.drawLine(corners.topLeft(), corners.bottomRight());
        painter.drawLine(corners.bottomLeft(), corners.topRight());
    } else if (checked) { // plus
        painter.drawLine(QPointF(inner.left(), inner.center().y()), QPointF(inner.right(), inner.center().y()));
        painter.drawLine(QPointF(inner.center().x(), inner.top()), QPointF(inner.center().x(), inner.bottom()));
    } else { // minus
        painter.drawLine(QPointF(inner.left(), inner.center().y()), QPointF(inner.right(), inner.center().y()));
    }
    painter.restore();
}

// A bar code at its own size: 1-D bars Zoom pixels a module, as tall as the
// box less the text under them, placed across the box by HAlign; a 2-D code
// as large as the box holds with square modules. Nothing is drawn outside
// the box; a text that is no code of its kind draws the frame only.
void paintBarCode(QPainter &painter, const View &view, const QRectF &rect, const DrawContext &draw)
{
    fillRect(painter, rect, view.color);
    const barcode::Code code = barcode::codeOf(view);
    if (!code.text.isEmpty() && rect.width() > 0 && rect.height() > 0) {
        painter.save();
        painter.setClipRect(rect, Qt::IntersectClip);
        const int rotation = normalisedRotation(attributeValue(view, u"Rotation").toInt());
        QSizeF box = rect.size();
        if (rotation == 90 || rotation == 270)
            box.transpose();
        painter.translate(rect.center());
        painter.rotate(-rotation);
        painter.translate(-box.width() / 2, -box.height() / 2);
        const auto alignedLeft = [&](double width) {
            switch (HAlign(attributeValue(view, u"HAlign").toInt())) {
            case HAlign::Center:
                return (box.width() - width) / 2;
            case HAlign::Right:
                return box.width() - width;
            default:
                return 0.0;
            }
        };
        if (barcode::isTwoDimensional(code.symbology)) {
            const QImage image = barcode::twoDimensionalImage(code.symbology, code.text);
            if (!image.isNull()) {
                const QSizeF size = QSizeF(image.size()).scaled(box, Qt::KeepAspectRatio);
                painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
                painter.drawImage(QRectF(QPointF(alignedLeft(size.width()), (box.height() - size.height()) / 2), size),
                                  image);
            }
        } else {
            const barcode::Bars bars = barcode::barsOf(code.symbology, code.text, code.wideRatio);
            double zoom = attributeValue(view, u"Zoom").toDouble();
            zoom = std::isfinite(zoom) ? std::clamp(zoom, 0.01, 100.0) : 1.0;
            // On a raster device a module is a whole number of pixels, so that
            // every narrow bar is as wide as every other and a scanner tells
            // them from the wide ones.
            if (draw.rasterScale > 0)
                zoom = std::max(1.0, std::round(zoom * draw.rasterScale)) / draw.rasterScale;
            const double left = alignedLeft(bars.width * zoom);
            double barsHeight = box.height();
            const QFont font = viewFont(view.font);
            if (attributeValue(view, u"ShowText").toBool() && !bars.text.isEmpty()) {
                const double textHeight = QFontMetricsF(font).height();
                if (textHeight < box.height()) {
                    barsHeight = box.height() - textHeight;
                    QColor ink = templateColor(view.font.color);
                    painter.setPen(ink.isValid() ? ink : QColor(Qt::black));
                    painter.setFont(font);
                    painter.drawText(QRectF(left, barsHeight, bars.width * zoom, textHeight),
                                     Qt::AlignHCenter | Qt::AlignTop | Qt::TextDontClip, bars.text);
                }
            }
            painter.setRenderHint(QPainter::Antialiasing, false);
            for (const auto &[start, width] : bars.bars)
                painter.fillRect(QRectF(left + start * zoom, 0, width * zoom, barsHeight), Qt::black);
        }
        painter.restore();
    }
    drawFrame(painter, view.frame, rect, draw);
}

// A gradient from its start colour to its end colour across the box (from
// the edges to the middle for the centred styles), then its frame.
void paintGradient(QPainter &painter, const View &view, const QRectF &rect, const DrawContext &draw)
{
    const KindDescription *kind = describeKind(ViewKind::Gradient);
    const auto value = [&](const char *name) {
        const AttributeDescription *a = kind ? kind->attribute(QString::fromLatin1(name)) : nullptr;
        return a ? a->value(view) : QVariant();
    };
    const auto colour = [&](const char *name, QColor fallback) {
        const QColor c = templateColor(quint32(value(name).toUInt()));
        return c.isValid() ? c : fallback;
    };
    const QColor begin = colour("BeginColor", Qt::white), end = colour("EndColor", Qt::gray);
    QGradient gradient;
    switch (GradientStyle(value("Style").toInt())) {
    case GradientStyle::Vertical:
        gradient = QLinearGradient(0, 0, 0, 1);
        gradient.setStops({{0, begin}, {1, end}});
        break;
    case GradientStyle::Elliptic:
    case GradientStyle::Rectangle:
        gradient = QRadialGradient(0.5, 0.5, 0.5);
        gradient.setStops({{0, end}, {1, begin}});
        break;
    case GradientStyle::VertCenter:
        gradient = QLinearGradient(0, 0, 0, 1);
        gradient.setStops({{0, begin}, {0.5, end}, {1, begin}});
        break;
    case GradientStyle::HorizCenter:
        gradient = QLinearGradient(0, 0, 1, 0);
        gradient.setStops({{0, begin}, {0.5, end}, {1, begin}});
        break;
    default:
        gradient = QLinearGradient(0, 0, 1, 0);
        gradient.setStops({{0, begin}, {1, end}});
        break;
    }
    gradient.setCoordinateMode(QGradient::ObjectBoundingMode);
    if (rect.width() > 0 && rect.height() > 0)
        painter.fillRect(rect, QBrush(gradient));
    drawFrame(painter, view.frame, rect, draw);
}

// A cross-tab's fixed cells, each drawn as the memo it is; the grid grows
// from the object's corner as the cross-tab does.
void paintCrossTab(QPainter &painter, const View &view, const QRectF &rect, const ExpressionContext &context,
                   const DrawContext &draw)
{
    for (const CrossTabCell &cell : crossTabCells(view))
        paintMemo(painter, cell.memo, cell.rect.translated(rect.topLeft()), context, draw);
}

// Rich text: its document's text in its own formatting, laid out as memo
// text is, in the object's box.
void paintRichText(QPainter &painter, const View &view, const QRectF &rect, const ExpressionContext &context,
                   const DrawContext &draw)
{
    fillRect(painter, rect, view.color);
    drawFrame(painter, view.frame, rect, draw);
    const bool expands =
        view.allowExpressions &&
        std::none_of(view.extraAttributes.cbegin(), view.extraAttributes.cend(), [](const auto &a) {
            return a.name == u"AllowExpressions" && a.value.compare(u"False", Qt::CaseInsensitive) == 0;
        });
    const RichTextDocument document = expands ? expandedRichText(richTextOf(view), context) : richTextOf(view);
    if (document.text.isEmpty() || rect.width() <= 0 || rect.height() <= 0)
        return;
    const double gapX = sane(view.gapX) ? view.gapX : 0, gapY = sane(view.gapY) ? view.gapY : 0;
    const MemoTextLayout layout(richMarkedText(document, drawnFamilies), memoFont(view),
                                QSizeF(rect.width() - 2 * gapX, rect.height() - 2 * gapY), view.hAlign, VAlign::Top,
                                true, gapY);
    QColor color = templateColor(view.font.color);
    HintScope antialiased(painter, QPainter::TextAntialiasing, true);
    painter.save();
    painter.setClipRect(rect, Qt::IntersectClip);
    painter.setPen(color.isValid() ? color : QColor(Qt::black));
    layout.draw(painter, rect.topLeft() + QPointF(gapX, gapY));
    painter.restore();
}

// How a kind is drawn: into rect (the view's box, normalised); origin is its
// stated top-left corner (a line runs from there by width and height).
using ViewPainter = void (*)(QPainter &, const View &, const QRectF &rect, QPointF origin, const ExpressionContext &,
                             const DrawContext &);

// One drawing function per described kind.
const struct {
    ViewKind kind;
    ViewPainter paint;
} kPainters[] = {
    {ViewKind::Memo, [](QPainter &p, const View &v, const QRectF &r, QPointF, const ExpressionContext &c,
                        const DrawContext &d) { paintMemo(p, v, r, c, d); }},
    {ViewKind::Line, [](QPainter &p, const View &v, const QRectF &, QPointF o, const ExpressionContext &,
                        const DrawContext &d) { paintLine(p, v, o, d); }},
    {ViewKind::Shape, [](QPainter &p, const View &v, const QRectF &r, QPointF, const ExpressionContext &,
                         const DrawContext &d) { paintShape(p, v, r, d); }},
    {ViewKind::Picture, [](QPainter &p, const View &v, const QRectF &r, QPointF, const ExpressionContext &,
                           const DrawContext &d) { paintPicture(p, v, r, d); }},
    {ViewKind::CheckBox, [](QPainter &p, const View &v, const QRectF &r, QPointF, const ExpressionContext &,
                            const DrawContext &d) { paintCheckBox(p, v, r, d); }},
    {ViewKind::BarCode, [](QPainter &p, const View &v, const QRectF &r, QPointF, const ExpressionContext &,
                           const DrawContext &d) { paintBarCode(p, v, r, d); }},
    {ViewKind::RichText, [](QPainter &p, const View &v, const QRectF &r, QPointF, const ExpressionContext &c,
                            const DrawContext &d) { paintRichText(p, v, r, c, d); }},
    {ViewKind::CrossTab, [](QPainter &p, const View &v, const QRectF &r, QPointF, const ExpressionContext &c,
                            const DrawContext &d) { paintCrossTab(p, v, r, c, d); }},
    {ViewKind::DBCrossTab, [](QPainter &p, const View &v, const QRectF &r, QPointF, const ExpressionContext &c,
                              const DrawContext &d) { paintCrossTab(p, v, r, c, d); }},
    {ViewKind::Gradient, [](QPainter &p, const View &v, const QRectF &r, QPointF, const ExpressionContext &,
                            const DrawContext &d) { paintGradient(p, v, r, d); }},
};

ViewPainter painterFor(ViewKind kind)
{
    for (const auto &entry : kPainters)
        if (entry.kind == kind)
            return entry.paint;
    return nullptr;
}

} // namespace

bool autoWidth(const View &view)
{
    return view.kind == ViewKind::Memo && normalisedRotation(view.rotation) == 0 &&
           std::any_of(view.extraAttributes.cbegin(), view.extraAttributes.cend(), [](const RawAttribute &a) {
               return a.name == QLatin1String("AutoWidth") &&
                      a.value.trimmed().compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
           });
}

View autoWidthView(const View &view, const ExpressionContext &context)
{
    if (!autoWidth(view) || !sane(view.width) || !sane(view.left))
        return view;
    const QString text = expandText(view, context);
    if (text.isEmpty())
        return view;
    const double gapX = sane(view.gapX) ? view.gapX : 0;
    const MemoTextLayout layout(text, memoFont(view), QSizeF(kLargestCoordinate, kLargestCoordinate), HAlign::Left,
                                VAlign::Top, false, 0, view.allowHtmlTags);
    double widest = 0;
    for (const QRectF &line : layout.lineRects())
        widest = std::max(widest, line.right());
    // A pixel to spare: the widest line must not be narrowed or cut by rounding.
    const double width = std::min(std::ceil(widest) + 1 + 2 * gapX, kLargestCoordinate);
    View sized = view;
    const double left = std::min(view.left, view.left + view.width), stated = std::abs(view.width);
    switch (view.hAlign) {
    case HAlign::Right:
        sized.left = left + stated - width;
        break;
    case HAlign::Center:
        sized.left = left + (stated - width) / 2;
        break;
    default:
        sized.left = left;
        break;
    }
    sized.width = width;
    return sized;
}

namespace {

void drawView(QPainter &painter, const View &view, QPointF origin, const ExpressionContext &context,
              const DrawContext &draw)
{
    if (!sane(origin.x()) || !sane(origin.y()) || !sane(view.width) || !sane(view.height))
        return;
    if (autoWidth(view)) {
        const View sized = autoWidthView(view, context);
        const QRectF rect = QRectF(origin + QPointF(sized.left - view.left, 0), QSizeF(sized.width, sized.height));
        paintMemo(painter, sized, rect.normalized(), context, draw);
        return;
    }
    const QRectF rect = QRectF(origin, QSizeF(view.width, view.height)).normalized();
    if (const ViewPainter paint = painterFor(view.kind))
        paint(painter, view, rect, origin, context, draw);
}

} // namespace

bool drawsKind(ViewKind kind)
{
    return painterFor(kind) != nullptr;
}

void paintView(QPainter &painter, const View &view, QPointF origin, const ExpressionContext &context)
{
    // The caller's pen, brush and hints are its own.
    painter.save();
    View gridded;
    drawView(painter, view.dotMatrix ? (gridded = onCharacterGrid(view, nullptr)) : view, origin, context,
             drawContext(painter, true));
    painter.restore();
}

void paintPage(QPainter &painter, const PreparedReport &prepared, int pageIndex, bool fillPaper)
{
    PagePaintOptions options;
    options.fillPaper = fillPaper;
    paintPage(painter, prepared, pageIndex, options);
}

PagePaintOptions printedPageOptions(bool fillPaper, bool clipToPaper)
{
    PagePaintOptions options;
    options.fillPaper = fillPaper;
    options.clipToPaper = clipToPaper;
    options.printing = true;
    return options;
}

namespace {

// What drawing the objects of one page shares.
struct PageDrawing {
    QPainter &painter;
    const DrawContext &draw;
    const PagePaintOptions &options;
    ExpressionContext context;

    bool shows(const View &view) const { return view.visible && (view.printable || !options.printing); }
    void drawAt(const View &view, QPointF origin) const { drawView(painter, view, origin, context, draw); }
};

// The objects placed on the page itself, outside any band.
void paintPageViews(const PageDrawing &drawing, const Page &page, QPointF origin)
{
    View gridded; // a dot-matrix memo as drawn
    for (const View &view : page.views)
        if (drawing.shows(view))
            drawing.drawAt(view.dotMatrix ? (gridded = onCharacterGrid(view, &page)) : view,
                           origin + QPointF(view.left, view.top));
}

// A band's objects from bandOrigin on; a band that grows (stretched given)
// has them as the layout measured them: moved and grown.
void paintBandViews(const PageDrawing &drawing, const Band &band, const Page &source, const StretchedBand *stretched,
                    QPointF bandOrigin)
{
    for (qsizetype i = 0; i < band.views.size(); ++i) {
        const View &view = band.views.at(i);
        if (!drawing.shows(view))
            continue;
        const bool moved =
            stretched && (stretched->views.at(i).top != view.top || stretched->views.at(i).height != view.height);
        if (!moved && !view.dotMatrix) {
            drawing.drawAt(view, bandOrigin + QPointF(view.left, view.top));
            continue;
        }
        View drawn = onCharacterGrid(view, &source);
        if (moved) {
            drawn.top = stretched->views.at(i).top;
            drawn.height = stretched->views.at(i).height;
        }
        drawing.drawAt(drawn, bandOrigin + QPointF(drawn.left, drawn.top));
    }
}

// One band where the layout placed it; cut short by the page, it shows only
// the height it was given.
void paintPlacedBand(PageDrawing &drawing, const ReportTemplate &report, const Page &page, const PlacedBand &instance,
                     QPointF origin, double paperWidth)
{
    // A sub-report's bands come from the page it names.
    const bool foreign = instance.sourcePage >= 0 && instance.sourcePage < report.pages.size();
    const Page &source = foreign ? report.pages.at(instance.sourcePage) : page;
    if (instance.bandIndex < 0 || instance.bandIndex >= source.bands.size())
        return;
    const Band &band = source.bands.at(instance.bandIndex);
    if (!sane(instance.top) || !sane(instance.left) || !std::isfinite(instance.height))
        return;
    drawing.context.line = instance.line;
    const QPointF bandOrigin(origin.x() + instance.left, origin.y() + instance.top);
    const bool grows = bandGrows(band);
    const StretchedBand stretched = grows ? stretchBand(band, drawing.context) : StretchedBand();
    const bool cut = instance.height < (grows ? stretched.height : band.height);
    if (cut) {
        drawing.painter.save();
        drawing.painter.setClipRect(QRectF(0, bandOrigin.y(), paperWidth, std::max(0.0, instance.height)),
                                    Qt::IntersectClip);
    }
    paintBandViews(drawing, band, source, grows ? &stretched : nullptr, bandOrigin);
    if (cut)
        drawing.painter.restore();
}

} // namespace

void paintPage(QPainter &painter, const PreparedReport &prepared, int pageIndex, const PagePaintOptions &options)
{
    if (!prepared.report || pageIndex < 0 || pageIndex >= prepared.pages.size())
        return;
    const PreparedPage &placed = prepared.pages.at(pageIndex);
    if (placed.templatePage < 0 || placed.templatePage >= prepared.report->pages.size())
        return;
    const Page &page = prepared.report->pages.at(placed.templatePage);
    const QRectF paper(QPointF(0, 0), pageSizePx(page));

    painter.save();
    if (options.fillPaper)
        painter.fillRect(paper, Qt::white);
    if (options.clipToPaper)
        painter.setClipRect(paper, Qt::IntersectClip);
    paintBackPicture(painter, page, options.printing);
    const DrawContext draw = drawContext(painter, options.shortcuts);
    PageDrawing drawing{painter, draw, options, {}};
    drawing.context.page = pageIndex + 1;
    drawing.context.totalPages = int(prepared.pages.size());
    drawing.context.now = prepared.preparedAt;
    drawing.context.values = prepared.values.get();
    const QPointF origin = printableOrigin(page);
    paintPageViews(drawing, page, origin);
    for (const PlacedBand &instance : placed.bands)
        paintPlacedBand(drawing, *prepared.report, page, instance, origin, paper.width());
    painter.restore();
}

} // namespace rpt
