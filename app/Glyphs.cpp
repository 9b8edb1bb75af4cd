// SPDX-License-Identifier: GPL-3.0-or-later
#include "Glyphs.h"

#include "ScalableIcon.h"

// Drawn from our own SVGs at the size shown, in the palette's text colour.
// The zoom buttons and the thumbnails' button sit side by side and are drawn
// alike; none asks the icon theme, whose first reading would hold up the
// window's first paint.

QIcon wholePageGlyph()
{
    return rpt::themedIcon(QString(), QStringLiteral(":/ledgerleaf/icons/whole-page.svg"));
}

QIcon pageWidthGlyph()
{
    return rpt::themedIcon(QString(), QStringLiteral(":/ledgerleaf/icons/page-width.svg"));
}

QIcon thumbnailsGlyph()
{
    return rpt::themedIcon(QString(), QStringLiteral(":/ledgerleaf/icons/thumbnails.svg"));
}

QIcon usersFormGlyph()
{
    // A page with a person in the corner.
    return rpt::themedIcon(QString(), QStringLiteral(":/ledgerleaf/icons/users-form.svg"));
}

QIcon changedFormGlyph()
{
    // A page with a pencil across it.
    return rpt::themedIcon(QString(), QStringLiteral(":/ledgerleaf/icons/changed-form.svg"));
}
