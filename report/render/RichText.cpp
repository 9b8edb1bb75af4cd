// SPDX-License-Identifier: GPL-3.0-or-later
#include "RichText_p.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QStringDecoder>

#include <optional>

namespace rpt {

namespace {

// Groups whose text is not the document's: tables, information, pictures,
// fields' instructions (their results are shown).
bool skippedDestination(QByteArrayView word)
{
    static const QByteArrayView kSkipped[] = {
        "fonttbl",
        "colortbl",
        "stylesheet",
        "info",
        "pict",
        "object",
        "header",
        "headerl",
        "headerr",
        "headerf",
        "footer",
        "footerl",
        "footerr",
        "footerf",
        "fldinst",
        "listtable",
        "listoverridetable",
        "rsidtbl",
        "generator",
        "xmlnstbl",
        "themedata",
        "colorschememapping",
        "datastore",
        "latentstyles",
        "filetbl",
        "revtbl",
        "userprops",
        "docvar",
        "bkmkstart",
        "bkmkend",
        "nonshppict",
        "mmathPr",
        "pgdsctbl",
        "template",
        "operator",
        "author",
        "title",
        "subject",
        "keywords",
        "comment",
        "company",
        "falt",
        "panose",
    };
    for (QByteArrayView skipped : kSkipped)
        if (word == skipped)
            return true;
    return false;
}

// The Windows code page of a font's character set.
int codePageOfCharset(int charset)
{
    switch (charset) {
    case 0:
        return 1252;
    case 128:
        return 932;
    case 129:
        return 949;
    case 134:
        return 936;
    case 136:
        return 950;
    case 161:
        return 1253;
    case 162:
        return 1254;
    case 163:
        return 1258;
    case 177:
        return 1255;
    case 178:
        return 1256;
    case 186:
        return 1257;
    case 204:
        return 1251;
    case 222:
        return 874;
    case 238:
        return 1250;
    default:
        return 0; // symbol and OEM sets: the document's
    }
}

QByteArray encodingName(int codePage)
{
    switch (codePage) {
    case 932:
        return "Shift_JIS";
    case 936:
        return "GBK";
    case 949:
        return "EUC-KR";
    case 950:
        return "Big5";
    default:
        return "windows-" + QByteArray::number(codePage);
    }
}

class RtfReader {
public:
    explicit RtfReader(QByteArrayView rtf) : m_rtf(rtf) {}

    QString read()
    {
        while (m_at < m_rtf.size()) {
            const char c = m_rtf[m_at++];
            if (c == '{') {
                m_groups.append(m_state);
                m_state.destinationPending = true;
                m_state.ignorable = false;
            } else if (c == '}') {
                endGroup();
            } else if (c == '\\') {
                controlWord();
            } else if (uchar(c) < 0x20) {
                // line ends in the source are not the text's, nor are other control bytes
            } else {
                m_state.destinationPending = false;
                if (m_state.skip)
                    continue;
                if (m_fallback > 0) {
                    --m_fallback;
                    continue;
                }
                if (m_state.inFontTable) {
                    if (c == ';' && m_state.font >= 0)
                        m_fontCodePages.insert(m_state.font, m_state.fontCodePage);
                    continue;
                }
                if (uchar(c) < 0x80) {
                    flushBytes();
                    m_text += QLatin1Char(c);
                } else {
                    addByte(uchar(c));
                }
            }
        }
        flushBytes();
        while (!m_text.isEmpty() && m_text.back().isSpace())
            m_text.chop(1);
        return m_text;
    }

private:
    struct State {
        bool skip = false;
        bool inFontTable = false;
        bool destinationPending = false; // at a group's start: its first word may name a destination
        bool ignorable = false;          // \* : an unknown destination is skipped
        int font = -1;                   // in the font table: the font being described
        int fontCodePage = 0;
        int codePage = 0; // of the current font; 0: the document's
        int unicodeSkip = 1;
    };

    void endGroup()
    {
        if (m_groups.isEmpty())
            return;
        m_state = m_groups.takeLast();
        m_fallback = 0;
    }

    void controlWord()
    {
        if (m_at >= m_rtf.size())
            return;
        const char first = m_rtf[m_at];
        if (!std::isalpha(uchar(first))) {
            ++m_at;
            controlSymbol(first);
            return;
        }
        const qsizetype start = m_at;
        while (m_at < m_rtf.size() && std::isalpha(uchar(m_rtf[m_at])))
            ++m_at;
        const QByteArrayView word = m_rtf.sliced(start, m_at - start);
        std::optional<int> parameter;
        const qsizetype numberStart = m_at;
        if (m_at < m_rtf.size() && (m_rtf[m_at] == '-' || std::isdigit(uchar(m_rtf[m_at])))) {
            ++m_at;
            while (m_at < m_rtf.size() && std::isdigit(uchar(m_rtf[m_at])))
                ++m_at;
            bool ok = false;
            const int value = m_rtf.sliced(numberStart, m_at - numberStart).toByteArray().toInt(&ok);
            if (ok)
                parameter = value;
        }
        if (m_at < m_rtf.size() && m_rtf[m_at] == ' ')
            ++m_at;
        applyWord(word, parameter);
    }

    void applyWord(QByteArrayView word, std::optional<int> parameter)
    {
        const bool atGroupStart = m_state.destinationPending;
        m_state.destinationPending = false;
        if (m_state.skip)
            return;
        if (atGroupStart && word == "fonttbl") {
            m_state.inFontTable = true;
            return;
        }
        if (atGroupStart && (skippedDestination(word) || m_state.ignorable)) {
            m_state.skip = true;
            return;
        }
        if (m_state.inFontTable) {
            if (word == "f" && parameter) {
                m_state.font = *parameter;
                m_state.fontCodePage = 0;
            } else if (word == "fcharset" && parameter) {
                m_state.fontCodePage = codePageOfCharset(*parameter);
            } else if (word == "cpg" && parameter) {
                m_state.fontCodePage = *parameter;
            }
            return;
        }
        if (m_fallback > 0) { // a control word stands for one fallback character
            --m_fallback;
            return;
        }
        if (word == "ansicpg" && parameter) {
            m_documentCodePage = *parameter;
        } else if (word == "f" && parameter) {
            m_state.codePage = m_fontCodePages.value(*parameter, 0);
        } else if (word == "uc" && parameter) {
            m_state.unicodeSkip = std::max(0, *parameter);
        } else if (word == "u" && parameter) {
            flushBytes();
            const int code = *parameter < 0 ? *parameter + 65536 : *parameter;
            m_text += QChar(char16_t(code));
            m_fallback = m_state.unicodeSkip;
        } else if (word == "par" || word == "line" || word == "row" || word == "page" || word == "sect") {
            append(QStringLiteral("\n"));
        } else if (word == "tab" || word == "cell") {
            append(QStringLiteral("\t"));
        } else if (word == "emdash") {
            append(QString(QChar(0x2014)));
        } else if (word == "endash") {
            append(QString(QChar(0x2013)));
        } else if (word == "bullet") {
            append(QString(QChar(0x2022)));
        } else if (word == "lquote") {
            append(QString(QChar(0x2018)));
        } else if (word == "rquote") {
            append(QString(QChar(0x2019)));
        } else if (word == "ldblquote") {
            append(QString(QChar(0x201C)));
        } else if (word == "rdblquote") {
            append(QString(QChar(0x201D)));
        }
    }

    void controlSymbol(char symbol)
    {
        if (symbol == '*') {
            m_state.ignorable = true;
            return;
        }
        m_state.destinationPending = false;
        if (symbol == '\'') {
            const QByteArrayView hex = m_rtf.sliced(m_at, std::min<qsizetype>(2, m_rtf.size() - m_at));
            m_at += hex.size();
            bool ok = false;
            const int byte = hex.toByteArray().toInt(&ok, 16);
            if (m_state.skip || m_state.inFontTable || !ok)
                return;
            if (m_fallback > 0) {
                --m_fallback;
                return;
            }
            addByte(uchar(byte));
            return;
        }
        if (m_state.skip || m_state.inFontTable)
            return;
        if (m_fallback > 0) {
            --m_fallback;
            return;
        }
        switch (symbol) {
        case '\\':
        case '{':
        case '}':
            append(QString(QLatin1Char(symbol)));
            break;
        case '~':
            append(QString(QChar(0x00A0)));
            break;
        case '_':
            append(QStringLiteral("-"));
            break;
        case '\r':
        case '\n': // a paragraph, as \par
            append(QStringLiteral("\n"));
            break;
        default: // \- optional hyphen, \| and others: nothing
            break;
        }
    }

    void append(const QString &text)
    {
        flushBytes();
        m_text += text;
    }

    int codePage() const
    {
        if (m_state.codePage > 0)
            return m_state.codePage;
        return m_documentCodePage > 0 ? m_documentCodePage : 1251;
    }

    void addByte(uchar byte)
    {
        const int page = codePage();
        if (!m_bytes.isEmpty() && page != m_bytesCodePage)
            flushBytes();
        m_bytesCodePage = page;
        m_bytes.append(char(byte));
    }

    // Bytes are decoded together: a character of a double-byte code page is two.
    void flushBytes()
    {
        if (m_bytes.isEmpty())
            return;
        QStringDecoder decoder(encodingName(m_bytesCodePage).constData());
        if (!decoder.isValid())
            decoder = QStringDecoder(QStringDecoder::Latin1);
        m_text += decoder.decode(m_bytes);
        m_bytes.clear();
    }

    QByteArrayView m_rtf;
    qsizetype m_at = 0;
    State m_state;
    QList<State> m_groups;
    QHash<int, int> m_fontCodePages;
    int m_documentCodePage = 0;
    int m_fallback = 0; // fallback characters of a \u still to drop
    QByteArray m_bytes;
    int m_bytesCodePage = 0;
    QString m_text;
};

} // namespace

QString rtfPlainText(QByteArrayView rtf)
{
    return RtfReader(rtf).read();
}

} // namespace rpt
