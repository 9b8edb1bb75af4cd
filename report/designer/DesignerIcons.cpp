// SPDX-License-Identifier: GPL-3.0-or-later
#include "DesignerIcons.h"

#include "ObjectKinds.h"
#include "PagePainter.h"
#include "ScalableIcon.h"

#include <QHash>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace rpt {

namespace {

// An object kind's command shows a new object of the kind, drawn by its painter
// on a piece of paper, as the kind prints: readable on any ground.
QIcon kindIcon(const KindDescription &kind)
{
    return paintedIcon(QSizeF(24, 24), [viewKind = kind.kind](QPainter &p, const IconColours &) {
        const View view = makeView(viewKind);
        p.fillRect(QRectF(2, 2, 20, 20), Qt::white);
        const double side = std::max({std::abs(view.width), std::abs(view.height), 1.0});
        p.translate(3, 3);
        p.scale(18 / side, 18 / side);
        paintView(p, view, QPointF(0, 0), ExpressionContext());
    });
}

} // namespace

QIcon commandIcon(const QString &name)
{
    // The icon theme's standard icon where there is one; ours (an SVG drawn in
    // the palette's colours) otherwise. Undo and redo are hooked arrows, never back and forward.
    struct Drawn {
        const char *theme;
        const char *file;
    };
    static const QHash<QString, Drawn> drawn = {{QStringLiteral("ActSave"), {"document-save", "save"}},
                                                {QStringLiteral("ActUndo"), {"edit-undo", "undo"}},
                                                {QStringLiteral("ActRedo"), {"edit-redo", "redo"}},
                                                {QStringLiteral("ActDelete"), {"edit-delete", "delete"}},
                                                {QStringLiteral("ActPreview"), {"document-print-preview", "preview"}},
                                                {QStringLiteral("ActToolSelect"), {"", "select"}},
                                                {QStringLiteral("ActInsertMemo"), {"", "memo"}},
                                                {QStringLiteral("ActInsertLine"), {"", "line"}},
                                                {QStringLiteral("ActInsertShape"), {"", "shape"}},
                                                {QStringLiteral("ActInsertPicture"), {"", "picture"}},
                                                {QStringLiteral("ActShowGrid"), {"", "grid"}},
                                                {QStringLiteral("ActSnapToGrid"), {"", "snap"}}};
    if (const auto found = drawn.constFind(name); found != drawn.constEnd())
        return themedIcon(QString::fromLatin1(found->theme),
                          QStringLiteral(":/ledgerleaf/designer/icons/%1.svg").arg(QLatin1String(found->file)));
    for (const KindDescription &kind : objectKinds())
        if (name == QStringLiteral("ActInsert") + kind.nameBase)
            return kindIcon(kind);
    return QIcon();
}

} // namespace rpt
