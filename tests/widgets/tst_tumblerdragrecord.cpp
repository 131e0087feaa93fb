// The drag handler of every tumbler shares one record of the item it last reported, which
// starts empty when the process starts. This lives in its own executable so that nothing
// has dragged a tumbler before.
#include "support/testmain.h"
#include "support/widgetkit.h"
#include "widgets/tumbler.h"

#include <QSignalSpy>

namespace {

// Press, a small held move up and back, release where pressed: the drum does not turn,
// and the release is neither a click nor a snap. Returns the indexes reported.
QList<int> wiggle(Tumbler *tumbler)
{
    QSignalSpy indexes(tumbler, SIGNAL(currentIndexChanged(int)));
    QSignalSpy values(tumbler, SIGNAL(currentValueChanged(QString)));
    QTest::mousePress(tumbler, Qt::LeftButton, Qt::NoModifier, QPoint(25, 100));
    WidgetKit::moveHeld(tumbler, QPoint(25, 95));
    WidgetKit::moveHeld(tumbler, QPoint(25, 100));
    QTest::mouseRelease(tumbler, Qt::LeftButton, Qt::NoModifier, QPoint(25, 100));
    QList<int> result;
    for (int i = 0; i < indexes.count(); ++i) {
        result << indexes.at(i).at(0).toInt();
        if (values.count() > i && values.at(i).at(0).toString() != tumbler->getListValue().at(result.last()))
            result << -100; // a value report that does not match its index
    }
    if (values.count() != indexes.count())
        result << -200;
    return result;
}

} // namespace

class TumblerDragRecordTest : public QObject
{
    Q_OBJECT
private slots:
    void sharedByAllTumblers()
    {
        Tumbler first(nullptr);
        Tumbler second(nullptr);
        // Away from the ends, where the drum follows a drag either way.
        for (Tumbler *t : {&first, &second}) {
            t->resize(50, 150);
            t->setCurrentIndex(5);
        }

        // The first drag of the process reports the current item although it is unchanged.
        QCOMPARE(wiggle(&first), QList<int>{5});
        QCOMPARE(first.getCurrentIndex(), 5);
        QCOMPARE(wiggle(&first), QList<int>());
        // Another tumbler on the same index finds it already reported.
        QCOMPARE(wiggle(&second), QList<int>());

        second.setCurrentIndex(2);
        QCOMPARE(wiggle(&second), QList<int>{2});
        QCOMPARE(wiggle(&second), QList<int>());
        // The record now holds the other tumbler's item, so the first reports again.
        QCOMPARE(wiggle(&first), QList<int>{5});
        QCOMPARE(first.getCurrentIndex(), 5);
        QCOMPARE(second.getCurrentIndex(), 2);
    }
};

SONVERA_TEST_MAIN(TumblerDragRecordTest)
#include "tst_tumblerdragrecord.moc"
