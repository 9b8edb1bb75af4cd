// SPDX-License-Identifier: GPL-3.0-or-later
#include "PdfDocument_p.h"

#include "FontSubset_p.h"
#include "PdfFile_p.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDateTime>
#include <QGlyphRun>
#include <QHash>
#include <QImage>
#include <QImageWriter>
#include <QPaintEngine>
#include <QPainterPath>
#include <QPixmap>
#include <QRawFont>
#include <QTextItem>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <vector>

namespace rpt::pdf {

namespace {

// A run of drawing shared by pages is made a form of its own only when it is
// longer than the few bytes that draw the form.
constexpr qsizetype kSmallestForm = 64;
// Shaped texts kept for reuse before the store is emptied (memory stays flat
// however many pages there are).
constexpr int kShapedTextsKept = 2000;
// A glyph placed this close (in 1/1000 of the em) to where its advance puts
// it needs no adjustment: the layout's own rounding is below it.
constexpr double kLeastAdjustment = 2.5;

// Key under which equal forms, page contents and images are found again; it also seeds the name of
// a font subset.
QByteArray digest(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Md5);
}

// Qt and PDF both multiply row vectors, so the six numbers go out in Qt's own order with no
// transposing. The trailing space lets the operator follow directly.
void appendMatrix(QByteArray &out, const QTransform &m)
{
    for (double v : {m.m11(), m.m12(), m.m21(), m.m22(), m.dx(), m.dy()}) {
        appendNumber(out, v);
        out.append(' ');
    }
}

// The operator decides what the colour is for: "rg" sets the fill, "RG" the stroke. Colours held
// in another model are turned into RGB first, with components from 0 to 1.
void appendColour(QByteArray &out, const QColor &colour, const char *op)
{
    const QColor rgb = colour.toRgb();
    appendNumber(out, rgb.redF());
    out.append(' ');
    appendNumber(out, rgb.greenF());
    out.append(' ');
    appendNumber(out, rgb.blueF());
    out.append(' ').append(op).append('\n');
}

void appendPoint(QByteArray &out, const QPointF &p)
{
    appendNumber(out, p.x());
    out.append(' ');
    appendNumber(out, p.y());
    out.append(' ');
}

// The path's outline as PDF path operators.
void appendPath(QByteArray &out, const QPainterPath &path)
{
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element &e = path.elementAt(i);
        switch (e.type) {
        case QPainterPath::MoveToElement:
            appendPoint(out, e);
            out.append("m\n");
            break;
        case QPainterPath::LineToElement:
            appendPoint(out, e);
            out.append("l\n");
            break;
        case QPainterPath::CurveToElement:
            // A curve is three elements in a row: this one is the first control point, the next
            // two are the second control point and the end. They are written together and skipped
            // by i += 2, so the data case below has nothing to add.
            if (i + 2 < path.elementCount()) {
                appendPoint(out, e);
                appendPoint(out, path.elementAt(i + 1));
                appendPoint(out, path.elementAt(i + 2));
                out.append("c\n");
                i += 2;
            }
            break;
        case QPainterPath::CurveToDataElement:
            break;
        }
    }
}

} // namespace

// One drawing call with what it needs of the graphics state.
struct DrawOp {
    QByteArray clip;  // the clip paths, each with its W n
    QByteArray style; // colours and line, set before body; empty: body needs none
    QByteArray body;
    bool operator==(const DrawOp &other) const
    {
        return body == other.body && style == other.style && clip == other.clip;
    }
};

// A finished or growing page, kept as separate ops instead of bytes so that it can be compared
// with its neighbours before it is written. The layout is the one in force when the page was
// started.
struct PageRecord {
    std::vector<DrawOp> ops;
    QPageLayout layout;
};

// One font face with the glyphs used from it so far, whatever their size. The object number is
// given out at first use, while the font itself is written at the end, once the set of glyphs is
// complete. The set's ascending order is relied on when the widths are written.
struct EmbeddedFont {
    int index = 0;
    int object = 0;
    QString unsupported;
    std::unique_ptr<FontSubset> subset;
    std::set<quint32> glyphs;
    std::map<quint32, QString> text; // what a glyph stands for
};

// Neighbouring glyphs in one font and size. The vectors run in parallel, one entry for each glyph.
// The font pointer refers to an entry owned by m_fonts and stays valid while that map grows.
struct ShapedRun {
    EmbeddedFont *font = nullptr;
    double size = 0;
    std::vector<quint32> glyphs;
    std::vector<QPointF> positions; // from the start of the text at its baseline
    std::vector<bool> spaces;       // the glyph is a space
    QByteArray selectFont;          // BT and Tf
    QByteArray glyphArray;          // the TJ array with ET, for the text at its own width
};

// A text laid out once at its natural width. The count of spaces covers all its runs, because a
// justified line spreads the missing width over the whole text.
struct ShapedText {
    std::vector<ShapedRun> runs;
    double width = 0;
    int spaces = 0;
};

// Records what QPainter draws as DrawOps and writes them as a PDF. State changes only mark cached
// style and clip strings as stale; a draw method builds its body and addOp() stores it with the
// strings then in force. Finished pages wait in m_pending until the next page is known, so that
// runs of ops shared by neighbours can become forms. Fonts, the one resource dictionary used by
// all pages, and the page tree come last, when their contents are known.
class PdfEngine : public QPaintEngine {
public:
    // The features claimed here decide what QPainter hands over as it is. With PrimitiveTransform
    // the coordinates arrive untransformed, so each draw method has to apply m_transform, itself
    // or through the method it calls. The out pointer is only kept, so the device must stay valid
    // until end() is done.
    PdfEngine(QIODevice *out, const QString &title, const QString &creator)
        : QPaintEngine(QPaintEngine::PrimitiveTransform | QPaintEngine::PixmapTransform | QPaintEngine::PainterPaths |
                       QPaintEngine::Antialiasing | QPaintEngine::PaintOutsidePaintEvent),
          m_out(out), m_title(title), m_creator(creator)
    {
    }

    bool begin(QPaintDevice *device) override
    {
        // The cast holds only because this engine is handed out by PdfDocument::paintEngine(); it
        // must not serve another kind of device.
        m_device = static_cast<PdfDocument *>(device);
        m_file = std::make_unique<PdfFile>(m_out);
        // These four numbers are taken before anything is written, because pages and forms refer
        // to the page tree and the resources long before those objects exist.
        m_catalog = m_file->reserve();
        m_pages = m_file->reserve();
        m_resources = m_file->reserve();
        m_info = m_file->reserve();
        startPage();
        return !m_file->failed();
    }

    // The order matters: the last page has to be recorded before the flush, and the flush can
    // still create forms, which writeDocument() lists in the resources. Dropping m_file at the end
    // makes a second end() or a late newPage() return false.
    bool end() override
    {
        if (!m_file)
            return false;
        finishPage();
        flushPages(true);
        writeFonts();
        writeDocument();
        const bool ok = m_file->finish(m_catalog, m_info);
        m_file.reset();
        return ok;
    }

    Type type() const override { return QPaintEngine::User; }

    // Closes the running page and opens the next, which takes the device's layout of this moment;
    // a new paper must therefore be set before the call. The page just closed stays in m_pending,
    // since its follower is not known yet.
    bool newPage()
    {
        if (!m_file || m_file->failed())
            return false;
        finishPage();
        flushPages(false);
        startPage();
        return !m_file->failed();
    }

    QString unsupported() const { return m_unsupported; }

    void updateState(const QPaintEngineState &state) override
    {
        const DirtyFlags flags = state.state();
        // The transform is taken over before the clip, because setClip() maps its path with
        // m_transform. In the other order, a clip set together with a new transform would land
        // where the old one puts it.
        if (flags & DirtyTransform) {
            m_transform = state.transform();
            const QTransform::TransformationType kind = m_transform.type();
            // Simple means no rotation or shear and the same scale both ways, mirrored or not, so
            // one pen width fits all directions. scale(2, 2) and scale(2, -2) are simple; scale(2,
            // 3) or a turned page is not.
            m_simple =
                kind <= QTransform::TxScale && qFuzzyCompare(std::abs(m_transform.m11()), std::abs(m_transform.m22()));
            // The mean scale, taken from the area: scale(3, 3) has determinant 9 and gives 3, a
            // pure rotation gives 1. Line widths depend on it, hence the style is stale too.
            m_scale = std::sqrt(std::abs(m_transform.determinant()));
            m_styleDirty = true;
        }
        // Text is filled with the pen's colour, so a new pen makes the text style stale as well as
        // the path style.
        if (flags & DirtyPen) {
            m_pen = state.pen();
            m_styleDirty = true;
            m_textStyleDirty = true;
        }
        if (flags & DirtyBrush) {
            m_brush = state.brush();
            m_styleDirty = true;
        }
        // Switching the clip off leaves m_clips alone, so switching it on again brings the same
        // paths back.
        if (flags & DirtyClipEnabled) {
            m_clipEnabled = state.isClipEnabled();
            m_clipDirty = true;
        }
        if (flags & DirtyClipPath)
            setClip(state.clipPath(), state.clipOperation());
        if (flags & DirtyClipRegion) {
            QPainterPath path;
            for (const QRect &rect : state.clipRegion())
                path.addRect(rect);
            setClip(path, state.clipOperation());
        }
    }

    // A simple transform is applied to the points here; any other goes into the file as a matrix
    // around the untouched path. The operator then follows from pen, brush and fill rule: B fills
    // and strokes, f fills, S strokes, and a star stands for the even-odd rule.
    void drawPath(const QPainterPath &path) override
    {
        const bool stroke = m_pen.style() != Qt::NoPen, fill = m_brush.style() != Qt::NoBrush;
        if (!stroke && !fill)
            return;
        QByteArray body;
        beginShape(body);
        appendPath(body, m_simple ? m_transform.map(path) : path);
        const bool evenOdd = path.fillRule() == Qt::OddEvenFill;
        body.append(stroke && fill ? (evenOdd ? "B*\n" : "B\n") : fill ? (evenOdd ? "f*\n" : "f\n") : "S\n");
        endShape(body);
        addOp(pathStyle(), std::move(body));
    }

    void drawRects(const QRectF *rects, int count) override
    {
        const bool stroke = m_pen.style() != Qt::NoPen, fill = m_brush.style() != Qt::NoBrush;
        if (!stroke && !fill)
            return;
        QByteArray body;
        beginShape(body);
        for (int i = 0; i < count; ++i) {
            const QRectF r = m_simple ? m_transform.mapRect(rects[i]) : rects[i];
            appendPoint(body, r.topLeft());
            appendNumber(body, r.width());
            body.append(' ');
            appendNumber(body, r.height());
            // Each shape painted by itself: a renderer then sets thin
            // outlines on its pixel grid one by one, as it does for Qt's file.
            body.append(stroke && fill ? " re B\n" : fill ? " re f\n" : " re S\n");
        }
        endShape(body);
        addOp(pathStyle(), std::move(body));
    }

    // Lines have no inside, so only the pen counts. Each is stroked as a path of its own.
    void drawLines(const QLineF *lines, int count) override
    {
        if (m_pen.style() == Qt::NoPen)
            return;
        QByteArray body;
        beginShape(body);
        for (int i = 0; i < count; ++i) {
            appendPoint(body, m_simple ? m_transform.map(lines[i].p1()) : lines[i].p1());
            body.append("m ");
            appendPoint(body, m_simple ? m_transform.map(lines[i].p2()) : lines[i].p2());
            body.append("l S\n");
        }
        endShape(body);
        addOp(pathStyle(), std::move(body));
    }

    void drawPolygon(const QPointF *points, int count, PolygonDrawMode mode) override
    {
        if (count < 2)
            return;
        QPainterPath path;
        path.moveTo(points[0]);
        for (int i = 1; i < count; ++i)
            path.lineTo(points[i]);
        if (mode == PolylineMode) {
            // drawPath() fills whenever there is a brush, and an open polyline must not be filled,
            // so the brush is put aside for the call. The style is marked stale before, so that it
            // is rebuilt without the brush, and again after, so that the next shape gets the brush
            // back.
            const QBrush brush = m_brush;
            m_brush = Qt::NoBrush;
            m_styleDirty = true;
            drawPath(path);
            m_brush = brush;
            m_styleDirty = true;
            return;
        }
        path.closeSubpath();
        path.setFillRule(mode == OddEvenMode ? Qt::OddEvenFill : Qt::WindingFill);
        drawPath(path);
    }

    void drawPixmap(const QRectF &rect, const QPixmap &pixmap, const QRectF &source) override
    {
        drawImage(rect, pixmap.toImage(), source, Qt::AutoColor);
    }

    void drawImage(const QRectF &rect, const QImage &image, const QRectF &source, Qt::ImageConversionFlags) override
    {
        if (image.isNull() || rect.isEmpty())
            return;
        // The source is widened to whole pixels and cut to the image; a source wholly outside it
        // draws nothing.
        const QRect part = source.toAlignedRect().intersected(image.rect());
        if (part.isEmpty())
            return;
        // The whole image is passed on uncopied because a copy has a new cache key, and
        // imageIndex() would then have to convert and digest the pixels again.
        const QImage piece = part == image.rect() ? image : image.copy(part);
        const int index = imageIndex(piece);
        QByteArray body("q ");
        // PDF draws an image into the unit square with its bottom row at y = 0, while y runs
        // downwards here, so the height is negated and the origin put at the bottom. For a rect at
        // (10, 20) of 100 x 50, (0, 0) goes to (10, 70) and (1, 1) to (110, 20).
        appendMatrix(body, QTransform(rect.width(), 0, 0, -rect.height(), rect.left(), rect.bottom()) * m_transform);
        body.append("cm /Im");
        appendNumber(body, index);
        body.append(" Do Q\n");
        // An image needs no colour or line, so its style is empty and runContent() leaves the
        // style in force untouched.
        addOp({}, std::move(body));
    }

    void drawTiledPixmap(const QRectF &rect, const QPixmap &pixmap, const QPointF &offset) override
    {
        if (pixmap.isNull() || rect.isEmpty())
            return;
        const double w = pixmap.width(), h = pixmap.height();
        // The offset is reduced to less than one tile. With tiles 20 wide and an offset of 30, the
        // first tile starts 10 before the left edge.
        const double startX = rect.left() - std::fmod(offset.x(), w), startY = rect.top() - std::fmod(offset.y(), h);
        // Converted once for all tiles: each whole tile then shows the same cache key, and the
        // pixels are stored only once.
        const QImage image = pixmap.toImage();
        for (double y = startY; y < rect.bottom(); y += h)
            for (double x = startX; x < rect.right(); x += w) {
                // Tiles over the edge are cut to the rect, and the same cut, moved back to the
                // tile's own origin, picks the matching part of the image.
                const QRectF tile = QRectF(x, y, w, h).intersected(rect);
                if (!tile.isEmpty())
                    drawImage(tile, image, tile.translated(-x, -y), Qt::AutoColor);
            }
    }

    // Lays the text out through shape(), which remembers earlier results, and places each run with
    // its own text matrix. If the item is 110 wide, the text by itself 100 and there are 4 spaces,
    // each space gets 2.5 more. A text without spaces keeps its natural width.
    void drawTextItem(const QPointF &origin, const QTextItem &item) override
    {
        const QString text = item.text();
        if (text.isEmpty())
            return;
        const ShapedText &shaped = shape(text, item.font(), item.ascent());
        // Justified lines are wider than the text by itself: the spaces take the rest.
        const double extra = shaped.spaces > 0 && std::abs(item.width() - shaped.width) > 0.01
                                 ? (item.width() - shaped.width) / shaped.spaces
                                 : 0;
        QByteArray body;
        double shift = 0;
        for (const ShapedRun &run : shaped.runs) {
            // shape() keeps no run without glyphs, so there is a first position. The shift holds
            // what the spaces of earlier runs have added.
            const QPointF start = run.positions.front() + QPointF(shift, 0);
            body.append(run.selectFont);
            // Applied from left to right: glyph outlines have y upwards and are flipped, moved to
            // the start of the run, then transformed like the rest of the page.
            appendMatrix(body, QTransform(1, 0, 0, -1, 0, 0) *
                                   QTransform::fromTranslate(origin.x() + start.x(), origin.y() + start.y()) *
                                   m_transform);
            body.append("Tm\n");
            if (extra == 0)
                body.append(run.glyphArray);
            else
                appendGlyphArray(body, run, extra, shift);
        }
        // Nothing is left to draw when no run was kept, for instance when the font could not be
        // embedded.
        if (body.isEmpty())
            return;
        if (m_textStyleDirty) {
            m_textStyle.clear();
            appendColour(m_textStyle, m_pen.color(), "rg");
            m_textStyleDirty = false;
        }
        addOp(m_textStyle, std::move(body));
    }

private:
    // The run's glyphs as a TJ array: each glyph moved from where its
    // advance puts it to where the layout has it (kerning, rounding), and
    // extra added after each space (shift carries it into later runs).
    static void appendGlyphArray(QByteArray &body, const ShapedRun &run, double extra, double &shift)
    {
        // The text matrix already includes the shift so far, so it is taken off here; only what
        // this run's own spaces add shows up in the array.
        const double first = run.positions.front().x() + shift;
        body.append('[');
        const double unitsPerPixel = 1000.0 / run.size;
        double pen = 0; // where the glyph would go by its advance, from the first
        bool open = false;
        static const char hex[] = "0123456789ABCDEF";
        for (std::size_t i = 0; i < run.glyphs.size(); ++i) {
            const double x = run.positions[i].x() + shift - first;
            // TJ numbers are thousandths of the em and are subtracted from the position, so a
            // positive one moves left. At size 20 a pixel is 50 units: with the pen at 11 and the
            // glyph wanted at 10.9, 5 is written and the pen goes back to 10.9.
            const double adjust = std::round((pen - x) * unitsPerPixel);
            // A skipped adjustment is not lost: the pen keeps its true place, so small errors add
            // up until one is large enough to be written.
            if (std::abs(adjust) >= kLeastAdjustment) {
                if (open)
                    body.append('>');
                open = false;
                appendNumber(body, adjust);
                pen -= adjust / unitsPerPixel;
            }
            if (!open)
                body.append('<');
            open = true;
            // Identity-H reads two bytes for each character, and the code is the glyph number
            // itself: glyph 300 becomes 012C.
            const quint32 glyph = run.glyphs[i];
            body.append(hex[(glyph >> 12) & 0xF]).append(hex[(glyph >> 8) & 0xF]);
            body.append(hex[(glyph >> 4) & 0xF]).append(hex[glyph & 0xF]);
            // Advances are in thousandths of the em, like the widths in the font: 500 at size 20
            // moves the pen by 10.
            pen += run.font->subset->advance(glyph) / unitsPerPixel;
            // Added after the space, so it is the next glyph that finds itself further right and
            // gets a negative adjustment: 2.5 at size 20 is -125.
            if (run.spaces[i])
                shift += extra;
        }
        if (open)
            body.append('>');
        // Closes the text object that the run's selectFont opened with BT, so the two strings must
        // always be written as a pair.
        body.append("]TJ ET\n");
    }

    // Paths in page units when the transform is a plain scale; otherwise the
    // transform itself is set for the shape.
    void beginShape(QByteArray &body) const
    {
        if (!m_simple) {
            body.append("q ");
            appendMatrix(body, m_transform);
            body.append("cm\n");
        }
    }
    void endShape(QByteArray &body) const
    {
        if (!m_simple)
            body.append("Q\n");
    }

    // Rebuilds the cached string only after a change of pen, brush or transform. The caller's op
    // takes a copy, so later rebuilding does not touch recorded ops.
    const QByteArray &pathStyle()
    {
        if (!m_styleDirty)
            return m_pathStyle;
        m_styleDirty = false;
        m_pathStyle.clear();
        if (m_pen.style() != Qt::NoPen) {
            appendColour(m_pathStyle, m_pen.color(), "RG");
            double width = m_pen.widthF();
            // The width is read in the units in force at the stroke, which for a shape that is not
            // simple include its matrix. With scale 3 and a pen of 2, a simple shape needs 6,
            // while under a matrix 2 is enough. A cosmetic pen stays 2 on a simple shape and is
            // divided by the scale under a matrix. The lower bound avoids dividing by zero.
            if (m_pen.isCosmetic())
                width = m_simple ? width : width / std::max(m_scale, 1e-9);
            else if (m_simple)
                width *= m_scale;
            appendNumber(m_pathStyle, width);
            m_pathStyle.append(" w ");
            m_pathStyle.append(m_pen.capStyle() == Qt::RoundCap    ? "1 J "
                               : m_pen.capStyle() == Qt::SquareCap ? "2 J "
                                                                   : "0 J ");
            m_pathStyle.append(m_pen.joinStyle() == Qt::RoundJoin   ? "1 j"
                               : m_pen.joinStyle() == Qt::BevelJoin ? "2 j"
                                                                    : "0 j");
            // The limit matters for mitred corners only, and PDF does not accept one below 1.
            if (m_pen.joinStyle() == Qt::MiterJoin || m_pen.joinStyle() == Qt::SvgMiterJoin) {
                m_pathStyle.append(' ');
                appendNumber(m_pathStyle, std::max(1.0, m_pen.miterLimit()));
                m_pathStyle.append(" M");
            }
            m_pathStyle.append('\n');
            if (m_pen.style() != Qt::SolidLine) {
                // Qt counts dashes in pen widths, PDF in units of length: 4 and 2 with a width of
                // 6 become 24 and 12. A zero width would make every dash zero, so 1 is used
                // instead.
                const double unit = width > 0 ? width : 1;
                m_pathStyle.append('[');
                for (double dash : m_pen.dashPattern()) {
                    appendNumber(m_pathStyle, dash * unit);
                    m_pathStyle.append(' ');
                }
                m_pathStyle.append("] ");
                appendNumber(m_pathStyle, m_pen.dashOffset() * unit);
                m_pathStyle.append(" d\n");
            } else {
                m_pathStyle.append("[] 0 d\n"); // a dashed line before it must not carry over
            }
        }
        // Text style sets the same fill colour operator. runContent() therefore compares whole
        // style strings and writes this one again when a shape follows text.
        if (m_brush.style() != Qt::NoBrush)
            appendColour(m_pathStyle, m_brush.color(), "rg");
        return m_pathStyle;
    }

    // Paths are mapped at once and kept in device units, because the transform may change while
    // the clip stays. ReplaceClip starts the list anew; otherwise the path is added and narrows
    // what is there.
    void setClip(const QPainterPath &path, Qt::ClipOperation operation)
    {
        m_clipDirty = true;
        if (operation == Qt::NoClip) {
            m_clips.clear();
            m_clipEnabled = false;
            return;
        }
        if (operation == Qt::ReplaceClip)
            m_clips.clear();
        m_clips.append(m_transform.map(path));
        m_clipEnabled = true;
    }

    // Every path in the list ends with its own W n, and PDF intersects each with the clip before
    // it, so the list as a whole gives the common area. Without an enabled clip the string is
    // empty.
    const QByteArray &clip()
    {
        if (!m_clipDirty)
            return m_clip;
        m_clipDirty = false;
        m_clip.clear();
        if (!m_clipEnabled)
            return m_clip;
        for (const QPainterPath &path : std::as_const(m_clips)) {
            // An empty clip has to hide everything, but it has no outline to write; a rectangle
            // without area does the same.
            if (path.isEmpty()) {
                m_clip.append("0 0 0 0 re W n\n");
                continue;
            }
            appendPath(m_clip, path);
            m_clip.append(path.fillRule() == Qt::OddEvenFill ? "W* n\n" : "W n\n");
        }
        return m_clip;
    }

    // Each op carries its full clip and style rather than changes against the op before it. That
    // is what lets ops be compared across pages and cut into runs at any place.
    void addOp(const QByteArray &style, QByteArray body) { m_current.ops.push_back({clip(), style, std::move(body)}); }

    // The layout is read here and not at the end of the page, so a setPageLayout() made for the
    // next page does not alter the current one.
    void startPage()
    {
        m_current = PageRecord{};
        m_current.layout = m_device->pageLayout();
    }

    // Leaves m_current moved from; startPage() has to refill it before anything more is drawn.
    void finishPage() { m_pending.push_back(std::move(m_current)); }

    // Which ops of page also stand, alike, on other (the same place from the
    // start or from the end, or the same place when both have as many).
    static void markShared(const PageRecord &page, const PageRecord &other, std::vector<char> &shared)
    {
        // With ops H a L b F here and H c L d F there, the head finds H, the tail F, and the
        // comparison by place L. With H a b F against H c F the lengths differ, so only H and F
        // are found.
        const std::size_t n = page.ops.size(), m = other.ops.size();
        std::size_t head = 0;
        while (head < n && head < m && page.ops[head] == other.ops[head])
            shared[head++] = 1;
        std::size_t tail = 0;
        // Bounded by what the head left over, so that no op is matched from both ends. On two
        // identical pages the head takes everything and the tail nothing.
        while (tail < n - head && tail < m - head && page.ops[n - 1 - tail] == other.ops[m - 1 - tail])
            shared[n - 1 - tail++] = 1;
        // Marks are only set and never cleared, so calls for two neighbours into the same vector
        // add up.
        if (n == m)
            for (std::size_t i = head; i < n - tail; ++i)
                if (page.ops[i] == other.ops[i])
                    shared[i] = 1;
    }

    // Pages are written one behind: what a page shares is seen beside the
    // page before it and the page after it.
    void flushPages(bool last)
    {
        // One page is held back until the last call. With three pages, page 1 is written when page
        // 2 is closed, and end() writes page 2 beside 1 and 3, then page 3 beside 2.
        while (m_pending.size() >= (last ? 1u : 2u)) {
            PageRecord &page = m_pending.front();
            std::vector<char> shared(page.ops.size(), 0);
            if (m_hasPrevious)
                markShared(page, m_previous, shared);
            if (m_pending.size() >= 2)
                markShared(page, m_pending[1], shared);
            writePage(page, shared);
            // page refers to the front of m_pending, so it has to be moved out before that entry
            // is erased.
            m_previous = std::move(page);
            m_hasPrevious = true;
            m_pending.erase(m_pending.begin());
        }
    }

    // Joins the ops from from up to, not including, to, and leaves out clips and styles that have
    // not changed. It assumes nothing about the state before it and closes each q it opens, so the
    // same ops give the same bytes on each page, which formIndex() relies on.
    static QByteArray runContent(const std::vector<DrawOp> &ops, std::size_t from, std::size_t to)
    {
        QByteArray out;
        const QByteArray *clip = nullptr, *style = nullptr;
        bool open = false;
        for (std::size_t i = from; i < to; ++i) {
            const DrawOp &op = ops[i];
            // A PDF clip can only be narrowed, so another clip means going back with Q and
            // starting again. That also restores the old colours and line settings, which is why
            // the style is forgotten and written anew.
            if (!clip || op.clip != *clip) {
                if (open)
                    out.append("Q\n");
                open = !op.clip.isEmpty();
                if (open)
                    out.append("q\n").append(op.clip);
                clip = &op.clip;
                style = nullptr;
            }
            // An op without a style does not reset the remembered one: in shape, image, shape with
            // one style throughout, the style is written once.
            if (!op.style.isEmpty() && (!style || op.style != *style)) {
                out.append(op.style);
                style = &op.style;
            }
            out.append(op.body);
        }
        if (open)
            out.append("Q\n");
        return out;
    }

    // Returns the number in the form's name, /Fm0, /Fm1 and so on, which is its place in m_forms.
    // Content seen before gives the old number and writes nothing, so a header repeated on many
    // pages is stored once.
    int formIndex(const QByteArray &content)
    {
        const QByteArray key = digest(content);
        const auto found = m_formByDigest.constFind(key);
        if (found != m_formByDigest.constEnd())
            return found.value();
        const int object = m_file->reserve();
        const int index = int(m_forms.size());
        m_forms.push_back(object);
        m_formByDigest.insert(key, index);
        // The wide box keeps the form from cutting its drawing, as its coordinates are in device
        // units and not in points. The resources are referred to by number and written later.
        QByteArray dictionary("/Type/XObject/Subtype/Form/BBox[-100000 -100000 100000 100000]/Resources ");
        appendNumber(dictionary, m_resources);
        dictionary.append(" 0 R");
        m_file->writeStream(object, dictionary, content);
        return index;
    }

    // Writes one page as a chain of runs, alternately shared and its own. A shared run long enough
    // becomes a call of a form; the others are written in place.
    void writePage(const PageRecord &page, const std::vector<char> &shared)
    {
        const QRect points = page.layout.fullRectPoints();
        QByteArray content;
        // Sets up the page's units: device dots become points, and y is turned over since PDF
        // counts from the bottom. On a page 842 points high, y = 0 goes to 842 and a point one
        // inch down to 770.
        appendNumber(content, 72.0 / PdfDocument::kResolution);
        content.append(" 0 0 ");
        appendNumber(content, -72.0 / PdfDocument::kResolution);
        content.append(" 0 ");
        appendNumber(content, points.height());
        content.append(" cm\n");
        for (std::size_t from = 0; from < page.ops.size();) {
            std::size_t to = from;
            // Extends the run while the mark stays the same: marks 1 1 0 0 1 give three runs of 2,
            // 2 and 1 ops.
            while (to < page.ops.size() && shared[to] == shared[from])
                ++to;
            const QByteArray run = runContent(page.ops, from, to);
            if (shared[from] && run.size() >= kSmallestForm) {
                content.append("/Fm");
                appendNumber(content, formIndex(run));
                content.append(" Do\n");
            } else {
                // The q and Q keep colours and line settings from reaching the next run, as
                // drawing a form does by itself.
                content.append("q\n").append(run).append("Q\n");
            }
            from = to;
        }
        const QByteArray key = digest(content);
        // Object numbers in use start above 0, so the 0 that value() gives for an unknown key
        // means the content has not been written yet.
        int contents = m_contentByDigest.value(key);
        if (!contents) {
            contents = m_file->reserve();
            m_file->writeStream(contents, {}, content);
            m_contentByDigest.insert(key, contents);
        }
        QByteArray dictionary("<</Type/Page/Parent ");
        appendNumber(dictionary, m_pages);
        dictionary.append(" 0 R/Resources ");
        appendNumber(dictionary, m_resources);
        dictionary.append(" 0 R/MediaBox[0 0 ");
        appendNumber(dictionary, points.width());
        dictionary.append(' ');
        appendNumber(dictionary, points.height());
        dictionary.append("]/Contents ");
        appendNumber(dictionary, contents);
        dictionary.append(" 0 R>>");
        // Pages with equal content share the stream but still get an object of their own, as each
        // has to appear in the page tree.
        const int object = m_file->reserve();
        m_file->writeObject(object, dictionary);
        m_pageObjects.push_back(object);
    }

    // Returns the number in the image's name, /Im0 and so on. The cache key is tried first because
    // it costs nothing; only an unknown key leads to converting the pixels and looking them up by
    // digest, which also finds the same picture loaded twice.
    int imageIndex(const QImage &image)
    {
        const qint64 cacheKey = image.cacheKey();
        const auto known = m_imageByCacheKey.constFind(cacheKey);
        if (known != m_imageByCacheKey.constEnd())
            return known.value();
        const bool alpha = image.hasAlphaChannel();
        const bool grey = !alpha && image.allGray();
        const QImage pixels = image.convertToFormat(alpha  ? QImage::Format_RGBA8888
                                                    : grey ? QImage::Format_Grayscale8
                                                           : QImage::Format_RGB888);
        QByteArray samples, mask;
        const int w = pixels.width(), h = pixels.height();
        samples.reserve(w * h * (grey ? 1 : 3));
        // Copied row by row because QImage pads its lines to four bytes: 5 RGB pixels are 15 bytes
        // in a line of 16, and PDF wants no padding there.
        for (int y = 0; y < h; ++y) {
            const uchar *line = pixels.constScanLine(y);
            if (alpha) {
                for (int x = 0; x < w; ++x) {
                    // PDF keeps transparency apart from colour, so the fourth byte of each pixel
                    // goes into a mask of the same size.
                    samples.append(reinterpret_cast<const char *>(line + 4 * x), 3);
                    mask.append(char(line[4 * x + 3]));
                }
            } else {
                samples.append(reinterpret_cast<const char *>(line), w * (grey ? 1 : 3));
            }
        }
        // The size belongs to the key, since an image of 2 x 8 and one of 4 x 4 can have the very
        // same bytes.
        const QByteArray key = digest(samples + mask) + QByteArray::number(w) + 'x' + QByteArray::number(h);
        // 0 is a valid image number, so -1 stands for not found.
        int index = m_imageByDigest.value(key, -1);
        if (index < 0) {
            index = int(m_images.size());
            const int object = m_file->reserve();
            m_images.push_back(object);
            m_imageByDigest.insert(key, index);
            QByteArray size("/Width ");
            appendNumber(size, w);
            size.append("/Height ");
            appendNumber(size, h);
            size.append("/BitsPerComponent 8");
            QByteArray dictionary = "/Type/XObject/Subtype/Image" + size;
            dictionary.append(grey ? "/ColorSpace/DeviceGray" : "/ColorSpace/DeviceRGB");
            if (alpha) {
                const int maskObject = m_file->reserve();
                m_file->writeStream(maskObject, "/Type/XObject/Subtype/Image" + size + "/ColorSpace/DeviceGray", mask);
                dictionary.append("/SMask ");
                appendNumber(dictionary, maskObject);
                dictionary.append(" 0 R");
            }
            // A photograph is far smaller as JPEG (as Qt's writer keeps it);
            // drawn art stays lossless when that is as small.
            const QByteArray packed = deflate(samples);
            QByteArray jpeg;
            // JPEG is tried only for opaque colour images of at least 4096 pixels, such as 64 x 64
            // or 128 x 32. If the writer fails, the lossless data is used.
            if (!alpha && !grey && w * h >= 64 * 64) {
                QBuffer buffer(&jpeg);
                buffer.open(QIODevice::WriteOnly);
                QImageWriter writer(&buffer, "jpeg");
                writer.setQuality(94);
                if (!writer.write(pixels))
                    jpeg.clear();
            }
            if (!jpeg.isEmpty() && jpeg.size() < packed.size())
                m_file->writeStream(object, dictionary + "/Filter/DCTDecode", jpeg, false);
            else
                m_file->writeStream(object, dictionary + "/Filter/FlateDecode", packed, false);
        }
        // Also noted when the digest found an older image, so that the next draw of this one skips
        // the conversion.
        m_imageByCacheKey.insert(cacheKey, index);
        return index;
    }

    // The key leaves out the size: one embedded font serves all sizes, and the size is given where
    // the font is selected. The pointer returned stays owned by m_fonts.
    EmbeddedFont *fontFor(const QRawFont &raw)
    {
        const QString key = raw.familyName() + QLatin1Char('|') + raw.styleName() + QLatin1Char('|') +
                            QString::number(raw.weight()) + QLatin1Char('|') + QString::number(int(raw.style()));
        auto &slot = m_fonts[key];
        if (!slot) {
            slot = std::make_unique<EmbeddedFont>();
            // The new slot is already counted in size(), so the first font gets 0. The number is
            // stored because the map is sorted by key and a font's place in it can change.
            slot->index = int(m_fonts.size() - 1);
            slot->object = m_file->reserve();
            slot->subset = std::make_unique<FontSubset>(raw);
            // Only the first font that cannot be embedded is reported; the entry is kept all the
            // same, so it is not tried again.
            if (!slot->subset->isValid() && m_unsupported.isEmpty())
                m_unsupported = QStringLiteral("font %1 has no TrueType outlines").arg(raw.familyName());
        }
        return slot.get();
    }

    // Lays a text out once and remembers it by font, ascent and characters. The reference points
    // into m_shaped and holds only until the next call, which may empty or enlarge the store.
    // Glyph use is recorded in the fonts during layout, so a remembered text needs no recording
    // again, even after the store was emptied.
    const ShapedText &shape(const QString &text, const QFont &font, double ascent)
    {
        // Building a font's key is repeated work, as many texts in a row tend to use one font; the
        // key is made again only when the font differs.
        if (!m_lastFontValid || !(font == m_lastFont) || font.resolveMask() != m_lastFont.resolveMask()) {
            m_lastFont = font;
            m_lastFontKey = font.key() + QChar(0);
            m_lastFontValid = true;
        }
        // The same font asked for at another resolution is another size:
        // its ascent tells them apart.
        const qint64 bits = qint64(std::llround(ascent * 4096));
        QString key = m_lastFontKey;
        key.reserve(key.size() + 4 + text.size());
        for (int shift = 0; shift < 64; shift += 16)
            key.append(QChar(ushort((bits >> shift) & 0xFFFF)));
        key.append(text);
        const auto found = m_shaped.constFind(key);
        if (found != m_shaped.constEnd())
            return found.value();
        if (m_shaped.size() >= kShapedTextsKept)
            m_shaped.clear();
        ShapedText shaped;
        QTextLayout layout(text, font);
        QTextOption option;
        // Design metrics keep the advances free of rounding to screen pixels, so they fit the
        // font's own widths at any size.
        option.setUseDesignMetrics(true);
        option.setWrapMode(QTextOption::NoWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        if (line.isValid()) {
            // Wide enough for any text to stay on the one line that is created; without a width
            // the line would not be laid out.
            line.setLineWidth(1e7);
            line.setPosition(QPointF(0, 0));
        }
        layout.endLayout();
        if (line.isValid()) {
            shaped.width = line.horizontalAdvance();
            // The layout measures from the top of the line, while the runs are kept relative to
            // the baseline, so the ascent is taken off each y.
            const double baseline = line.ascent();
            for (const QGlyphRun &glyphRun : layout.glyphRuns()) {
                const QRawFont raw = glyphRun.rawFont();
                ShapedRun run;
                run.font = fontFor(raw);
                if (!run.font->subset->isValid())
                    continue;
                run.size = raw.pixelSize();
                const QList<quint32> glyphs = glyphRun.glyphIndexes();
                const QList<QPointF> positions = glyphRun.positions();
                run.glyphs.assign(glyphs.begin(), glyphs.end());
                for (const QPointF &p : positions)
                    run.positions.push_back(p - QPointF(0, baseline));
                run.positions.resize(run.glyphs.size());
                run.spaces.assign(run.glyphs.size(), false);
                // What each glyph stands for, by the font's own character map.
                const QList<quint32> spaceGlyph = raw.glyphIndexesForString(QStringLiteral(" "));
                // Goes through the whole text, not just this run. A character outside the basic
                // plane takes two units and is looked up as a pair. Glyph 0 means the font lacks
                // the character. emplace keeps the first character found for a glyph when several
                // share it.
                for (qsizetype i = 0; i < text.size(); ++i) {
                    const qsizetype length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
                    const QString character = text.mid(i, length);
                    i += length - 1;
                    const QList<quint32> mapped = raw.glyphIndexesForString(character);
                    if (mapped.size() == 1 && mapped.front() != 0)
                        run.font->text.emplace(mapped.front(), character);
                }
                // Collects the glyphs the font file must contain, and marks the spaces by glyph
                // number, since the run no longer tells which character a glyph came from.
                for (std::size_t i = 0; i < run.glyphs.size(); ++i) {
                    run.font->glyphs.insert(run.glyphs[i]);
                    if (!spaceGlyph.isEmpty() && run.glyphs[i] == spaceGlyph.front() && spaceGlyph.front() != 0) {
                        run.spaces[i] = true;
                        ++shaped.spaces;
                    }
                }
                // A run without glyphs has no first position, and a size of 0 would be divided by
                // in appendGlyphArray().
                if (run.glyphs.empty() || run.size <= 0)
                    continue;
                run.selectFont = "BT /F";
                appendNumber(run.selectFont, run.font->index);
                run.selectFont.append(' ');
                appendNumber(run.selectFont, run.size);
                run.selectFont.append(" Tf ");
                double shift = 0;
                // Most texts are drawn at their own width, so that array is made here once;
                // drawTextItem() builds another only when spaces are stretched.
                appendGlyphArray(run.glyphArray, run, 0, shift);
                shaped.runs.push_back(std::move(run));
            }
        }
        return m_shaped.insert(key, std::move(shaped)).value();
    }

    // Writes each font as a chain of objects: the font program, a descriptor, the glyph font with
    // its widths, a map back to characters, and the composite font that pages select. It must come
    // after the last drawing call, because each new text can add glyphs.
    void writeFonts()
    {
        static const char hex[] = "0123456789ABCDEF";
        auto glyphHex = [&](QByteArray &out, quint32 glyph) {
            out.append('<').append(hex[(glyph >> 12) & 0xF]).append(hex[(glyph >> 8) & 0xF]);
            out.append(hex[(glyph >> 4) & 0xF]).append(hex[glyph & 0xF]).append('>');
        };
        for (auto &[key, font] : m_fonts) {
            // The number was given out at first use and stands in the resources, so some object
            // has to be there. No text selects it, as shape() skips such fonts.
            if (!font->subset->isValid()) {
                m_file->writeObject(font->object, "<</Type/Font/Subtype/Type1/BaseFont/Helvetica>>");
                continue;
            }
            const FontMetrics &metrics = font->subset->metrics();
            // The six letters that name a subset, from what it holds.
            QByteArray seed = key.toUtf8();
            for (quint32 glyph : font->glyphs)
                seed.append(reinterpret_cast<const char *>(&glyph), sizeof glyph);
            const QByteArray hash = digest(seed);
            QByteArray name;
            // PDF asks for six capital letters and a plus sign before the name of a subset. A hash
            // byte of 200 gives 200 % 26 = 18, the letter S.
            for (int i = 0; i < 6; ++i)
                name.append(char('A' + uchar(hash[i]) % 26));
            name.append('+').append(metrics.postScriptName.toLatin1());

            const int file = m_file->reserve(), descriptor = m_file->reserve(), cid = m_file->reserve(),
                      unicode = m_file->reserve();
            const QByteArray program = font->subset->subset(font->glyphs);
            // Length1 is the size of the font program before any packing of the stream.
            QByteArray length("/Length1 ");
            appendNumber(length, program.size());
            m_file->writeStream(file, length, program);

            QByteArray d("<</Type/FontDescriptor/FontName/");
            d.append(name).append("/Flags ");
            // The base of 4 marks a symbolic font, as codes are glyph numbers and not a standard
            // character set. Fixed pitch adds 1, serif 2, italic 64; an italic serif font gets 70.
            appendNumber(d, 4 + (metrics.fixedPitch ? 1 : 0) + (metrics.serif ? 2 : 0) + (metrics.italic ? 64 : 0));
            d.append("/FontBBox[");
            for (double v : metrics.bbox) {
                appendNumber(d, v);
                d.append(' ');
            }
            d.append("]/ItalicAngle ");
            appendNumber(d, metrics.italicAngle);
            d.append("/Ascent ");
            appendNumber(d, metrics.ascent);
            d.append("/Descent ");
            appendNumber(d, metrics.descent);
            d.append("/CapHeight ");
            appendNumber(d, metrics.capHeight);
            d.append("/StemV 80/FontFile2 ");
            appendNumber(d, file);
            d.append(" 0 R>>");
            m_file->writeObject(descriptor, d);

            QByteArray widths("[");
            // Neighbouring glyph numbers share one list behind the first of them: glyphs 3, 4, 5
            // and 9 give 3[a b c ]9[d ]. This works because the set is sorted. The inner loop
            // moves the iterator, so the outer one has no step.
            for (auto it = font->glyphs.begin(); it != font->glyphs.end();) {
                appendNumber(widths, *it);
                widths.append('[');
                quint32 next = *it;
                while (it != font->glyphs.end() && *it == next) {
                    appendNumber(widths, font->subset->advance(*it));
                    widths.append(' ');
                    ++it;
                    ++next;
                }
                widths.append(']');
            }
            widths.append(']');
            QByteArray c("<</Type/Font/Subtype/CIDFontType2/BaseFont/");
            c.append(name).append("/CIDSystemInfo<</Registry(Adobe)/Ordering(Identity)/Supplement 0>>/FontDescriptor ");
            appendNumber(c, descriptor);
            // The identity map means that codes in the page text are used directly as glyph
            // numbers, so the subset has to keep the numbers the layout gave.
            c.append(" 0 R/CIDToGIDMap/Identity/W").append(widths).append(">>");
            m_file->writeObject(cid, c);

            // This map from glyph numbers to characters is what lets a viewer search and copy the
            // text; the drawing does not depend on it.
            QByteArray map("/CIDInit/ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                           "/CIDSystemInfo<</Registry(Adobe)/Ordering(UCS)/Supplement 0>>def\n"
                           "/CMapName/Adobe-Identity-UCS def\n/CMapType 2 def\n"
                           "1 begincodespacerange\n<0000><FFFF>\nendcodespacerange\n");
            std::vector<std::pair<quint32, QString>> entries;
            // A glyph with no character of its own, such as a ligature, has no entry and is left
            // out.
            for (quint32 glyph : font->glyphs) {
                const auto text = font->text.find(glyph);
                if (text != font->text.end())
                    entries.emplace_back(glyph, text->second);
            }
            // A block may hold at most 100 entries, so 250 are written as 100, 100 and 50.
            for (std::size_t from = 0; from < entries.size(); from += 100) {
                const std::size_t to = std::min(entries.size(), from + 100);
                appendNumber(map, double(to - from));
                map.append(" beginbfchar\n");
                for (std::size_t i = from; i < to; ++i) {
                    glyphHex(map, entries[i].first);
                    map.append('<');
                    // Written as UTF-16 in hex, four digits a unit: A is 0041, and a surrogate
                    // pair gives eight digits.
                    for (QChar ch : entries[i].second) {
                        const ushort u = ch.unicode();
                        map.append(hex[u >> 12]).append(hex[(u >> 8) & 0xF]).append(hex[(u >> 4) & 0xF]);
                        map.append(hex[u & 0xF]);
                    }
                    map.append(">\n");
                }
                map.append("endbfchar\n");
            }
            map.append("endcmap\nCMapName currentdict/CMap defineresource pop\nend\nend\n");
            m_file->writeStream(unicode, {}, map);

            // This one goes under the number reserved in fontFor(), the object that /F and the
            // font's index stand for in the resources.
            QByteArray f("<</Type/Font/Subtype/Type0/BaseFont/");
            f.append(name).append("/Encoding/Identity-H/DescendantFonts[");
            appendNumber(f, cid);
            f.append(" 0 R]/ToUnicode ");
            appendNumber(f, unicode);
            f.append(" 0 R>>");
            m_file->writeObject(font->object, f);
        }
    }

    // Fills in the objects whose numbers begin() reserved. The lists of forms, images and pages
    // must be final by now.
    void writeDocument()
    {
        QByteArray resources("<</ProcSet[/PDF/Text/ImageB/ImageC]/Font<<");
        for (const auto &[key, font] : m_fonts) {
            resources.append("/F");
            appendNumber(resources, font->index);
            resources.append(' ');
            appendNumber(resources, font->object);
            resources.append(" 0 R");
        }
        resources.append(">>/XObject<<");
        // A form's or image's place in its vector is the number in its name, so these vectors may
        // only grow at the end.
        for (std::size_t i = 0; i < m_forms.size(); ++i) {
            resources.append("/Fm");
            appendNumber(resources, double(i));
            resources.append(' ');
            appendNumber(resources, m_forms[i]);
            resources.append(" 0 R");
        }
        for (std::size_t i = 0; i < m_images.size(); ++i) {
            resources.append("/Im");
            appendNumber(resources, double(i));
            resources.append(' ');
            appendNumber(resources, m_images[i]);
            resources.append(" 0 R");
        }
        resources.append(">>>>");
        m_file->writeObject(m_resources, resources);

        QByteArray pages("<</Type/Pages/Count ");
        appendNumber(pages, double(m_pageObjects.size()));
        pages.append("/Kids[");
        // Pages are written in the order they were drawn, so this is also the reading order.
        for (int page : m_pageObjects) {
            appendNumber(pages, page);
            pages.append(" 0 R ");
        }
        pages.append("]>>");
        m_file->writeObject(m_pages, pages);

        QByteArray catalog("<</Type/Catalog/Pages ");
        appendNumber(catalog, m_pages);
        catalog.append(" 0 R>>");
        m_file->writeObject(m_catalog, catalog);

        QByteArray info("<</Title ");
        info.append(textString(m_title)).append("/Creator ").append(textString(m_creator));
        info.append("/Producer ").append(textString(m_creator));
        // The time is taken in UTC, and the Z after it says so.
        info.append("/CreationDate (D:")
            .append(QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1())
            .append("Z)>>");
        m_file->writeObject(m_info, info);
    }

    QIODevice *m_out;
    QString m_title, m_creator, m_unsupported;
    PdfDocument *m_device = nullptr;
    // Exists only between begin() and end(); newPage() and end() return false without it.
    std::unique_ptr<PdfFile> m_file;
    int m_catalog = 0, m_pages = 0, m_resources = 0, m_info = 0;

    QTransform m_transform;
    bool m_simple = true;
    double m_scale = 1;
    QPen m_pen;
    QBrush m_brush;
    // In device units, and kept while the clip is switched off.
    QList<QPainterPath> m_clips;
    bool m_clipEnabled = false;
    bool m_styleDirty = true, m_textStyleDirty = true, m_clipDirty = true;
    QByteArray m_pathStyle, m_textStyle, m_clip;

    // The page being drawn, and the last one written, which is kept only to be compared with its
    // follower.
    PageRecord m_current, m_previous;
    bool m_hasPrevious = false;
    std::vector<PageRecord> m_pending;
    std::vector<int> m_pageObjects;
    // For contents the value is an object number; for forms and images it is a place in the
    // vectors below, from which the object number is read.
    QHash<QByteArray, int> m_formByDigest, m_contentByDigest, m_imageByDigest;
    QHash<qint64, int> m_imageByCacheKey;
    std::vector<int> m_forms, m_images;
    // Entries are never removed, so pointers to the fonts held by shaped runs stay valid.
    std::map<QString, std::unique_ptr<EmbeddedFont>> m_fonts;
    QHash<QString, ShapedText> m_shaped;
    QFont m_lastFont;
    QString m_lastFontKey;
    bool m_lastFontValid = false;
};

PdfDocument::PdfDocument(QIODevice *out, const QString &title, const QString &creator)
    : m_engine(std::make_unique<PdfEngine>(out, title, creator))
{
}

// Defaulted here, where PdfEngine is a complete type and m_engine can delete it.
PdfDocument::~PdfDocument() = default;

// Only stores the layout. metric() answers by it at once, but a page takes it over when it is
// started, so it has to be set before the painter begins or before newPage().
void PdfDocument::setPageLayout(const QPageLayout &layout)
{
    m_layout = layout;
}

bool PdfDocument::newPage()
{
    return m_engine->newPage();
}

// Empty while every font met so far could be embedded. It is filled during drawing, so it tells
// the whole story only after the last page.
QString PdfDocument::unsupported() const
{
    return m_engine->unsupported();
}

QPaintEngine *PdfDocument::paintEngine() const
{
    return m_engine.get();
}

// QPainter and callers learn size and resolution here. The resolution is the same both ways, and
// renderPages() derives its scale from it; writePage() divides by the same constant to get back to
// points. Sizes follow the layout set last, orientation included.
int PdfDocument::metric(PaintDeviceMetric metric) const
{
    const QRect pixels = m_layout.fullRectPixels(kResolution);
    const QRectF millimetres = m_layout.fullRect(QPageLayout::Millimeter);
    switch (metric) {
    case PdmWidth:
        return pixels.width();
    case PdmHeight:
        return pixels.height();
    case PdmWidthMM:
        return qRound(millimetres.width());
    case PdmHeightMM:
        return qRound(millimetres.height());
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        return kResolution;
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        return int(QPaintDevice::devicePixelRatioFScale());
    case PdmDepth:
        return 32;
    case PdmNumColors:
        return INT_MAX;
    }
    return 0;
}

} // namespace rpt::pdf
