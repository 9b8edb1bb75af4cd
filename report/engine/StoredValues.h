// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Values objects keep in their PropData attribute: a stream of named values,
// each a length-prefixed name, a type byte and, for binary values (type 10),
// a 32-bit little-endian length and the bytes.

#include "ReportModel.h"

#include <QByteArray>
#include <QByteArrayView>

namespace rpt {

// The binary value of that name, or an empty view when the stream holds none.
QByteArrayView storedValue(QByteArrayView stream, QByteArrayView name);

// The stream with the binary value of that name replaced by `value`, the
// other values as they were; the stream unchanged when it holds no such value.
QByteArray withStoredValue(QByteArrayView stream, QByteArrayView name, QByteArrayView value);

// A view's PropData attribute as bytes (kept as read, in hex).
QByteArray storedData(const View &view);
// Sets it, in the hex it is written in.
void setStoredData(View &view, const QByteArray &data);

} // namespace rpt
