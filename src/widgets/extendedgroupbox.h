#pragma once

#include <QGroupBox>
#include <QPointer>
#include <QVector>

// A checkable group box that folds: the widgets handed to addWidget() are shown while
// the title check box is checked and hidden, with a flat frame, while it is unchecked.
// Only the user's toggling (clicked(bool)) folds; setChecked() from code does not.
class ExtendedGroupBox : public QGroupBox
{
    Q_OBJECT
public:
    // state 0 builds the box collapsed (unchecked, flat); any other value leaves it
    // checked. The value is kept as given until the first toggle.
    ExtendedGroupBox(QWidget *parent, int state);
    ExtendedGroupBox(const QString &title, QWidget *parent, int state);

    // Adds a widget to the folding set; the box neither owns, re-parents nor lays it out.
    void addWidget(QWidget *widget);
    // 0 collapsed, 1 expanded by a toggle, or the constructor's value before the first one.
    int state() const;

private slots:
    void onChecked(bool checked);

private:
    void setUp(int state);

    // Tracked so that a widget destroyed elsewhere is skipped, never touched.
    QVector<QPointer<QWidget>> contentWidgets;
    int expandState = 0;
};
