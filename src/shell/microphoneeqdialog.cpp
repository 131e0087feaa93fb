#include "shell/microphoneeqdialog.h"

#include "ui_microphoneeqdialog.h"

#include <QKeyEvent>

MicrophoneEQDialog::MicrophoneEQDialog(QWidget *parent) : QDialog(parent), ui(new Ui::MicrophoneEQDialog)
{
    // The form sets the title tr("Dialog") and connects slots by name (there are none).
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Microphone EQ"));
}

MicrophoneEQDialog::~MicrophoneEQDialog()
{
    delete ui;
}

void MicrophoneEQDialog::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_H && (event->modifiers() & Qt::ControlModifier)) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}
