// SPDX-License-Identifier: GPL-3.0-or-later
// The compact PDF writer beside Qt's own, form by form: the same words in the
// same places (as pdftotext reads them), the same pixels (as pdftoppm draws
// them), a file qpdf finds sound, every font embedded as a subset; and what
// many pages draw alike is written once while what differs stays per page.
#include "PdfOutput.h"
#include "ReportEngine.h"
#include "ReportModel.h"
#include "TemplateFormat.h"

#include "PdfProbe.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace rpt;

namespace {

constexpr double kWordToleranceMm = 0.1;
constexpr int kRasterDpi = 50;
// A pixel differs when no pixel within one of its place in the other picture
// is within this much grey of it.
constexpr int kGreyTolerance = 64;

struct Word {
    QString text;
    QRectF box; // points
};

// Words of each page, with their boxes, as pdftotext reads them.
QList<QList<Word>> pageWords(const QString &file)
{
    const QString html =
        fixture::run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), file, QStringLiteral("-")});
    QList<QList<Word>> pages;
    static const QRegularExpression word(QStringLiteral(
        R"re(<word xMin="([-\d.]+)" yMin="([-\d.]+)" xMax="([-\d.]+)" yMax="([-\d.]+)">([^<]*)</word>)re"));
    for (const QString &page : html.split(QStringLiteral("<page "), Qt::SkipEmptyParts).mid(1)) {
        QList<Word> words;
        for (auto it = word.globalMatch(page); it.hasNext();) {
            const auto m = it.next();
            words.append({m.captured(5), QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                                QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()))});
        }
        pages.append(words);
    }
    return pages;
}

// The pages in grey at kRasterDpi.
QList<QImage> pagePictures(const QString &file, const QString &folder)
{
    const QString stem = QDir(folder).filePath(QFileInfo(file).completeBaseName());
    fixture::run(QStringLiteral("pdftoppm"),
                 {QStringLiteral("-r"), QString::number(kRasterDpi), QStringLiteral("-gray"), file, stem});
    QList<QImage> pictures;
    QStringList names =
        QDir(folder).entryList({QFileInfo(stem).fileName() + QStringLiteral("-*.pgm")}, QDir::Files, QDir::Name);
    for (const QString &name : names)
        pictures.append(QImage(QDir(folder).filePath(name)).convertToFormat(QImage::Format_Grayscale8));
    return pictures;
}

// Pixels of a with nothing like them in b within one pixel.
int differingPixels(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return a.width() * a.height();
    int differing = 0;
    for (int y = 0; y < a.height(); ++y) {
        const uchar *line = a.constScanLine(y);
        for (int x = 0; x < a.width(); ++x) {
            bool near = false;
            for (int dy = -1; dy <= 1 && !near; ++dy) {
                const int yy = y + dy;
                if (yy < 0 || yy >= b.height())
                    continue;
                const uchar *other = b.constScanLine(yy);
                for (int dx = -1; dx <= 1 && !near; ++dx) {
                    const int xx = x + dx;
                    near = xx >= 0 && xx < b.width() && std::abs(int(line[x]) - int(other[xx])) <= kGreyTolerance;
                }
            }
            differing += near ? 0 : 1;
        }
    }
    return differing;
}

PreparedReport preparedCopies(const std::shared_ptr<const ReportTemplate> &report, int copies)
{
    PrepareOptions options;
    options.dataSets.append({QStringLiteral("DataSet"), copies});
    QList<PrepareProblem> problems;
    return prepareReport(report, options, &problems);
}

QList<int> allPages(const PreparedReport &prepared)
{
    QList<int> pages;
    for (int i = 0; i < prepared.pages.size(); ++i)
        pages << i;
    return pages;
}

// An order form: frames and words alike on every copy, its number and the
// page's number not.
std::shared_ptr<const ReportTemplate> numberedForm()
{
    ReportTemplate report;
    Page page = defaultPage(QStringLiteral("Page1"));
    Band band;
    band.kind = BandKind::MasterData;
    band.name = QStringLiteral("MasterData1");
    band.dataSetName = QStringLiteral("DataSet");
    band.width = page.contentWidthPx();
    band.height = 900; // a copy to a page
    for (int i = 0; i < 12; ++i) {
        View memo;
        memo.kind = ViewKind::Memo;
        memo.name = QStringLiteral("Memo%1").arg(i + 1);
        memo.left = (i % 2) * 350;
        memo.top = 40 + (i / 2) * 30;
        memo.width = 340;
        memo.height = 26;
        memo.text = QStringLiteral("Графа %1: сума, підстава, підпис").arg(i + 1);
        memo.frame.typ = FrameAll;
        band.views << memo;
    }
    View number;
    number.kind = ViewKind::Memo;
    number.name = QStringLiteral("MemoNumber");
    number.width = 690;
    number.height = 30;
    number.text = QStringLiteral("ВИДАТКОВИЙ КАСОВИЙ ОРДЕР № [Line#], сторінка [Page#] з [TotalPages#]");
    number.font.style = int(FontStyle::Bold);
    band.views << number;
    page.bands << band;
    report.pages << page;
    return std::make_shared<const ReportTemplate>(std::move(report));
}

} // namespace

class TestPdfWriter : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void sameAsQtWriter_data();
    void sameAsQtWriter();
    void alikeWrittenOnce();
    void differingStaysPerPage();
    void pictureDrawn();

private:
    QTemporaryDir m_dir;
    QString write(const QString &name, const PreparedReport &prepared, PdfWriterKind writer);
    void compareWithQtWriter(const PreparedReport &prepared, const QString &name);
};

void TestPdfWriter::initTestCase()
{
    QVERIFY(m_dir.isValid());
    for (const char *tool : {"pdftotext", "pdftoppm", "pdffonts", "qpdf"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            QSKIP(qPrintable(QStringLiteral("%1 is not installed (scripts/setup installs it)").arg(tool)));
}

QString TestPdfWriter::write(const QString &name, const PreparedReport &prepared, PdfWriterKind writer)
{
    const QString file = m_dir.filePath(
        name + (writer == PdfWriterKind::Qt ? QStringLiteral("-qt.pdf") : QStringLiteral("-compact.pdf")));
    const OutputResult result = writePdf(file, prepared, allPages(prepared), {}, name, writer);
    return result.ok() ? file : QString();
}

void TestPdfWriter::compareWithQtWriter(const PreparedReport &prepared, const QString &name)
{
    const QString ours = write(name, prepared, PdfWriterKind::Compact);
    const QString theirs = write(name, prepared, PdfWriterKind::Qt);
    QVERIFY(!ours.isEmpty() && !theirs.isEmpty());

    QProcess check;
    check.start(QStringLiteral("qpdf"), {QStringLiteral("--check"), ours});
    QVERIFY(check.waitForFinished(60000));
    QVERIFY2(check.exitCode() == 0, check.readAllStandardOutput().constData());

    const QList<fixture::PdfFont> fonts = fixture::pdfFonts(ours);
    QVERIFY(!fonts.isEmpty());
    for (const fixture::PdfFont &font : fonts) {
        QVERIFY2(font.embedded, qPrintable(font.name));
        QVERIFY2(font.subset, qPrintable(font.name));
    }

    const QList<QList<Word>> ourWords = pageWords(ours), theirWords = pageWords(theirs);
    QCOMPARE(ourWords.size(), theirWords.size());
    QCOMPARE(ourWords.size(), prepared.pages.size());
    const double tolerance = kWordToleranceMm * 72 / 25.4;
    for (qsizetype page = 0; page < ourWords.size(); ++page) {
        QCOMPARE(ourWords[page].size(), theirWords[page].size());
        for (qsizetype i = 0; i < ourWords[page].size(); ++i) {
            const Word &a = ourWords[page][i], &b = theirWords[page][i];
            QCOMPARE(a.text, b.text);
            const double off =
                std::max({std::abs(a.box.left() - b.box.left()), std::abs(a.box.top() - b.box.top()),
                          std::abs(a.box.right() - b.box.right()), std::abs(a.box.bottom() - b.box.bottom())});
            QVERIFY2(off <= tolerance, qPrintable(QStringLiteral("page %1, %2: %3 mm off")
                                                      .arg(page + 1)
                                                      .arg(a.text)
                                                      .arg(off * 25.4 / 72, 0, 'f', 3)));
        }
    }

    const QList<QImage> ourPictures = pagePictures(ours, m_dir.path()),
                        theirPictures = pagePictures(theirs, m_dir.path());
    QCOMPARE(ourPictures.size(), theirPictures.size());
    for (qsizetype page = 0; page < ourPictures.size(); ++page) {
        const int differing = differingPixels(ourPictures[page], theirPictures[page]);
        QVERIFY2(differing == 0, qPrintable(QStringLiteral("page %1: %2 pixels differ").arg(page + 1).arg(differing)));
    }
}

void TestPdfWriter::sameAsQtWriter_data()
{
    QTest::addColumn<QString>("path");
    const QDir shipped(QStringLiteral(LEDGERLEAF_SOURCE_DIR "/data/rep"));
    const QStringList forms = shipped.entryList({QStringLiteral("*.fr3")}, QDir::Files, QDir::Name);
    QVERIFY(!forms.isEmpty());
    for (const QString &name : forms)
        QTest::newRow(qPrintable(name)) << shipped.filePath(name);
}

// Three copies: a first page, one between and a last, so what is alike is
// found both before and after a page.
void TestPdfWriter::sameAsQtWriter()
{
    QFETCH(QString, path);
    ReportTemplate loaded;
    LoadProblem problem;
    QVERIFY2(readTemplateFile(path, &loaded, &problem), qPrintable(path));
    const PreparedReport prepared = preparedCopies(std::make_shared<const ReportTemplate>(std::move(loaded)), 3);
    QVERIFY(!prepared.pages.isEmpty());
    compareWithQtWriter(prepared, QFileInfo(path).completeBaseName());
}

// A hundred copies cost little more than ten: the frames and words are
// written once, each page adds only its number.
void TestPdfWriter::alikeWrittenOnce()
{
    const auto form = numberedForm();
    const QString ten = write(QStringLiteral("ten"), preparedCopies(form, 10), PdfWriterKind::Compact);
    const QString hundred = write(QStringLiteral("hundred"), preparedCopies(form, 100), PdfWriterKind::Compact);
    const QString hundredQt = write(QStringLiteral("hundred"), preparedCopies(form, 100), PdfWriterKind::Qt);
    QVERIFY(!ten.isEmpty() && !hundred.isEmpty() && !hundredQt.isEmpty());
    const qint64 perPage = (QFileInfo(hundred).size() - QFileInfo(ten).size()) / 90;
    QVERIFY2(perPage < 400, qPrintable(QStringLiteral("%1 bytes a page").arg(perPage)));
    QVERIFY2(
        QFileInfo(hundred).size() * 3 < QFileInfo(hundredQt).size(),
        qPrintable(QStringLiteral("%1 bytes, Qt %2").arg(QFileInfo(hundred).size()).arg(QFileInfo(hundredQt).size())));
}

// Each page keeps its own numbers although all else on it is shared.
void TestPdfWriter::differingStaysPerPage()
{
    const PreparedReport prepared = preparedCopies(numberedForm(), 5);
    QCOMPARE(prepared.pages.size(), 5);
    compareWithQtWriter(prepared, QStringLiteral("numbered"));
    const QList<QList<Word>> words = pageWords(m_dir.filePath(QStringLiteral("numbered-compact.pdf")));
    QCOMPARE(words.size(), 5);
    for (int page = 0; page < 5; ++page) {
        QStringList text;
        for (const Word &word : words[page])
            text << word.text;
        QVERIFY2(text.join(QLatin1Char(' ')).contains(QStringLiteral("№ %1, сторінка %1 з 5").arg(page + 1)),
                 qPrintable(text.join(QLatin1Char(' '))));
    }
}

// A picture on every copy: one image in the file, drawn as Qt's writer draws it.
void TestPdfWriter::pictureDrawn()
{
    QImage image(60, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 60; ++x)
            if ((x / 10 + y / 10) % 2)
                image.setPixel(x, y, qRgb(20, 40, 160));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QVERIFY(image.save(&buffer, "PNG"));
    auto report = std::make_shared<ReportTemplate>(*numberedForm());
    View picture;
    picture.kind = ViewKind::Picture;
    picture.name = QStringLiteral("Picture1");
    picture.left = 500;
    picture.top = 240;
    picture.width = 180;
    picture.height = 120;
    picture.picture = png;
    report->pages[0].bands[0].views << picture;
    const PreparedReport prepared = preparedCopies(report, 3);
    compareWithQtWriter(prepared, QStringLiteral("picture"));
    const QString images = fixture::run(
        QStringLiteral("pdfimages"), {QStringLiteral("-list"), m_dir.filePath(QStringLiteral("picture-compact.pdf"))});
    // page num type width height color comp bpc enc interp object ID ...: one object for all three uses
    QSet<QString> objects;
    const QStringList rows = images.split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(2);
    QCOMPARE(rows.size(), 3);
    for (const QString &row : rows) {
        const QStringList cols = row.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        QVERIFY(cols.size() > 10);
        QCOMPARE(cols.at(3), QStringLiteral("60"));
        objects.insert(cols.at(10));
    }
    QCOMPARE(objects.size(), 1);
}

QTEST_MAIN(TestPdfWriter)
#include "tst_pdfwriter.moc"
