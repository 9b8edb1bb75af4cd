// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The paint engine behind PdfDocument and what its parts share: the record of
// each page's drawing calls, the forms found in runs that pages share, and
// the text runs written as TJ arrays.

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

namespace internal {

// A run of drawing shared by pages is made a form of its own only when it is
// longer than the few bytes that draw the form.
constexpr qsizetype kSmallestForm = 64;
// Shaped texts kept for reuse before the store is emptied (memory stays flat
// however many pages there are).
constexpr int kShapedTextsKept = 2000;
// A glyph placed this close (in 1/1000 of the em) to where its advance puts
// it needs no adjustment: the layout's own rounding is below it.
constexpr double kLeastAdjustment = 2.5;

inline QByteArray digest(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Md5);
}

inline void appendMatrix(QByteArray &out, const QTransform &m)
{
    for (double v : {m.m11(), m.m12(), m.m21(), m.m22(), m.dx(), m.dy()}) {
        appendNumber(out, v);
        out.append(' ');
    }
}

inline void appendColour(QByteArray &out, const QColor &colour, const char *op)
{
    const QColor rgb = colour.toRgb();
    appendNumber(out, rgb.redF());
    out.append(' ');
    appendNumber(out, rgb.greenF());
    out.append(' ');
    appendNumber(out, rgb.blueF());
    out.append(' ').append(op).append('\n');
}

inline void appendPoint(QByteArray &out, const QPointF &p)
{
    appendNumber(out, p.x());
    out.append(' ');
    appendNumber(out, p.y());
    out.append(' ');
}

// The path's outline as PDF path operators.
inline void appendPath(QByteArray &out, const QPainterPath &path)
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

} // namespace internal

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

struct PageRecord {
    std::vector<DrawOp> ops;
    QPageLayout layout;
};

struct EmbeddedFont {
    int index = 0;
    int object = 0;
    QString unsupported;
    std::unique_ptr<FontSubset> subset;
    std::set<quint32> glyphs;
    std::map<quint32, QString> text; // what a glyph stands for
};

struct ShapedRun {
    EmbeddedFont *font = nullptr;
    double size = 0;
    std::vector<quint32> glyphs;
    std::vector<QPointF> positions; // from the start of the text at its baseline
    std::vector<bool> spaces;       // the glyph is a space
    QByteArray selectFont;          // BT and Tf
    QByteArray glyphArray;          // the TJ array with ET, for the text at its own width
};

struct ShapedText {
    std::vector<ShapedRun> runs;
    double width = 0;
    int spaces = 0;
};

using namespace internal;

class PdfEngine : public QPaintEngine {
public:
    PdfEngine(QIODevice *out, const QString &title, const QString &creator)
        : QPaintEngine(QPaintEngine::PrimitiveTransform | QPaintEngine::PixmapTransform | QPaintEngine::PainterPaths |
                       QPaintEngine::Antialiasing | QPaintEngine::PaintOutsidePaintEvent),
          m_out(out), m_title(title), m_creator(creator)
    {
    }

    bool begin(QPaintDevice *device) override;

    bool end() override;

    Type type() const override { return QPaintEngine::User; }

    bool newPage();

    QString unsupported() const { return m_unsupported; }

    void updateState(const QPaintEngineState &state) override;

    void drawPath(const QPainterPath &path) override;

    void drawRects(const QRectF *rects, int count) override;

    void drawLines(const QLineF *lines, int count) override;

    void drawPolygon(const QPointF *points, int count, PolygonDrawMode mode) override;

    void drawPixmap(const QRectF &rect, const QPixmap &pixmap, const QRectF &source) override;

    void drawImage(const QRectF &rect, const QImage &image, const QRectF &source, Qt::ImageConversionFlags) override;

    void drawTiledPixmap(const QRectF &rect, const QPixmap &pixmap, const QPointF &offset) override;

    void drawTextItem(const QPointF &origin, const QTextItem &item) override;

private:
    // The run's glyphs as a TJ array: each glyph moved from where its
    // advance puts it to where the layout has it (kerning, rounding), and
    // extra added after each space (shift carries it into later runs).
    static void appendGlyphArray(QByteArray &body, const ShapedRun &run, double extra, double &shift);

    // Paths in page units when the transform is a plain scale; otherwise the
    // transform itself is set for the shape.
    void beginShape(QByteArray &body) const;
    void endShape(QByteArray &body) const;

    const QByteArray &pathStyle();

    void setClip(const QPainterPath &path, Qt::ClipOperation operation);

    const QByteArray &clip();

    void addOp(const QByteArray &style, QByteArray body) { m_current.ops.push_back({clip(), style, std::move(body)}); }

    void startPage();

    void finishPage() { m_pending.push_back(std::move(m_current)); }

    // Which ops of page also stand, alike, on other (the same place from the
    // start or from the end, or the same place when both have as many).
    static void markShared(const PageRecord &page, const PageRecord &other, std::vector<char> &shared);

    // Pages are written one behind: what a page shares is seen beside the
    // page before it and the page after it.
    void flushPages(bool last);

    static QByteArray runContent(const std::vector<DrawOp> &ops, std::size_t from, std::size_t to);

    int formIndex(const QByteArray &content);

    void writePage(const PageRecord &page, const std::vector<char> &shared);

    int imageIndex(const QImage &image);

    EmbeddedFont *fontFor(const QRawFont &raw);

    const ShapedText &shape(const QString &text, const QFont &font, double ascent);
    // What a shaped text is kept by: the font, its size and the text.
    QString shapedKey(const QString &text, const QFont &font, double ascent);
    // One glyph run of a shaped text, its glyphs drawn from `baseline`.
    void addRun(ShapedText &shaped, const QGlyphRun &glyphRun, const QString &text, double baseline);

    void writeFonts();

    void writeDocument();

    QIODevice *m_out;
    QString m_title, m_creator, m_unsupported;
    PdfDocument *m_device = nullptr;
    std::unique_ptr<PdfFile> m_file;
    int m_catalog = 0, m_pages = 0, m_resources = 0, m_info = 0;

    QTransform m_transform;
    bool m_simple = true;
    double m_scale = 1;
    QPen m_pen;
    QBrush m_brush;
    QList<QPainterPath> m_clips;
    bool m_clipEnabled = false;
    bool m_styleDirty = true, m_textStyleDirty = true, m_clipDirty = true;
    QByteArray m_pathStyle, m_textStyle, m_clip;

    PageRecord m_current, m_previous;
    bool m_hasPrevious = false;
    std::vector<PageRecord> m_pending;
    std::vector<int> m_pageObjects;
    QHash<QByteArray, int> m_formByDigest, m_contentByDigest, m_imageByDigest;
    QHash<qint64, int> m_imageByCacheKey;
    std::vector<int> m_forms, m_images;
    std::map<QString, std::unique_ptr<EmbeddedFont>> m_fonts;
    QHash<QString, ShapedText> m_shaped;
    QFont m_lastFont;
    QString m_lastFontKey;
    bool m_lastFontValid = false;
};

} // namespace rpt::pdf
