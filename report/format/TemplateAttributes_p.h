// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The known attributes of each template object, from the model's
// descriptions in the order the writer uses. The same list drives reading
// (AttributeReader) and writing (AttributeWriter), so a name, its type and
// its default cannot drift apart.

#include "ObjectKinds.h"
#include "ReportModel.h"
#include "TemplateFields.h"
#include "TemplateValues_p.h"
#include "TextCodec.h"

#include <QList>
#include <QString>
#include <QStringDecoder>
#include <QStringList>
#include <QVarLengthArray>

#include <array>
#include <string_view>
#include <type_traits>
#include <vector>

namespace rpt::format {

// Takes known attributes out of an element's attribute list. An attribute
// whose value cannot be understood stays in the list and is kept verbatim.
class AttributeReader {
public:
    explicit AttributeReader(QList<RawAttribute> attributes)
        : m_attributes(std::move(attributes)), m_taken(m_attributes.size(), false),
          m_nextInSlot(m_attributes.size(), -1)
    {
        // Each of the few dozen descriptions asks for its name once: a small
        // table by name keeps that from comparing with every attribute.
        m_stated.reserve(m_attributes.size());
        m_firstInSlot.fill(-1);
        for (qsizetype i = m_attributes.size() - 1; i >= 0; --i) {
            const int slot = slotOf(m_attributes.at(i).name);
            m_nextInSlot[i] = m_firstInSlot[size_t(slot)];
            m_firstInSlot[size_t(slot)] = int(i);
        }
    }

    void text(const char *name, QString &value, const QString &)
    {
        if (const QString *raw = find(name))
            value = take(name, *raw);
    }
    void number(const char *name, double &value, double)
    {
        if (const QString *raw = find(name))
            keep(name, *raw, parseNumber(*raw), value);
    }
    void integer(const char *name, int &value, int, int lowest = -kMaxInteger, int highest = kMaxInteger)
    {
        if (const QString *raw = find(name))
            keep(name, *raw, readInteger(name, *raw, lowest, highest), value);
    }
    void boolean(const char *name, bool &value, bool)
    {
        if (const QString *raw = find(name))
            keep(name, *raw, parseBoolean(*raw), value);
    }
    void color(const char *name, quint32 &value, quint32)
    {
        if (const QString *raw = find(name))
            keep(name, *raw, parseColor(*raw), value);
    }
    void bytes(const char *name, QByteArray &value)
    {
        if (const QString *raw = find(name))
            keep(name, *raw, parseHex(*raw), value);
    }
    template <typename E>
    void enumeration(const char *name, E &value, E, std::span<const EnumName> names, std::span<const int> ordinals = {})
    {
        if (const QString *raw = find(name)) {
            if (auto parsed = parseEnum(*raw, names, ordinals)) {
                value = E(*parsed);
                take(name, *raw);
            } else {
                m_unread.append(m_current);
            }
        }
    }
    // A memo's text: Text, else Memo.UTF8, else Memo.Text. The others stay.
    void memoText(QString &value)
    {
        for (const char *name : {"Text", "Memo.UTF8", "Memo.Text"})
            if (const QString *raw = find(name)) {
                value = take(name, *raw);
                if (name == std::string_view("Memo.UTF8"))
                    value = utf8InsideAnsi(value);
                return;
            }
    }

    // Memo.UTF8 holds UTF-8 even in a file whose other text is Windows-1251;
    // read as that, its bytes show as "РџСЂ...". They are decoded again when
    // they are valid UTF-8 with characters beyond ASCII.
    static QString utf8InsideAnsi(const QString &text)
    {
        bool ascii = true;
        for (QChar c : text)
            ascii = ascii && c.unicode() < 0x80;
        if (ascii)
            return text;
        // A quick no for most texts: in UTF-8 every byte from 0xC0 up (read
        // as Windows-1251, А to я) comes before one of 0x80 to 0xBF, which
        // never reads as a letter from А to я nor as ASCII.
        const auto lead = [](QChar c) { return c.unicode() >= 0x0410 && c.unicode() <= 0x044F; };
        for (qsizetype i = 0; i < text.size(); ++i)
            if (lead(text.at(i)) && (i + 1 == text.size() || lead(text.at(i + 1)) || text.at(i + 1).unicode() < 0x80))
                return text;
        QByteArray bytes;
        if (!common::encodeText(text, common::TextEncoding::Windows1251, &bytes))
            return text; // holds characters Windows-1251 lacks: it was read as Unicode
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString decoded = utf8.decode(bytes);
        return utf8.hasError() ? text : decoded;
    }

    QList<RawAttribute> leftovers() const
    {
        QList<RawAttribute> rest;
        for (qsizetype i = 0; i < m_attributes.size(); ++i)
            if (!m_taken[i])
                rest.append(m_attributes.at(i));
        return rest;
    }
    const QStringList &stated() const { return m_stated; }
    // Whether the element has a not yet taken attribute of that name: one it
    // lacks is passed over without working out the object's current value.
    bool has(const char *name)
    {
        m_lookedUp = name;
        m_lookedUpAt = indexOf(name);
        return m_lookedUpAt >= 0;
    }
    // Indices of the known attributes whose value could not be read; they
    // stay in leftovers() and the default is taken.
    const QList<qsizetype> &unread() const { return m_unread; }

    static std::optional<int> readInteger(const char *name, QStringView raw, int lowest, int highest)
    {
        std::optional<int> parsed = parseInteger(raw, lowest, highest);
        if (!parsed && name == std::string_view("Font.Style"))
            parsed = parseFontStyleSet(raw);
        return parsed;
    }

private:
    template <typename T, typename U> bool keep(const char *name, const QString &raw, std::optional<T> parsed, U &value)
    {
        if (!parsed) {
            m_unread.append(m_current);
            return false;
        }
        value = std::move(*parsed);
        take(name, raw);
        return true;
    }
    int indexOf(const char *name) const
    {
        const QLatin1String wanted(name);
        for (int i = m_firstInSlot[size_t(slotOf(wanted))]; i >= 0; i = m_nextInSlot[i])
            if (!m_taken[i] && sameName(m_attributes.at(i).name, wanted))
                return i;
        return -1;
    }
    const QString *find(const char *name)
    {
        // Mostly just asked for by has().
        const int i = name == m_lookedUp ? m_lookedUpAt : indexOf(name);
        m_lookedUp = nullptr;
        if (i < 0)
            return nullptr;
        m_current = i;
        return &m_attributes.at(i).value;
    }
    QString take(const char *name, const QString &raw)
    {
        m_taken[m_current] = true;
        // The attribute's own name: the same text, shared rather than made anew.
        m_stated.append(m_attributes.at(m_current).name);
        Q_UNUSED(name);
        return raw;
    }

    QList<RawAttribute> m_attributes;
    // Compared in place: names are short, and the one looked at is mostly the one wanted.
    static bool sameName(const QString &have, QLatin1String wanted)
    {
        if (have.size() != wanted.size())
            return false;
        const QChar *a = have.constData();
        for (qsizetype i = 0; i < wanted.size(); ++i)
            if (a[i].unicode() != char16_t(uchar(wanted.data()[i])))
                return false;
        return true;
    }
    template <typename Text> static int slotOf(const Text &name)
    {
        if (name.isEmpty())
            return 0;
        return int((size_t(name.size()) * 31 + name.front().unicode() * 7 + name.back().unicode()) % kSlots);
    }

    static constexpr size_t kSlots = 64;
    // On the stack for the few dozen attributes an object has.
    QVarLengthArray<bool, 64> m_taken;       // by index in m_attributes
    std::array<int, kSlots> m_firstInSlot{}; // the first attribute of each slot, or -1
    QVarLengthArray<int, 64> m_nextInSlot;   // the next attribute in the same slot, or -1
    QList<qsizetype> m_unread;
    QStringList m_stated;
    qsizetype m_current = -1;
    const char *m_lookedUp = nullptr; // the name has() was last asked, and where it is
    int m_lookedUpAt = -1;
};

// Collects the attributes to write: those that differ from their default and
// those the file stated. A value that still reads as what the file had is
// written in the file's spelling; one that changed in the canonical form.
class AttributeWriter {
public:
    AttributeWriter(const QStringList &stated, const QList<RawAttribute> &source, bool utf8Document = true)
        : m_stated(stated), m_source(source), m_utf8Document(utf8Document)
    {
    }

    void text(const char *name, const QString &value, const QString &def)
    {
        if (value != def || isStated(name))
            put(name, value, [&](const QString &read) { return read == value; });
    }
    void number(const char *name, double value, double def)
    {
        const QString text = formatNumber(value);
        if (text != formatNumber(def) || isStated(name))
            put(name, text, [&](const QString &read) { return parseNumber(read) == value; });
    }
    void integer(const char *name, int value, int def, int lowest = -kMaxInteger, int highest = kMaxInteger)
    {
        if (value != def || isStated(name))
            put(name, QString::number(value), [&](const QString &read) {
                return AttributeReader::readInteger(name, read, lowest, highest) == value;
            });
    }
    void boolean(const char *name, bool value, bool def)
    {
        if (value != def || isStated(name))
            put(name, formatBoolean(value), [&](const QString &read) { return parseBoolean(read) == value; });
    }
    void color(const char *name, quint32 value, quint32 def)
    {
        if (value != def || isStated(name))
            put(name, formatColor(value), [&](const QString &read) { return parseColor(read) == value; });
    }
    void bytes(const char *name, const QByteArray &value)
    {
        if (!value.isEmpty() || isStated(name))
            put(name, formatHex(value), [&](const QString &read) { return parseHex(read) == value; });
    }
    template <typename E>
    void enumeration(const char *name, E value, E def, std::span<const EnumName> names,
                     std::span<const int> ordinals = {})
    {
        if (value != def || isStated(name))
            put(name, formatEnum(int(value), names),
                [&](const QString &read) { return parseEnum(read, names, ordinals) == int(value); });
    }
    void memoText(const QString &value)
    {
        // Written under the name it was read from.
        const char *name = "Text";
        if (!isStated("Text")) {
            if (isStated("Memo.UTF8"))
                name = "Memo.UTF8";
            else if (isStated("Memo.Text"))
                name = "Memo.Text";
        }
        if (value.isEmpty() && !isStated(name))
            return;
        const bool utf8 = name == std::string_view("Memo.UTF8");
        put(name, value,
            [&](const QString &read) { return (utf8 ? AttributeReader::utf8InsideAnsi(read) : read) == value; });
        // Memo.UTF8 holds UTF-8 whatever the document's encoding.
        if (utf8 && !m_utf8Document && m_out.constLast().spelling.isNull())
            m_out.last().bytes = ValueBytes::Utf8;
    }

    const QList<RawAttribute> &attributes() const { return m_out; }

private:
    bool isStated(const char *name) const { return m_stated.contains(QLatin1String(name)); }

    template <typename Reads> void put(const char *name, const QString &canonical, Reads reads)
    {
        const QLatin1String wanted(name);
        for (const RawAttribute &read : m_source)
            if (read.name == wanted) {
                if (reads(read.value)) {
                    m_out.append(read);
                    return;
                }
                break;
            }
        m_out.append({wanted, canonical});
    }

    const QStringList &m_stated;
    const QList<RawAttribute> &m_source;
    bool m_utf8Document;
    QList<RawAttribute> m_out;
};

// One described attribute (of a view's kind, or a field of the report, a
// page or a band), through a typed local so that the reader's and writer's
// typed calls serve both; a read value is set on the object. `V` is the
// object, const when writing.
template <typename Io, typename V, typename Description> void visitAttribute(Io &io, V &view, const Description &a)
{
    constexpr bool reading = !std::is_const_v<V>;
    if constexpr (requires { io.has(a.name); })
        if (a.type != ValueType::MemoText && !io.has(a.name))
            return;
    const auto store = [&](auto value, auto before) {
        if constexpr (reading)
            if (value != before)
                a.store(view, QVariant::fromValue(value));
    };
    const QVariant current = a.value(view);
    switch (a.type) {
    case ValueType::Text: {
        QString value = current.toString();
        io.text(a.name, value, a.defaultValue.toString());
        store(value, current.toString());
        break;
    }
    case ValueType::MemoText: {
        QString value = current.toString();
        io.memoText(value);
        store(value, current.toString());
        break;
    }
    case ValueType::Number: {
        double value = current.toDouble();
        io.number(a.name, value, a.defaultValue.toDouble());
        store(value, current.toDouble());
        break;
    }
    case ValueType::Integer:
    case ValueType::Flags: {
        int value = current.toInt();
        io.integer(a.name, value, a.defaultValue.toInt(), int(a.minimum), int(a.maximum));
        store(value, current.toInt());
        break;
    }
    case ValueType::Boolean: {
        bool value = current.toBool();
        io.boolean(a.name, value, a.defaultValue.toBool());
        store(value, current.toBool());
        break;
    }
    case ValueType::Color: {
        quint32 value = current.toUInt();
        io.color(a.name, value, quint32(a.defaultValue.toUInt()));
        store(uint(value), current.toUInt());
        break;
    }
    case ValueType::Enumeration: {
        int value = current.toInt();
        io.enumeration(a.name, value, a.defaultValue.toInt(),
                       std::span<const EnumName>(a.choices.constData(), size_t(a.choices.size())),
                       std::span<const int>(a.ordinals.constData(), size_t(a.ordinals.size())));
        store(value, current.toInt());
        break;
    }
    case ValueType::Bytes: {
        QByteArray value = current.toByteArray();
        io.bytes(a.name, value);
        store(value, current.toByteArray());
        break;
    }
    case ValueType::Font:
        break; // made of the Font.* attributes
    }
}

template <typename Io, typename R> void visitReport(Io &io, R &report)
{
    for (const ReportField &field : reportDescription().fields)
        visitAttribute(io, report, field);
}

template <typename Io, typename P> void visitPage(Io &io, P &page)
{
    for (const PageField &field : pageDescription().fields)
        visitAttribute(io, page, field);
}

template <typename Io, typename B> void visitBand(Io &io, B &band)
{
    for (const BandField &field : bandDescription().fields)
        visitAttribute(io, band, field);
}

template <typename Io, typename V> void visitView(Io &io, V &view)
{
    static const View d;
    io.text("Name", view.name, d.name);
    io.number("Left", view.left, d.left);
    io.number("Top", view.top, d.top);
    io.number("Width", view.width, d.width);
    io.number("Height", view.height, d.height);
    if (const KindDescription *kind = describeKind(view.kind))
        for (const AttributeDescription &attribute : kind->attributes)
            if (attribute.inFile)
                visitAttribute(io, view, attribute);
    io.boolean("Visible", view.visible, d.visible);
    io.boolean("Printable", view.printable, d.printable);
    io.enumeration("ShiftMode", view.shiftMode, d.shiftMode, kShiftModeNames);
    io.enumeration("StretchMode", view.stretchMode, d.stretchMode, kStretchModeNames);
}

} // namespace rpt::format
