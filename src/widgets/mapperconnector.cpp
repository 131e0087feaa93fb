/*
 * Implements MapperConnector as one-line wrappers: each names the sender's signal in the
 * string-based SIGNAL form and hands it to wire, which does the registration and the connection.
 */
#include "widgets/mapperconnector.h"

#include "widgets/dslider.h"
#include "widgets/hslider.h"
#include "widgets/mylineedit.h"

#include <QAbstractButton>
#include <QAction>
#include <QLineEdit>
#include <QSignalMapper>
#include <QSlider>

namespace {

// Registers the sender under id, then connects its signal to the mapper.
void wire(QObject *sender, const char *signal, QSignalMapper *mapper, int id)
{
    // setMapping keeps one id per sender, so a later call for the same sender replaces its id,
    // while each connect below adds one more connection.
    mapper->setMapping(sender, id);
    // A string-based connect is checked only at run time: a signal name the sender lacks makes
    // connect warn and return false, and that result is ignored here. map() finds the id through
    // the sender of the signal.
    QObject::connect(sender, signal, mapper, SLOT(map()));
}

} // namespace

void MapperConnector::connectEditingFinished(QLineEdit *edit, QSignalMapper *mapper, int id)
{
    wire(edit, SIGNAL(editingFinished()), mapper, id);
}

void MapperConnector::connectClicked(QAbstractButton *button, QSignalMapper *mapper, int id)
{
    // clicked() is the default-argument form of clicked(bool), so it fires on every click whatever
    // the checked state.
    wire(button, SIGNAL(clicked()), mapper, id);
}

void MapperConnector::connectValueChanged(DSlider *slider, QSignalMapper *mapper, int id)
{
    // map() takes no arguments, so the int from valueChanged is dropped: the receiver gets only id
    // and must read the value from the slider itself.
    wire(slider, SIGNAL(valueChanged(int)), mapper, id);
}

void MapperConnector::connectValueChanged(HSlider *slider, QSignalMapper *mapper, int id)
{
    // An HSlider pointer picks this overload over the QSlider one, since an exact match beats a
    // conversion to the base class.
    wire(slider, SIGNAL(valueChanged(int)), mapper, id);
}

void MapperConnector::connectIswheelTo(MyLineEdit *edit, QSignalMapper *mapper, int id)
{
    // MyLineEdit emits IswheelTo for a wheel turn away from the user, and only while it has focus.
    wire(edit, SIGNAL(IswheelTo()), mapper, id);
}

void MapperConnector::connectTriggered(QAction *action, QSignalMapper *mapper, int id)
{
    wire(action, SIGNAL(triggered()), mapper, id);
}

void MapperConnector::connectIswheelDown(MyLineEdit *edit, QSignalMapper *mapper, int id)
{
    wire(edit, SIGNAL(IswheelDown()), mapper, id);
}

void MapperConnector::connectOutSelected(MyLineEdit *edit, QSignalMapper *mapper, int id)
{
    wire(edit, SIGNAL(OutSelected()), mapper, id);
}

void MapperConnector::connectInSelected(MyLineEdit *edit, QSignalMapper *mapper, int id)
{
    wire(edit, SIGNAL(InSelected()), mapper, id);
}

void MapperConnector::connectOutSelected(DSlider *slider, QSignalMapper *mapper, int id)
{
    wire(slider, SIGNAL(OutSelected()), mapper, id);
}

// In MyLineEdit, keyPressTo is the Up key and keyPressDown the Down key.
void MapperConnector::connectKeyPressTo(MyLineEdit *edit, QSignalMapper *mapper, int id)
{
    wire(edit, SIGNAL(keyPressTo()), mapper, id);
}

void MapperConnector::connectKeyPressEnd(MyLineEdit *edit, QSignalMapper *mapper, int id)
{
    wire(edit, SIGNAL(keyPressEnd()), mapper, id);
}

void MapperConnector::connectInSelected(DSlider *slider, QSignalMapper *mapper, int id)
{
    wire(slider, SIGNAL(InSelected()), mapper, id);
}

void MapperConnector::connectKeyPressDown(MyLineEdit *edit, QSignalMapper *mapper, int id)
{
    wire(edit, SIGNAL(keyPressDown()), mapper, id);
}

void MapperConnector::connectKeyPressHome(MyLineEdit *edit, QSignalMapper *mapper, int id)
{
    wire(edit, SIGNAL(keyPressHome()), mapper, id);
}

void MapperConnector::connectKeyPressLeft(MyLineEdit *edit, QSignalMapper *mapper, int id)
{
    wire(edit, SIGNAL(keyPressLeft()), mapper, id);
}

void MapperConnector::connectKeyPressPgDn(MyLineEdit *edit, QSignalMapper *mapper, int id)
{
    wire(edit, SIGNAL(keyPressPgDn()), mapper, id);
}

void MapperConnector::connectKeyPressPgUp(MyLineEdit *edit, QSignalMapper *mapper, int id)
{
    wire(edit, SIGNAL(keyPressPgUp()), mapper, id);
}

void MapperConnector::connectKeyPressRight(MyLineEdit *edit, QSignalMapper *mapper, int id)
{
    wire(edit, SIGNAL(keyPressRight()), mapper, id);
}

void MapperConnector::connectKeyPressLeft(DSlider *slider, QSignalMapper *mapper, int id)
{
    wire(slider, SIGNAL(keyPressLeft()), mapper, id);
}

void MapperConnector::connectValueChanged(QSlider *slider, QSignalMapper *mapper, int id)
{
    wire(slider, SIGNAL(valueChanged(int)), mapper, id);
}

void MapperConnector::connectKeyPressRight(DSlider *slider, QSignalMapper *mapper, int id)
{
    wire(slider, SIGNAL(keyPressRight()), mapper, id);
}
