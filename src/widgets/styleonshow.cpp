#include "widgets/styleonshow.h"

#include <QEvent>
#include <QWidget>

namespace {

// Lives as a child of its widget and ends itself at the widget's first show.
class HeldSheet : public QObject
{
    Q_OBJECT

public:
    HeldSheet(QWidget *widget, const QString &sheet)
        : QObject(widget)
        , m_widget(widget)
        , m_sheet(sheet)
    {
        widget->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_widget && event->type() == QEvent::Show) {
            m_widget->removeEventFilter(this);
            if (m_widget->styleSheet().isEmpty())
                m_widget->setStyleSheet(m_sheet);
            deleteLater();
        }
        return false;
    }

private:
    QWidget *m_widget;
    QString m_sheet;
};

bool namesAny(const QString &sheet, const QStringList &paths)
{
    for (const QString &path : paths) {
        if (sheet.contains(path))
            return true;
    }
    return false;
}

void holdOne(QWidget *widget, const QStringList &paths)
{
    // A widget on screen already had its show, and its images are decoded.
    const QString sheet = widget->styleSheet();
    if (widget->isVisible() || sheet.isEmpty() || !namesAny(sheet, paths))
        return;
    new HeldSheet(widget, sheet);
    widget->setStyleSheet(QString());
}

} // namespace

namespace StyleOnShow {

void holdImages(QWidget *root, const QStringList &imagePaths)
{
    holdOne(root, imagePaths);
    for (QWidget *widget : root->findChildren<QWidget *>())
        holdOne(widget, imagePaths);
}

} // namespace StyleOnShow

#include "styleonshow.moc"
