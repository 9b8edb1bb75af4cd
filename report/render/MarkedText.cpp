// SPDX-License-Identifier: GPL-3.0-or-later
#include "MarkedText_p.h"

#include <QColor>

#include <optional>
#include <utility>

namespace rpt {

namespace {

bool sameFormat(const QTextCharFormat &a, const QTextCharFormat &b)
{
    return a.properties() == b.properties();
}

// A character reference's text ("amp", "#1046", "#x416"), or a null string.
QString characterReference(QStringView name)
{
    static const struct {
        const char *name;
        char16_t character;
    } kNamed[] = {{"amp", u'&'}, {"lt", u'<'}, {"gt", u'>'}, {"quot", u'"'}, {"apos", u'\''}, {"nbsp", 0xA0}};
    for (const auto &named : kNamed)
        if (name == QLatin1StringView(named.name))
            return QString(QChar(named.character));
    if (name.size() > 1 && name.front() == u'#') {
        bool ok = false;
        const bool hex = name.size() > 2 && (name[1] == u'x' || name[1] == u'X');
        const uint code = name.mid(hex ? 2 : 1).toUInt(&ok, hex ? 16 : 10);
        if (ok && code > 0 && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF))
            return QString::fromUcs4(reinterpret_cast<const char32_t *>(&code), 1);
    }
    return {};
}

// The value of a tag's attribute (quoted or not), or a null view.
QStringView tagAttribute(QStringView tag, QStringView name)
{
    qsizetype at = 0;
    while ((at = tag.indexOf(name, at, Qt::CaseInsensitive)) >= 0) {
        qsizetype i = at + name.size();
        const bool starts = at > 0 && tag[at - 1].isSpace();
        while (i < tag.size() && tag[i].isSpace())
            ++i;
        if (!starts || i >= tag.size() || tag[i] != u'=') {
            at += name.size();
            continue;
        }
        ++i;
        while (i < tag.size() && tag[i].isSpace())
            ++i;
        if (i < tag.size() && (tag[i] == u'"' || tag[i] == u'\'')) {
            const QChar quote = tag[i];
            const qsizetype end = tag.indexOf(quote, i + 1);
            return end < 0 ? tag.mid(i + 1) : tag.mid(i + 1, end - i - 1);
        }
        qsizetype end = i;
        while (end < tag.size() && !tag[end].isSpace())
            ++end;
        return tag.mid(i, end - i);
    }
    return {};
}

// A tag as written: its name in lower case, whether it closes one, the text
// of its attributes and where its '>' is.
struct Tag {
    QString name;
    QStringView attributes;
    bool closing = false;
    qsizetype end = 0;
};

// The tag that starts at html[at] (a '<'), or none when that '<' starts no tag.
std::optional<Tag> tagAt(QStringView html, qsizetype at)
{
    const bool closing = at + 1 < html.size() && html[at + 1] == u'/';
    const qsizetype nameStart = at + (closing ? 2 : 1);
    if (nameStart >= html.size() || !html[nameStart].isLetter())
        return std::nullopt;
    const qsizetype end = html.indexOf(u'>', nameStart);
    if (end < 0)
        return std::nullopt;
    qsizetype nameEnd = nameStart;
    while (nameEnd < end && html[nameEnd].isLetterOrNumber())
        ++nameEnd;
    return Tag{html.mid(nameStart, nameEnd - nameStart).toString().toLower(), html.mid(nameEnd, end - nameEnd), closing,
               end};
}

// The character of the reference that starts at html[at] (a '&') and where
// its ';' is, or none when it names no character.
std::optional<std::pair<QString, qsizetype>> referenceAt(QStringView html, qsizetype at)
{
    const qsizetype end = html.indexOf(u';', at + 1);
    if (end <= at + 1 || end - at > 10)
        return std::nullopt;
    QString character = characterReference(html.mid(at + 1, end - at - 1));
    if (character.isNull())
        return std::nullopt;
    return std::pair{std::move(character), end};
}

// The format inside a formatting tag opened where `format` is in force, or
// none for a tag that formats nothing.
std::optional<QTextCharFormat> formatInside(const Tag &tag, QTextCharFormat format)
{
    const QString &name = tag.name;
    if (name == QLatin1String("b") || name == QLatin1String("strong")) {
        format.setFontWeight(QFont::Bold);
    } else if (name == QLatin1String("i") || name == QLatin1String("em")) {
        format.setFontItalic(true);
    } else if (name == QLatin1String("u")) {
        format.setFontUnderline(true);
    } else if (name == QLatin1String("s") || name == QLatin1String("strike")) {
        format.setFontStrikeOut(true);
    } else if (name == QLatin1String("sub")) {
        format.setVerticalAlignment(QTextCharFormat::AlignSubScript);
    } else if (name == QLatin1String("sup")) {
        format.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    } else if (name == QLatin1String("font")) {
        const QColor color = QColor::fromString(tagAttribute(tag.attributes, u"color").trimmed());
        if (color.isValid())
            format.setForeground(color);
    } else {
        return std::nullopt;
    }
    return format;
}

// Collects the text shown and the runs of one format, as the tags open and
// close.
class MarkedTextBuilder {
public:
    explicit MarkedTextBuilder(qsizetype size) { m_out.text.reserve(size); }

    void append(QChar c) { m_out.text += c; }
    void append(const QString &text) { m_out.text += text; }

    void apply(const Tag &tag)
    {
        if (tag.name == QLatin1String("br"))
            append(u'\n');
        else if (tag.closing)
            close(tag.name);
        else
            open(tag);
    }

    MarkedText finish()
    {
        formatFrom(QTextCharFormat());
        return std::move(m_out);
    }

private:
    struct Open {
        QString tag;
        QTextCharFormat format; // in force inside it
    };

    void open(const Tag &tag)
    {
        const std::optional<QTextCharFormat> format = formatInside(tag, m_current);
        if (!format)
            return; // a tag not known: left out
        if (tag.attributes.endsWith(u'/'))
            return; // opened and closed at once
        m_open.append({tag.name, *format});
        formatFrom(*format);
    }

    // Closes the latest tag of that name and those opened inside it.
    void close(const QString &name)
    {
        for (qsizetype at = m_open.size() - 1; at >= 0; --at)
            if (m_open.at(at).tag == name) {
                m_open.resize(at);
                formatFrom(m_open.isEmpty() ? QTextCharFormat() : m_open.last().format);
                return;
            }
    }

    // Ends the run of the format in force and starts one of `format`.
    void formatFrom(const QTextCharFormat &format)
    {
        if (sameFormat(format, m_current))
            return;
        if (m_out.text.size() > m_runStart && !m_current.properties().isEmpty())
            m_out.formats.append({int(m_runStart), int(m_out.text.size() - m_runStart), m_current});
        m_current = format;
        m_runStart = m_out.text.size();
    }

    MarkedText m_out;
    QList<Open> m_open;
    QTextCharFormat m_current;
    qsizetype m_runStart = 0;
};

} // namespace

MarkedText markedText(QStringView html)
{
    MarkedTextBuilder builder(html.size());
    for (qsizetype i = 0; i < html.size(); ++i) {
        const QChar c = html[i];
        if (c == u'&') {
            if (auto reference = referenceAt(html, i)) {
                builder.append(reference->first);
                i = reference->second;
                continue;
            }
        } else if (c == u'<') {
            if (const std::optional<Tag> tag = tagAt(html, i)) {
                builder.apply(*tag);
                i = tag->end;
                continue;
            }
        }
        builder.append(c);
    }
    return builder.finish();
}

} // namespace rpt
