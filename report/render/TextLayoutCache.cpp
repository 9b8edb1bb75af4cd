// SPDX-License-Identifier: GPL-3.0-or-later
#include "TextLayoutCache_p.h"

#include <QCache>
#include <QCoreApplication>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QSet>
#include <QTextLayout>

#include <deque>
#include <tuple>

namespace rpt {

namespace {

struct Key {
    QString text;
    QFont font;
    double width = 0, height = 0, bleed = 0;
    HAlign hAlign = HAlign::Left;
    VAlign vAlign = VAlign::Top;
    bool wordWrap = true;
    bool htmlTags = false;
    friend bool operator==(const Key &a, const Key &b)
    {
        return std::tie(a.width, a.height, a.bleed, a.hAlign, a.vAlign, a.wordWrap, a.htmlTags) ==
                   std::tie(b.width, b.height, b.bleed, b.hAlign, b.vAlign, b.wordWrap, b.htmlTags) &&
               a.text == b.text && a.font == b.font;
    }
};

size_t qHash(const Key &key, size_t seed = 0)
{
    return qHashMulti(seed, key.text, key.font, key.width, key.height, int(key.hAlign), int(key.vAlign), key.wordWrap);
}

using Entry = std::shared_ptr<const LaidOutText>;

// Rough bytes held by a layout: its engine, lines and the font engines'
// share, and per character the glyphs with their positions and attributes.
// Measured: 4,559 layouts of texts of 20 to 26 characters held 61 MB, about
// 13 KB each; at 2 KB a layout the cache held four times its budget.
constexpr qsizetype kBytesPerLayout = 12 * 1024;
constexpr qsizetype kBytesPerCharacter = 64;
constexpr qsizetype kCacheBytes = 16 * 1024 * 1024;
// Longer texts are rare and costly to hash on every draw; they are laid out
// each time (only as far as the box shows).
constexpr qsizetype kLongestKeptText = 16 * 1024;

qsizetype costOf(const QString &text)
{
    return kBytesPerLayout + text.size() * kBytesPerCharacter;
}

// Two parts: a new layout waits in the first, a quarter of the budget; one
// asked for again (judged, then drawn) moves to the second, where the
// layouts of the forms in use stay. A template of many pages judged once
// turns over the first part only: the next form shown finds its layouts,
// and little of the large one stays behind. A quarter holds some 300 texts,
// more than any shipped form has between being judged and being drawn.
// A page of more texts than the first part holds, drawn again and again,
// would find none of them there (each pushed out before it comes round
// again): the keys lately put in the first part are remembered, by hash,
// and one asked for again after the first part let it go goes straight to
// the second. A collision only places a layout in the other part.
struct Cache {
    QMutex mutex;
    QCache<Key, Entry> fresh{kCacheBytes / 4};
    QCache<Key, Entry> used{kCacheBytes / 4 * 3};
    QSet<size_t> recent;
    std::deque<size_t> recentOrder;
    static constexpr size_t kRecentKeys = 4096;

    void remember(size_t hash)
    {
        if (recent.contains(hash))
            return;
        recent.insert(hash);
        recentOrder.push_back(hash);
        if (recentOrder.size() > kRecentKeys) {
            recent.remove(recentOrder.front());
            recentOrder.pop_front();
        }
    }
};

void clearAtExit();

Cache &cache()
{
    static Cache *instance = [] {
        // Layouts hold fonts, which must go before the application's fonts do.
        if (QCoreApplication::instance())
            qAddPostRoutine(clearAtExit);
        return new Cache;
    }();
    return *instance;
}

void clearAtExit()
{
    clearTextLayouts();
}

} // namespace

LaidOutText::LaidOutText(const QString &text, const QFont &font, QSizeF box, HAlign hAlign, VAlign vAlign,
                         bool wordWrap, double bleed, bool htmlTags)
    : layout(text, font, box, hAlign, vAlign, wordWrap, bleed, htmlTags)
{
    // The advances of every line, and glyphs reaching beyond them (italics, accents).
    for (const QRectF &line : layout.lineRects())
        m_ink |= line;
    m_ink |= layout.inkBounds();
}

std::shared_ptr<const LaidOutText> laidOutText(const QString &text, const QFont &font, QSizeF box, HAlign hAlign,
                                               VAlign vAlign, bool wordWrap, double bleed, bool keep, bool htmlTags)
{
    if (!keep || text.size() > kLongestKeptText)
        return std::make_shared<const LaidOutText>(text, font, box, hAlign, vAlign, wordWrap, bleed, htmlTags);
    Key key{text, font, box.width(), box.height(), bleed, hAlign, vAlign, wordWrap, htmlTags};
    Cache &c = cache();
    {
        QMutexLocker lock(&c.mutex);
        if (const Entry *found = c.used.object(key))
            return *found;
        if (Entry *found = c.fresh.take(key)) {
            const Entry kept = *found;
            c.used.insert(key, found, costOf(text));
            return kept;
        }
    }
    auto made = std::make_shared<const LaidOutText>(text, font, box, hAlign, vAlign, wordWrap, bleed, htmlTags);
    const size_t hash = qHash(key);
    QMutexLocker lock(&c.mutex);
    if (c.recent.contains(hash)) {
        c.used.insert(std::move(key), new Entry(made), costOf(text));
    } else {
        c.remember(hash);
        c.fresh.insert(std::move(key), new Entry(made), costOf(text));
    }
    return made;
}

int keptTextLayouts()
{
    QMutexLocker lock(&cache().mutex);
    return int(cache().fresh.count() + cache().used.count());
}

void clearTextLayouts()
{
    Cache &c = cache();
    QMutexLocker lock(&c.mutex);
    c.fresh.clear();
    c.used.clear();
    c.recent.clear();
    c.recentOrder.clear();
}

} // namespace rpt
