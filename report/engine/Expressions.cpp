// SPDX-License-Identifier: GPL-3.0-or-later
// Memo expressions and the script check. The component evaluates no scripts:
// it knows the few bracketed system values and nothing else.

#include "DocumentValues.h"
#include "ReportEngine.h"

#include <QRegularExpression>

namespace rpt {

namespace {

enum class Expression { Page, TotalPages, Line, Date, Time, Now, DocumentValue, Unknown };

Expression classify(QStringView inner)
{
    inner = inner.trimmed();
    // Designers also write a system value as a variable: <Page>, <Date>.
    if (inner.size() > 2 && inner.front() == u'<' && inner.back() == u'>')
        inner = inner.sliced(1, inner.size() - 2).trimmed();
    struct Known {
        QLatin1StringView name;
        Expression expression;
    };
    static constexpr Known known[] = {
        {QLatin1StringView("Page#"), Expression::Page},
        {QLatin1StringView("TotalPages#"), Expression::TotalPages},
        {QLatin1StringView("Line#"), Expression::Line},
        {QLatin1StringView("Date"), Expression::Date},
        {QLatin1StringView("Time"), Expression::Time},
        // The same values as designers also name them; one report is one run
        // here, so the two spellings cannot differ.
        {QLatin1StringView("Page"), Expression::Page},
        {QLatin1StringView("TotalPages"), Expression::TotalPages},
        {QLatin1StringView("Line"), Expression::Line},
        {QLatin1StringView("Now"), Expression::Now},
    };
    for (const Known &k : known)
        if (inner.compare(k.name, Qt::CaseInsensitive) == 0)
            return k.expression;
    if (isDocumentValue(inner))
        return Expression::DocumentValue;
    return Expression::Unknown;
}

// Calls visit(start, end) for every "[...]" in text, end one past ']'. An
// opening bracket without a closing one is not visited (see unclosedBracket).
template <typename Visit> void forEachBracket(const QString &text, Visit visit)
{
    qsizetype from = 0;
    while (true) {
        const qsizetype open = text.indexOf(QLatin1Char('['), from);
        if (open < 0)
            return;
        const qsizetype close = text.indexOf(QLatin1Char(']'), open + 1);
        if (close < 0)
            return;
        if (!visit(open, close + 1))
            return;
        from = close + 1;
    }
}

// Where an opening bracket that no ']' closes starts, or -1.
qsizetype unclosedBracket(const QString &text)
{
    const qsizetype open = text.lastIndexOf(QLatin1Char('['));
    return open >= 0 && text.indexOf(QLatin1Char(']'), open + 1) < 0 ? open : -1;
}

bool hasExpressions(const View &memo)
{
    return memo.kind == ViewKind::Memo && memo.allowExpressions && memo.text.contains(QLatin1Char('['));
}

} // namespace

QString expandText(const View &memo, const ExpressionContext &context)
{
    if (!hasExpressions(memo))
        return memo.text;
    const QString &text = memo.text;
    QString out;
    out.reserve(text.size() + 16);
    qsizetype done = 0;
    forEachBracket(text, [&](qsizetype start, qsizetype end) {
        const Expression expression = classify(QStringView(text).sliced(start + 1, end - start - 2));
        out += QStringView(text).sliced(done, start - done);
        switch (expression) {
        case Expression::Page:
            out += QString::number(context.page);
            break;
        case Expression::TotalPages:
            out += QString::number(context.totalPages);
            break;
        case Expression::Line:
            out += QString::number(context.line);
            break;
        // Documents write the date one way whatever the desktop's locale.
        case Expression::Date:
            out += context.now.date().toString(QStringLiteral("dd.MM.yyyy"));
            break;
        case Expression::Time:
            out += context.now.time().toString(QStringLiteral("HH:mm"));
            break;
        case Expression::Now:
            out += context.now.toString(QStringLiteral("dd.MM.yyyy HH:mm"));
            break;
        case Expression::DocumentValue:
            out += documentValue(QStringView(text).sliced(start + 1, end - start - 2), context.values, context.line);
            break;
        case Expression::Unknown:
            out += QStringView(text).sliced(start, end - start);
            break;
        }
        done = end;
        return true;
    });
    out += QStringView(text).sliced(done);
    return out;
}

QString firstUnknownExpression(const View &memo)
{
    if (!hasExpressions(memo))
        return {};
    QString unknown;
    forEachBracket(memo.text, [&](qsizetype start, qsizetype end) {
        if (classify(QStringView(memo.text).sliced(start + 1, end - start - 2)) != Expression::Unknown)
            return true;
        unknown = memo.text.sliced(start, end - start);
        return false;
    });
    if (unknown.isEmpty()) {
        // An expression its author never closed: what it meant is not known.
        const qsizetype open = unclosedBracket(memo.text);
        if (open >= 0)
            unknown = memo.text.sliced(open);
    }
    return unknown;
}

bool isKnownExpression(QStringView inner)
{
    return classify(inner) != Expression::Unknown;
}

bool isEmptyScript(const QString &scriptText)
{
    // Keep only what is neither blank nor a comment ({...}, (*...*), //...).
    QString code;
    const qsizetype n = scriptText.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = scriptText.at(i);
        const QChar next = i + 1 < n ? scriptText.at(i + 1) : QChar();
        if (c == QLatin1Char('{')) {
            const qsizetype end = scriptText.indexOf(QLatin1Char('}'), i + 1);
            i = end < 0 ? n : end;
        } else if (c == QLatin1Char('(') && next == QLatin1Char('*')) {
            const qsizetype end = scriptText.indexOf(QLatin1String("*)"), i + 2);
            i = end < 0 ? n : end + 1;
        } else if (c == QLatin1Char('/') && next == QLatin1Char('/')) {
            const qsizetype end = scriptText.indexOf(QLatin1Char('\n'), i + 2);
            i = end < 0 ? n : end;
        } else if (!c.isSpace()) {
            code += c.toLower();
        }
        if (code.size() > 16)
            return false; // already more than "begin end."
    }
    return code.isEmpty() || code == QLatin1String("beginend.");
}

std::optional<QString> constantValue(QStringView expression)
{
    const QStringView text = expression.trimmed();
    if (text.size() >= 2 && (text.front() == u'\'' || text.front() == u'"') && text.back() == text.front()) {
        const QChar quote = text.front();
        QString value;
        const QStringView inner = text.sliced(1, text.size() - 2);
        for (qsizetype i = 0; i < inner.size(); ++i) {
            if (inner[i] == quote) {
                if (i + 1 >= inner.size() || inner[i + 1] != quote)
                    return std::nullopt; // a quote that ends the string before its end
                ++i;
            }
            value += inner[i];
        }
        return value;
    }
    static const QRegularExpression number(QStringLiteral("^[+-]?[0-9]+([.,][0-9]+)?$"));
    if (number.match(text).hasMatch())
        return text.toString();
    return std::nullopt;
}

} // namespace rpt
