// SPDX-License-Identifier: GPL-3.0-or-later
#include "StoredValues.h"

#include <QtEndian>

namespace rpt {

namespace {

constexpr quint8 kBinary = 10;

struct Found {
    qsizetype start = -1; // of the bytes, after the length
    qsizetype length = 0;
};

Found findValue(QByteArrayView stream, QByteArrayView name)
{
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
            return {start, qsizetype(length)};
        at = start + length;
    }
    return {};
}

} // namespace

QByteArrayView storedValue(QByteArrayView stream, QByteArrayView name)
{
    const Found found = findValue(stream, name);
    if (found.start < 0)
        return {};
    return stream.sliced(found.start, found.length);
}

QByteArray withStoredValue(QByteArrayView stream, QByteArrayView name, QByteArrayView value)
{
    const Found found = findValue(stream, name);
    if (found.start < 0)
        return stream.toByteArray();
    QByteArray out = stream.first(found.start - 4).toByteArray();
    char length[4];
    qToLittleEndian<quint32>(quint32(value.size()), length);
    out.append(length, 4);
    out.append(value);
    out.append(stream.sliced(found.start + found.length));
    return out;
}

QByteArray storedData(const View &view)
{
    for (const RawAttribute &attribute : view.extraAttributes)
        if (attribute.name == QLatin1String("PropData"))
            return QByteArray::fromHex(attribute.value.toLatin1());
    return {};
}

void setStoredData(View &view, const QByteArray &data)
{
    for (RawAttribute &attribute : view.extraAttributes)
        if (attribute.name == QLatin1String("PropData")) {
            attribute.value = QString::fromLatin1(data.toHex().toUpper());
            attribute.spelling = {}; // changed: written as it now is
            attribute.bytes = ValueBytes::Document;
            return;
        }
}

} // namespace rpt
