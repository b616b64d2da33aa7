/*
 * Pins down what other code sees of SystemSettings through Qt's meta-object: the order, names and
 * start values of its properties, when their signals fire, and the order of its methods. One
 * table, propertyCases(), drives the first two tests; its row order is itself checked, so it has
 * to match the order of declaration in the class. Tests that need an instance build their own, so
 * no value or signal count carries over. A property added to the class needs a row at the same
 * place in the table and new numbers in the method test.
 */
#include "SystemSettings.h"

#include <QMetaProperty>
#include <QSignalSpy>
#include <QtTest>

class tst_SystemSettings : public QObject
{
    Q_OBJECT
private slots:
    void propertiesInOrderWithStartValues();
    // Qt Test pairs this slot with settersNotifyAsDeclared by its _data suffix and runs that test
    // once for each row added here.
    void settersNotifyAsDeclared_data();
    void settersNotifyAsDeclared();
    void tactileUrlWithTimeoutAlwaysNotifiesUrlOnly();
    void triggersEmitTheirRequests();
    void commandMembersFollowTheNotifiers();
};

namespace {
struct PropertyCase
{
    const char *name;
    QVariant start;
    // Must differ from start, or the first write would be no change and the expected signal counts
    // would not hold.
    QVariant other;
    // False: the signal fires only when the written value differs from the stored one. True: it
    // fires on each write, even of an equal value.
    bool everyWrite;
};

const QList<PropertyCase> &propertyCases()
{
    // Built once and kept until the program ends, so the references the tests take from it stay
    // valid.
    static const QList<PropertyCase> cases = {
        { "currentStatus", QString(), QStringLiteral("1"), false },
        { "currentIndicePlayer", QString(), QStringLiteral("2"), false },
        { "currentDayOfWeek", QString(), QStringLiteral("3"), false },
        { "systemPath", QString(), QStringLiteral("/root/"), false },
        { "systemMarque", QString(), QStringLiteral("NORVA"), false },
        { "systemDureeOpacite", 0, 1500, false },
        { "systemMuted", false, true, false },
        { "jsonPath", QString(), QStringLiteral("/t.json"), false },
        { "ticketMode", QString(), QStringLiteral("34130_TALVERIDE"), false },
        { "ticketVisible", false, true, false },
        { "urlSiteWeb", QString(), QStringLiteral("https://a"), false },
        { "siteWebTactileUrl", QString(), QStringLiteral("https://b"), true },
        { "siteWebTactileTimeout", QString(), QStringLiteral("30"), true },
        { "musiqueFile", QString(), QStringLiteral("a.mp3"), false },
        { "mouseX", 0, 50, false },
        { "mouseY", 0, 50, false },
        { "commandPlayeur", 0, 3, true },
        { "singlePlayeur", false, true, true },
        { "commandVolume", 0, 50, true },
        { "videoSynchroPosition", 0, 1200, true },
        { "playlistCommand", 0, 3, true },
        { "playlistSlide", 0, 4, true },
        { "playlistNextMedia", false, true, true },
        { "bacheImageActive", false, true, true },
    };
    return cases;
}
} // namespace

void tst_SystemSettings::propertiesInOrderWithStartValues()
{
    SystemSettings settings;
    const QMetaObject *meta = settings.metaObject();
    QCOMPARE(meta->className(), "SystemSettings");
    // propertyOffset() leaves out what the base class declares, such as objectName, so just the
    // class's own properties are counted against the rows.
    QCOMPARE(meta->propertyCount() - meta->propertyOffset(), int(propertyCases().size()));
    for (int i = 0; i < propertyCases().size(); ++i) {
        const PropertyCase &c = propertyCases().at(i);
        const QMetaProperty property = meta->property(meta->propertyOffset() + i);
        QCOMPARE(property.name(), c.name);
        QVERIFY(property.isWritable());
        QCOMPARE(QByteArray(property.notifySignal().name()), QByteArray(c.name) + "Changed");
        QCOMPARE(property.read(&settings), c.start);
    }
}

void tst_SystemSettings::settersNotifyAsDeclared_data()
{
    QTest::addColumn<int>("caseIndex");
    for (int i = 0; i < propertyCases().size(); ++i)
        QTest::newRow(propertyCases().at(i).name) << i;
}

void tst_SystemSettings::settersNotifyAsDeclared()
{
    QFETCH(int, caseIndex);
    const PropertyCase &c = propertyCases().at(caseIndex);
    SystemSettings settings;
    // indexOfProperty gives an absolute index, so no offset is added here, unlike in the order
    // test.
    const QMetaProperty property
        = settings.metaObject()->property(settings.metaObject()->indexOfProperty(c.name));
    QSignalSpy spy(&settings, property.notifySignal());
    // An expected message that never comes fails the test, so this also checks that the line is
    // printed.
    if (QByteArray(c.name) == "currentStatus")
        QTest::ignoreMessage(QtDebugMsg, "emit currentStatusChanged");

    QVERIFY(property.write(&settings, c.other));
    QVERIFY(property.write(&settings, c.other));
    QCOMPARE(property.read(&settings), c.other);
    // mouseX set to 50 twice gives 1 signal, commandVolume set to 50 twice gives 2; the write of
    // the start value then brings them to 2 and 3.
    QCOMPARE(spy.count(), c.everyWrite ? 2 : 1);

    // Writing the start value back is a change for every property.
    QVERIFY(property.write(&settings, c.start));
    QCOMPARE(spy.count(), c.everyWrite ? 3 : 2);
}

// Both values are stored but just the URL's signal fires, and it fires again for an identical
// pair: two equal calls give 2 URL signals and 0 timeout signals.
void tst_SystemSettings::tactileUrlWithTimeoutAlwaysNotifiesUrlOnly()
{
    SystemSettings settings;
    QSignalSpy url(&settings, &SystemSettings::siteWebTactileUrlChanged);
    QSignalSpy timeout(&settings, &SystemSettings::siteWebTactileTimeoutChanged);

    // One ignoreMessage takes up one message, so two calls of the setter need two.
    QTest::ignoreMessage(QtDebugMsg, "emit siteWebTactileUrlChanged");
    QTest::ignoreMessage(QtDebugMsg, "emit siteWebTactileUrlChanged");
    settings.setSiteWebTactileUrlWithTimeout(QStringLiteral("http://127.0.0.1/a"), QStringLiteral("20"));
    // Called by name, which works only while the meta-object knows the method. In the same thread
    // it runs at once, so the counts can be read straight after.
    QMetaObject::invokeMethod(&settings, "setSiteWebTactileUrlWithTimeout",
        Q_ARG(QString, QStringLiteral("http://127.0.0.1/a")), Q_ARG(QString, QStringLiteral("20")));

    QCOMPARE(url.count(), 2);
    QCOMPARE(timeout.count(), 0);
    QCOMPARE(settings.siteWebTactileUrl(), QStringLiteral("http://127.0.0.1/a"));
    QCOMPARE(settings.siteWebTactileTimeout(), QStringLiteral("20"));
}

void tst_SystemSettings::triggersEmitTheirRequests()
{
    SystemSettings settings;
    QSignalSpy restart(&settings, &SystemSettings::requestRestart);
    QSignalSpy touch(&settings, &SystemSettings::requestShowTouchEcran);
    QSignalSpy stop(&settings, &SystemSettings::requestInitStop);
    QSignalSpy loop(&settings, &SystemSettings::requestBoucleUnique);
    QSignalSpy tactile(&settings, &SystemSettings::requestActiveTactile);

    settings.triggerRestart();
    settings.triggerShowTouchEcran();
    // The repeat shows that requests are not merged: two calls, two signals.
    settings.triggerShowTouchEcran();
    settings.triggerInitStop();
    settings.triggerBoucleUnique();
    settings.triggerActiveTactile();

    QCOMPARE(restart.count(), 1);
    QCOMPARE(touch.count(), 2);
    QCOMPARE(stop.count(), 1);
    QCOMPARE(loop.count(), 1);
    QCOMPARE(tactile.count(), 1);
}

void tst_SystemSettings::commandMembersFollowTheNotifiers()
{
    const QMetaObject &meta = SystemSettings::staticMetaObject;
    const int offset = meta.methodOffset();
    const QList<QByteArray> expected = { "requestRestart()", "requestShowTouchEcran()", "requestInitStop()",
        "requestBoucleUnique()", "requestActiveTactile()", "triggerRestart()", "triggerShowTouchEcran()",
        "triggerInitStop()", "triggerActiveTactile()", "triggerBoucleUnique()",
        "setSiteWebTactileUrlWithTimeout(QString,QString)" };
    // The notifiers take places 0 to 23 after the offset and the other methods follow from 24:
    // triggerRestart(), entry 5 of the list, is at offset + 29, and the total is 24 + 11 = 35.
    QCOMPARE(meta.methodCount() - offset, 24 + int(expected.size()));
    QCOMPARE(meta.method(offset).methodSignature(), QByteArray("currentStatusChanged()"));
    QCOMPARE(meta.method(offset + 23).methodSignature(), QByteArray("bacheImageActiveChanged()"));
    for (int i = 0; i < expected.size(); ++i)
        QCOMPARE(meta.method(offset + 24 + i).methodSignature(), expected.at(i));
}

// Runs on a QCoreApplication, so the test needs no display.
QTEST_GUILESS_MAIN(tst_SystemSettings)
#include "tst_SystemSettings.moc"
