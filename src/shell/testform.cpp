/*
 * Builds the designer-made widgets of the form onto this widget and frees them on destruction.
 */
#include "shell/testform.h"

#include "ui_testform.h"

TestForm::TestForm(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::TestForm)
{
    ui->setupUi(this);
}

TestForm::~TestForm()
{
    delete ui;
}
