// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The main window's icons, sharp at any scale and readable on any palette.

#include <QIcon>

QIcon wholePageGlyph();
QIcon pageWidthGlyph();
QIcon thumbnailsGlyph();
// Marks in the catalogue tree: a form of the user's own, a shipped form the user changed.
QIcon usersFormGlyph();
QIcon changedFormGlyph();
