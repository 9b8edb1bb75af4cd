// SPDX-License-Identifier: GPL-3.0-or-later
#include "RichTextLayout_p.h"

#include "StoredValues.h"

#include <QCache>
#include <QMutex>
#include <QMutexLocker>
#include <QTextCharFormat>

#include <cmath>

namespace rpt {

MarkedText richMarkedText(const RichTextDocument &document, const std::function<QStringList(const QString &)> &family)
{
    MarkedText marked;
    marked.text = document.text;
    marked.alignments = document.alignments;
    for (const RichTextRun &run : document.runs) {
        QTextCharFormat format;
        // What the document says of weight, slant and underline holds, the
        // object's own font style aside.
        format.setFontWeight(run.bold ? QFont::Bold : QFont::Normal);
        format.setFontItalic(run.italic);
        format.setFontUnderline(run.underline);
        format.setFontStrikeOut(run.strikeOut);
        if (run.script != RichTextRun::Script::Normal)
            format.setVerticalAlignment(run.script == RichTextRun::Script::Super ? QTextCharFormat::AlignSuperScript
                                                                                 : QTextCharFormat::AlignSubScript);
        if (run.halfPoints > 0)
            format.setProperty(QTextFormat::FontPixelSize,
                               std::max(1, int(std::lround(run.halfPoints * 96.0 / 144.0))));
        if (!run.family.isEmpty() && family)
            format.setFontFamilies(family(run.family));
        if (run.color.isValid())
            format.setForeground(run.color);
        marked.formats.append({int(run.start), int(run.length), format});
    }
    return marked;
}

namespace {

// One past the ']' closing the bracket at `open` (nested brackets counted,
// quoted text passed over); -1 when none does.
qsizetype closingBracket(QStringView text, qsizetype open)
{
    int depth = 0;
    QChar quote;
    for (qsizetype i = open; i < text.size(); ++i) {
        const QChar c = text[i];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'\'' || c == u'"') {
            quote = c;
        } else if (c == u'[') {
            ++depth;
        } else if (c == u']' && --depth == 0) {
            return i + 1;
        }
    }
    return -1;
}

} // namespace

RichTextDocument expandedRichText(const RichTextDocument &document, const ExpressionContext &context)
{
    if (!document.text.contains(u'['))
        return document;
    // Each character's run, so that runs can be made again around the values.
    QList<qsizetype> runOf(document.text.size(), -1);
    for (qsizetype r = 0; r < document.runs.size(); ++r)
        for (qsizetype i = document.runs[r].start;
             i < std::min(document.text.size(), document.runs[r].start + document.runs[r].length); ++i)
            runOf[i] = r;
    QString text;
    QList<qsizetype> runs;
    const auto add = [&](QStringView part, qsizetype run) {
        text += part;
        runs.insert(runs.size(), part.size(), run);
    };
    qsizetype done = 0;
    for (qsizetype at = document.text.indexOf(u'['); at >= 0; at = document.text.indexOf(u'[', at)) {
        const qsizetype end = closingBracket(document.text, at);
        if (end < 0)
            break;
        View memo;
        memo.kind = ViewKind::Memo;
        memo.text = document.text.sliced(at, end - at);
        const QString value = expandText(memo, context);
        for (qsizetype i = done; i < at; ++i)
            add(QStringView(document.text).sliced(i, 1), runOf[i]);
        add(value, runOf[at]);
        done = at = end;
    }
    for (qsizetype i = done; i < document.text.size(); ++i)
        add(QStringView(document.text).sliced(i, 1), runOf[i]);

    RichTextDocument out;
    out.text = text;
    out.alignments = document.alignments;
    out.picturesLeftOut = document.picturesLeftOut;
    for (qsizetype i = 0; i < runs.size(); ++i) {
        const qsizetype run = runs[i];
        if (run < 0)
            continue;
        if (i > 0 && runs[i - 1] == run && !out.runs.isEmpty()) {
            ++out.runs.last().length;
            continue;
        }
        RichTextRun made = document.runs[run];
        made.start = i;
        made.length = 1;
        out.runs.append(made);
    }
    return out;
}

RichTextDocument richTextOf(const View &view)
{
    static QMutex mutex;
    static QCache<QByteArray, RichTextDocument> cache(64);
    const QByteArray data = storedData(view);
    QMutexLocker lock(&mutex);
    if (const RichTextDocument *document = cache.object(data))
        return *document;
    QByteArrayView rtf = storedValue(data, "RichEdit");
    if (rtf.isEmpty() && data.startsWith("{\\rtf"))
        rtf = data;
    auto *document = new RichTextDocument(readRichText(rtf));
    const RichTextDocument copy = *document;
    cache.insert(data, document);
    return copy;
}

} // namespace rpt
