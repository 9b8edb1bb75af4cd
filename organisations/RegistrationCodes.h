// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Checks of the codes an organisation is known by: the ЄДРПОУ code (8
// digits, a legal entity), the РНОКПП (10 digits, a sole trader) and a
// Ukrainian IBAN. Each check gives a verdict; codeVerdictText() the reason a
// user reads.

#include <QString>

namespace organisations {

enum class CodeVerdict {
    Sound,
    Empty,
    NotDigits,       // a character that is no digit (letters, punctuation)
    WrongLength,     // too short or too long for its kind
    WrongCheckDigit, // the last digit (or the IBAN's check digits) does not match the rest
    NotUkrainian,    // an IBAN that does not start with UA
};

CodeVerdict checkEdrpou(const QString &code);
CodeVerdict checkRnokpp(const QString &code);
// 8 digits are checked as an ЄДРПОУ code, 10 as a РНОКПП; other lengths are wrong.
CodeVerdict checkOrganisationCode(const QString &code);
// Spaces are allowed between groups (as IBANs are often written); see normalisedIban().
CodeVerdict checkIban(const QString &iban);

// The IBAN without spaces, letters upper-case.
QString normalisedIban(const QString &iban);

// "ЄДРПОУ" for 8 characters, "РНОКПП" for 10, else "код": the kind named in messages.
QString organisationCodeKind(const QString &code);

// Why a code of the named kind is refused ("ЄДРПОУ", "IBAN", ...); empty for Sound.
QString codeVerdictText(CodeVerdict verdict, const QString &kind);

} // namespace organisations
