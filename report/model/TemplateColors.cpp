// SPDX-License-Identifier: GPL-3.0-or-later
#include "TemplateColors.h"

#include "ReportModel.h"

#include <iterator>

namespace rpt {

namespace {

// The system colours by index (0x00BBGGRR), as the desktop the templates
// were made on shows them by default (clBtnFace, 15: #f0f0f0).
constexpr quint32 kSystemColors[] = {
    0xC8C8C8, 0x000000, 0xD1B499, 0xDBCDBF, 0xF0F0F0, 0xFFFFFF, 0x646464, 0x000000, 0x000000,
    0x000000, 0xB4B4B4, 0xFCF7F4, 0xABABAB, 0xD77800, 0xFFFFFF, 0xF0F0F0, 0xA0A0A0, 0x6D6D6D,
    0x000000, 0x000000, 0xFFFFFF, 0x696969, 0xE3E3E3, 0x000000, 0xE1FFFF,
};

constexpr quint32 kColorDefault = 0x20000000;

QColor bgrColor(quint32 bgr)
{
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

} // namespace

QColor templateColor(quint32 color)
{
    if (color == kColorNone || color == kColorDefault)
        return {};
    const quint32 high = color >> 24;
    if (high == 0x80 || high == 0xFF) {
        const quint32 index = color & 0xFF;
        if (index < std::size(kSystemColors))
            return bgrColor(kSystemColors[index]);
        return {};
    }
    return bgrColor(color);
}

quint32 templateColorValue(const QColor &color)
{
    if (!color.isValid())
        return kColorNone;
    const QColor rgb = color.toRgb();
    return quint32(rgb.red()) | (quint32(rgb.green()) << 8) | (quint32(rgb.blue()) << 16);
}

} // namespace rpt
