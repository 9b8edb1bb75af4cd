// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A larger system font for one test, as a user with a large font has it.

#include <QApplication>
#include <QFont>

class LargeApplicationFont {
public:
    // points <= 0 keeps the font as it is.
    explicit LargeApplicationFont(double points) : m_saved(QApplication::font())
    {
        if (points > 0) {
            QFont large = m_saved;
            large.setPointSizeF(points);
            QApplication::setFont(large);
        }
    }
    ~LargeApplicationFont() { restore(); }
    LargeApplicationFont(const LargeApplicationFont &) = delete;
    LargeApplicationFont &operator=(const LargeApplicationFont &) = delete;

    // Gives the font back early, for checks that must run after it.
    void restore() { QApplication::setFont(m_saved); }

private:
    QFont m_saved;
};
