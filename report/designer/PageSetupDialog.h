// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Page setup: the paper sizes the designer offers, the page edits they imply
// (pure functions on the model) and the dialog that edits one page's paper,
// orientation and margins.

#include "ReportModel.h"

#include <QDialog>
#include <QList>
#include <QString>

class QComboBox;
class QDoubleSpinBox;
class QRadioButton;

namespace rpt {

// A paper size as the file names it, portrait size in millimetres.
struct PaperFormat {
    int code = 0;     // PaperSize attribute
    QString name;     // "A4"
    double width = 0; // portrait
    double height = 0;
};

inline constexpr int kPaperCustom = 256;

// A3, A4, A5, B5, Letter, Legal (portrait sizes), in the order offered.
const QList<PaperFormat> &paperFormats();
// The format with this code, or null (custom and unknown codes).
const PaperFormat *findPaperFormat(int code);
// The code of the format whose size is width x height in either orientation
// (within 0.5 mm), else kPaperCustom.
int paperCodeForSize(double width, double height);

// Sets the paper size: a known code takes its size in the page's orientation;
// kPaperCustom keeps the current size.
void setPaperSize(Page &page, int code);
// Sets the orientation; width and height are stated as printed, so they swap
// when the orientation changes.
void setOrientation(Page &page, Orientation orientation);
// Sets the size as printed; the paper code follows (a known size or custom)
// and so does the orientation when width and height differ.
void setPaperDimensions(Page &page, double width, double height);
// The band width the page's printable area gives (px).
void fitBandsToPage(Page &page);

// Pages of a template. Names stay unique ("Page2", "Page3", ...).
QString uniquePageName(const ReportTemplate &report);
// Inserts a page at index (clamped) and returns its index. The prototype gives
// paper and margins; its name is replaced by a unique one when taken or empty.
int insertPage(ReportTemplate &report, int index, Page prototype);
// Removes a page; the last page of a template is never removed.
bool removePage(ReportTemplate &report, int index);
// Moves a page from one place to another; false when either is out of range.
bool movePage(ReportTemplate &report, int from, int to);

// Edits one page's paper size, orientation and margins.
class PageSetupDialog : public QDialog {
    Q_OBJECT
public:
    explicit PageSetupDialog(const Page &page, QWidget *parent = nullptr);
    ~PageSetupDialog() override;

    // The page given with the dialog's values applied (bands fitted to a new printable width).
    Page page() const;

private:
    void paperChosen();
    void sizeEdited();
    void orientationChosen();
    void showPage(const Page &page);

    Page m_page;
    bool m_updating = false;
    Orientation m_shownOrientation = Orientation::Portrait;
    QComboBox *m_paper;
    QDoubleSpinBox *m_width;
    QDoubleSpinBox *m_height;
    QRadioButton *m_portrait;
    QRadioButton *m_landscape;
    QDoubleSpinBox *m_left;
    QDoubleSpinBox *m_right;
    QDoubleSpinBox *m_top;
    QDoubleSpinBox *m_bottom;
};

} // namespace rpt
