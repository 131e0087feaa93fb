/*
 * Both constructors run setUp, which makes the box checkable, records the start state and sends
 * the user's clicks to onChecked. addWidget only registers widgets. onChecked shows or hides the
 * whole set, flattens the frame when folded and records 1 or 0.
 */
#include "widgets/extendedgroupbox.h"

ExtendedGroupBox::ExtendedGroupBox(QWidget *parent, int state)
    : QGroupBox(parent)
{
    setUp(state);
}

ExtendedGroupBox::ExtendedGroupBox(const QString &title, QWidget *parent, int state)
    : QGroupBox(title, parent)
{
    setUp(state);
}

void ExtendedGroupBox::setUp(int state)
{
    setObjectName(QStringLiteral("ExtendedGroupBox"));
    setCheckable(true); // also checks the box
    expandState = state;
    if (expandState == 0) {
        setFlat(true);
        setChecked(false);
    }
    connect(this, SIGNAL(clicked(bool)), this, SLOT(onChecked(bool)));
}

void ExtendedGroupBox::addWidget(QWidget *widget)
{
    if (!widget)
        return;
    // A widget added while the box is collapsed starts hidden, so it matches the fold.
    if (expandState == 0)
        widget->setVisible(false);
    contentWidgets.append(widget);
}

int ExtendedGroupBox::state() const
{
    return expandState;
}

void ExtendedGroupBox::onChecked(bool checked)
{
    setFlat(!checked);
    // A copy: a shown or hidden widget's handler may add widgets to the box.
    const QVector<QPointer<QWidget>> widgets = contentWidgets;
    for (const QPointer<QWidget> &widget : widgets) {
        if (widget)
            widget->setVisible(checked);
    }
    expandState = checked ? 1 : 0;
}
