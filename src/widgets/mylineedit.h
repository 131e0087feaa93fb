#pragma once

#include <QLineEdit>

// A line edit that reports focus changes, the wheel (only while focused) and eight
// navigation keys as signals, so that a form can drive a table of values from the
// keyboard and the wheel. The navigation keys never reach QLineEdit; every other key
// edits the text as usual.
//
// An entry that the edit's validator refuses (a number outside its range, an empty
// text) does not finish the edit, so no receiver hears of it. When such an entry is
// left or Return is pressed on it, the edit shows again the text the program last
// gave it, which is the value still in force, instead of keeping the refused entry.
class MyLineEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit MyLineEdit(QWidget *parent = nullptr);

signals:
    void InSelected();
    void OutSelected();
    void IswheelTo();
    void IswheelDown();
    void keyPressTo();
    void keyPressDown();
    void keyPressPgUp();
    void keyPressPgDn();
    void keyPressHome();
    void keyPressEnd();
    void keyPressLeft();
    void keyPressRight();

protected:
    bool event(QEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    // Puts back the program's text when the user's entry is one the validator refuses.
    void dropRefusedEntry();

    bool selected; // true while the edit has keyboard focus
    // The text the edit showed when the user began to change it (the last one the
    // program set, as setText clears the modified flag).
    QString programText;
};
