#pragma once

#include <QWidget>

namespace Ui {
class TestForm;
}

// A layout-only music-input and music-mode selector; its buttons do nothing.
class TestForm : public QWidget
{
    Q_OBJECT
public:
    explicit TestForm(QWidget *parent);
    ~TestForm() override;

private:
    Ui::TestForm *ui;
};
