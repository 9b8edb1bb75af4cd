// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The memo text editor: several lines of text, with buttons that insert the
// expressions the layout expands ([Page#], [TotalPages#], [Line#], [Date], [Time]).

#include <QDialog>
#include <QString>

class QPlainTextEdit;

namespace rpt {

class MemoEditorDialog : public QDialog {
    Q_OBJECT
public:
    // text as the model keeps it: lines separated by "\r\n".
    explicit MemoEditorDialog(const QString &text, QWidget *parent = nullptr);
    ~MemoEditorDialog() override;

    // The edited text, lines separated by "\r\n".
    QString text() const;
    void setText(const QString &text);

    // Inserts an expression at the cursor, replacing the selected text.
    void insertExpression(const QString &expression);

    QPlainTextEdit *editor() const { return m_editor; }

    // The expressions offered by the buttons, in their order.
    static QStringList expressions();

private:
    QPlainTextEdit *m_editor;
};

} // namespace rpt
