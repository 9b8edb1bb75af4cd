// SPDX-License-Identifier: GPL-3.0-or-later
#include "RichTextLayout_p.h"

#include "StoredValues.h"

#include <QCache>
#include <QMutex>
#include <QMutexLocker>
#include <QTextCharFormat>

#include <cmath>

namespace rpt {

MarkedText richMarkedText(const RichTextDocument &document, const std::function<QString(const QString &)> &family)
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
        if (run.halfPoints > 0)
            format.setProperty(QTextFormat::FontPixelSize,
                               std::max(1, int(std::lround(run.halfPoints * 96.0 / 144.0))));
        if (!run.family.isEmpty() && family)
            format.setFontFamilies(QStringList{family(run.family)});
        if (run.color.isValid())
            format.setForeground(run.color);
        marked.formats.append({int(run.start), int(run.length), format});
    }
    return marked;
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
