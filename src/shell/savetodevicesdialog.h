#pragma once

#include <QDialog>

namespace Ui {
class SaveToDevicesDialog;
}

// Asks for a device save position (1 to 8) and writes every finished entry, as a
// decimal number (0 when it is none), into its creator's int. OK and Cancel only
// close it. The program builds one and never shows it.
class SaveToDevicesDialog : public QDialog
{
    Q_OBJECT

public:
    SaveToDevicesDialog(int *position, QWidget *parent = nullptr);
    ~SaveToDevicesDialog() override;

    void UpdateLanguage();

private slots:
    void on_lineEdit_editingFinished();

private:
    Ui::SaveToDevicesDialog *ui;
    int *position; // the creator's, not owned
};
