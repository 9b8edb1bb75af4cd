// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Finding text across the prepared pages, a slice at a time on the window's
// own thread, so a search of thousands of pages never freezes the window;
// matches stream in as they are found. Each page's text is read off the page
// once, by the first search that reaches it, and kept for the searches that
// follow over the same pages; where a match stands on its page is worked out
// only when someone asks (the pages on screen).

#include "ReportEngine.h"

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QRectF>
#include <QString>
#include <QTimer>

#include <span>
#include <vector>

namespace rpt {

// A match: where it starts in its page's search text and how long it is
// there. Runs of text are joined in that text with a character no search
// text holds, so a match never spans two.
struct FindMatch {
    int page = 0;
    int at = 0;
    int length = 0;
    friend bool operator==(const FindMatch &, const FindMatch &) = default;
};

// The text as a search compares it: case folded, accents and other combining
// marks dropped (й as и, ї as і), ґ as г, the apostrophe's look-alikes
// (’ ʼ ` ´ ‘) as '. originalIndex (when given) gets, for
// every character of the result, its index in the text.
QString foldForSearch(QStringView text, std::vector<qsizetype> *originalIndex = nullptr);

// What a search looks through on a page: its text runs folded and joined.
QString pageSearchText(const PreparedReport &prepared, int page);

// Where matches of one page stand on it (page units), in their order.
QList<QRectF> matchRects(const PreparedReport &prepared, int page, std::span<const FindMatch> matches);

class PageFinder : public QObject {
    Q_OBJECT
public:
    explicit PageFinder(QObject *parent = nullptr);

    // Starts a new search (an empty text clears the matches).
    void start(const PreparedReport &prepared, const QString &text);
    void stop();

    bool isRunning() const { return m_timer.isActive(); }
    const QList<FindMatch> &matches() const { return m_matches; }
    int pagesSearched() const { return m_nextPage; }
    int pageCount() const { return int(m_prepared.pages.size()); }

    // How long one slice may run before the window gets its turn.
    static constexpr int kSliceMilliseconds = 12;

Q_SIGNALS:
    void matchesAdded(int total);
    void finished(int total);

private:
    void searchSlice();
    bool samePages(const PreparedReport &prepared) const;

    PreparedReport m_prepared;
    std::vector<QString> m_pageTexts; // of m_prepared's first pages, in order
    QString m_folded;
    int m_nextPage = 0;
    QList<FindMatch> m_matches;
    QTimer m_timer;
};

} // namespace rpt
