// SPDX-License-Identifier: GPL-3.0-or-later
#include "RegistrationCodes.h"

#include <array>

namespace organisations {

namespace {

// Checks the registration codes and the IBAN of an organisation and words the result for the user.
// Each check first settles the characters and the length, then computes the check digits, so the
// arithmetic only meets input of the right shape. checkOrganisationCode picks the rule by length,
// and organisationCodeKind names the kind by the same lengths for codeVerdictText. The code checks
// take the text as given, so the caller trims it; checkIban normalises its own input.
bool allDigits(const QString &text)
{
    // Only ASCII digits pass, which digit() relies on when it subtracts '0'; digits of other
    // scripts are refused. Empty text passes too, so callers test for it separately.
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

int digit(const QString &text, qsizetype i)
{
    return text.at(i).unicode() - '0';
}

CodeVerdict shape(const QString &code, qsizetype length)
{
    if (code.isEmpty())
        return CodeVerdict::Empty;
    // Characters are judged before length, so "12a" is reported as NotDigits and not as
    // WrongLength.
    if (!allDigits(code))
        return CodeVerdict::NotDigits;
    if (code.size() != length)
        return CodeVerdict::WrongLength;
    return CodeVerdict::Sound;
}

} // namespace

CodeVerdict checkEdrpou(const QString &code)
{
    if (const CodeVerdict verdict = shape(code, 8); verdict != CodeVerdict::Sound)
        return verdict;
    // The registry's rule: weights 1..7, or 7,1..6 for codes between 30000000
    // and 60000000; a remainder of 10 is taken again with every weight + 2,
    // and a second 10 counts as 0.
    const int value = code.toInt();
    // Eight digits always fit an int. The value only chooses the weights; the sum is taken from
    // the text, where leading zeros still hold their places.
    const bool middle = value >= 30000000 && value <= 60000000;
    const auto remainder = [&](int shift) {
        int sum = 0;
        for (int i = 0; i < 7; ++i) {
            const int weight = middle ? (i == 0 ? 7 : i) : i + 1;
            sum += digit(code, i) * (weight + shift);
        }
        return sum % 11;
    };
    // For 12345678 the sum is 1*1 + 2*2 + ... + 7*7 = 140, and 140 % 11 = 8 matches the last
    // digit. For 00002003 the first sum is 2*5 = 10, so the weights grow by 2: 2*7 = 14 leaves 3,
    // the last digit.
    int check = remainder(0);
    if (check == 10)
        check = remainder(2) % 10;
    return check == digit(code, 7) ? CodeVerdict::Sound : CodeVerdict::WrongCheckDigit;
}

CodeVerdict checkRnokpp(const QString &code)
{
    if (const CodeVerdict verdict = shape(code, 10); verdict != CodeVerdict::Sound)
        return verdict;
    static constexpr std::array<int, 9> weights{-1, 5, 7, 9, 4, 6, 10, 5, 7};
    int sum = 0;
    for (int i = 0; i < 9; ++i)
        sum += digit(code, i) * weights[i];
    // The first weight is negative, so the sum can be too, and % keeps the sign in C++; adding 11
    // brings it back to 0..10. For 1000000000 the sum is -1, which becomes 10, and the last % 10
    // makes it 0, the final digit.
    const int check = ((sum % 11) + 11) % 11 % 10;
    return check == digit(code, 9) ? CodeVerdict::Sound : CodeVerdict::WrongCheckDigit;
}

CodeVerdict checkOrganisationCode(const QString &code)
{
    if (code.isEmpty())
        return CodeVerdict::Empty;
    if (!allDigits(code))
        return CodeVerdict::NotDigits;
    // Ten digits may not fit an int, so the choice goes by the length of the text and not by its
    // value.
    if (code.size() == 8)
        return checkEdrpou(code);
    if (code.size() == 10)
        return checkRnokpp(code);
    return CodeVerdict::WrongLength;
}

QString normalisedIban(const QString &iban)
{
    QString out;
    out.reserve(iban.size());
    for (const QChar c : iban)
        if (!c.isSpace())
            out += c.toUpper();
    return out;
}

CodeVerdict checkIban(const QString &iban)
{
    const QString text = normalisedIban(iban);
    if (text.isEmpty())
        return CodeVerdict::Empty;
    // After this test each character is an ASCII digit or capital letter, the only ones the
    // conversion below can turn into a value.
    for (const QChar c : text)
        if (!(c >= QLatin1Char('0') && c <= QLatin1Char('9')) && !(c >= QLatin1Char('A') && c <= QLatin1Char('Z')))
            return CodeVerdict::NotDigits;
    if (!text.startsWith(QLatin1String("UA")))
        return CodeVerdict::NotUkrainian;
    // UA, two check digits, the bank's six-digit code, the account's 19 characters.
    if (text.size() != 29)
        return CodeVerdict::WrongLength;
    if (!allDigits(text.mid(2, 8)))
        return CodeVerdict::NotDigits;
    // ISO 13616: the first four characters moved to the end, letters as
    // 10..35, the whole number mod 97 is 1 (taken piece by piece).
    const QString moved = text.mid(4) + text.left(4);
    int remainder = 0;
    for (const QChar c : moved) {
        const int value = c.isDigit() ? c.unicode() - '0' : c.unicode() - 'A' + 10;
        // A letter stands for two decimal digits, so the remainder moves by 100 instead of 10: U
        // is 30, giving remainder * 100 + 30. Reducing at each step keeps the number below 10000,
        // where the whole one would overflow any built-in integer.
        remainder = (value >= 10 ? remainder * 100 : remainder * 10) + value;
        remainder %= 97;
    }
    return remainder == 1 ? CodeVerdict::Sound : CodeVerdict::WrongCheckDigit;
}

QString organisationCodeKind(const QString &code)
{
    if (code.size() == 8)
        return QStringLiteral("ЄДРПОУ");
    if (code.size() == 10)
        return QStringLiteral("РНОКПП");
    return QStringLiteral("код");
}

// The kind is compared as text, so it must be spelt exactly as organisationCodeKind returns it, or
// "IBAN"; another word falls through to the general messages.
QString codeVerdictText(CodeVerdict verdict, const QString &kind)
{
    switch (verdict) {
    case CodeVerdict::Sound:
        return {};
    case CodeVerdict::Empty:
        return kind == QLatin1String("код") ? QStringLiteral("Код не вказано.")
                                            : QStringLiteral("%1 не вказано.").arg(kind);
    case CodeVerdict::NotDigits:
        if (kind == QLatin1String("IBAN"))
            return QStringLiteral("IBAN може містити лише латинські літери й цифри, а банк у ньому - лише цифри.");
        return QStringLiteral("Код може містити лише цифри.");
    case CodeVerdict::WrongLength:
        if (kind == QLatin1String("IBAN"))
            return QStringLiteral("IBAN України має 29 знаків: UA і 27 цифр.");
        if (kind == QLatin1String("ЄДРПОУ"))
            return QStringLiteral("Код ЄДРПОУ має 8 цифр.");
        if (kind == QLatin1String("РНОКПП"))
            return QStringLiteral("РНОКПП має 10 цифр.");
        return QStringLiteral("Код має 8 цифр (ЄДРПОУ) або 10 цифр (РНОКПП фізичної особи - підприємця).");
    case CodeVerdict::WrongCheckDigit:
        if (kind == QLatin1String("IBAN"))
            return QStringLiteral("Контрольні цифри IBAN не збігаються: у номері помилка.");
        return QStringLiteral("Контрольна цифра коду %1 не збігається: у коді помилка.").arg(kind);
    case CodeVerdict::NotUkrainian:
        return QStringLiteral("IBAN українського рахунку починається з UA.");
    }
    // Reached only by a value outside the enumerators. Without a default label, compilers can warn
    // when a new verdict has no case.
    return {};
}

} // namespace organisations
