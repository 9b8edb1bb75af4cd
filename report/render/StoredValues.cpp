// SPDX-License-Identifier: GPL-3.0-or-later
#include "StoredValues_p.h"

#include <QtEndian>

namespace rpt {

QByteArrayView storedValue(QByteArrayView stream, QByteArrayView name)
{
    constexpr quint8 kBinary = 10;
    qsizetype at = 0;
    while (at < stream.size()) {
        const qsizetype nameLength = quint8(stream[at]);
        const qsizetype start = at + 1 + nameLength + 1 + 4;
        if (start > stream.size() || quint8(stream[at + 1 + nameLength]) != kBinary)
            break;
        const quint32 length = qFromLittleEndian<quint32>(stream.constData() + at + 1 + nameLength + 1);
        if (length > quint32(stream.size() - start))
            break;
        if (stream.sliced(at + 1, nameLength) == name)
            return stream.sliced(start, length);
        at = start + length;
    }
    return {};
}

QByteArray storedData(const View &view)
{
    for (const RawAttribute &attribute : view.extraAttributes)
        if (attribute.name == QLatin1String("PropData"))
            return QByteArray::fromHex(attribute.value.toLatin1());
    return {};
}

} // namespace rpt
