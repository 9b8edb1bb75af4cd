// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Finding text across the prepared pages, a slice at a time on the window's
// own thread, so a search of thousands of pages never freezes the window;
// matches stream in as they are found.

#include "ReportEngine.h"

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QRectF>
#include <QString>
#include <QTimer>

#include <vector>

namespace rpt {

struct FindMatch {
    int page = 0;
    QRectF rect; // page units
};

// The text as a search compares it: case folded, accents and other combining
// marks dropped (й as и, ї as і), ґ as г. originalIndex (when given) gets, for
// every character of the result, its index in the text.
QString foldForSearch(QStringView text, std::vector<qsizetype> *originalIndex = nullptr);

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

    PreparedReport m_prepared;
    QString m_folded;
    int m_nextPage = 0;
    QList<FindMatch> m_matches;
    QTimer m_timer;
};

} // namespace rpt
