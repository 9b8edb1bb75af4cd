// SPDX-License-Identifier: GPL-3.0-or-later
#include "CrossTabGrid_p.h"

#include "ObjectKinds.h"
#include "StoredValues.h"
#include "TemplateFormat.h"

#include <QCache>
#include <QMutex>
#include <QMutexLocker>

#include <algorithm>
#include <numeric>

namespace rpt {

namespace {

// The parts a cross-tab stores, as the elements that hold their memos.
constexpr const char *kParts[] = {"cellmemos", "columnmemos", "columntotalmemos", "rowmemos", "rowtotalmemos"};

// The memos' markup: the stored value "Memos", or where the markup starts
// in data not streamed as expected.
QByteArrayView storedMemos(QByteArrayView data)
{
    const QByteArrayView memos = storedValue(data, "Memos");
    if (!memos.isEmpty())
        return memos;
    const qsizetype markup = data.indexOf("<cross>");
    return markup >= 0 ? data.sliced(markup) : QByteArrayView();
}

int level(const View &view, QStringView name, qsizetype stored)
{
    const int stated = std::clamp(attributeValue(view, name).toInt(), 1, 32);
    return int(std::min<qsizetype>(stated, stored));
}

View sized(View memo, const QRectF &rect, bool keepText)
{
    memo.width = rect.width();
    memo.height = rect.height();
    if (!keepText)
        memo.text.clear();
    memo.allowExpressions = false;
    memo.visible = true;
    return memo;
}

View plainCell()
{
    View memo = makeView(ViewKind::Memo);
    memo.frame.typ = FrameAll;
    memo.vAlign = VAlign::Center;
    memo.hAlign = HAlign::Center;
    return memo;
}

QList<CrossTabCell> layOut(const View &view, CrossTabMemos memos)
{
    if (memos.cells.isEmpty())
        memos.cells = {plainCell()};
    for (QList<View> *part : {&memos.columns, &memos.rows})
        if (part->isEmpty())
            *part = {plainCell()};
    const int rowLevels = level(view, u"RowLevels", memos.rows.size());
    const int columnLevels = level(view, u"ColumnLevels", memos.columns.size());
    const int cellLevels = level(view, u"CellLevels", memos.cells.size());
    const bool columnTotal = attributeValue(view, u"ShowColumnTotal").toBool() && !memos.columnTotals.isEmpty();
    const bool rowTotal = attributeValue(view, u"ShowRowTotal").toBool() && !memos.rowTotals.isEmpty();
    const auto clampSize = [](double size) { return std::isfinite(size) ? std::clamp(size, 0.0, 2000.0) : 0.0; };

    QList<double> rowWidths, columnHeights;
    for (int i = 0; i < rowLevels; ++i)
        rowWidths.append(clampSize(memos.rows.at(i).width));
    for (int i = 0; i < columnLevels; ++i)
        columnHeights.append(clampSize(memos.columns.at(i).height));
    double cellWidth = 0, cellsHeight = 0;
    for (int i = 0; i < cellLevels; ++i) {
        cellWidth = std::max(cellWidth, clampSize(memos.cells.at(i).width));
        cellsHeight += clampSize(memos.cells.at(i).height);
    }
    for (int i = 0; i < columnLevels; ++i)
        cellWidth = std::max(cellWidth, clampSize(memos.columns.at(i).width));
    double rowHeight = cellsHeight;
    for (int i = 0; i < rowLevels; ++i)
        rowHeight = std::max(rowHeight, clampSize(memos.rows.at(i).height));
    const double headersWidth = std::accumulate(rowWidths.begin(), rowWidths.end(), 0.0);
    const double headersHeight = std::accumulate(columnHeights.begin(), columnHeights.end(), 0.0);
    const double totalWidth = columnTotal ? clampSize(memos.columnTotals.first().width) : 0;
    const double totalHeight = rowTotal ? clampSize(memos.rowTotals.first().height) : 0;

    QList<CrossTabCell> cells;
    const auto add = [&](const View &memo, const QRectF &rect, bool keepText) {
        cells.append({rect, sized(memo, rect, keepText)});
    };
    // One column of values under its headers, and the grand total beside them.
    double y = 0;
    for (int i = 0; i < columnLevels; ++i) {
        add(memos.columns.at(i), QRectF(headersWidth, y, cellWidth, columnHeights.at(i)), false);
        y += columnHeights.at(i);
    }
    if (columnTotal)
        add(memos.columnTotals.first(), QRectF(headersWidth + cellWidth, 0, totalWidth, headersHeight), true);
    // One row: its headers, its cells (one per cell level, stacked), its total.
    double x = 0;
    for (int i = 0; i < rowLevels; ++i) {
        add(memos.rows.at(i), QRectF(x, headersHeight, rowWidths.at(i), rowHeight), false);
        x += rowWidths.at(i);
    }
    const auto addCells = [&](double left, double width, double top, double height) {
        double cellTop = top;
        for (int i = 0; i < cellLevels; ++i) {
            const double share = cellsHeight > 0 ? clampSize(memos.cells.at(i).height) / cellsHeight : 1.0 / cellLevels;
            add(memos.cells.at(i), QRectF(left, cellTop, width, height * share), false);
            cellTop += height * share;
        }
    };
    addCells(headersWidth, cellWidth, headersHeight, rowHeight);
    if (columnTotal)
        addCells(headersWidth + cellWidth, totalWidth, headersHeight, rowHeight);
    if (rowTotal) {
        const double top = headersHeight + rowHeight;
        add(memos.rowTotals.first(), QRectF(0, top, headersWidth, totalHeight), true);
        addCells(headersWidth, cellWidth, top, totalHeight);
        if (columnTotal)
            addCells(headersWidth + cellWidth, totalWidth, top, totalHeight);
    }
    // Nothing of no size.
    cells.removeIf([](const CrossTabCell &cell) { return cell.rect.width() <= 0 || cell.rect.height() <= 0; });
    return cells;
}

} // namespace

namespace {

// The parts' memos are template markup: read as a page with a band per
// part, by the template reader (their texts may be in the document's code
// page though the markup says UTF-8, as in any template).
QByteArray partsDocument(QByteArrayView markup)
{
    QByteArray document = "<?xml version=\"1.0\" encoding=\"utf-8\"?><TfrxReport><TfrxReportPage Name=\"Page1\">";
    for (const char *part : kParts) {
        const QByteArray open = QByteArray("<") + part + '>', close = QByteArray("</") + part + '>';
        const qsizetype start = markup.indexOf(open);
        const qsizetype end = start >= 0 ? markup.indexOf(close, start) : -1;
        if (end < 0)
            continue;
        document += QByteArray("<TfrxMasterData Name=\"") + part + "\">";
        document += markup.sliced(start + open.size(), end - start - open.size()).toByteArray();
        document += "</TfrxMasterData>";
    }
    document += "</TfrxReportPage></TfrxReport>";
    return document;
}

// The list of memos a part's band fills; null for a band of no part.
QList<View> *partOf(const QString &band, CrossTabMemos *out)
{
    static const struct {
        const char *name;
        QList<View> CrossTabMemos::*part;
    } kBands[] = {{"cellmemos", &CrossTabMemos::cells},
                  {"columnmemos", &CrossTabMemos::columns},
                  {"columntotalmemos", &CrossTabMemos::columnTotals},
                  {"rowmemos", &CrossTabMemos::rows},
                  {"rowtotalmemos", &CrossTabMemos::rowTotals}};
    for (const auto &known : kBands)
        if (band == QLatin1String(known.name))
            return &(out->*known.part);
    return nullptr;
}

} // namespace

bool readCrossTabMemos(QByteArrayView propData, CrossTabMemos *out)
{
    *out = {};
    const QByteArrayView markup = storedMemos(propData);
    if (markup.isEmpty())
        return false;
    ReportTemplate memos;
    if (!readTemplate(partsDocument(markup), QString(), &memos, nullptr) || memos.pages.isEmpty())
        return false;
    for (const Band &band : std::as_const(memos.pages.first().bands)) {
        QList<View> *part = partOf(band.name, out);
        if (!part)
            continue;
        QList<View> views;
        for (const View &view : band.views)
            if (view.kind == ViewKind::Memo)
                views.append(view);
        *part = std::move(views);
    }
    return true;
}

QList<CrossTabCell> crossTabCells(const View &crossTab)
{
    // Read once for all the copies and pages that show the cross-tab.
    static QMutex mutex;
    static QCache<QByteArray, CrossTabMemos> cache(64);
    const QByteArray data = storedData(crossTab);
    CrossTabMemos memos;
    {
        QMutexLocker lock(&mutex);
        if (const CrossTabMemos *read = cache.object(data)) {
            memos = *read;
        } else {
            readCrossTabMemos(data, &memos);
            cache.insert(data, new CrossTabMemos(memos));
        }
    }
    return layOut(crossTab, std::move(memos));
}

} // namespace rpt
