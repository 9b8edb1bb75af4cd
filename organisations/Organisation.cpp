// SPDX-License-Identifier: GPL-3.0-or-later
#include "Organisation.h"

#include "RegistrationCodes.h"

namespace organisations {

// Finds and sets the key = value details of an organisation, checks them before they are kept, and
// turns them into what a form prints. Lookups walk the entries in order and stop at the first key
// that matches, so position decides between duplicates. The check reads the code and the IBAN
// through value(), passes them to the functions of RegistrationCodes.h and returns the first
// problem as Ukrainian text. Only setValue changes an organisation.
const QStringList &knownKeys()
{
    static const QStringList keys{
        QStringLiteral("name"),          QStringLiteral("code"),        QStringLiteral("address"),
        QStringLiteral("phone"),         QStringLiteral("iban"),        QStringLiteral("bank"),
        QStringLiteral("head_position"), QStringLiteral("head"),        QStringLiteral("accountant"),
        QStringLiteral("cashier"),       QStringLiteral("storekeeper"),
    };
    return keys;
}

QString Organisation::value(QStringView key) const
{
    for (const auto &[k, v] : entries)
        if (QStringView(k).compare(key, Qt::CaseInsensitive) == 0)
            return v;
    return {};
}

void Organisation::setValue(const QString &key, const QString &value)
{
    for (auto &[k, v] : entries)
        if (k.compare(key, Qt::CaseInsensitive) == 0) {
            // The key keeps its place and its spelling: setting "IBAN" where the entry is written
            // "iban" changes the value alone.
            v = value;
            return;
        }
    entries.append({key, value});
}

namespace {

bool breaksLine(const QString &text)
{
    return text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'));
}

} // namespace

QString organisationProblem(const Organisation &organisation)
{
    const QString shortName = organisation.shortName.trimmed();
    if (shortName.isEmpty())
        return QStringLiteral("Вкажіть коротку назву організації.");
    if (shortName.contains(QLatin1Char('[')) || shortName.contains(QLatin1Char(']')) || breaksLine(shortName) ||
        shortName.startsWith(QLatin1Char(';')))
        return QStringLiteral("Коротка назва не може містити дужок [ ], переносів рядка чи починатися з «;».");
    // These rules follow from the line format of the file: a line break would split the entry in
    // two, and parse would cut a key "a=b" at its first '='. A key starting with '[' would read as
    // a section, one starting with ';' as a comment.
    for (const auto &[key, value] : organisation.entries) {
        if (breaksLine(value) || breaksLine(key))
            return QStringLiteral("Значення «%1» має бути одним рядком.").arg(key);
        if (key.trimmed().isEmpty() || key.contains(QLatin1Char('=')) || key.startsWith(QLatin1Char('[')) ||
            key.startsWith(QLatin1Char(';')))
            return QStringLiteral("Неприпустима назва поля «%1».").arg(key);
    }
    const QString code = organisation.value(u"code").trimmed();
    // An empty code skips the check, which would otherwise answer Empty and make the field
    // compulsory.
    if (!code.isEmpty())
        if (const CodeVerdict verdict = checkOrganisationCode(code); verdict != CodeVerdict::Sound)
            return codeVerdictText(verdict, organisationCodeKind(code));
    const QString iban = organisation.value(u"iban").trimmed();
    if (!iban.isEmpty())
        if (const CodeVerdict verdict = checkIban(iban); verdict != CodeVerdict::Sound)
            return codeVerdictText(verdict, QStringLiteral("IBAN"));
    return {};
}

QHash<QString, QString> printedValues(const Organisation &organisation)
{
    QHash<QString, QString> values;
    for (const auto &[key, value] : organisation.entries) {
        const QString field = key.trimmed().toLower();
        // The first of duplicate keys wins, as in value(), so a form prints the same entry that
        // was checked.
        if (!values.contains(field))
            values.insert(field, field == QLatin1String("iban") ? normalisedIban(value) : value.trimmed());
    }
    return values;
}

qsizetype indexOfOrganisation(const QList<Organisation> &list, const QString &shortName)
{
    for (qsizetype i = 0; i < list.size(); ++i)
        if (list.at(i).shortName.compare(shortName, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

} // namespace organisations
