// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Preview from the designer: prepares the template as it is being edited
// (nothing is saved) and shows the pages in a preview window.

#include "ReportEngine.h"
#include "ReportModel.h"

#include <QDialog>
#include <QList>
#include <QStringList>

#include <optional>

class QLabel;

namespace rpt {

class TfrxPreview;

// The data sets a preparation sees: those given, each with copies records
// when copies is given (a data set named "DataSet" is added when the list
// has none); without copies, the given counts, and a data set the template
// names but the list lacks gets one record, so an edited band never fails
// for want of data.
QList<DataSetInfo> previewDataSets(const ReportTemplate &report, const QList<DataSetInfo> &given,
                                   std::optional<int> copies);

// Prepares a copy of the template (the edited one stays the designer's).
PreparedReport prepareForPreview(const ReportTemplate &report, const QList<DataSetInfo> &dataSets,
                                 QList<PrepareProblem> *problems);

class DesignerPreview : public QDialog {
    Q_OBJECT
public:
    DesignerPreview(const ReportTemplate &report, const QList<DataSetInfo> &dataSets, QWidget *parent = nullptr);
    ~DesignerPreview() override;

    TfrxPreview *preview() const { return m_preview; }
    const PreparedReport &prepared() const { return m_prepared; }
    QStringList problems() const { return m_problems; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    TfrxPreview *m_preview;
    QLabel *m_status;
    PreparedReport m_prepared;
    QStringList m_problems;
};

} // namespace rpt
