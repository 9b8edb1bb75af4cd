// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Pictures as the templates store them, decoded once for every page that
// shows them. Private to the renderer.

#include <QByteArray>
#include <QImage>

namespace rpt {

// The picture's image (null when the bytes hold none); safe from any thread.
QImage decodedPicture(const QByteArray &bytes);

} // namespace rpt
