// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The printer's own options for a job, as its queue offers them: paper,
// orientation and paper source. Each choice reaches the job as the
// spooler's own attribute (media, orientation-requested, media-source).

#include "SpoolerOutput.h"

#include <QDialog>

class QComboBox;

namespace rpt {

class PrinterProperties : public QDialog {
    Q_OBJECT
public:
    PrinterProperties(const QString &printer, const PrinterAbilities &abilities, const SpoolOptions &options,
                      QWidget *parent = nullptr);

    // The options as chosen; two-sided printing is left as it was given.
    SpoolOptions options() const;

private:
    SpoolOptions m_given;
    QComboBox *m_paperBox = nullptr;
    QComboBox *m_orientationBox = nullptr;
    QComboBox *m_sourceBox = nullptr;
};

} // namespace rpt
