// SPDX-License-Identifier: GPL-3.0-or-later
#include "PageSelection.h"

#include <algorithm>
#include <vector>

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

bool parsePageList(const QString &list, QList<int> *pages, int *errorPosition, int highest)
{
    ListReader reader(list);
    std::vector<std::pair<int, int>> ranges;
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
        if (first <= highest)
            ranges.emplace_back(first, std::min(last, highest));
        reader.skipBlanks();
    } while (reader.take(QLatin1Char(',')));
    reader.skipBlanks();
    if (!reader.atEnd())
        return fail(reader.position());
    if (!pages)
        return true;
    // Ranges merged first, so that a list repeating a long range costs its
    // length once; without a highest page, at most 100,000 numbers.
    std::sort(ranges.begin(), ranges.end());
    const qsizetype most = highest == kNoHighestPage ? kMaxListedPages : qsizetype(highest);
    pages->clear();
    int next = 1; // lowest number not yet taken
    for (const auto &[first, last] : ranges) {
        for (int n = std::max(first, next); n <= last && pages->size() < most; ++n)
            pages->append(n);
        next = std::max(next, last + 1);
    }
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
        if (!parsePageList(options.list, &numbers, &result.errorPosition, std::max(pageCount, 0))) {
            result.error = PageSelectionError::BadList;
            return result;
        }
        for (int n : numbers)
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

PageSelection selectSheets(const PageSelectionOptions &options, const QList<int> &setOfPage)
{
    PageSelectionOptions once = options;
    once.copies = 1;
    once.reverse = false;
    PageSelection result = selectPages(once, int(setOfPage.size()));
    if (result.ok() && options.copies < 1) {
        result.pages.clear();
        result.error = PageSelectionError::BadCopies;
    }
    if (!result.ok())
        return result;

    // One copy's sheets: front and back, a set's last front with a blank back.
    QList<std::pair<int, int>> sheets;
    for (qsizetype i = 0; i < result.pages.size();) {
        const int front = result.pages.at(i);
        const bool backOfSameSet =
            i + 1 < result.pages.size() && setOfPage.at(result.pages.at(i + 1)) == setOfPage.at(front);
        sheets.append({front, backOfSameSet ? result.pages.at(i + 1) : kBlankPage});
        i += backOfSameSet ? 2 : 1;
    }
    if (options.reverse)
        std::reverse(sheets.begin(), sheets.end());

    if (sheets.size() * 2 * qsizetype(options.copies) > kMaxSelectedPages) {
        result.pages.clear();
        result.error = PageSelectionError::TooMany;
        return result;
    }
    result.pages.clear();
    result.pages.reserve(sheets.size() * 2 * options.copies);
    const auto put = [&](const std::pair<int, int> &sheet) { result.pages << sheet.first << sheet.second; };
    if (options.collate) {
        for (int copy = 0; copy < options.copies; ++copy)
            for (const auto &sheet : std::as_const(sheets))
                put(sheet);
    } else {
        for (const auto &sheet : std::as_const(sheets))
            for (int copy = 0; copy < options.copies; ++copy)
                put(sheet);
    }
    // The job's last back needs no page of its own.
    if (!result.pages.isEmpty() && result.pages.constLast() == kBlankPage)
        result.pages.removeLast();
    return result;
}

} // namespace rpt
