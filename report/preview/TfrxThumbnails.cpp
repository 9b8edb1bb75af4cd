// SPDX-License-Identifier: GPL-3.0-or-later
#include "TfrxThumbnails.h"

#include "PagePainter.h"
#include "TfrxPreview.h"
#include "frxResources.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace rpt {

TfrxThumbnails::TfrxThumbnails(QWidget *parent) : QAbstractScrollArea(parent)
{
    setObjectName(QStringLiteral("Thumbnails"));
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(false);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    m_cache.setMaxCost(64 * 1024 * 1024); // bytes of thumbnails kept
    retranslate();
}

void TfrxThumbnails::retranslate()
{
    setAccessibleName(frxResources::Get(QStringLiteral("prvThumbnails"), QStringLiteral("Page thumbnails")));
}

void TfrxThumbnails::setPreview(TfrxPreview *preview)
{
    if (m_preview)
        disconnect(m_preview, nullptr, this, nullptr);
    m_preview = preview;
    if (preview) {
        connect(preview, &TfrxPreview::preparedChanged, this, &TfrxThumbnails::reset);
        connect(preview, &TfrxPreview::currentPageChanged, this, &TfrxThumbnails::followPage);
    }
    reset();
}

void TfrxThumbnails::reset()
{
    m_cache.clear();
    m_aspect = 297.0 / 210.0;
    if (m_preview && m_preview->pageCount() > 0) {
        // One cell size for all: the page sizes of one template page repeat,
        // so the first page of each template page is enough to know them.
        const PreparedReport &prepared = m_preview->prepared();
        double tallest = 0;
        int lastTemplate = -1;
        for (int i = 0; i < prepared.pages.size(); ++i) {
            if (prepared.pages.at(i).templatePage == lastTemplate)
                continue;
            lastTemplate = prepared.pages.at(i).templatePage;
            const QSizeF size = pageSizePx(prepared, i);
            if (size.width() > 0)
                tallest = std::max(tallest, size.height() / size.width());
        }
        if (tallest > 0)
            m_aspect = std::clamp(tallest, 0.05, 20.0);
    }
    layoutCells();
    verticalScrollBar()->setValue(0);
    viewport()->update();
}

QSize TfrxThumbnails::imageSize() const
{
    const int width = std::max(16, viewport()->width() - 2 * kMargin);
    return {width, std::max(8, int(std::lround(width * m_aspect)))};
}

int TfrxThumbnails::cellHeight() const
{
    return imageSize().height() + kLabelHeight + kMargin;
}

void TfrxThumbnails::layoutCells()
{
    const int count = m_preview ? m_preview->pageCount() : 0;
    const qint64 total = qint64(count) * cellHeight() + kMargin;
    verticalScrollBar()->setRange(0, int(std::clamp<qint64>(total - viewport()->height(), 0, INT_MAX)));
    verticalScrollBar()->setPageStep(std::max(1, viewport()->height()));
    verticalScrollBar()->setSingleStep(std::max(1, cellHeight() / 4));
}

QRect TfrxThumbnails::thumbnailRect(int page) const
{
    const QSize size = imageSize();
    const qint64 top = kMargin + qint64(page) * cellHeight() - verticalScrollBar()->value();
    return QRect(kMargin, int(std::clamp<qint64>(top, INT_MIN / 2, INT_MAX / 2)), size.width(), size.height());
}

const QImage &TfrxThumbnails::thumbnail(int page)
{
    if (QImage *kept = m_cache.object(page))
        return *kept;
    const QSize size = imageSize();
    auto image = std::make_unique<QImage>(size, QImage::Format_RGB32);
    image->fill(Qt::white);
    {
        QPainter painter(image.get());
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        const QSizeF paper = pageSizePx(m_preview->prepared(), page);
        const double scale =
            std::min(size.width() / std::max(1.0, paper.width()), size.height() / std::max(1.0, paper.height()));
        painter.scale(scale, scale);
        paintPage(painter, m_preview->prepared(), page, true);
    }
    ++m_rendered;
    const int cost = int(image->sizeInBytes());
    QImage *stored = image.get();
    m_cache.insert(page, image.release(), cost);
    return *stored;
}

void TfrxThumbnails::paintEvent(QPaintEvent *event)
{
    QPainter painter(viewport());
    painter.fillRect(event->rect(), palette().color(QPalette::Window));
    m_painted.clear();
    m_rendered = 0;
    const int count = m_preview ? m_preview->pageCount() : 0;
    if (count == 0)
        return;
    const int cell = cellHeight();
    const int first = std::max(0, (verticalScrollBar()->value() + event->rect().top() - kMargin) / cell);
    const int current = m_preview->currentPage();
    for (int page = first; page < count; ++page) {
        const QRect rect = thumbnailRect(page);
        if (rect.top() > event->rect().bottom())
            break;
        painter.drawImage(rect.topLeft(), thumbnail(page));
        if (page == current) {
            painter.setPen(QPen(palette().color(QPalette::Highlight), 3));
            painter.drawRect(rect.adjusted(-2, -2, 1, 1));
        } else {
            painter.setPen(palette().color(QPalette::Mid));
            painter.drawRect(rect.adjusted(0, 0, -1, -1));
        }
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(QRect(rect.left(), rect.bottom() + 1, rect.width(), kLabelHeight), Qt::AlignCenter,
                         QString::number(page + 1));
        m_painted.append(page);
    }
    if (hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(viewport()->rect()).adjusted(1, 1, -1, -1));
    }
}

void TfrxThumbnails::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    m_cache.clear(); // the width changed: thumbnails of another size
    layoutCells();
    if (m_preview)
        followPage(m_preview->currentPage());
}

void TfrxThumbnails::followPage(int page)
{
    // The marked thumbnail stays in view.
    const QRect rect = thumbnailRect(page);
    if (rect.top() < 0)
        verticalScrollBar()->setValue(verticalScrollBar()->value() + rect.top() - kMargin);
    else if (rect.bottom() + kLabelHeight > viewport()->height())
        verticalScrollBar()->setValue(verticalScrollBar()->value() + rect.bottom() + kLabelHeight + kMargin -
                                      viewport()->height());
    viewport()->update();
}

void TfrxThumbnails::mousePressEvent(QMouseEvent *event)
{
    if (!m_preview || event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    const int y = int(event->position().y()) + verticalScrollBar()->value() - kMargin;
    const int page = y >= 0 ? y / cellHeight() : -1;
    if (page >= 0 && page < m_preview->pageCount())
        m_preview->scrollToPage(page);
    event->accept();
}

void TfrxThumbnails::keyPressEvent(QKeyEvent *event)
{
    if (!m_preview || m_preview->pageCount() == 0) {
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    const int current = m_preview->currentPage();
    switch (event->key()) {
    case Qt::Key_Up:
        m_preview->scrollToPage(current - 1);
        break;
    case Qt::Key_Down:
        m_preview->scrollToPage(current + 1);
        break;
    case Qt::Key_Home:
        m_preview->scrollToPage(0);
        break;
    case Qt::Key_End:
        m_preview->scrollToPage(m_preview->pageCount() - 1);
        break;
    default:
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    event->accept();
}

} // namespace rpt
