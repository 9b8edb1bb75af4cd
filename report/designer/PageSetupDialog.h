// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Page setup: the dialog that edits one page's paper, orientation and
// margins (the papers and page edits are the model's).

#include "PaperFormats.h"
#include "ReportModel.h"
#include "TemplateEdits.h"

#include <QDialog>
#include <QList>
#include <QString>

class QComboBox;
class QDoubleSpinBox;
class QRadioButton;

namespace rpt {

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
