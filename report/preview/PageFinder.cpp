// SPDX-License-Identifier: GPL-3.0-or-later
#include "PageFinder.h"

#include "PageText.h"

namespace rpt {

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
        if (c.category() == QChar::Mark_NonSpacing || c.category() == QChar::Mark_Enclosing)
            continue;
        const QString decomposed = c.decomposition();
        if (!decomposed.isEmpty() && c.decompositionTag() == QChar::Canonical)
            c = decomposed.at(0);
        c = c.toCaseFolded();
        if (c == QChar(0x0491)) // ґ
            c = QChar(0x0433);  // г
        folded.append(c);
        if (originalIndex)
            originalIndex->push_back(i);
    }
    return folded;
}

PageFinder::PageFinder(QObject *parent) : QObject(parent)
{
    m_timer.setInterval(0);
    connect(&m_timer, &QTimer::timeout, this, &PageFinder::searchSlice);
}

void PageFinder::start(const PreparedReport &prepared, const QString &text)
{
    stop();
    m_prepared = prepared;
    m_matches.clear();
    m_nextPage = 0;
    m_folded = foldForSearch(text.trimmed());
    if (m_folded.isEmpty() || m_prepared.pages.isEmpty()) {
        Q_EMIT finished(0);
        return;
    }
    m_timer.start();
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
    std::vector<qsizetype> index;
    while (m_nextPage < m_prepared.pages.size()) {
        const int page = m_nextPage++;
        for (const TextRun &run : pageTextRuns(m_prepared, page)) {
            const QString folded = foldForSearch(run.text, &index);
            for (qsizetype at = folded.indexOf(m_folded); at >= 0; at = folded.indexOf(m_folded, at + 1)) {
                const qsizetype from = index[size_t(at)];
                const qsizetype to = index[size_t(at + m_folded.size() - 1)] + 1;
                m_matches.append({page, textRunPart(run, from, to - from)});
            }
        }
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
