// SPDX-License-Identifier: GPL-3.0-or-later
#include "PrinterWords.h"

#include "frxResources.h"

#include <QRegularExpression>
#include <QStringList>

namespace rpt {

namespace {

QString text(const char *id, const char *builtIn)
{
    return frxResources::Get(QString::fromLatin1(id), QString::fromUtf8(builtIn));
}

QString measure(const QString &number)
{
    bool ok = false;
    const double value = number.toDouble(&ok);
    if (!ok)
        return number;
    // One decimal at most, written with the texts' decimal sign.
    QString shown = QString::number(qRound(value * 10) / 10.0, 'f', 1);
    if (shown.endsWith(QStringLiteral(".0")))
        shown.chop(2);
    return shown.replace(QLatin1Char('.'), text("prnDecimalSign", "."));
}

// "number-10" -> "Number 10", "govt-letter" -> "Govt Letter".
QString words(const QString &keyword)
{
    QStringList parts = keyword.split(QLatin1Char('-'), Qt::SkipEmptyParts);
    for (QString &part : parts)
        part[0] = part.at(0).toUpper();
    return parts.join(QLatin1Char(' '));
}

} // namespace

QString readableMedia(const QString &pwgName)
{
    static const QRegularExpression sizePart(QStringLiteral("^(\\d+(?:\\.\\d+)?)x(\\d+(?:\\.\\d+)?)(mm|in)$"));
    const QStringList parts = pwgName.split(QLatin1Char('_'));
    qsizetype size = -1;
    QRegularExpressionMatch match;
    for (qsizetype i = 1; i < parts.size() && size < 0; ++i)
        if ((match = sizePart.match(parts.at(i))).hasMatch())
            size = i;
    if (size < 0)
        return words(QString(pwgName).replace(QLatin1Char('_'), QLatin1Char('-')));

    const QString measures = (match.captured(3) == QStringLiteral("mm") ? text("prnMediaMm", "%1 × %2 mm")
                                                                        : text("prnMediaIn", "%1 × %2 in"))
                                 .arg(measure(match.captured(1)), measure(match.captured(2)));
    const QString family = parts.first();
    const QString name = parts.mid(1, size - 1).join(QLatin1Char('-'));
    QString shown;
    if (name.isEmpty() || family == QStringLiteral("custom") || family == QStringLiteral("choice"))
        shown = measures;
    else if (family == QStringLiteral("iso"))
        shown = name.toUpper(); // A4, B5, DL, SRA3
    else if (family == QStringLiteral("jis") || family == QStringLiteral("jpn"))
        shown = QStringLiteral("JIS ") + name.toUpper();
    else
        shown = text("prnMediaWithSize", "%1 (%2)").arg(words(name), measures);
    if (parts.mid(size + 1).contains(QStringLiteral("borderless")))
        shown = text("prnMediaBorderless", "%1, borderless").arg(shown);
    return shown;
}

QString readableSource(const QString &keyword)
{
    static const QRegularExpression tray(QStringLiteral("^tray-(\\d+)$"));
    if (const QRegularExpressionMatch m = tray.match(keyword); m.hasMatch())
        return text("prnSourceTray", "Tray %1").arg(m.captured(1));
    struct Known {
        const char *keyword, *id, *builtIn;
    };
    static const Known known[] = {
        {"auto", "prnSourceAuto", "Automatic"},
        {"main", "prnSourceMain", "Main tray"},
        {"manual", "prnSourceManual", "Manual feed"},
        {"by-pass-tray", "prnSourceBypass", "Bypass tray"},
        {"envelope", "prnSourceEnvelope", "Envelope feeder"},
        {"large-capacity", "prnSourceLarge", "High-capacity tray"},
        {"top", "prnSourceTop", "Top tray"},
        {"middle", "prnSourceMiddle", "Middle tray"},
        {"bottom", "prnSourceBottom", "Bottom tray"},
        {"alternate", "prnSourceAlternate", "Alternate tray"},
    };
    for (const Known &k : known)
        if (keyword == QLatin1String(k.keyword))
            return text(k.id, k.builtIn);
    return words(keyword);
}

} // namespace rpt
