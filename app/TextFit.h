// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QLineEdit;

// The width a line edit needs to show `text` whole in its own font and
// style: fields laid out at a fixed width grow with a large system font.
int lineEditWidthFor(const QLineEdit *edit, const QString &text);
