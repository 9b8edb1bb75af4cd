// SPDX-License-Identifier: GPL-3.0-or-later
#include "DocumentValues.h"

#include <algorithm>

namespace rpt {

namespace {

constexpr QLatin1StringView kOrganisation("Organisation.");
constexpr QLatin1StringView kNumber("Number#");

struct FieldReference {
    QStringView field;
    int character = 0; // 1-based; 0: the whole value
    bool valid = false;
};

// "Organisation.code.3" -> {code, 3}
FieldReference organisationReference(QStringView inner)
{
    inner = inner.trimmed();
    if (!inner.startsWith(kOrganisation, Qt::CaseInsensitive))
        return {};
    QStringView rest = inner.sliced(kOrganisation.size());
    FieldReference reference;
    if (const qsizetype dot = rest.indexOf(u'.'); dot >= 0) {
        bool ok = false;
        reference.character = rest.sliced(dot + 1).toInt(&ok);
        if (!ok || reference.character < 1 || reference.character > 1000)
            return {};
        rest = rest.first(dot);
    }
    if (rest.isEmpty())
        return {};
    for (const QChar c : rest)
        if (!c.isLetterOrNumber() && c != u'_')
            return {};
    reference.field = rest;
    reference.valid = true;
    return reference;
}

bool knownField(QStringView field)
{
    for (const QString &known : organisationFields())
        if (field.compare(known, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace

const QStringList &organisationFields()
{
    static const QStringList fields{
        QStringLiteral("name"),          QStringLiteral("code"),        QStringLiteral("address"),
        QStringLiteral("phone"),         QStringLiteral("iban"),        QStringLiteral("bank"),
        QStringLiteral("head_position"), QStringLiteral("head"),        QStringLiteral("accountant"),
        QStringLiteral("cashier"),       QStringLiteral("storekeeper"),
    };
    return fields;
}

QStringList documentValueExpressions()
{
    QStringList out;
    for (const QString &field : organisationFields())
        out.append(QLatin1Char('[') + kOrganisation + field + QLatin1Char(']'));
    out.append(QLatin1Char('[') + kNumber + QLatin1Char(']'));
    return out;
}

bool isDocumentValue(QStringView inner)
{
    return inner.trimmed().compare(kNumber, Qt::CaseInsensitive) == 0 || organisationReference(inner).valid;
}

QString copyNumberText(const DocumentValues &values, int line)
{
    if (values.firstNumber <= 0 || line <= 0)
        return {};
    return QStringLiteral("%1").arg(values.firstNumber + line - 1, std::clamp(values.numberWidth, 0, 20), 10,
                                    QLatin1Char('0'));
}

QString documentValue(QStringView inner, const DocumentValues *values, int line)
{
    if (!values)
        return {};
    if (inner.trimmed().compare(kNumber, Qt::CaseInsensitive) == 0)
        return copyNumberText(*values, line);
    const FieldReference reference = organisationReference(inner);
    if (!reference.valid)
        return {};
    const QString value = values->organisation.value(reference.field.toString().toLower());
    if (reference.character == 0)
        return value;
    return reference.character <= value.size() ? QString(value.at(reference.character - 1)) : QString();
}

bool asksForNumber(const ReportTemplate &report)
{
    const auto asks = [](const QList<View> &views) {
        return std::any_of(views.cbegin(), views.cend(), [](const View &view) {
            return view.kind == ViewKind::Memo && view.allowExpressions &&
                   view.text.contains(QLatin1Char('[') + kNumber + QLatin1Char(']'), Qt::CaseInsensitive);
        });
    };
    for (const Page &page : report.pages) {
        if (asks(page.views))
            return true;
        for (const Band &band : page.bands)
            if (asks(band.views))
                return true;
    }
    return false;
}

Notices documentValueNotices(const ReportTemplate &report)
{
    Notices notices;
    const auto check = [&](const View &view) {
        if (view.kind != ViewKind::Memo || !view.allowExpressions)
            return;
        qsizetype from = 0;
        while (true) {
            const qsizetype open = view.text.indexOf(QLatin1Char('['), from);
            const qsizetype close = open < 0 ? -1 : view.text.indexOf(QLatin1Char(']'), open + 1);
            if (close < 0)
                return;
            const QStringView inner = QStringView(view.text).sliced(open + 1, close - open - 1);
            const FieldReference reference = organisationReference(inner);
            if (reference.valid && !knownField(reference.field)) {
                Notice notice;
                notice.kind = NoticeKind::UnknownOrganisationField;
                notice.args = {view.text.sliced(open, close - open + 1)};
                notice.objectName = view.name;
                notices.append(std::move(notice));
            }
            from = close + 1;
        }
    };
    for (const Page &page : report.pages) {
        for (const View &view : page.views)
            check(view);
        for (const Band &band : page.bands)
            for (const View &view : band.views)
                check(view);
    }
    return notices;
}

} // namespace rpt
