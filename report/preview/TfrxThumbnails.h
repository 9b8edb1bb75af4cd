// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A side panel of page thumbnails for a preview: only the thumbnails in
// view are painted (and kept for a while), so it opens as fast on ten
// thousand pages as on one; the page in view is marked; a click goes there.

#include <QAbstractScrollArea>
#include <QCache>
#include <QImage>
#include <QList>
#include <QPointer>

namespace rpt {

class TfrxPreview;

class TfrxThumbnails : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit TfrxThumbnails(QWidget *parent = nullptr);
    void setPreview(TfrxPreview *preview);
    // Takes its name for assistive technology from the text table again.
    void retranslate();

    // Where page `page`'s thumbnail is, in viewport coordinates.
    QRect thumbnailRect(int page) const;
    // The pages the last paint drew, and how many thumbnails were rendered anew.
    const QList<int> &lastPaintedPages() const { return m_painted; }
    int renderedCount() const { return m_rendered; }

    static constexpr int kMargin = 8;
    static constexpr int kLabelHeight = 16;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    QSize sizeHint() const override { return {150, 300}; }

private:
    void reset();
    void followPage(int page);
    void layoutCells();
    int cellHeight() const;
    QSize imageSize() const;
    const QImage &thumbnail(int page);

    QPointer<TfrxPreview> m_preview;
    double m_aspect = 297.0 / 210.0; // tallest page height / width
    QCache<int, QImage> m_cache;
    QList<int> m_painted;
    int m_rendered = 0;
};

} // namespace rpt
