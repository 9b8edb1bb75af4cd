// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What poppler-utils read from a PDF: page count, page sizes, text, fonts.

#include <QList>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>

namespace fixture {

// poppler-utils, run on a file.
inline QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

inline int pdfPageCount(const QString &file)
{
    const auto match = QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption)
                           .match(run(QStringLiteral("pdfinfo"), {file}));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

// Page sizes in points ("595x842"), rounded, in page order.
inline QStringList pdfPageSizes(const QString &file)
{
    const QString info = run(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QStringLiteral("1"),
                                                         QStringLiteral("-l"), QStringLiteral("100000"), file});
    QStringList sizes;
    const QRegularExpression re(QStringLiteral("^Page\\s+\\d+ size:\\s+([\\d.]+) x ([\\d.]+) pts"),
                                QRegularExpression::MultilineOption);
    for (auto it = re.globalMatch(info); it.hasNext();) {
        const auto m = it.next();
        sizes << QStringLiteral("%1x%2").arg(qRound(m.captured(1).toDouble())).arg(qRound(m.captured(2).toDouble()));
    }
    return sizes;
}

inline QString pdfText(const QString &file)
{
    return run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
}

// pdffonts rows: font name and whether it is embedded.
struct PdfFont {
    QString name;
    bool embedded = false;
    bool subset = false;
};
inline QList<PdfFont> pdfFonts(const QString &file)
{
    QList<PdfFont> fonts;
    const QStringList lines = run(QStringLiteral("pdffonts"), {file}).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (qsizetype i = 2; i < lines.size(); ++i) { // two heading lines
        const QStringList cols = lines.at(i).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // name type... encoding emb sub uni object ID
        if (cols.size() >= 7)
            fonts.append({cols.first(), cols.at(cols.size() - 5) == QStringLiteral("yes"),
                          cols.at(cols.size() - 4) == QStringLiteral("yes")});
    }
    return fonts;
}

} // namespace fixture
