#include "shell/musiceqdialog.h"

#include "ui_musiceqdialog.h"

#include <QKeyEvent>

MusicEQDialog::MusicEQDialog(QWidget *parent) : QDialog(parent), ui(new Ui::MusicEQDialog)
{
    // The form sets the title tr("Dialog") and connects slots by name (there are none).
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Music EQ"));
}

MusicEQDialog::~MusicEQDialog()
{
    delete ui;
}

void MusicEQDialog::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_M && (event->modifiers() & Qt::ControlModifier)) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}
