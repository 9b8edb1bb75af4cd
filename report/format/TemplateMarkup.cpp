// SPDX-License-Identifier: GPL-3.0-or-later
// The template's markup below the XML reader: start tags as written (their
// attributes' spellings and places), bare ampersands, and where an offset
// lies, for problems and notices that name a line and column.
#include "TemplateReader_p.h"

#include <QVarLengthArray>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>

namespace rpt::format {

namespace {

#if defined(__SSE2__)
// Bits of the characters of the eight at `data` equal to `c`, two a character.
inline int matches(__m128i v, char16_t c)
{
    return _mm_movemask_epi8(_mm_cmpeq_epi16(v, _mm_set1_epi16(short(c))));
}
#endif

// Where in [from, size) the first quote, '=', '<' or '>' is, or size: the
// characters a tag's attributes are counted by.
qsizetype findTagMark(const char16_t *data, qsizetype from, qsizetype size)
{
#if defined(__SSE2__)
    for (; from + 8 <= size; from += 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(data + from));
        if (const int bits =
                matches(v, u'"') | matches(v, u'\'') | matches(v, u'=') | matches(v, u'<') | matches(v, u'>'))
            return from + std::countr_zero(unsigned(bits)) / 2;
    }
#endif
    for (; from < size; ++from) {
        const char16_t c = data[from];
        if (c == u'"' || c == u'\'' || c == u'=' || c == u'<' || c == u'>')
            return from;
    }
    return size;
}

// Where in [from, size) the first `c` is, or size.
qsizetype findMark(const char16_t *data, qsizetype from, qsizetype size, char16_t c)
{
#if defined(__SSE2__)
    for (; from + 8 <= size; from += 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(data + from));
        if (const int bits = matches(v, c))
            return from + std::countr_zero(unsigned(bits)) / 2;
    }
#endif
    for (; from < size; ++from)
        if (data[from] == c)
            return from;
    return size;
}

} // namespace

qsizetype findCrowdedTag(QStringView text, int limit)
{
    const qsizetype size = text.size();
    const char16_t *data = text.utf16();
    qsizetype i = 0;
    while (i < size) {
        i = text.indexOf(u'<', i);
        if (i < 0)
            return -1;
        // Comments and character data may hold anything.
        if (text.mid(i, 4) == u"<!--") {
            i = text.indexOf(u"-->", i + 4);
            if (i < 0)
                return -1;
            continue;
        }
        if (text.mid(i, 9) == u"<![CDATA[") {
            i = text.indexOf(u"]]>", i + 9);
            if (i < 0)
                return -1;
            continue;
        }
        // The tag's '=' outside quotes, up to a '<' or '>' outside them.
        const qsizetype start = i++;
        int equals = 0;
        while ((i = findTagMark(data, i, size)) < size) {
            const char16_t c = data[i];
            if (c == u'"' || c == u'\'') {
                i = findMark(data, i + 1, size, c) + 1;
            } else if (c == u'=') {
                if (++equals > limit)
                    return start;
                ++i;
            } else {
                break;
            }
        }
    }
    return -1;
}

bool TemplateReader::fail(LoadError error, QStringList args)
{
    if (!m_failed) {
        m_failed = true;
        m_problem.error = error;
        m_problem.args = std::move(args);
        m_problem.line = m_xml.lineNumber();
        m_problem.column = m_xml.columnNumber();
        m_problem.objectName = m_objectName;
    }
    return false;
}

bool TemplateReader::failAt(QStringView text, qsizetype index, LoadError error, QStringList args)
{
    // Lines and columns counted from 1, as the XML reader reports them.
    const QStringView before = text.left(index);
    m_failed = true;
    m_problem.error = error;
    m_problem.args = std::move(args);
    m_problem.line = before.count(u'\n') + 1;
    m_problem.column = index - (before.lastIndexOf(u'\n') + 1) + 1;
    m_problem.objectName = m_objectName;
    return false;
}

namespace {

struct WrittenAttribute {
    QStringView name;
    QStringView spelling;
    qsizetype at; // where the spelling starts
};

// The attributes of the start tag beginning at `start`, as written.
QVarLengthArray<WrittenAttribute, 48> scanStartTag(QStringView text, qsizetype start)
{
    QVarLengthArray<WrittenAttribute, 48> found;
    const qsizetype size = text.size();
    auto space = [&](qsizetype i) {
        return i < size && (text[i] == u' ' || text[i] == u'\t' || text[i] == u'\r' || text[i] == u'\n');
    };
    qsizetype i = start + 1;
    while (i < size && !space(i) && text[i] != u'/' && text[i] != u'>')
        ++i;
    while (true) {
        while (space(i))
            ++i;
        if (i >= size || text[i] == u'/' || text[i] == u'>')
            break;
        const qsizetype nameStart = i;
        while (i < size && !space(i) && text[i] != u'=' && text[i] != u'>')
            ++i;
        const QStringView name = text.sliced(nameStart, i - nameStart);
        while (space(i))
            ++i;
        if (i >= size || text[i] != u'=')
            break;
        ++i;
        while (space(i))
            ++i;
        if (i >= size || (text[i] != u'"' && text[i] != u'\''))
            break;
        const QChar quote = text[i];
        const qsizetype close = text.indexOf(quote, i + 1);
        if (close < 0)
            break;
        found.append({name, text.sliced(i + 1, close - i - 1), i + 1});
        i = close + 1;
    }
    return found;
}

// Whether [from, to) holds a character the XML reader reads otherwise
// than written inside a value: '&', tab, line feed or carriage return.
bool holdsChangingCharacter(const char16_t *from, const char16_t *to)
{
#if defined(__SSE2__)
    const __m128i amp = _mm_set1_epi16(u'&');
    const __m128i tab = _mm_set1_epi16(u'\t');
    const __m128i lf = _mm_set1_epi16(u'\n');
    const __m128i cr = _mm_set1_epi16(u'\r');
    for (; to - from >= 8; from += 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(from));
        const __m128i hit = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi16(v, amp), _mm_cmpeq_epi16(v, tab)),
                                         _mm_or_si128(_mm_cmpeq_epi16(v, lf), _mm_cmpeq_epi16(v, cr)));
        if (_mm_movemask_epi8(hit))
            return true;
    }
#endif
    for (; from < to; ++from)
        if (*from == u'&' || *from == u'\t' || *from == u'\n' || *from == u'\r')
            return true;
    return false;
}

} // namespace

namespace {

// Equal texts, compared in place: most comparisons here are of a few
// characters, and most are equal.
bool same(QStringView a, QStringView b)
{
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), size_t(a.size()) * sizeof(QChar)) == 0;
}

} // namespace

void SharedTexts::clear()
{
    m_element = nullptr;
    m_elements.clear();
    m_texts.clear();
}

QString SharedTexts::text(QStringView text)
{
    if (const auto found = m_texts.constFind(text); found != m_texts.constEnd())
        return *found;
    const QString copy = text.toString();
    m_texts.insert(QStringView(copy), copy); // the key views the value's own text, which never changes
    return copy;
}

QString SharedTexts::element(QStringView tag)
{
    if (m_element && same(m_element->name, tag))
        return m_element->name;
    for (Element &element : m_elements)
        if (same(element.name, tag)) {
            m_element = &element;
            return element.name;
        }
    const QString name = text(tag);
    if (m_elements.size() < kRecentElements) {
        m_elements.reserve(kRecentElements); // never moves: m_element points into it
        m_elements.push_back({name, {}});
        m_element = &m_elements.back();
    } else {
        m_element = nullptr;
    }
    return name;
}

SharedTexts::Recent *SharedTexts::recent(qsizetype index)
{
    if (!m_element || index > qsizetype(kMaxAttributesPerElement))
        return nullptr;
    if (size_t(index) >= m_element->attributes.size())
        m_element->attributes.resize(size_t(index) + 1);
    return &m_element->attributes[size_t(index)];
}

QString SharedTexts::attributeName(qsizetype index, QStringView name)
{
    Recent *seen = recent(index);
    if (!seen)
        return text(name);
    if (!same(seen->name, name))
        *seen = Recent{text(name), {}, 0, name == QLatin1String("Name")};
    return seen->name;
}

QString SharedTexts::attributeValue(qsizetype index, QStringView value)
{
    Recent *seen = recent(index);
    if (value.size() > kSharedValueLength || (seen && seen->unique))
        return value.toString();
    if (!seen)
        return text(value);
    for (const QString &have : seen->values)
        if (!have.isNull() && same(have, value))
            return have;
    QString &slot = seen->values[seen->next];
    seen->next = (seen->next + 1) % kRecentValues;
    slot = text(value);
    return slot;
}

bool TemplateReader::elementStart(QString *tag, QList<RawAttribute> *list)
{
    *tag = m_shared.element(m_xml.qualifiedName());
    const QXmlStreamAttributes attributes = m_xml.attributes();
    const QStringView text = m_decoded.text;
    const qsizetype end = qsizetype(m_xml.characterOffset());
    // Where the tag starts: the last '<' before its end. Found forward, from
    // about where the reader's token began (the reader counts the '<' into
    // the token before), and taken when the next '<' is past the tag;
    // otherwise looked for back from the end. Then one pass over the tag
    // for what makes a value read otherwise than it is written: references
    // and white space the reader turns into spaces. A tag without them is
    // spelled as its values read.
    m_elementOffset = -1;
    bool asRead = true;
    if (end > 0 && end <= text.size()) {
        const char16_t *data = text.utf16();
        qsizetype start = m_tokenStart >= 0 ? text.indexOf(u'<', std::max<qsizetype>(0, m_tokenStart - 1)) : -1;
        if (start >= 0 && start < end) {
            const qsizetype next = text.indexOf(u'<', start + 1);
            if (next >= 0 && next < end)
                start = -1;
        } else {
            start = -1;
        }
        if (start < 0) {
            start = end - 1;
            while (start >= 0 && data[start] != u'<')
                --start;
        }
        m_elementOffset = start;
        if (start >= 0)
            asRead = !holdsChangingCharacter(data + start, data + end);
    }
    const auto &foreign = m_decoded.windows1251;
    list->reserve(attributes.size());
    if (m_elementOffset >= 0 && asRead && foreign.isEmpty()) {
        for (qsizetype i = 0; i < attributes.size(); ++i) {
            const QXmlStreamAttribute &attribute = attributes.at(i);
            RawAttribute &raw = list->emplaceBack();
            raw.name = m_shared.attributeName(i, attribute.qualifiedName());
            raw.value = m_shared.attributeValue(i, attribute.value());
            raw.spelling = raw.value;
        }
        return true;
    }
    QVarLengthArray<WrittenAttribute, 48> written;
    if (m_elementOffset >= 0)
        written = scanStartTag(text, m_elementOffset);
    const bool matched = written.size() == attributes.size();
    for (qsizetype i = 0; i < attributes.size(); ++i) {
        const QXmlStreamAttribute &attribute = attributes.at(i);
        RawAttribute raw;
        raw.name = m_shared.attributeName(i, attribute.qualifiedName());
        raw.value = m_shared.attributeValue(i, attribute.value());
        if (matched && written[i].name == attribute.qualifiedName()) {
            const WrittenAttribute &w = written[i];
            // Mostly the same text as the value: shared, not copied.
            raw.spelling = w.spelling == raw.value ? raw.value : w.spelling.toString();
            while (m_nextForeign < foreign.size() && foreign.at(m_nextForeign).second <= w.at)
                ++m_nextForeign;
            if (m_nextForeign < foreign.size() && foreign.at(m_nextForeign).first < w.at + w.spelling.size())
                raw.bytes = ValueBytes::Windows1251;
        }
        list->append(std::move(raw));
    }
    return true;
}

QList<qsizetype> TemplateReader::attributeOffsets(const QList<RawAttribute> &attributes) const
{
    QVarLengthArray<WrittenAttribute, 48> written;
    if (m_elementOffset >= 0)
        written = scanStartTag(m_decoded.text, m_elementOffset);
    const bool matched = written.size() == attributes.size();
    QList<qsizetype> offsets;
    offsets.reserve(attributes.size());
    for (qsizetype i = 0; i < attributes.size(); ++i)
        offsets.append(matched && written[i].name == attributes.at(i).name ? written[i].at : m_elementOffset);
    return offsets;
}

namespace {

// Whether the '&' at `at` starts a reference XML knows: a character by
// number, or one of its five named ones.
bool startsReference(QStringView text, qsizetype at)
{
    const qsizetype end = text.indexOf(u';', at + 1);
    if (end < 0 || end - at > 12)
        return false;
    const QStringView name = text.sliced(at + 1, end - at - 1);
    if (name.startsWith(u"#x") || name.startsWith(u"#X")) {
        bool ok = false;
        (void)name.sliced(2).toUInt(&ok, 16);
        return ok && !name.sliced(2).startsWith(u'+') && !name.sliced(2).startsWith(u'-');
    }
    if (name.startsWith(u'#')) {
        bool ok = false;
        (void)name.sliced(1).toUInt(&ok, 10);
        return ok && name.size() > 1 && name[1].isDigit();
    }
    // A named one XML does not know is the reader's to refuse.
    return !name.isEmpty() && name.front().isLetter() &&
           std::all_of(name.cbegin(), name.cend(), [](QChar c) { return c.isLetterOrNumber(); });
}

} // namespace

// Designers that wrote a bare '&' in a value read it back as itself: so it
// is read here, written back as "&amp;", and each one is a notice.
bool TemplateReader::escapeBareAmpersands()
{
    QString &text = m_decoded.text;
    QList<qsizetype> bare;
    // Each '&' found, and the comments and CDATA sections before it passed
    // over: they hold '&' as it is. Openings are looked for only before an
    // '&', through their '<': past the last '&' there is nothing to look for.
    const QStringView view(text);
    const auto findOpening = [&](qsizetype from, qsizetype before) -> qsizetype {
        const QStringView head = view.first(before);
        for (qsizetype i = from;; ++i) {
            i = head.indexOf(u'<', i);
            if (i < 0 || (i + 1 < before && view[i + 1] == u'!'))
                return i;
        }
    };
    qsizetype from = 0;
    qsizetype openingFrom = 0; // no "<!" before it is still to be passed
    while (true) {
        const qsizetype at = view.indexOf(u'&', from);
        if (at < 0)
            break;
        bool inside = false;
        while (true) {
            const qsizetype section = findOpening(openingFrom, at);
            if (section < 0) {
                openingFrom = at;
                break;
            }
            const QStringView rest = view.sliced(section);
            const QStringView closing = rest.startsWith(u"<!--")        ? QStringView(u"-->")
                                        : rest.startsWith(u"<![CDATA[") ? QStringView(u"]]>")
                                                                        : QStringView();
            if (closing.isEmpty()) {
                openingFrom = section + 2;
                continue;
            }
            const qsizetype close = view.indexOf(closing, section + 1);
            if (close < 0)
                return bare.isEmpty() || replaceBareAmpersands(bare); // the rest is inside it
            const qsizetype after = close + closing.size();
            openingFrom = after;
            if (at < after) {
                inside = true;
                from = after;
                break;
            }
        }
        if (inside)
            continue;
        from = at + 1;
        if (startsReference(text, at) || view.sliced(at).startsWith(u"&#"))
            continue; // a malformed number is the reader's to report
        bare.append(at);
    }
    return bare.isEmpty() || replaceBareAmpersands(bare);
}

bool TemplateReader::replaceBareAmpersands(const QList<qsizetype> &bare)
{
    QString &text = m_decoded.text;
    QString escaped;
    escaped.reserve(text.size() + 4 * bare.size());
    qsizetype done = 0;
    for (const qsizetype at : std::as_const(bare)) {
        escaped += QStringView(text).sliced(done, at + 1 - done);
        escaped += QLatin1String("amp;");
        done = at + 1;
    }
    escaped += QStringView(text).sliced(done);
    // Ranges of the text read as Windows-1251 move with what was inserted before them.
    for (auto &[first, second] : m_decoded.windows1251) {
        const auto shift = [&](qsizetype offset) {
            return offset + 4 * (std::lower_bound(bare.cbegin(), bare.cend(), offset) - bare.cbegin());
        };
        first = shift(first);
        second = shift(second);
    }
    text = std::move(escaped);
    for (qsizetype n = 0; n < bare.size(); ++n) {
        const qsizetype at = bare.at(n) + 4 * n;
        const qsizetype lineStart = text.lastIndexOf(u'\n', at) + 1;
        qsizetype lineEnd = text.indexOf(u'\n', at);
        if (lineEnd < 0)
            lineEnd = text.size();
        const qsizetype from = std::max(lineStart, at - 20);
        QString around = text.mid(from, std::min(lineEnd, at + 25) - from).trimmed();
        around.replace(QLatin1String("&amp;"), QLatin1String("&"));
        notice(NoticeKind::AmpersandAsText, {around}, at, QString());
    }
    return false;
}

std::pair<qint64, qint64> TemplateReader::position(qsizetype offset)
{
    if (offset < m_positionOffset) {
        m_positionOffset = 0;
        m_positionLine = 1;
        m_positionLineStart = 0;
    }
    const QStringView text = m_decoded.text;
    offset = qBound<qsizetype>(0, offset, text.size());
    for (qsizetype i = m_positionOffset; i < offset; ++i)
        if (text[i] == u'\n') {
            ++m_positionLine;
            m_positionLineStart = i + 1;
        }
    m_positionOffset = offset;
    return {m_positionLine, offset - m_positionLineStart + 1};
}

} // namespace rpt::format
