// SPDX-License-Identifier: GPL-3.0-or-later
#include "RichTextDocument.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QStringDecoder>

#include <algorithm>
#include <cctype>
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

// Bounds for what no document a designer writes comes near, so that any
// input stays cheap: deeper groups are read as their parent.
constexpr int kMaxGroupDepth = 512;
constexpr int kLargestHalfPoints = 2 * 720;

// Where a character of the text came from: its bytes in the document, and
// whether a control word ends right before them with no blank to end it.
struct Source {
    qsizetype begin = 0;
    qsizetype end = 0;
    bool afterWord = false;
};

class RtfReader {
public:
    explicit RtfReader(QByteArrayView rtf) : m_rtf(rtf) {}

    RichTextDocument read()
    {
        while (m_at < m_rtf.size()) {
            const qsizetype at = m_at;
            const char c = m_rtf[m_at++];
            if (c == '{')
                startGroup();
            else if (c == '}')
                endGroup();
            else if (c == '\\')
                controlWord(at);
            else if (uchar(c) >= 0x20) // line ends in the source are not the text's, nor are other control bytes
                character(c, at);
        }
        return finish();
    }

    const QList<Source> &sources() const { return m_sources; }

private:
    struct Character {
        bool bold = false;
        bool italic = false;
        bool underline = false;
        bool strikeOut = false;
        RichTextRun::Script script = RichTextRun::Script::Normal;
        int halfPoints = 0;
        int color = 0; // index in the colour table; 0: automatic
        int font = -1; // -1: the default font
        friend bool operator==(const Character &, const Character &) = default;
    };
    struct State {
        bool skip = false;
        bool inFontTable = false;
        bool inColorTable = false;
        bool destinationPending = false; // at a group's start: its first word may name a destination
        bool ignorable = false;          // \* : an unknown destination is skipped
        int font = -1;                   // in the font table: the font being described
        int fontCodePage = 0;
        QColor color; // in the colour table: the colour being described
        bool colorSet = false;
        int codePage = 0; // of the current font; 0: the document's
        int unicodeSkip = 1;
        Character character;
        std::optional<HAlign> alignment;
    };

    void startGroup()
    {
        if (m_groups.size() >= kMaxGroupDepth) {
            ++m_flattened;
            return;
        }
        m_groups.append(m_state);
        m_state.destinationPending = true;
        m_state.ignorable = false;
    }

    // A character of the document that is no markup.
    void character(char c, qsizetype at)
    {
        m_state.destinationPending = false;
        if (m_state.skip || dropFallback())
            return;
        if (m_state.inFontTable) {
            fontTableCharacter(c);
        } else if (m_state.inColorTable) {
            if (c == ';') {
                m_colors.append(m_state.colorSet ? m_state.color : QColor());
                m_state.colorSet = false;
            }
        } else if (uchar(c) < 0x80) {
            flushBytes();
            appendText(QString(QLatin1Char(c)), at);
        } else {
            addByte(uchar(c), at);
        }
    }

    RichTextDocument finish()
    {
        flushBytes();
        endParagraph(true);
        while (!m_doc.text.isEmpty() && m_doc.text.back().isSpace())
            m_doc.text.chop(1);
        m_sources.resize(m_doc.text.size());
        closeRun();
        // Runs reaching past the trimmed end are cut to it.
        m_doc.runs.removeIf([&](const RichTextRun &run) { return run.start >= m_doc.text.size(); });
        if (!m_doc.runs.isEmpty())
            m_doc.runs.last().length = m_doc.text.size() - m_doc.runs.last().start;
        return std::move(m_doc);
    }

    void endGroup()
    {
        if (m_flattened > 0) {
            --m_flattened;
            return;
        }
        if (m_groups.isEmpty())
            return;
        const bool leftFontTable = m_state.inFontTable;
        m_state = m_groups.takeLast();
        if (leftFontTable && !m_state.inFontTable)
            m_fontName.clear();
        m_fallback = 0;
    }

    // A control word stands for one fallback character of a \u.
    bool dropFallback()
    {
        if (m_fallback <= 0)
            return false;
        --m_fallback;
        if (!m_sources.isEmpty() && m_fallbackOwner == m_sources.size())
            m_sources.last().end = m_at;
        return true;
    }

    void controlWord(qsizetype at)
    {
        if (m_at >= m_rtf.size())
            return;
        const char first = m_rtf[m_at];
        if (!std::isalpha(uchar(first))) {
            ++m_at;
            controlSymbol(first, at);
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
        else
            m_wordEnd = m_at;
        applyWord(word, parameter, at);
    }

    void applyWord(QByteArrayView word, std::optional<int> parameter, qsizetype at)
    {
        if (word == "bin") { // binary data: its bytes are no text, whatever they hold
            m_at += std::clamp<qsizetype>(parameter.value_or(0), 0, m_rtf.size() - m_at);
            return;
        }
        const bool atGroupStart = m_state.destinationPending;
        m_state.destinationPending = false;
        if (m_state.skip || (atGroupStart && destination(word)))
            return;
        if (m_state.inFontTable) {
            fontTableWord(word, parameter);
            return;
        }
        if (m_state.inColorTable) {
            colorTableWord(word, parameter);
            return;
        }
        if (dropFallback())
            return;
        if (layoutWord(word, parameter))
            m_doc.layoutLeftOut = true;
        if (!formattingWord(word, parameter))
            textWord(word, parameter, at);
    }

    // Paragraph layout the text layout does not follow: indents, spacing
    // before and after, line spacing (their zero is the default, as drawn),
    // tab stops and table rows.
    static bool layoutWord(QByteArrayView word, std::optional<int> parameter)
    {
        const bool nonzero = parameter && *parameter != 0;
        if (word == "li" || word == "ri" || word == "fi" || word == "sb" || word == "sa" || word == "sl" ||
            word == "lin" || word == "rin")
            return nonzero;
        return word == "tx" || word == "tqr" || word == "tqc" || word == "tqdec" || word == "trowd" || word == "cell" ||
               word == "intbl";
    }

    // A group's first word naming what the group holds: a table read, or a
    // destination skipped. False when the word is none of these.
    bool destination(QByteArrayView word)
    {
        if (word == "fonttbl")
            m_state.inFontTable = true;
        else if (word == "colortbl")
            m_state.inColorTable = true;
        else if (skippedDestination(word) || m_state.ignorable)
            m_state.skip = true;
        else
            return false;
        // A picture or an embedded object is part of what the document shows.
        if (word == "pict" || word == "object" || word == "shppict")
            m_doc.picturesLeftOut = true;
        return true;
    }

    void fontTableWord(QByteArrayView word, std::optional<int> parameter)
    {
        if (!parameter)
            return;
        if (word == "f") {
            m_state.font = *parameter;
            m_state.fontCodePage = 0;
            m_fontName.clear();
        } else if (word == "fcharset") {
            m_state.fontCodePage = codePageOfCharset(*parameter);
        } else if (word == "cpg") {
            m_state.fontCodePage = *parameter;
        }
    }

    void colorTableWord(QByteArrayView word, std::optional<int> parameter)
    {
        const int component = std::clamp(parameter.value_or(0), 0, 255);
        const bool isComponent = word == "red" || word == "green" || word == "blue";
        if (isComponent && !m_state.colorSet) {
            m_state.color = QColor(0, 0, 0);
            m_state.colorSet = true;
        }
        if (word == "red")
            m_state.color.setRed(component);
        else if (word == "green")
            m_state.color.setGreen(component);
        else if (word == "blue")
            m_state.color.setBlue(component);
    }

    // The document's code page and default font, the characters' formatting
    // and the paragraph's alignment; false when the word is none of these.
    bool formattingWord(QByteArrayView word, std::optional<int> parameter)
    {
        if (documentWord(word, parameter) || characterWord(word, parameter))
            return true;
        static const struct {
            const char *word;
            HAlign alignment;
        } kAlignments[] = {{"pard", HAlign::Left},
                           {"ql", HAlign::Left},
                           {"qc", HAlign::Center},
                           {"qr", HAlign::Right},
                           {"qj", HAlign::Block}};
        for (const auto &known : kAlignments)
            if (word == known.word) {
                m_state.alignment = known.alignment;
                return true;
            }
        return false;
    }

    bool documentWord(QByteArrayView word, std::optional<int> parameter)
    {
        if (word == "ansicpg" && parameter)
            m_documentCodePage = *parameter;
        else if (word == "deff" && parameter)
            m_defaultFont = *parameter;
        else if (word == "uc" && parameter)
            m_state.unicodeSkip = std::max(0, *parameter);
        else
            return false;
        return true;
    }

    bool characterWord(QByteArrayView word, std::optional<int> parameter)
    {
        Character &character = m_state.character;
        const bool on = parameter.value_or(1) != 0;
        if (word == "f" && parameter) {
            character.font = *parameter;
            m_state.codePage = m_fonts.value(*parameter).codePage;
        } else if (word == "plain") {
            character = Character();
            m_state.codePage = m_fonts.value(m_defaultFont).codePage;
        } else if (word == "b") {
            character.bold = on;
        } else if (word == "i") {
            character.italic = on;
        } else if (isUnderline(word)) {
            character.underline = on;
        } else if (word == "ulnone") {
            character.underline = false;
        } else if (word == "strike" || word == "striked") {
            character.strikeOut = on;
        } else if (word == "super") {
            character.script = on ? RichTextRun::Script::Super : RichTextRun::Script::Normal;
        } else if (word == "sub") {
            character.script = on ? RichTextRun::Script::Sub : RichTextRun::Script::Normal;
        } else if (word == "nosupersub") {
            character.script = RichTextRun::Script::Normal;
        } else if (word == "fs" && parameter) {
            character.halfPoints = std::clamp(*parameter, 0, kLargestHalfPoints);
        } else if (word == "cf" && parameter) {
            character.color = std::max(0, *parameter);
        } else {
            return false;
        }
        return true;
    }

    static bool isUnderline(QByteArrayView word)
    {
        return word == "ul" || word == "uld" || word == "uldb" || word == "ulw" || word == "uldash" || word == "ulth" ||
               word == "ulwave";
    }

    // A word that stands for text: a character by its number, a line or
    // paragraph end, a tab, a dash, a bullet or a quote.
    void textWord(QByteArrayView word, std::optional<int> parameter, qsizetype at)
    {
        if (word == "u" && parameter) {
            flushBytes();
            const int code = *parameter < 0 ? *parameter + 65536 : *parameter;
            const bool shown = code > 0 && code <= 0xFFFF;
            if (shown)
                appendText(QString(QChar(char16_t(code))), at);
            m_fallback = m_state.unicodeSkip;
            m_fallbackOwner = shown ? m_sources.size() : -1;
            return;
        }
        if (word == "par" || word == "row" || word == "page" || word == "sect") {
            appendText(QStringLiteral("\n"), at);
            endParagraph();
            return;
        }
        static const struct {
            const char *word;
            char16_t character;
        } kCharacters[] = {{"line", u'\n'},       {"tab", u'\t'},       {"cell", u'\t'},    {"emdash", 0x2014},
                           {"endash", 0x2013},    {"bullet", 0x2022},   {"lquote", 0x2018}, {"rquote", 0x2019},
                           {"ldblquote", 0x201C}, {"rdblquote", 0x201D}};
        for (const auto &known : kCharacters)
            if (word == known.word) {
                appendText(QString(QChar(known.character)), at);
                return;
            }
    }

    void controlSymbol(char symbol, qsizetype at)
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
            if (m_state.skip || !ok || m_state.inColorTable)
                return;
            if (m_state.inFontTable) {
                m_fontName.append(char(byte));
                return;
            }
            if (dropFallback())
                return;
            addByte(uchar(byte), at);
            return;
        }
        if (m_state.skip || m_state.inFontTable || m_state.inColorTable)
            return;
        if (dropFallback())
            return;
        switch (symbol) {
        case '\\':
        case '{':
        case '}':
            appendText(QString(QLatin1Char(symbol)), at);
            break;
        case '~':
            appendText(QString(QChar(0x00A0)), at);
            break;
        case '_':
            appendText(QStringLiteral("-"), at);
            break;
        case '\r':
        case '\n': // a paragraph, as \par
            appendText(QStringLiteral("\n"), at);
            endParagraph();
            break;
        default: // \- optional hyphen, \| and others: nothing
            break;
        }
    }

    // In the font table: the name of the font being described, up to ';'.
    void fontTableCharacter(char c)
    {
        if (c != ';') {
            m_fontName.append(c);
            return;
        }
        if (m_state.font < 0)
            return;
        Font &font = m_fonts[m_state.font];
        font.codePage = m_state.fontCodePage;
        const int page = font.codePage > 0 ? font.codePage : documentCodePage();
        font.family = decoded(m_fontName, page).trimmed();
        m_fontName.clear();
    }

    int documentCodePage() const { return m_documentCodePage > 0 ? m_documentCodePage : 1251; }

    int codePage() const { return m_state.codePage > 0 ? m_state.codePage : documentCodePage(); }

    static QString decoded(const QByteArray &bytes, int codePage)
    {
        QStringDecoder decoder(encodingName(codePage).constData());
        if (!decoder.isValid())
            decoder = QStringDecoder(QStringDecoder::Latin1);
        return decoder.decode(bytes);
    }

    // Bytes are decoded one by one in a decoder that keeps its state: a
    // character of a double-byte code page is two, and its source both.
    void addByte(uchar byte, qsizetype at)
    {
        const int page = codePage();
        if (m_decoder && page != m_decoderCodePage)
            flushBytes();
        if (!m_decoder) {
            m_decoder.emplace(encodingName(page).constData());
            if (!m_decoder->isValid())
                m_decoder.emplace(QStringDecoder::Latin1);
            m_decoderCodePage = page;
            m_pendingFrom = -1;
        }
        if (m_pendingFrom < 0)
            m_pendingFrom = at;
        const char c = char(byte);
        const QString characters = m_decoder->decode(QByteArrayView(&c, 1));
        if (!characters.isEmpty()) {
            appendText(characters, m_pendingFrom);
            m_pendingFrom = -1;
        }
    }

    void flushBytes() { m_decoder.reset(); }

    void appendText(const QString &text, qsizetype at)
    {
        startRun();
        const bool afterWord = at == m_wordEnd;
        m_doc.text += text;
        m_lineEnds += text.count(QLatin1Char('\n'));
        m_textAlignment = m_state.alignment;
        for (qsizetype i = 0; i < text.size(); ++i)
            m_sources.append({at, m_at, afterWord});
    }

    // A run starts where the formatting changes.
    void startRun()
    {
        if (!m_doc.runs.isEmpty() && m_state.character == m_runCharacter)
            return;
        closeRun();
        m_runCharacter = m_state.character;
        RichTextRun run;
        run.start = m_doc.text.size();
        run.bold = m_runCharacter.bold;
        run.italic = m_runCharacter.italic;
        run.underline = m_runCharacter.underline;
        run.strikeOut = m_runCharacter.strikeOut;
        run.script = m_runCharacter.script;
        run.halfPoints = m_runCharacter.halfPoints;
        if (m_runCharacter.color > 0 && m_runCharacter.color < m_colors.size())
            run.color = m_colors.at(m_runCharacter.color);
        run.family = m_fonts.value(m_runCharacter.font >= 0 ? m_runCharacter.font : m_defaultFont).family;
        m_doc.runs.append(run);
    }

    void closeRun()
    {
        if (!m_doc.runs.isEmpty())
            m_doc.runs.last().length = m_doc.text.size() - m_doc.runs.last().start;
        m_doc.runs.removeIf([](const RichTextRun &run) { return run.length <= 0; });
    }

    // The paragraph (its lines ended by \line among them) takes the
    // alignment in force at its end.
    void endParagraph(bool last = false)
    {
        // The line end just added ends it; the last paragraph has none.
        const qsizetype paragraphs = m_lineEnds + (last ? 1 : 0);
        // The last one's is the one at its last character: the groups may
        // all have closed since.
        const std::optional<HAlign> alignment = last ? m_textAlignment : m_state.alignment;
        while (m_doc.alignments.size() < paragraphs)
            m_doc.alignments.append(alignment);
    }

    struct Font {
        QString family;
        int codePage = 0;
    };

    QByteArrayView m_rtf;
    qsizetype m_at = 0;
    qsizetype m_wordEnd = -1; // where the last control word with no blank after it ended
    State m_state;
    QList<State> m_groups;
    int m_flattened = 0; // groups opened past the deepest kept
    QHash<int, Font> m_fonts;
    QByteArray m_fontName;
    QList<QColor> m_colors;
    int m_defaultFont = 0;
    int m_documentCodePage = 0;
    int m_fallback = 0;            // fallback characters of a \u still to drop
    qsizetype m_fallbackOwner = 0; // the text's length after the \u they belong to
    std::optional<QStringDecoder> m_decoder;
    int m_decoderCodePage = 0;
    qsizetype m_pendingFrom = -1; // where the bytes of a character not yet decoded start
    Character m_runCharacter;
    qsizetype m_lineEnds = 0;
    std::optional<HAlign> m_textAlignment; // in force at the last character
    RichTextDocument m_doc;
    QList<Source> m_sources;
};

} // namespace

RichTextDocument readRichText(QByteArrayView rtf)
{
    return RtfReader(rtf).read();
}

QString rtfPlainText(QByteArrayView rtf)
{
    return RtfReader(rtf).read().text;
}

QByteArray rtfWithoutText(QByteArrayView rtf, const QList<std::pair<qsizetype, qsizetype>> &spans)
{
    if (spans.isEmpty())
        return rtf.toByteArray();
    RtfReader reader(rtf);
    const RichTextDocument document = reader.read();
    const QList<Source> &sources = reader.sources();
    // The bytes to leave out, in order; each marks whether a blank must
    // stand in for it to end the control word before it.
    QList<Source> cut;
    for (const auto &[start, end] : spans)
        for (qsizetype i = std::max<qsizetype>(0, start); i < std::min<qsizetype>(end, sources.size()); ++i)
            cut.append(sources.at(i));
    std::sort(cut.begin(), cut.end(), [](const Source &a, const Source &b) { return a.begin < b.begin; });
    QByteArray out;
    out.reserve(rtf.size());
    qsizetype done = 0;
    for (const Source &source : std::as_const(cut)) {
        if (source.begin < done) // a character of several sharing its bytes
            continue;
        out.append(rtf.sliced(done, source.begin - done));
        // What follows must not run into the control word before the cut.
        if (source.afterWord && source.begin > done)
            out.append(' ');
        done = source.end;
    }
    out.append(rtf.sliced(done));
    return out;
}

} // namespace rpt
