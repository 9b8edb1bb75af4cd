// SPDX-License-Identifier: GPL-3.0-or-later
#include "PdfEngine_p.h"

namespace rpt::pdf {

// Paths in page units when the transform is a plain scale; otherwise the
// transform itself is set for the shape.
void PdfEngine::beginShape(QByteArray &body) const
{
    if (!m_simple) {
        body.append("q ");
        appendMatrix(body, m_transform);
        body.append("cm\n");
    }
}

void PdfEngine::endShape(QByteArray &body) const
{
    if (!m_simple)
        body.append("Q\n");
}

const QByteArray &PdfEngine::pathStyle()
{
    if (!m_styleDirty)
        return m_pathStyle;
    m_styleDirty = false;
    m_pathStyle.clear();
    if (m_pen.style() != Qt::NoPen) {
        appendColour(m_pathStyle, m_pen.color(), "RG");
        double width = m_pen.widthF();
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
        if (m_pen.joinStyle() == Qt::MiterJoin || m_pen.joinStyle() == Qt::SvgMiterJoin) {
            m_pathStyle.append(' ');
            appendNumber(m_pathStyle, std::max(1.0, m_pen.miterLimit()));
            m_pathStyle.append(" M");
        }
        m_pathStyle.append('\n');
        if (m_pen.style() != Qt::SolidLine) {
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
    if (m_brush.style() != Qt::NoBrush)
        appendColour(m_pathStyle, m_brush.color(), "rg");
    return m_pathStyle;
}

void PdfEngine::setClip(const QPainterPath &path, Qt::ClipOperation operation)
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

const QByteArray &PdfEngine::clip()
{
    if (!m_clipDirty)
        return m_clip;
    m_clipDirty = false;
    m_clip.clear();
    if (!m_clipEnabled)
        return m_clip;
    for (const QPainterPath &path : std::as_const(m_clips)) {
        if (path.isEmpty()) {
            m_clip.append("0 0 0 0 re W n\n");
            continue;
        }
        appendPath(m_clip, path);
        m_clip.append(path.fillRule() == Qt::OddEvenFill ? "W* n\n" : "W n\n");
    }
    return m_clip;
}

void PdfEngine::startPage()
{
    m_current = PageRecord{};
    m_current.layout = m_device->pageLayout();
}

// Which ops of page also stand, alike, on other (the same place from the
// start or from the end, or the same place when both have as many).
void PdfEngine::markShared(const PageRecord &page, const PageRecord &other, std::vector<char> &shared)
{
    const std::size_t n = page.ops.size(), m = other.ops.size();
    std::size_t head = 0;
    while (head < n && head < m && page.ops[head] == other.ops[head])
        shared[head++] = 1;
    std::size_t tail = 0;
    while (tail < n - head && tail < m - head && page.ops[n - 1 - tail] == other.ops[m - 1 - tail])
        shared[n - 1 - tail++] = 1;
    if (n == m)
        for (std::size_t i = head; i < n - tail; ++i)
            if (page.ops[i] == other.ops[i])
                shared[i] = 1;
}

// Pages are written one behind: what a page shares is seen beside the
// page before it and the page after it.
void PdfEngine::flushPages(bool last)
{
    while (m_pending.size() >= (last ? 1u : 2u)) {
        PageRecord &page = m_pending.front();
        std::vector<char> shared(page.ops.size(), 0);
        if (m_hasPrevious)
            markShared(page, m_previous, shared);
        if (m_pending.size() >= 2)
            markShared(page, m_pending[1], shared);
        writePage(page, shared);
        m_previous = std::move(page);
        m_hasPrevious = true;
        m_pending.erase(m_pending.begin());
    }
}

QByteArray PdfEngine::runContent(const std::vector<DrawOp> &ops, std::size_t from, std::size_t to)
{
    QByteArray out;
    const QByteArray *clip = nullptr, *style = nullptr;
    bool open = false;
    for (std::size_t i = from; i < to; ++i) {
        const DrawOp &op = ops[i];
        if (!clip || op.clip != *clip) {
            if (open)
                out.append("Q\n");
            open = !op.clip.isEmpty();
            if (open)
                out.append("q\n").append(op.clip);
            clip = &op.clip;
            style = nullptr;
        }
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

int PdfEngine::formIndex(const QByteArray &content)
{
    const QByteArray key = digest(content);
    const auto found = m_formByDigest.constFind(key);
    if (found != m_formByDigest.constEnd())
        return found.value();
    const int object = m_file->reserve();
    const int index = int(m_forms.size());
    m_forms.push_back(object);
    m_formByDigest.insert(key, index);
    QByteArray dictionary("/Type/XObject/Subtype/Form/BBox[-100000 -100000 100000 100000]/Resources ");
    appendNumber(dictionary, m_resources);
    dictionary.append(" 0 R");
    m_file->writeStream(object, dictionary, content);
    return index;
}

void PdfEngine::writePage(const PageRecord &page, const std::vector<char> &shared)
{
    const QRect points = page.layout.fullRectPoints();
    QByteArray content;
    appendNumber(content, 72.0 / PdfDocument::kResolution);
    content.append(" 0 0 ");
    appendNumber(content, -72.0 / PdfDocument::kResolution);
    content.append(" 0 ");
    appendNumber(content, points.height());
    content.append(" cm\n");
    for (std::size_t from = 0; from < page.ops.size();) {
        std::size_t to = from;
        while (to < page.ops.size() && shared[to] == shared[from])
            ++to;
        const QByteArray run = runContent(page.ops, from, to);
        if (shared[from] && run.size() >= kSmallestForm) {
            content.append("/Fm");
            appendNumber(content, formIndex(run));
            content.append(" Do\n");
        } else {
            content.append("q\n").append(run).append("Q\n");
        }
        from = to;
    }
    const QByteArray key = digest(content);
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
    const int object = m_file->reserve();
    m_file->writeObject(object, dictionary);
    m_pageObjects.push_back(object);
}

} // namespace rpt::pdf
