// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Readable names for a printer's paper sizes and paper sources when the
// printer gives none of its own: "A4, без полів" for
// iso_a4_210x297mm_borderless, "Лоток 1" for tray-1.

#include <QString>

namespace rpt {

// A PWG media name ("iso_a4_210x297mm", "custom_148.52x209.9mm_..."): its
// size's name, or its measures when it has none; borderless said.
QString readableMedia(const QString &pwgName);

// A media-source keyword ("auto", "tray-2", "manual", "by-pass-tray").
QString readableSource(const QString &keyword);

} // namespace rpt
