// SPDX-License-Identifier: GPL-3.0-or-later
#include "TfrxPreview.h"

#include "NoticeText.h"
#include "PagePainter.h"
#include "frxResources.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <new>

namespace rpt {

namespace {

const QColor kBackground(128, 128, 128);
const QColor kShadow(64, 64, 64);
const QColor kPageBorder(96, 96, 96);

// Scroll bars count in int; the content stays well inside that.
constexpr double kMaximumContent = 2.0e9;

} // namespace

TfrxPreview::TfrxPreview(QWidget *parent) : QAbstractScrollArea(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setFrameShape(QFrame::NoFrame);
    viewport()->setAutoFillBackground(false);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    horizontalScrollBar()->setSingleStep(40);
    verticalScrollBar()->setSingleStep(40);
    m_heightSums.assign(1, 0.0);
    m_noticeLine = new QLabel(this);
    m_noticeLine->setObjectName(QStringLiteral("NoticeLine"));
    m_noticeLine->setTextFormat(Qt::PlainText); // object names and expressions as they are
    m_noticeLine->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_noticeLine->setContentsMargins(6, 2, 6, 2);
    m_noticeLine->setAutoFillBackground(true);
    m_noticeLine->setAccessibleName(frxResources::Get(QStringLiteral("prvNoticesName"), QStringLiteral("Notices")));
    m_noticeLine->hide();
    updateAccessibleText();
}

void TfrxPreview::setPrepared(const PreparedReport &prepared)
{
    m_prepared = prepared;
    const int count = pageCount();
    m_heightSums.assign(size_t(count) + 1, 0.0);
    m_widths.assign(size_t(count), 0.0);
    m_maxWidth = m_maxHeight = 0;
    for (int i = 0; i < count; ++i) {
        const QSizeF size = pageSizePx(m_prepared, i);
        m_widths[size_t(i)] = size.width();
        m_heightSums[size_t(i) + 1] = m_heightSums[size_t(i)] + size.height();
        m_maxWidth = std::max(m_maxWidth, size.width());
        m_maxHeight = std::max(m_maxHeight, size.height());
    }
    const int previous = m_currentPage;
    m_currentPage = 0;
    applyZoom(m_mode != TfrxZoomMode::zmDefault ? fitZoom() : m_zoom, false);
    // A page wider than the view shows its left edge first, where a form is
    // read from (its organisation, code and number), not a cut middle.
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(horizontalScrollBar()->minimum());
    m_matches.clear();
    m_matchRects.clear();
    m_currentMatch = -1;
    updateCurrentPage();
    updateAccessibleText();
    if (previous != m_currentPage)
        Q_EMIT currentPageChanged(m_currentPage);
    viewport()->update();
    Q_EMIT preparedChanged();
}

void TfrxPreview::setHighlights(const QList<FindMatch> &matches, int current)
{
    m_matches.clear();
    m_matchRects.clear();
    addHighlights(matches, 0);
    setCurrentMatch(current);
}

void TfrxPreview::addHighlights(const QList<FindMatch> &matches, qsizetype from)
{
    // Copied, not shared: a list the finder still appends to would be
    // copied whole on its next append.
    from = std::max<qsizetype>(0, from);
    if (from >= matches.size())
        return;
    m_matches.append(matches.sliced(from));
    // A page's matches come all at once, but a page painted before they came
    // knew none.
    for (qsizetype i = from; i < matches.size(); ++i)
        m_matchRects.remove(matches.at(i).page);
    viewport()->update();
}

void TfrxPreview::setCurrentMatch(int current)
{
    m_currentMatch = current >= 0 && current < m_matches.size() ? current : -1;
    viewport()->update();
}

std::pair<qsizetype, qsizetype> TfrxPreview::matchesOnPage(int page) const
{
    const auto [first, end] = std::equal_range(m_matches.cbegin(), m_matches.cend(), FindMatch{page, 0, 0},
                                               [](const FindMatch &a, const FindMatch &b) { return a.page < b.page; });
    return {first - m_matches.cbegin(), end - m_matches.cbegin()};
}

const QList<QRectF> &TfrxPreview::matchRectsOf(int page)
{
    auto found = m_matchRects.find(page);
    if (found == m_matchRects.end()) {
        const auto [first, end] = matchesOnPage(page);
        found = m_matchRects.insert(
            page, rpt::matchRects(m_prepared, page, std::span(m_matches.constData() + first, size_t(end - first))));
    }
    return *found;
}

QRectF TfrxPreview::matchRect(int index)
{
    if (index < 0 || index >= m_matches.size())
        return {};
    const FindMatch &match = m_matches.at(index);
    if (match.page < 0 || match.page >= pageCount())
        return {};
    const QList<QRectF> &rects = matchRectsOf(match.page);
    const qsizetype at = index - matchesOnPage(match.page).first;
    return at >= 0 && at < rects.size() ? rects.at(at) : QRectF();
}

void TfrxPreview::showMatch(int index)
{
    if (index < 0 || index >= m_matches.size())
        return;
    m_currentMatch = index;
    const FindMatch match = m_matches.at(index);
    if (match.page >= 0 && match.page < pageCount()) {
        const QRectF rect = matchRect(index);
        const double s = scale();
        const double top = pageTop(match.page) + rect.top() * s;
        const double bottom = pageTop(match.page) + rect.bottom() * s;
        const double viewTop = verticalScrollBar()->value();
        const double viewBottom = viewTop + viewport()->height();
        if (top < viewTop || bottom > viewBottom)
            verticalScrollBar()->setValue(int(std::lround((top + bottom) / 2 - viewport()->height() / 2.0)));
        const double left = pageLeft(match.page) + rect.left() * s;
        const double right = pageLeft(match.page) + rect.right() * s;
        const double viewLeft = horizontalScrollBar()->value();
        if (left < viewLeft || right > viewLeft + viewport()->width())
            horizontalScrollBar()->setValue(int(std::lround((left + right) / 2 - viewport()->width() / 2.0)));
        updateCurrentPage();
    }
    viewport()->update();
}

void TfrxPreview::setZoom(double zoom)
{
    if (!std::isfinite(zoom))
        zoom = 1;
    m_mode = TfrxZoomMode::zmDefault;
    applyZoom(std::clamp(zoom, kMinimumZoom, kMaximumZoom));
}

void TfrxPreview::zoomIn()
{
    setZoom(m_zoom * kZoomStep);
}

void TfrxPreview::zoomOut()
{
    setZoom(m_zoom / kZoomStep);
}

void TfrxPreview::zoomToActualSize()
{
    setZoom(1);
}

void TfrxPreview::setZoomMode(TfrxZoomMode mode)
{
    m_mode = mode;
    if (mode != TfrxZoomMode::zmDefault)
        applyZoom(fitZoom());
    viewport()->update();
}

void TfrxPreview::scrollToPage(int page)
{
    if (pageCount() == 0)
        return;
    page = std::clamp(page, 0, pageCount() - 1);
    verticalScrollBar()->setValue(int(std::lround(pageTop(page))) - kPageGap);
    updateCurrentPage();
}

double TfrxPreview::screenFactor() const
{
    // 100 % shows a millimetre of paper as a millimetre of the screen's
    // logical resolution; the device pixel ratio is the painter's business.
    const int dpi = viewport()->logicalDpiX();
    return dpi > 0 ? dpi / 96.0 : 1.0;
}

double TfrxPreview::scale() const
{
    return m_zoom * screenFactor();
}

double TfrxPreview::pageTop(int page) const
{
    return kPageGap * (page + 1.0) + m_heightSums[size_t(page)] * scale();
}

double TfrxPreview::pageBottom(int page) const
{
    return kPageGap * (page + 1.0) + m_heightSums[size_t(page) + 1] * scale();
}

double TfrxPreview::contentWidth() const
{
    return m_maxWidth * scale() + 2.0 * kPageGap;
}

double TfrxPreview::contentHeight(double zoom) const
{
    if (pageCount() == 0)
        return 0;
    return kPageGap * (pageCount() + 1.0) + m_heightSums.back() * zoom * screenFactor();
}

double TfrxPreview::pageLeft(int page) const
{
    const double s = scale();
    const double content = contentWidth();
    const double viewportWidth = viewport()->width();
    const double contentLeft = content < viewportWidth ? (viewportWidth - content) / 2 : 0;
    return contentLeft + kPageGap + (m_maxWidth - m_widths[size_t(page)]) * s / 2;
}

QRectF TfrxPreview::pageRect(int page) const
{
    if (page < 0 || page >= pageCount())
        return {};
    const double left = pageLeft(page) - horizontalScrollBar()->value();
    const double right = left + m_widths[size_t(page)] * scale();
    const double top = pageTop(page) - verticalScrollBar()->value();
    const double bottom = pageBottom(page) - verticalScrollBar()->value();
    // Whole pixels, so that neighbouring pages never share a row.
    return QRectF(QPointF(std::round(left), std::round(top)), QPointF(std::round(right), std::round(bottom)));
}

int TfrxPreview::firstPageBelow(double contentY) const
{
    // The first page whose bottom lies below contentY: pages are sorted, so
    // a binary search over the prefix sums finds it.
    int low = 0, high = pageCount();
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (pageBottom(middle) <= contentY)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

double TfrxPreview::fitZoom() const
{
    if (pageCount() == 0 || m_maxWidth <= 0 || m_maxHeight <= 0)
        return m_zoom;
    const QSize full = maximumViewportSize();
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, verticalScrollBar());
    const double screen = screenFactor();
    const auto fit = [&](double width) {
        double zoom = (width - 2.0 * kPageGap) / (m_maxWidth * screen);
        if (m_mode == TfrxZoomMode::zmWholePage)
            zoom = std::min(zoom, (full.height() - 2.0 * kPageGap) / (m_maxHeight * screen));
        return zoom;
    };
    double zoom = fit(full.width());
    // When the pages at that zoom need a vertical scroll bar, it takes width.
    if (contentHeight(zoom) > full.height())
        zoom = fit(full.width() - bar);
    const double largest = kMaximumContent / std::max(1.0, m_heightSums.back() * screen);
    return std::clamp(zoom, 0.01, std::min(kMaximumZoom, largest));
}

TfrxPreview::Anchor TfrxPreview::anchor(std::optional<QPointF> pointer) const
{
    Anchor result;
    if (pageCount() == 0)
        return result;
    result.page = m_currentPage;
    const double top = pageTop(m_currentPage), bottom = pageBottom(m_currentPage);
    const double viewTop = verticalScrollBar()->value();
    const double viewBottom = viewTop + viewport()->height();
    const double left = pageLeft(m_currentPage), width = m_widths[size_t(m_currentPage)] * scale();
    if (pointer && viewTop + pointer->y() >= top && viewTop + pointer->y() <= bottom) {
        // The place under the pointer stays under it.
        const double place = viewTop + pointer->y();
        result.pageFraction = bottom > top ? (place - top) / (bottom - top) : 0;
        result.viewportY = pointer->y();
        result.viewportX = pointer->x();
        result.horizontalFraction = width > 0 ? (horizontalScrollBar()->value() + pointer->x() - left) / width : 0.5;
        return result;
    }
    // The middle of the page's visible part stays where it is on the screen.
    const double visibleTop = std::clamp(viewTop, top, bottom);
    const double visibleBottom = std::clamp(viewBottom, top, bottom);
    const double place = (visibleTop + visibleBottom) / 2;
    result.pageFraction = bottom > top ? (place - top) / (bottom - top) : 0;
    result.viewportY = place - viewTop;
    result.horizontalFraction =
        width > 0 ? (horizontalScrollBar()->value() + viewport()->width() / 2.0 - left) / width : 0.5;
    return result;
}

void TfrxPreview::restore(const Anchor &anchor)
{
    if (anchor.page < 0 || anchor.page >= pageCount())
        return;
    const double top = pageTop(anchor.page), bottom = pageBottom(anchor.page);
    const double place = top + anchor.pageFraction * (bottom - top);
    verticalScrollBar()->setValue(int(std::lround(place - anchor.viewportY)));
    const double across = anchor.viewportX >= 0 ? anchor.viewportX : viewport()->width() / 2.0;
    const double placeAcross =
        pageLeft(anchor.page) + anchor.horizontalFraction * m_widths[size_t(anchor.page)] * scale();
    horizontalScrollBar()->setValue(int(std::lround(placeAcross - across)));
}

void TfrxPreview::applyZoom(double zoom, bool keepAnchor, std::optional<QPointF> pointer)
{
    if (pageCount() > 0)
        zoom = std::min(zoom, kMaximumContent / std::max(1.0, m_heightSums.back() * screenFactor()));
    const bool changed = zoom != m_zoom;
    const Anchor kept = anchor(pointer);
    m_zoom = zoom;
    updateScrollBars();
    if (keepAnchor)
        restore(kept);
    updateCurrentPage();
    viewport()->update();
    if (changed)
        Q_EMIT zoomChanged(m_zoom);
}

void TfrxPreview::updateScrollBars()
{
    if (m_updatingScrollBars)
        return;
    m_updatingScrollBars = true;
    const QSize view = viewport()->size();
    const int width = int(std::ceil(contentWidth() - 1e-6));
    const int height = int(std::ceil(contentHeight(m_zoom) - 1e-6));
    horizontalScrollBar()->setRange(0, pageCount() == 0 ? 0 : std::max(0, width - view.width()));
    horizontalScrollBar()->setPageStep(std::max(1, view.width()));
    verticalScrollBar()->setRange(0, std::max(0, height - view.height()));
    verticalScrollBar()->setPageStep(std::max(1, view.height()));
    m_updatingScrollBars = false;
}

void TfrxPreview::updateCurrentPage()
{
    const int count = pageCount();
    int best = 0;
    if (count > 0) {
        // The page that fills most of the view; on a tie the page already
        // current stays, else the first.
        const double viewTop = verticalScrollBar()->value();
        const double viewBottom = viewTop + viewport()->height();
        const auto visible = [&](int page) {
            return std::max(0.0, std::min(viewBottom, pageBottom(page)) - std::max(viewTop, pageTop(page)));
        };
        best = std::min(firstPageBelow(viewTop), count - 1);
        double bestVisible = visible(best);
        for (int page = best + 1; page < count && pageTop(page) < viewBottom; ++page) {
            const double amount = visible(page);
            if (amount > bestVisible + 0.5) {
                best = page;
                bestVisible = amount;
            }
        }
        const int current = std::min(m_currentPage, count - 1);
        if (current != best && visible(current) >= bestVisible - 0.5)
            best = current;
    }
    if (best != m_currentPage) {
        m_currentPage = best;
        updateAccessibleText();
        Q_EMIT currentPageChanged(m_currentPage);
    }
}

void TfrxPreview::setNotices(const Notices &notices)
{
    if (notices == m_notices)
        return;
    m_notices = notices;
    if (m_notices.isEmpty()) {
        m_noticeLine->hide();
        placeNoticeLine();
        return;
    }
    m_noticeLine->setText(noticeSummary(m_notices));
    m_noticeLine->setToolTip(noticeList(m_notices));
    m_noticeLine->setAccessibleDescription(m_noticeLine->toolTip());
    m_noticeLine->show();
    placeNoticeLine();
}

void TfrxPreview::placeNoticeLine()
{
    const int height = m_noticeLine->isVisible() ? m_noticeLine->sizeHint().height() : 0;
    setViewportMargins(0, 0, 0, height);
    const QRect view = viewport()->geometry();
    m_noticeLine->setGeometry(view.left(), view.bottom() + 1, view.width(), height);
}

void TfrxPreview::setMessage(const QString &message)
{
    if (message == m_message)
        return;
    m_message = message;
    updateAccessibleText();
    viewport()->update();
}

void TfrxPreview::updateAccessibleText()
{
    const QString description =
        pageCount() == 0
            ? (m_message.isEmpty() ? frxResources::Get(QStringLiteral("prvNoPages"), QStringLiteral("No pages"))
                                   : m_message)
            : frxResources::Get(QStringLiteral("prvPageOf"), QStringLiteral("Page %1 of %2"))
                  .arg(m_currentPage + 1)
                  .arg(pageCount());
    setAccessibleName(frxResources::Get(QStringLiteral("prvPreview"), QStringLiteral("Page preview")));
    m_noticeLine->setAccessibleName(frxResources::Get(QStringLiteral("prvNoticesName"), QStringLiteral("Notices")));
    if (description != accessibleDescription()) {
        setAccessibleDescription(description);
    }
}

void TfrxPreview::paintEvent(QPaintEvent *event)
{
    QPainter painter(viewport());
    const QRect exposed = event->rect();
    painter.fillRect(exposed, kBackground);
    m_paintedPages.clear();
    if (pageCount() == 0) {
        if (!m_message.isEmpty()) {
            painter.setPen(palette().color(QPalette::WindowText));
            const int margin = fontMetrics().height();
            painter.drawText(QRect(QPoint(0, 0), viewport()->size()).adjusted(margin, margin, -margin, -margin),
                             Qt::AlignCenter | Qt::TextWordWrap, m_message);
        }
        return;
    }
    const double viewTop = verticalScrollBar()->value() + exposed.top();
    const double viewBottom = verticalScrollBar()->value() + exposed.bottom() + 1.0;
    const double s = scale();
    for (int page = firstPageBelow(viewTop - kShadowSize); page < pageCount() && pageTop(page) < viewBottom; ++page) {
        const QRectF rect = pageRect(page);
        const QRectF shadow = rect.translated(kShadowSize, kShadowSize);
        if (shadow.intersects(exposed))
            painter.fillRect(shadow, kShadow);
        if (!rect.intersects(exposed))
            continue;
        painter.save();
        painter.setClipRect(rect.intersected(QRectF(exposed)));
        painter.translate(rect.topLeft());
        painter.scale(s, s);
        try {
            paintPage(painter, m_prepared, page, true);
        } catch (const std::bad_alloc &) {
            // The page stays, blank but for why; the rest of the view goes on.
            painter.restore();
            painter.save();
            painter.fillRect(rect.intersected(QRectF(exposed)), Qt::white);
            painter.setPen(Qt::black);
            painter.drawText(rect, Qt::AlignCenter | Qt::TextWordWrap,
                             frxResources::Get(QStringLiteral("prvNoMemory"),
                                               QStringLiteral("Not enough memory to draw this page")));
        }
        if (const auto [first, end] = matchesOnPage(page); first < end) {
            // Found text under a translucent marker, the current match stronger.
            painter.setPen(Qt::NoPen);
            const QList<QRectF> &rects = matchRectsOf(page);
            for (qsizetype index = first; index < end && index - first < rects.size(); ++index) {
                painter.setBrush(index == m_currentMatch ? QColor(255, 140, 0, 150) : QColor(255, 220, 0, 110));
                painter.drawRect(rects.at(index - first).adjusted(-1, -1, 1, 1));
            }
        }
        painter.restore();
        painter.setPen(kPageBorder);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rect.adjusted(-0.5, -0.5, 0.5, 0.5));
        m_paintedPages.append(page);
    }
    // Only pages on screen keep where their marks stand.
    if (m_matchRects.size() > m_paintedPages.size())
        m_matchRects.removeIf(
            [this](QHash<int, QList<QRectF>>::iterator it) { return !m_paintedPages.contains(it.key()); });
    if (hasFocus()) {
        // Where the keys go: a frame of the palette's highlight round the view.
        QPen focusPen(palette().color(QPalette::Highlight), 2);
        painter.setPen(focusPen);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(viewport()->rect()).adjusted(1, 1, -1, -1));
    }
}

void TfrxPreview::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    placeNoticeLine();
    if (m_mode != TfrxZoomMode::zmDefault)
        applyZoom(fitZoom());
    else
        updateScrollBars();
    updateCurrentPage();
}

void TfrxPreview::keyPressEvent(QKeyEvent *event)
{
    if (pageCount() == 0) {
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_PageDown:
        scrollToPage(m_currentPage + 1);
        break;
    case Qt::Key_PageUp: {
        // Back to the top of the page in view first, then to the one before.
        const bool topHidden = pageTop(m_currentPage) - kPageGap < verticalScrollBar()->value() - 1;
        scrollToPage(topHidden ? m_currentPage : m_currentPage - 1);
        break;
    }
    case Qt::Key_Home:
        scrollToPage(0);
        break;
    case Qt::Key_End:
        scrollToPage(pageCount() - 1);
        break;
    case Qt::Key_Plus:
    case Qt::Key_Equal:
    case Qt::Key_Minus:
    case Qt::Key_0:
        if (!(event->modifiers() & Qt::ControlModifier)) {
            QAbstractScrollArea::keyPressEvent(event);
            return;
        }
        if (event->key() == Qt::Key_0)
            zoomToActualSize();
        else if (event->key() == Qt::Key_Minus)
            zoomOut();
        else
            zoomIn();
        break;
    default:
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    event->accept();
}

void TfrxPreview::wheelEvent(QWheelEvent *event)
{
    if (event->modifiers() & Qt::ControlModifier) {
        const double steps = event->angleDelta().y() / 120.0;
        if (steps != 0) {
            m_mode = TfrxZoomMode::zmDefault;
            applyZoom(std::clamp(m_zoom * std::pow(1.1, steps), kMinimumZoom, kMaximumZoom), true, event->position());
        }
        event->accept();
        return;
    }
    QAbstractScrollArea::wheelEvent(event);
}

void TfrxPreview::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    // The pages follow the pointer, like paper pushed across a desk.
    m_dragging = true;
    m_dragFrom = event->position().toPoint();
    viewport()->setCursor(Qt::ClosedHandCursor);
    event->accept();
}

void TfrxPreview::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_dragging) {
        QAbstractScrollArea::mouseMoveEvent(event);
        return;
    }
    const QPoint position = event->position().toPoint();
    const QPoint delta = position - m_dragFrom;
    m_dragFrom = position;
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() - delta.x());
    verticalScrollBar()->setValue(verticalScrollBar()->value() - delta.y());
    event->accept();
}

void TfrxPreview::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_dragging || event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mouseReleaseEvent(event);
        return;
    }
    m_dragging = false;
    viewport()->unsetCursor();
    event->accept();
}

void TfrxPreview::scrollContentsBy(int, int)
{
    updateCurrentPage();
    viewport()->update();
}

void TfrxPreview::showEvent(QShowEvent *event)
{
    // The component's texts may have been loaded after the preview was built.
    updateAccessibleText();
    QAbstractScrollArea::showEvent(event);
}

void TfrxPreview::focusInEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusInEvent(event);
    viewport()->update();
}

void TfrxPreview::focusOutEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}

void TfrxPreview::changeEvent(QEvent *event)
{
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        updateAccessibleText();
}

} // namespace rpt
