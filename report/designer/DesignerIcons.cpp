// SPDX-License-Identifier: GPL-3.0-or-later
#include "DesignerIcons.h"

#include "Contrast.h"
#include "ObjectKinds.h"
#include "PagePainter.h"

#include <QApplication>
#include <QHash>
#include <QPainter>
#include <QStyle>

#include <algorithm>
#include <cmath>

namespace rpt {

namespace {

QIcon drawnIcon(const QString &name)
{
    QPixmap pixmap(24, 24);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // Drawn in colours that stay readable on the palette's ground, dark or light.
    const QColor ground = QApplication::palette().color(QPalette::Window);
    const QColor ink = common::readableOn(QColor(40, 50, 70), ground);
    const QColor accent = common::readableOn(QColor(0, 90, 200), ground);
    p.setPen(QPen(ink, 1.5));
    if (name == QLatin1String("ActToolSelect")) {
        const QPointF arrow[] = {{7, 3}, {7, 19}, {11, 15}, {14, 21}, {16, 20}, {13, 14}, {18, 14}};
        p.setBrush(Qt::white);
        p.drawPolygon(arrow, 7);
    } else if (name == QLatin1String("ActInsertMemo")) {
        p.setBrush(Qt::white);
        p.drawRect(QRectF(3, 5, 18, 14));
        QFont f(QStringLiteral("Arial"));
        f.setPixelSize(12);
        f.setBold(true);
        p.setFont(f);
        p.setPen(accent);
        p.drawText(QRectF(3, 5, 18, 14), Qt::AlignCenter, QStringLiteral("A"));
    } else if (name == QLatin1String("ActInsertLine")) {
        p.setPen(QPen(ink, 2));
        p.drawLine(QPointF(4, 19), QPointF(20, 5));
    } else if (name == QLatin1String("ActInsertShape")) {
        p.setBrush(QColor(210, 225, 245));
        p.drawRect(QRectF(3, 6, 11, 11));
        p.drawEllipse(QRectF(10, 8, 11, 11));
    } else if (name == QLatin1String("ActInsertPicture")) {
        p.setBrush(Qt::white);
        p.drawRect(QRectF(3, 5, 18, 14));
        p.setBrush(QColor(90, 160, 90));
        const QPointF hills[] = {{4, 18}, {10, 10}, {14, 15}, {16, 13}, {20, 18}};
        p.drawPolygon(hills, 5);
        p.setBrush(QColor(240, 190, 40));
        p.setPen(Qt::NoPen);
        p.drawEllipse(QRectF(15, 7, 4, 4));
    } else if (name == QLatin1String("ActShowGrid")) {
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        for (int y = 4; y <= 20; y += 4)
            for (int x = 4; x <= 20; x += 4)
                p.drawEllipse(QPointF(x, y), 1, 1);
    } else if (name == QLatin1String("ActSnapToGrid")) {
        p.setPen(Qt::NoPen);
        p.setBrush(common::readableOn(QColor(150, 150, 150), ground, 3.0));
        for (int y = 4; y <= 20; y += 4)
            for (int x = 4; x <= 20; x += 4)
                p.drawEllipse(QPointF(x, y), 1, 1);
        p.setPen(QPen(accent, 1.5));
        p.setBrush(QColor(210, 225, 245));
        p.drawRect(QRectF(8, 8, 8, 8));
    } else {
        // Any other kind's command shows a new object of the kind, drawn by its painter.
        for (const KindDescription &kind : objectKinds())
            if (name == QStringLiteral("ActInsert") + kind.nameBase) {
                const View view = makeView(kind.kind);
                // On a piece of paper, as the kind prints: readable on any ground.
                p.fillRect(QRectF(2, 2, 20, 20), Qt::white);
                const double side = std::max({std::abs(view.width), std::abs(view.height), 1.0});
                p.translate(3, 3);
                p.scale(18 / side, 18 / side);
                paintView(p, view, QPointF(0, 0), ExpressionContext());
            }
    }
    return QIcon(pixmap);
}

} // namespace

QIcon commandIcon(const QString &name, const QStyle &style)
{
    static const QHash<QString, QStyle::StandardPixmap> standardIcons = {
        {QStringLiteral("ActSave"), QStyle::SP_DialogSaveButton},
        {QStringLiteral("ActUndo"), QStyle::SP_ArrowBack},
        {QStringLiteral("ActRedo"), QStyle::SP_ArrowForward},
        {QStringLiteral("ActDelete"), QStyle::SP_TrashIcon},
        {QStringLiteral("ActPreview"), QStyle::SP_FileDialogContentsView}};
    if (const auto standard = standardIcons.constFind(name); standard != standardIcons.constEnd())
        return style.standardIcon(*standard);
    return drawnIcon(name);
}

} // namespace rpt
