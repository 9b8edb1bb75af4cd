// SPDX-License-Identifier: GPL-3.0-or-later
#include "ScalableIcon.h"

#include "Contrast.h"

#include <QApplication>
#include <QFile>
#include <QHash>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>
#include <QSvgRenderer>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

namespace rpt {

IconColours iconColours(QIcon::Mode mode)
{
    const QPalette palette = QApplication::palette();
    const QPalette::ColorGroup group = mode == QIcon::Disabled ? QPalette::Disabled : QPalette::Active;
    IconColours colours;
    if (mode == QIcon::Selected) {
        colours.ground = palette.color(group, QPalette::Highlight);
        colours.ink = palette.color(group, QPalette::HighlightedText);
    } else {
        colours.ground = palette.color(group, QPalette::Window);
        colours.ink = palette.color(group, QPalette::WindowText);
    }
    if (mode == QIcon::Disabled)
        colours.ink = common::readableOn(colours.ink, colours.ground, 1.5); // faint, yet there
    else
        colours.ink = common::readableOn(colours.ink, colours.ground, 4.5);
    colours.paper = palette.color(group, QPalette::Base);
    colours.accent =
        mode == QIcon::Disabled ? colours.ink : common::readableOn(QColor(0x1f, 0x6f, 0xd1), colours.ground, 4.5);
    return colours;
}

double inkContrast(const QImage &icon, const QColor &ground)
{
    const QImage image = icon.convertToFormat(QImage::Format_ARGB32);
    std::vector<double> ratios;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.alphaF() < 0.75)
                continue; // the soft edge of a stroke
            const double a = c.alphaF();
            const QColor over = QColor::fromRgbF(float(c.redF() * a + ground.redF() * (1 - a)),
                                                 float(c.greenF() * a + ground.greenF() * (1 - a)),
                                                 float(c.blueF() * a + ground.blueF() * (1 - a)));
            ratios.push_back(common::contrastRatio(over, ground));
        }
    if (ratios.empty())
        return 1;
    // The weakest tenth: most of what is drawn must stand out, not just one dot.
    const auto tenth = ratios.begin() + qsizetype(ratios.size() / 10);
    std::nth_element(ratios.begin(), tenth, ratios.end());
    return *tenth;
}

namespace {

// A disabled command's icon, greyed as the style greys any other.
QPixmap greyed(const QPixmap &normal)
{
    QStyleOption option;
    option.palette = QApplication::palette();
    return QApplication::style()->generatedIconPixmap(QIcon::Disabled, normal, &option);
}

// Draws on demand at the size asked for; QIcon asks in device pixels, so a
// 2x screen gets a drawing made at 2x, not a small one stretched.
class DrawnIconEngine : public QIconEngine {
public:
    DrawnIconEngine(QSizeF design, IconDrawing draw) : m_design(design), m_draw(std::move(draw)) {}

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        if (mode == QIcon::Disabled) { // greyed as the style greys any icon
            const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
            QPixmap drawn = pixmap((QSizeF(rect.size()) * ratio).toSize(), mode, state);
            drawn.setDevicePixelRatio(ratio);
            painter->drawPixmap(rect.topLeft(), drawn);
            return;
        }
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->translate(rect.topLeft());
        painter->scale(rect.width() / m_design.width(), rect.height() / m_design.height());
        m_draw(*painter, iconColours(mode));
        painter->restore();
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        QPixmap pixmap(size);
        pixmap.fill(Qt::transparent);
        {
            QPainter painter(&pixmap);
            paint(&painter, QRect(QPoint(0, 0), size), mode == QIcon::Disabled ? QIcon::Normal : mode, state);
        }
        return mode == QIcon::Disabled ? greyed(pixmap) : pixmap;
    }

    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state, qreal) override
    {
        return pixmap(size, mode, state);
    }

    QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override { return size; }
    bool isNull() override { return false; }
    QIconEngine *clone() const override { return new DrawnIconEngine(m_design, m_draw); }
    QString key() const override { return QStringLiteral("DrawnIconEngine"); }

private:
    QSizeF m_design;
    IconDrawing m_draw;
};

QByteArray svgText(const QString &resource)
{
    static QHash<QString, QByteArray> texts;
    auto found = texts.find(resource);
    if (found == texts.end()) {
        QFile file(resource);
        found = texts.insert(resource, file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
    }
    return *found;
}

// The theme's icon, or ours where the theme has none or one lost on this ground.
class ThemedIconEngine : public QIconEngine {
public:
    ThemedIconEngine(QString themeName, QString svg) : m_themeName(std::move(themeName)), m_svg(std::move(svg)) {}

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        const QSize device = (QSizeF(rect.size()) * ratio).toSize();
        QPixmap drawn = pixmap(device, mode, state);
        drawn.setDevicePixelRatio(ratio);
        painter->drawPixmap(rect.topLeft(), drawn);
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        if (mode == QIcon::Disabled)
            return greyed(pixmap(size, QIcon::Normal, state));
        const IconColours colours = iconColours(mode);
        if (const std::optional<QPixmap> theme = themePixmap(size, mode, state, colours.ground))
            return *theme;
        QByteArray text = svgText(m_svg);
        text.replace("#000000", colours.ink.name().toLatin1());
        text.replace("#ffffff", colours.paper.name().toLatin1());
        text.replace("#1f6fd1", colours.accent.name().toLatin1());
        QSvgRenderer renderer(text);
        QPixmap pixmap(size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        renderer.render(&painter, QRectF(QPointF(0, 0), size));
        return pixmap;
    }

    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state, qreal) override
    {
        return pixmap(size, mode, state);
    }

    QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override { return size; }
    bool isNull() override { return false; }
    QIconEngine *clone() const override { return new ThemedIconEngine(m_themeName, m_svg); }
    QString key() const override { return QStringLiteral("ThemedIconEngine"); }

private:
    std::optional<QPixmap> themePixmap(const QSize &size, QIcon::Mode mode, QIcon::State state, const QColor &ground)
    {
        if (m_themeName.isEmpty() || !QIcon::hasThemeIcon(m_themeName))
            return std::nullopt;
        const QIcon theme = QIcon::fromTheme(m_themeName);
        QPixmap pixmap = theme.pixmap(size, 1.0, mode, state);
        if (pixmap.isNull())
            return std::nullopt;
        // Judged once per theme and ground, at the size first asked for.
        const QString key = QIcon::themeName() + QLatin1Char('/') + ground.name();
        auto judged = m_standsOut.find(key);
        if (judged == m_standsOut.end())
            judged = m_standsOut.insert(key, inkContrast(pixmap.toImage(), ground) >= 3.0);
        if (!*judged)
            return std::nullopt;
        // A theme without this size gives a smaller one, which would be stretched soft: ours is drawn sharp.
        if (pixmap.width() < size.width() && pixmap.height() < size.height())
            return std::nullopt;
        return pixmap;
    }

    QString m_themeName;
    QString m_svg;
    QHash<QString, bool> m_standsOut;
};

} // namespace

QIcon paintedIcon(QSizeF design, IconDrawing draw)
{
    return QIcon(new DrawnIconEngine(design, std::move(draw)));
}

QIcon themedIcon(const QString &themeName, const QString &svgResource)
{
    return QIcon(new ThemedIconEngine(themeName, svgResource));
}

QIcon closeIcon()
{
    return themedIcon(QStringLiteral("window-close"), QStringLiteral(":/ledgerleaf/widgets/icons/close.svg"));
}

} // namespace rpt
