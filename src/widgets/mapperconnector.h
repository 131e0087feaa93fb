#pragma once

class DSlider;
class HSlider;
class MyLineEdit;
class QAbstractButton;
class QAction;
class QLineEdit;
class QObject;
class QSignalMapper;
class QSlider;

// Wires many widgets of one kind to one slot: each method registers the widget in
// the mapper under id and connects one of the widget's signals to the mapper's map(),
// so that every emission makes the mapper emit mapped(id). The caller connects
// mapped(int) to its slot. Nothing is checked; registering a widget twice makes the
// mapper fire twice per signal.
class MapperConnector
{
public:
    MapperConnector() = default;

    void connectEditingFinished(QLineEdit *edit, QSignalMapper *mapper, int id);
    void connectClicked(QAbstractButton *button, QSignalMapper *mapper, int id);
    void connectValueChanged(DSlider *slider, QSignalMapper *mapper, int id);
    void connectValueChanged(HSlider *slider, QSignalMapper *mapper, int id);
    void connectIswheelTo(MyLineEdit *edit, QSignalMapper *mapper, int id);
    void connectTriggered(QAction *action, QSignalMapper *mapper, int id);
    void connectIswheelDown(MyLineEdit *edit, QSignalMapper *mapper, int id);
    void connectOutSelected(MyLineEdit *edit, QSignalMapper *mapper, int id);
    void connectInSelected(MyLineEdit *edit, QSignalMapper *mapper, int id);
    void connectOutSelected(DSlider *slider, QSignalMapper *mapper, int id);
    void connectKeyPressTo(MyLineEdit *edit, QSignalMapper *mapper, int id);
    void connectKeyPressEnd(MyLineEdit *edit, QSignalMapper *mapper, int id);
    void connectInSelected(DSlider *slider, QSignalMapper *mapper, int id);
    void connectKeyPressDown(MyLineEdit *edit, QSignalMapper *mapper, int id);
    void connectKeyPressHome(MyLineEdit *edit, QSignalMapper *mapper, int id);
    void connectKeyPressLeft(MyLineEdit *edit, QSignalMapper *mapper, int id);
    void connectKeyPressPgDn(MyLineEdit *edit, QSignalMapper *mapper, int id);
    void connectKeyPressPgUp(MyLineEdit *edit, QSignalMapper *mapper, int id);
    void connectKeyPressRight(MyLineEdit *edit, QSignalMapper *mapper, int id);
    void connectKeyPressLeft(DSlider *slider, QSignalMapper *mapper, int id);
    void connectValueChanged(QSlider *slider, QSignalMapper *mapper, int id);
    void connectKeyPressRight(DSlider *slider, QSignalMapper *mapper, int id);
};
