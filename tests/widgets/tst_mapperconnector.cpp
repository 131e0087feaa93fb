/*
 * Checks that each wiring method of MapperConnector makes a QSignalMapper emit mapped(int) with
 * the given id for exactly one signal. Each case holds a factory, a wrapper that calls the method
 * with the object's static type, and the normalized signature of the signal it must wire. The
 * data-driven test wires one case, emits every signal the class adds above QObject, and counts
 * mapped(int) on a spy after each one. Further tests wire two sliders under one id, wire one
 * slider twice, and route several sliders through the shared AllData::MapperConnect into a slot
 * that records ids.
 */
#include "data/alldata.h"
#include "support/testmain.h"
#include "widgets/dslider.h"
#include "widgets/hslider.h"
#include "widgets/mapperconnector.h"
#include "widgets/mylineedit.h"

#include <QAction>
#include <QMetaMethod>
#include <QPushButton>
#include <QSignalMapper>
#include <QSignalSpy>

#include <functional>
#include <memory>

namespace {

// One wiring method: the object it takes, the call, and the signal it must wire.
struct WiringCase
{
    // The name is used as the QTest row name.
    const char *name;
    std::function<QObject *()> make;
    std::function<void(MapperConnector &, QObject *, QSignalMapper *, int)> wire;
    // It is compared with QMetaMethod::methodSignature(), so it must be in normalized form with no
    // "2" prefix, e.g. "clicked(bool)".
    const char *signal; // the signature the mapper must follow
};

template <typename W>
std::function<QObject *()> maker()
{
    return [] { return new W; };
}

// The overload is picked by the static type W, as a caller with a W* picks it.
template <typename W>
std::function<void(MapperConnector &, QObject *, QSignalMapper *, int)>
call(void (MapperConnector::*method)(W *, QSignalMapper *, int))
{
    // static_cast does no check, so each row's factory must build a W or a subclass of it, as
    // MyLineEdit is for the QLineEdit overload.
    return [method](MapperConnector &c, QObject *o, QSignalMapper *m, int id) { (c.*method)(static_cast<W *>(o), m, id); };
}

const QVector<WiringCase> &wiringCases()
{
    using M = MapperConnector;
    // The table is built once, so the row index stored by the _data function points to the same
    // case in the test function.
    static const QVector<WiringCase> cases = {
        {"EditingFinished(MyLineEdit)", maker<MyLineEdit>(), call<QLineEdit>(&M::connectEditingFinished), "editingFinished()"},
        {"Clicked(QPushButton)", maker<QPushButton>(), call<QAbstractButton>(&M::connectClicked), "clicked(bool)"},
        {"ValueChanged(DSlider)", maker<DSlider>(), call<DSlider>(&M::connectValueChanged), "valueChanged(int)"},
        {"ValueChanged(HSlider)", maker<HSlider>(), call<HSlider>(&M::connectValueChanged), "valueChanged(int)"},
        {"ValueChanged(QSlider)", maker<QSlider>(), call<QSlider>(&M::connectValueChanged), "valueChanged(int)"},
        {"IswheelTo", maker<MyLineEdit>(), call<MyLineEdit>(&M::connectIswheelTo), "IswheelTo()"},
        {"Triggered(QAction)", [] { return new QAction(nullptr); }, call<QAction>(&M::connectTriggered), "triggered(bool)"},
        {"IswheelDown", maker<MyLineEdit>(), call<MyLineEdit>(&M::connectIswheelDown), "IswheelDown()"},
        {"OutSelected(MyLineEdit)", maker<MyLineEdit>(), call<MyLineEdit>(&M::connectOutSelected), "OutSelected()"},
        {"InSelected(MyLineEdit)", maker<MyLineEdit>(), call<MyLineEdit>(&M::connectInSelected), "InSelected()"},
        {"OutSelected(DSlider)", maker<DSlider>(), call<DSlider>(&M::connectOutSelected), "OutSelected()"},
        {"KeyPressTo", maker<MyLineEdit>(), call<MyLineEdit>(&M::connectKeyPressTo), "keyPressTo()"},
        {"KeyPressEnd", maker<MyLineEdit>(), call<MyLineEdit>(&M::connectKeyPressEnd), "keyPressEnd()"},
        {"InSelected(DSlider)", maker<DSlider>(), call<DSlider>(&M::connectInSelected), "InSelected()"},
        {"KeyPressDown", maker<MyLineEdit>(), call<MyLineEdit>(&M::connectKeyPressDown), "keyPressDown()"},
        {"KeyPressHome", maker<MyLineEdit>(), call<MyLineEdit>(&M::connectKeyPressHome), "keyPressHome()"},
        {"KeyPressLeft(MyLineEdit)", maker<MyLineEdit>(), call<MyLineEdit>(&M::connectKeyPressLeft), "keyPressLeft()"},
        {"KeyPressPgDn", maker<MyLineEdit>(), call<MyLineEdit>(&M::connectKeyPressPgDn), "keyPressPgDn()"},
        {"KeyPressPgUp", maker<MyLineEdit>(), call<MyLineEdit>(&M::connectKeyPressPgUp), "keyPressPgUp()"},
        {"KeyPressRight(MyLineEdit)", maker<MyLineEdit>(), call<MyLineEdit>(&M::connectKeyPressRight), "keyPressRight()"},
        {"KeyPressLeft(DSlider)", maker<DSlider>(), call<DSlider>(&M::connectKeyPressLeft), "keyPressLeft()"},
        {"KeyPressRight(DSlider)", maker<DSlider>(), call<DSlider>(&M::connectKeyPressRight), "keyPressRight()"},
    };
    return cases;
}

// Emits one signal of the object with default-constructed arguments.
void emitSignal(QObject *object, const QMetaMethod &signal)
{
    // This keeps every created value so that each one can be destroyed once the call returns.
    QVector<void *> storage;
    // QMetaMethod::invoke takes at most ten arguments. Unused entries stay default-constructed, so
    // the signal can have no more than ten parameters.
    QGenericArgument args[10];
    for (int i = 0; i < signal.parameterCount(); ++i) {
        const int type = signal.parameterType(i);
        // With no copy source, the value is default-constructed: false for clicked(bool), 0 for
        // valueChanged(int).
        void *value = QMetaType::create(type);
        storage << value;
        args[i] = QGenericArgument(QMetaType::typeName(type), value);
    }
    // A direct call runs the signal and the mapper's relay before invoke returns, so the spy count
    // can be read right after. A failure here returns only from this helper.
    QVERIFY2(signal.invoke(object, Qt::DirectConnection, args[0], args[1], args[2], args[3], args[4], args[5],
                           args[6], args[7], args[8], args[9]),
             signal.methodSignature().constData());
    for (int i = 0; i < storage.size(); ++i)
        QMetaType::destroy(signal.parameterType(i), storage.at(i));
}

// Every signal of the object's class below QObject, each once (clones made for
// default arguments are the same signal and are left out).
QVector<QMetaMethod> signalsOf(const QObject *object)
{
    QVector<QMetaMethod> list;
    const QMetaObject *meta = object->metaObject();
    // Starting at QObject's method count skips QObject's own signals but keeps QWidget's, so the
    // widgets' inherited signals must also leave the mapper silent.
    for (int i = QObject::staticMetaObject.methodCount(); i < meta->methodCount(); ++i) {
        const QMetaMethod m = meta->method(i);
        // Clones are left out because, for example, clicked() is the same signal as clicked(bool).
        // Emitting it would map once under a signature unequal to c.signal and fail the zero
        // check.
        if (m.methodType() == QMetaMethod::Signal && !(m.attributes() & QMetaMethod::Cloned))
            list << m;
    }
    return list;
}

} // namespace

class MapperConnectorTest : public QObject
{
    Q_OBJECT

public slots:
    void Slider_slot(int id) { m_slotIds << id; }

private:
    QList<int> m_slotIds;

private slots:
    // This runs before each test function, so ids from an earlier test never reach
    // sharedInstanceRoutesSlidersToOneSlot.
    void init() { m_slotIds.clear(); }

    // Exactly the method's own signal makes the mapper emit its id, once; every other
    // signal of the widget leaves the mapper silent.
    void eachMethodWiresOnlyItsSignal_data()
    {
        // The column holds an index instead of the struct, so WiringCase needs no metatype.
        QTest::addColumn<int>("row");
        for (int i = 0; i < wiringCases().size(); ++i)
            QTest::newRow(wiringCases().at(i).name) << i;
    }
    void eachMethodWiresOnlyItsSignal()
    {
        QFETCH(int, row);
        const WiringCase &c = wiringCases().at(row);
        // The objects are made without a parent (QAction gets nullptr), so the unique_ptr deletes
        // them.
        std::unique_ptr<QObject> widget(c.make());
        QSignalMapper mapper;
        QSignalSpy mapped(&mapper, SIGNAL(mapped(int)));
        MapperConnector connector;
        // 7 is the id that the own signal's mapped(int) must carry below.
        c.wire(connector, widget.get(), &mapper, 7);

        bool ownSignalSeen = false;
        for (const QMetaMethod &signal : signalsOf(widget.get())) {
            // Clearing the spy before each emission makes the count belong to this signal alone.
            mapped.clear();
            emitSignal(widget.get(), signal);
            // emitSignal can only mark the test failed, so the loop stops here instead of checking
            // counts after a failed emit.
            if (QTest::currentTestFailed())
                return;
            const bool own = signal.methodSignature() == c.signal;
            ownSignalSeen = ownSignalSeen || own;
            // Exactly one mapped() for the own signal catches missing wiring, and zero for every
            // other signal catches wiring to the wrong one.
            QVERIFY2(mapped.count() == (own ? 1 : 0),
                     qPrintable(QStringLiteral("%1 gave %2 mapped()").arg(QString::fromLatin1(signal.methodSignature())).arg(mapped.count())));
            if (own)
                QCOMPARE(mapped.first().first().toInt(), 7);
        }
        // This fails if c.signal matches no signal of the class, which would otherwise let the
        // loop pass with nothing checked.
        QVERIFY2(ownSignalSeen, c.signal);
    }

    void twoWidgetsUnderOneIdBothGiveIt()
    {
        HSlider a;
        HSlider b;
        QSignalMapper mapper;
        QSignalSpy mapped(&mapper, SIGNAL(mapped(int)));
        MapperConnector connector;
        connector.connectValueChanged(&a, &mapper, 4);
        connector.connectValueChanged(&b, &mapper, 4);
        // Each setValue has to change the value for valueChanged(int) to fire, which gives one
        // mapped(4) per slider.
        a.setValue(10);
        b.setValue(20);
        QCOMPARE(mapped.count(), 2);
        QCOMPARE(mapped.at(0).first().toInt(), 4);
        QCOMPARE(mapped.at(1).first().toInt(), 4);
    }

    void aWidgetRegisteredTwiceFiresTwice()
    {
        DSlider slider;
        QSignalMapper mapper;
        QSignalSpy mapped(&mapper, SIGNAL(mapped(int)));
        MapperConnector connector;
        connector.connectValueChanged(&slider, &mapper, 3);
        // The second call adds a second connection, so the single setValue below maps twice.
        connector.connectValueChanged(&slider, &mapper, 3);
        slider.setValue(10);
        QCOMPARE(mapped.count(), 2);
    }

    // The shared instance routes many sliders into one slot by their index.
    void sharedInstanceRoutesSlidersToOneSlot()
    {
        // The page owns the six sliders and deletes them.
        QWidget page;
        QSignalMapper mapper;
        QList<HSlider *> sliders;
        for (int i = 0; i < 6; ++i) {
            sliders << new HSlider(&page);
            AllData::MapperConnect.connectValueChanged(sliders.last(), &mapper, i);
        }
        // The mapper is connected to the slot after wiring, which does not change the routing.
        connect(&mapper, SIGNAL(mapped(int)), this, SLOT(Slider_slot(int)));
        sliders.at(3)->setValue(42);
        sliders.at(0)->setValue(1);
        // The ids arrive in setValue order, slider 3 and then slider 0, each carrying its own loop
        // index.
        QCOMPARE(m_slotIds, (QList<int>{3, 0}));
    }
};

SONVERA_TEST_MAIN(MapperConnectorTest)
#include "tst_mapperconnector.moc"
