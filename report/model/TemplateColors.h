// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Colours as a template states them: 0x00BBGGRR, or a system colour (high
// byte 0x80 or 0xFF, an index into the system colours of the desktop the
// templates were made on). The painter draws and the inspector shows them
// through these two.

#include <QColor>

namespace rpt {

// The colour drawn; no fill (kColorNone), the default colour and unknown
// system colours give an invalid QColor.
QColor templateColor(quint32 color);
// A chosen colour as the template states it (0x00BBGGRR); an invalid one gives kColorNone.
quint32 templateColorValue(const QColor &color);

} // namespace rpt
