// SPDX-License-Identifier: GPL-3.0-or-later
// A picture object's embedded bytes, decoded and drawn as a page would draw them.
#include "PagePainter.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    rpt::View view;
    view.kind = rpt::ViewKind::Picture;
    view.width = 40;
    view.height = 30;
    view.stretched = data[0] & 1;
    view.keepAspectRatio = data[0] & 2;
    view.center = data[0] & 4;
    view.picture = QByteArray(reinterpret_cast<const char *>(data) + 1, qsizetype(size - 1));
    QImage target(48, 48, QImage::Format_ARGB32_Premultiplied);
    target.fill(Qt::white);
    QPainter painter(&target);
    rpt::paintView(painter, view, QPointF(4, 4), rpt::ExpressionContext{});
    return 0;
}
