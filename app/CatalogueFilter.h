// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The box over the catalogue tree that narrows it to the forms whose name
// holds every word typed, compared as the preview's find compares text. Empty,
// it leaves the tree as built. Ctrl+L (set by the window) comes here; a
// letter typed while the tree has the focus starts the filter; Esc clears it;
// Down or Enter goes back to the tree on the first form shown.

#include <QObject>
#include <QString>

class QLabel;
class QLineEdit;
class QTreeWidget;
class QWidget;

class CatalogueFilter : public QObject {
    Q_OBJECT
public:
    CatalogueFilter(QTreeWidget *tree, QWidget *parent);

    QLineEdit *box() const { return m_box; }
    // Under the box: says so when the text leaves no form shown.
    QLabel *nothingFound() const { return m_nothingFound; }
    // Hides the forms whose name does not hold the filter's text; called
    // again after the tree is filled anew.
    void apply();
    // Whether a name holds every word of the text (both compared folded).
    static bool matches(const QString &name, const QString &text);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void focusFirstShown();
    void giveClearButton();

    QTreeWidget *m_tree;
    QLineEdit *m_box;
    QLabel *m_nothingFound;
};
