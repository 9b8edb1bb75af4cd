// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A large template as a banded designer saves one: `pages` report pages of
// a title and a data band, each with `memos` framed memos and two lines, in
// the designer's own spelling (CRLF, decimal commas, all attributes). 1,000
// pages of 38 memos make about 16 MB.

#include <QByteArray>
#include <QFile>
#include <QString>

namespace bench {

inline QByteArray largeTemplate(int pages, int memos = 38)
{
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
                     "<TfrxReport Version=\"4.9.72\" DotMatrixReport=\"False\" PreviewOptions.Buttons=\"2047\" "
                     "PreviewOptions.Zoom=\"1\" PrintOptions.Printer=\"Default\" PrintOptions.PrintOnSheet=\"0\" "
                     "ReportOptions.CreateDate=\"38982,6553526389\" ReportOptions.LastChange=\"40519,5\" "
                     "ScriptLanguage=\"PascalScript\" ScriptText.Text=\"begin&#13;&#10;&#13;&#10;end.\">\r\n";
    xml.reserve(qsizetype(pages) * (memos * 470 + 1500));
    int object = 0;
    for (int page = 1; page <= pages; ++page) {
        const QByteArray p = QByteArray::number(page);
        xml += "  <TfrxReportPage Name=\"Page" + p +
               "\" PaperWidth=\"210\" PaperHeight=\"297\" PaperSize=\"9\" LeftMargin=\"10\" RightMargin=\"10\" "
               "TopMargin=\"10\" BottomMargin=\"10\" ColumnWidth=\"0\" ColumnPositions.Text=\"\" HGuides.Text=\"\" "
               "VGuides.Text=\"\">\r\n"
               "    <TfrxReportTitle Name=\"ReportTitle" +
               p +
               "\" Height=\"45,35436\" Left=\"0\" Top=\"18,89765\" Width=\"718,1107\">\r\n"
               "      <TfrxMemoView Name=\"Title" +
               p +
               "\" Left=\"0\" Top=\"7,55906\" Width=\"718,1107\" Height=\"26,45671\" Font.Charset=\"1\" "
               "Font.Color=\"0\" Font.Height=\"-16\" Font.Name=\"Arial\" Font.Style=\"1\" HAlign=\"haCenter\" "
               "Memo.UTF8=\"Відомість, аркуш " +
               p +
               "\" ParentFont=\"False\"/>\r\n"
               "    </TfrxReportTitle>\r\n"
               "    <TfrxMasterData Name=\"MasterData" +
               p +
               "\" Height=\"948,89765\" Left=\"0\" Top=\"86,92919\" Width=\"718,1107\" ColumnWidth=\"0\" "
               "ColumnGap=\"0\" RowCount=\"1\">\r\n";
        for (int i = 0; i < memos; ++i) {
            const QByteArray n = QByteArray::number(++object);
            xml += "      <TfrxMemoView Name=\"Memo" + n + "\" Left=\"" +
                   QByteArray::number((i % 4) * 179.5275590, 'f', 7).replace('.', ',') + "\" Top=\"" +
                   QByteArray::number((i / 4) * 26.45671, 'f', 5).replace('.', ',') +
                   "\" Width=\"179,527559\" Height=\"26,45671\" StretchMode=\"smMaxHeight\" Font.Charset=\"1\" "
                   "Font.Color=\"0\" Font.Height=\"-13\" Font.Name=\"Arial\" Font.Style=\"0\" Frame.Typ=\"15\" "
                   "Frame.Width=\"0,5\" GapX=\"3\" GapY=\"2\" HAlign=\"" +
                   (i % 3 ? QByteArray("haLeft") : QByteArray("haCenter")) + "\" Memo.UTF8=\"" +
                   (i % 2 ? QByteArray("Сума прописом, рядок ") + n : QByteArray("[Page#] з [TotalPages#]")) +
                   "\" ParentFont=\"False\" VAlign=\"vaCenter\" WordWrap=\"" +
                   (i % 2 ? QByteArray("True") : QByteArray("False")) + "\"/>\r\n";
        }
        xml += "      <TfrxLineView Name=\"LineTop" + p +
               "\" Left=\"0\" Top=\"0\" Width=\"718,1107\" Height=\"0\" Frame.Typ=\"4\" Frame.Width=\"2\"/>\r\n"
               "      <TfrxLineView Name=\"LineBottom" +
               p +
               "\" Left=\"0\" Top=\"940\" Width=\"718,1107\" Height=\"0\" Frame.Typ=\"4\" Frame.Width=\"2\"/>\r\n"
               "    </TfrxMasterData>\r\n"
               "  </TfrxReportPage>\r\n";
    }
    xml += "</TfrxReport>\r\n";
    return xml;
}

inline bool writeLargeTemplate(const QString &path, int pages)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(largeTemplate(pages)) > 0;
}

} // namespace bench
