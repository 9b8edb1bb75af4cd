// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// "Сторінка [N] з M": the page in view of a preview, and a field to go to
// another one (a number and Enter).

#include <QPointer>
#include <QWidget>

class QLabel;
class QLineEdit;

namespace rpt {

class TfrxPreview;

class TfrxPageCounter : public QWidget {
    Q_OBJECT
public:
    explicit TfrxPageCounter(QWidget *parent = nullptr);
    void setPreview(TfrxPreview *preview);

    QLineEdit *pageEdit() const { return m_edit; }
    QLabel *totalLabel() const { return m_total; }
    // Reads the texts again from the component's text table.
    void retranslate();

private:
    void follow();
    void go();

    QPointer<TfrxPreview> m_preview;
    QLabel *m_caption = nullptr;
    QLineEdit *m_edit = nullptr;
    QLabel *m_total = nullptr;
};

} // namespace rpt
