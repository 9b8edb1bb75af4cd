#include "PageSelection.h"

#include <algorithm>
#include <set>

namespace rpt {

namespace {

// A small cursor over the list text; numbers are decimal digits only.
class ListReader {
public:
    explicit ListReader(const QString &text) : m_text(text) {}

    void skipBlanks()
    {
        while (m_pos < m_text.size() && m_text.at(m_pos).isSpace())
            ++m_pos;
    }
    bool atEnd() const { return m_pos >= m_text.size(); }
    bool take(QChar c)
    {
        skipBlanks();
        if (atEnd() || m_text.at(m_pos) != c)
            return false;
        ++m_pos;
        return true;
    }
    bool number(int *value)
    {
        skipBlanks();
        qint64 n = 0;
        const qsizetype start = m_pos;
        while (m_pos < m_text.size() && m_text.at(m_pos) >= QLatin1Char('0') && m_text.at(m_pos) <= QLatin1Char('9')) {
            n = n * 10 + (m_text.at(m_pos).unicode() - '0');
            if (n > 1000000000)
                return false; // no report has that many pages; keeps the arithmetic safe
            ++m_pos;
        }
        if (m_pos == start)
            return false;
        *value = int(n);
        return true;
    }
    int position() const { return int(m_pos); }

private:
    const QString &m_text;
    qsizetype m_pos = 0;
};

} // namespace

bool parsePageList(const QString &list, QList<int> *pages, int *errorPosition)
{
    ListReader reader(list);
    std::set<int> numbers;
    auto fail = [&](int position) {
        if (errorPosition)
            *errorPosition = position;
        return false;
    };
    do {
        const int itemStart = (reader.skipBlanks(), reader.position());
        int first = 0;
        if (!reader.number(&first) || first < 1)
            return fail(itemStart);
        int last = first;
        if (reader.take(QLatin1Char('-'))) {
            const int lastStart = (reader.skipBlanks(), reader.position());
            if (!reader.number(&last) || last < first)
                return fail(lastStart);
        }
        // Ranges are clipped by the caller's page count; cap them here so a
        // list like "1-999999999" costs no memory.
        for (int n = first; n <= last && numbers.size() < 100000; ++n)
            numbers.insert(n);
        reader.skipBlanks();
    } while (reader.take(QLatin1Char(',')));
    reader.skipBlanks();
    if (!reader.atEnd())
        return fail(reader.position());
    if (pages)
        *pages = QList<int>(numbers.begin(), numbers.end());
    return true;
}

PageSelection selectPages(const PageSelectionOptions &options, int pageCount)
{
    PageSelection result;
    if (options.copies < 1) {
        result.error = PageSelectionError::BadCopies;
        return result;
    }
    pageCount = std::max(pageCount, 0);

    QList<int> chosen; // 0-based, ascending
    switch (options.range) {
    case PageRange::All:
        for (int i = 0; i < pageCount; ++i)
            chosen.append(i);
        break;
    case PageRange::Current:
        if (pageCount > 0)
            chosen.append(std::clamp(options.currentPage, 0, pageCount - 1));
        break;
    case PageRange::List: {
        QList<int> numbers;
        if (!parsePageList(options.list, &numbers, &result.errorPosition)) {
            result.error = PageSelectionError::BadList;
            return result;
        }
        for (int n : numbers)
            if (n <= pageCount)
                chosen.append(n - 1);
        if (chosen.isEmpty()) {
            result.error = PageSelectionError::NoSuchPage;
            return result;
        }
        break;
    }
    }

    if (options.parity != PageParity::All) {
        const int wanted = options.parity == PageParity::Odd ? 1 : 0; // page number parity
        const bool hadPages = !chosen.isEmpty();
        chosen.removeIf([wanted](int index) { return (index + 1) % 2 != wanted; });
        if (hadPages && chosen.isEmpty()) {
            result.error = PageSelectionError::NoPageLeft;
            return result;
        }
    }
    if (options.reverse)
        std::reverse(chosen.begin(), chosen.end());

    if (chosen.size() * qsizetype(options.copies) > kMaxSelectedPages) {
        result.error = PageSelectionError::TooMany;
        return result;
    }
    result.pages.reserve(chosen.size() * options.copies);
    if (options.collate) {
        for (int copy = 0; copy < options.copies; ++copy)
            result.pages.append(chosen);
    } else {
        for (int index : chosen)
            for (int copy = 0; copy < options.copies; ++copy)
                result.pages.append(index);
    }
    return result;
}

} // namespace rpt
