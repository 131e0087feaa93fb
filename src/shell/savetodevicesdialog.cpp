/*
 * Builds the save-position dialog from its form and, each time its entry is finished, writes the
 * entry as a decimal number into the int its creator passed.
 */
#include "shell/savetodevicesdialog.h"

#include "ui_savetodevicesdialog.h"

SaveToDevicesDialog::SaveToDevicesDialog(int *position, QWidget *parent)
    : QDialog(parent), ui(new Ui::SaveToDevicesDialog), position(position)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
}

SaveToDevicesDialog::~SaveToDevicesDialog()
{
    delete ui;
}

void SaveToDevicesDialog::UpdateLanguage()
{
    ui->label->setText(tr("请输入你要保存的位置 1--8"));
}

void SaveToDevicesDialog::on_lineEdit_editingFinished()
{
    // With no int to write to the entry is dropped; empty or non-decimal text is written as 0.
    if (position)
        *position = ui->lineEdit->text().toInt(nullptr, 10);
}
