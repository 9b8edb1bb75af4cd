// SPDX-License-Identifier: GPL-3.0-or-later
#include "BarCodeSymbols_p.h"

#include "PagePainter.h"

#include "ObjectKinds.h"
#include "ReportEngine.h"

#include <QCache>
#include <QMutex>
#include <QMutexLocker>

#include <zint.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

namespace rpt::barcode {

namespace {

// Zint's symbology for a bar code's BarType (the choices of its description).
// Code 128 and GS1-128 take their code sets as zint finds shortest: a reader
// reads the same data whichever set the file names.
int zintSymbology(int barType)
{
    static constexpr int kSymbologies[] = {
        BARCODE_CODE39, BARCODE_EXCODE39, BARCODE_CODE93,      BARCODE_CODE128,     BARCODE_CODE128, BARCODE_CODE128,
        BARCODE_EANX,   BARCODE_EANX,     BARCODE_C25INTER,    BARCODE_UPCA,        BARCODE_QRCODE,  BARCODE_DATAMATRIX,
        BARCODE_PDF417, BARCODE_CODE128,  BARCODE_GS1_128,     BARCODE_GS1_128,     BARCODE_GS1_128, BARCODE_CODABAR,
        BARCODE_CODE93, BARCODE_C25IND,   BARCODE_C25STANDARD, BARCODE_MSI_PLESSEY, BARCODE_UPCE,    BARCODE_UPCE,
        BARCODE_EANX,   BARCODE_EANX};
    return barType >= 0 && barType < int(std::size(kSymbologies)) ? kSymbologies[barType] : BARCODE_CODE128;
}

constexpr int kUpcE1 = 23;

bool isCodabarStartStop(QChar c)
{
    return c.toUpper() >= u'A' && c.toUpper() <= u'D';
}

// The text as the symbology takes it. Codabar is framed by its start and stop
// letters A-D: a text that has them keeps them, one without gets A at both
// ends. UPC-E of number system 1 given its six digits gets the system's 1.
QString symbologyText(int barType, int symbology, const QString &text)
{
    if (symbology == BARCODE_CODABAR && !text.isEmpty()) {
        if (text.size() >= 2 && isCodabarStartStop(text.front()) && isCodabarStartStop(text.back()))
            return text.toUpper();
        return QLatin1Char('A') + text + QLatin1Char('A');
    }
    if (barType == kUpcE1 && text.size() == 6)
        return QLatin1Char('1') + text;
    return text;
}

// Codes whose bars and spaces are narrow or wide, the wide ones a ratio of the narrow.
bool hasWideRatio(int symbology)
{
    return symbology == BARCODE_CODE39 || symbology == BARCODE_EXCODE39 || symbology == BARCODE_C25INTER ||
           symbology == BARCODE_C25IND || symbology == BARCODE_C25STANDARD || symbology == BARCODE_CODABAR;
}

using ZintSymbol = std::unique_ptr<zint_symbol, void (*)(zint_symbol *)>;

// The text encoded by zint, or null when it is not a code of its kind.
ZintSymbol encoded(int symbology, const QString &text)
{
    ZintSymbol symbol(ZBarcode_Create(), ZBarcode_Delete);
    const QByteArray bytes = text.toUtf8();
    if (!symbol || bytes.isEmpty())
        return ZintSymbol(nullptr, ZBarcode_Delete);
    symbol->symbology = symbology;
    // GS1 data names its application identifiers in parentheses, as printed
    // under the bars, or in square brackets; data without them is no GS1 code.
    symbol->input_mode = UNICODE_MODE;
    if (symbology == BARCODE_GS1_128)
        symbol->input_mode = text.startsWith(u'[') ? GS1_MODE : (GS1_MODE | GS1PARENS_MODE);
    // A symbol zint makes against its standard (a GS1 check digit that is
    // wrong) or from a text it changed (UPC-E of number system 2 drawn as 0)
    // is not the code the text means.
    const int result =
        ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char *>(bytes.constData()), int(bytes.size()));
    const bool upcESystem = bytes.size() < 7 || bytes.front() == '0' || bytes.front() == '1';
    const bool changed = (symbology == BARCODE_GS1_128 && result == ZINT_WARN_NONCOMPLIANT) ||
                         (symbology == BARCODE_UPCE && (result != 0 || !upcESystem));
    if (result >= ZINT_ERROR || changed)
        return ZintSymbol(nullptr, ZBarcode_Delete);
    return symbol;
}

} // namespace

bool isTwoDimensional(int symbology)
{
    return symbology == BARCODE_QRCODE || symbology == BARCODE_DATAMATRIX || symbology == BARCODE_PDF417;
}

// A 2-D code as zint draws it (its modules square), or a null image when its
// text is not a code of its kind.
QImage twoDimensionalImage(int symbology, const QString &text)
{
    static QMutex mutex;
    static QCache<QString, QImage> cache(16 * 1024 * 1024);
    const QString key = QString::number(symbology) + QLatin1Char(':') + text;
    QMutexLocker lock(&mutex);
    if (const QImage *cached = cache.object(key))
        return *cached;
    QImage image;
    if (const ZintSymbol symbol = encoded(symbology, text);
        symbol && ZBarcode_Buffer(symbol.get(), 0) < ZINT_ERROR && symbol->bitmap) {
        image = QImage(symbol->bitmap_width, symbol->bitmap_height, QImage::Format_RGB888);
        for (int y = 0; y < symbol->bitmap_height; ++y)
            std::memcpy(image.scanLine(y), symbol->bitmap + size_t(y) * size_t(symbol->bitmap_width) * 3,
                        size_t(symbol->bitmap_width) * 3);
    }
    cache.insert(key, new QImage(image), std::max<qsizetype>(1, image.sizeInBytes()));
    return image;
}

// The bars of a 1-D code, or none when its text is not a code of its kind.
Bars barsOf(int symbology, const QString &text, double wideRatio)
{
    static QMutex mutex;
    static QCache<QString, Bars> cache(256);
    const QString key =
        QString::number(symbology) + QLatin1Char(':') + QString::number(wideRatio) + QLatin1Char(':') + text;
    QMutexLocker lock(&mutex);
    if (const Bars *cached = cache.object(key))
        return *cached;
    Bars bars;
    if (const ZintSymbol symbol = encoded(symbology, text); symbol && symbol->rows >= 1) {
        const int modules = std::min(symbol->width, int(sizeof(symbol->encoded_data[0]) * 8));
        const auto dark = [&](int x) { return (symbol->encoded_data[0][x >> 3] >> (x & 7)) & 1; };
        // Runs of one colour: each a bar or a space, wide when longer than a module.
        for (int x = 0; x < modules;) {
            int end = x;
            while (end < modules && dark(end) == dark(x))
                ++end;
            // Zint's wide element is 2 or 3 modules; Matrix 2 of 5 has a wider
            // start and stop bar still, kept in proportion to the ratio.
            const double zintWide =
                symbology == BARCODE_CODE39 || symbology == BARCODE_EXCODE39 || symbology == BARCODE_CODABAR ? 2 : 3;
            const double width = hasWideRatio(symbology) && end - x > 1
                                     ? 1 + (end - x - 1) * (wideRatio - 1) / (zintWide - 1)
                                     : double(end - x);
            if (dark(x))
                bars.bars.append({bars.width, width});
            bars.width += width;
            x = end;
        }
        bars.text = QString::fromUtf8(reinterpret_cast<const char *>(symbol->text));
    }
    cache.insert(key, new Bars(bars));
    return bars;
}

Code codeOf(const View &view)
{
    Code code;
    const int barType = attributeValue(view, u"BarType").toInt();
    code.symbology = zintSymbology(barType);
    const QString expression = attributeValue(view, u"Expression").toString();
    code.text = symbologyText(barType, code.symbology,
                              expression.trimmed().isEmpty() ? attributeValue(view, u"Text").toString()
                                                             : constantValue(expression).value_or(QString()));
    const double ratio = std::clamp(attributeValue(view, u"WideBarRatio").toDouble(), 1.0, 10.0);
    code.wideRatio = std::isfinite(ratio) ? ratio : 2.0;
    return code;
}

bool drawsNothing(const Code &code)
{
    if (code.text.isEmpty())
        return false; // nothing to draw is no fault of the code
    if (isTwoDimensional(code.symbology))
        return twoDimensionalImage(code.symbology, code.text).isNull();
    // The same bars the painter asks for, so the painter finds them made.
    return barsOf(code.symbology, code.text, code.wideRatio).bars.isEmpty();
}

} // namespace rpt::barcode

bool rpt::barCodeDrawsEmpty(const View &view)
{
    return view.kind == ViewKind::BarCode && barcode::drawsNothing(barcode::codeOf(view));
}
