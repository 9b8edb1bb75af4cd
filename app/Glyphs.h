// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The main window's drawn 16 x 16 icons: pages on a transparent ground.

#include <QIcon>

QIcon wholePageGlyph();
QIcon pageWidthGlyph();
QIcon thumbnailsGlyph();
