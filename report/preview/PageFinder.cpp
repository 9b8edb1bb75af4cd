// SPDX-License-Identifier: GPL-3.0-or-later
#include "PageFinder.h"

#include "PageText.h"

#include <algorithm>

namespace rpt {

namespace {

// Ukrainian is typed with any of these for its apostrophe (об'єкт, об’єкт, обʼєкт).
bool isApostrophe(QChar c)
{
    switch (c.unicode()) {
    case 0x2019: // right single quotation mark
    case 0x2018: // left single quotation mark
    case 0x02BC: // modifier letter apostrophe
    case 0x0060: // grave accent
    case 0x00B4: // acute accent
        return true;
    default:
        return false;
    }
}

} // namespace

QString foldForSearch(QStringView text, std::vector<qsizetype> *originalIndex)
{
    QString folded;
    folded.reserve(text.size());
    if (originalIndex) {
        originalIndex->clear();
        originalIndex->reserve(size_t(text.size()));
    }
    for (qsizetype i = 0; i < text.size(); ++i) {
        QChar c = text.at(i);
        const QChar::Category category = c.category();
        if (category == QChar::Mark_NonSpacing || category == QChar::Mark_Enclosing)
            continue;
        // The tag first: asking for the decomposition itself builds a string.
        if (c.decompositionTag() == QChar::Canonical)
            c = c.decomposition().at(0);
        c = c.toCaseFolded();
        if (c == QChar(0x0491)) // ґ
            c = QChar(0x0433);  // г
        else if (isApostrophe(c))
            c = QLatin1Char('\'');
        folded.append(c);
        if (originalIndex)
            originalIndex->push_back(i);
    }
    return folded;
}

namespace {

// Between two runs in a page's search text; folded text never holds it.
constexpr QChar kRunBreak = QChar(0);

} // namespace

QString pageSearchText(const PreparedReport &prepared, int page)
{
    QString text;
    for (const TextRun &run : pageTextRuns(prepared, page)) {
        if (!text.isEmpty())
            text += kRunBreak;
        text += foldForSearch(run.text);
    }
    return text;
}

QList<QRectF> matchRects(const PreparedReport &prepared, int page, std::span<const FindMatch> matches)
{
    QList<QRectF> rects;
    rects.reserve(qsizetype(matches.size()));
    const QList<TextRun> runs = pageTextRuns(prepared, page);
    // The runs' places in the search text, folded as a search folds them.
    std::vector<std::vector<qsizetype>> indexes(size_t(runs.size()));
    std::vector<qsizetype> starts;
    qsizetype start = 0;
    for (qsizetype r = 0; r < runs.size(); ++r) {
        starts.push_back(start);
        start += foldForSearch(runs.at(r).text, &indexes[size_t(r)]).size() + 1;
    }
    for (const FindMatch &match : matches) {
        QRectF rect; // empty when the match is not this page's text (the pages changed since)
        const auto after = std::upper_bound(starts.begin(), starts.end(), qsizetype(match.at));
        if (after != starts.begin() && match.length > 0) {
            const size_t r = size_t(after - starts.begin()) - 1;
            const std::vector<qsizetype> &index = indexes[r];
            const qsizetype first = match.at - starts[r], last = first + match.length - 1;
            if (last < qsizetype(index.size())) {
                const qsizetype from = index[size_t(first)];
                rect = textRunPart(runs.at(qsizetype(r)), from, index[size_t(last)] + 1 - from);
            }
        }
        rects.append(rect);
    }
    return rects;
}

PageFinder::PageFinder(QObject *parent) : QObject(parent)
{
    m_timer.setInterval(0);
    connect(&m_timer, &QTimer::timeout, this, &PageFinder::searchSlice);
}

void PageFinder::start(const PreparedReport &prepared, const QString &text)
{
    stop();
    if (!samePages(prepared)) {
        m_prepared = prepared;
        m_pageTexts.clear();
        m_pageTexts.shrink_to_fit();
    }
    m_matches.clear();
    m_nextPage = 0;
    m_folded = foldForSearch(text.trimmed());
    if (m_folded.isEmpty() || m_folded.contains(kRunBreak) || m_prepared.pages.isEmpty()) {
        Q_EMIT finished(0);
        return;
    }
    m_timer.start();
}

bool PageFinder::samePages(const PreparedReport &prepared) const
{
    // The same pages drawn with the same values: a copy of what was read.
    return prepared.pages.constData() == m_prepared.pages.constData() &&
           prepared.pages.size() == m_prepared.pages.size() && prepared.report == m_prepared.report &&
           prepared.values == m_prepared.values && prepared.preparedAt == m_prepared.preparedAt;
}

void PageFinder::stop()
{
    m_timer.stop();
}

void PageFinder::searchSlice()
{
    QElapsedTimer clock;
    clock.start();
    const qsizetype before = m_matches.size();
    const int length = int(m_folded.size());
    while (m_nextPage < m_prepared.pages.size()) {
        const int page = m_nextPage++;
        if (size_t(page) >= m_pageTexts.size())
            m_pageTexts.push_back(pageSearchText(m_prepared, page));
        const QString &text = m_pageTexts[size_t(page)];
        for (qsizetype at = text.indexOf(m_folded); at >= 0; at = text.indexOf(m_folded, at + 1))
            m_matches.append({page, int(at), length});
        if (clock.elapsed() >= kSliceMilliseconds)
            break;
    }
    if (m_matches.size() != before)
        Q_EMIT matchesAdded(int(m_matches.size()));
    if (m_nextPage >= m_prepared.pages.size()) {
        m_timer.stop();
        Q_EMIT finished(int(m_matches.size()));
    }
}

} // namespace rpt
