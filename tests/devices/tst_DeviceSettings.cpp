#include "DeviceSettings.h"

#include <QtTest>

class tst_DeviceSettings : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void defaultsListenEverywhereOnTheKnownPorts();
    void environmentChoosesAddressPortsAndInterfaces_data();
    void environmentChoosesAddressPortsAndInterfaces();
    void switcherGatewayAndReceiverDefaultsComeBackOnReset();
};

void tst_DeviceSettings::cleanup()
{
    for (const char *name : { "LUBOX_CONTROL_PORT", "LUBOX_CONTROL_ADDRESS", "LUBOX_HARDWARE_PORT",
             "LUBOX_DISCOVERY_INTERFACES" })
        qunsetenv(name);
    DeviceSettings::resetToDefaults();
}

void tst_DeviceSettings::defaultsListenEverywhereOnTheKnownPorts()
{
    cleanup();
    QCOMPARE(DeviceSettings::controlPort(), quint16(1234));
    QCOMPARE(DeviceSettings::controlListenAddress(), QHostAddress(QHostAddress::Any));
    QCOMPARE(DeviceSettings::hardwarePort(), quint16(3300));
    QVERIFY(DeviceSettings::discoveryInterfaces().isEmpty());
    QCOMPARE(DeviceSettings::hardwareMessageLimit(), qint64(16 * 1024 * 1024));
    QCOMPARE(DeviceSettings::amplifierPort(), quint16(11080));
    const DeviceSettings::AmplifierPeriods periods = DeviceSettings::amplifierPeriods();
    QCOMPARE(QList<int>({ periods.sendDelayMs, periods.holdRepeatMs, periods.holdGraceMs, periods.pollMs,
                 periods.requestTimeoutMs }),
        QList<int>({ 250, 120, 2000, 3000, 2500 }));
}

void tst_DeviceSettings::environmentChoosesAddressPortsAndInterfaces_data()
{
    QTest::addColumn<QByteArray>("port");
    QTest::addColumn<QByteArray>("address");
    QTest::addColumn<QByteArray>("interfaces");
    QTest::addColumn<quint16>("expectedPort");
    QTest::addColumn<QHostAddress>("expectedAddress");
    QTest::addColumn<QStringList>("expectedInterfaces");
    QTest::newRow("tests' values") << QByteArray("0") << QByteArray("127.0.0.1") << QByteArray("lo")
                                   << quint16(0) << QHostAddress(QHostAddress::LocalHost)
                                   << QStringList { QStringLiteral("lo") };
    QTest::newRow("two interfaces") << QByteArray("4321") << QByteArray("::1") << QByteArray("eth0, wlan0")
                                    << quint16(4321) << QHostAddress(QHostAddress::LocalHostIPv6)
                                    << QStringList { QStringLiteral("eth0"), QStringLiteral("wlan0") };
    QTest::newRow("garbage keeps defaults")
        << QByteArray("70000") << QByteArray("nowhere") << QByteArray(",") << quint16(1234)
        << QHostAddress(QHostAddress::Any) << QStringList();
}

void tst_DeviceSettings::environmentChoosesAddressPortsAndInterfaces()
{
    QFETCH(QByteArray, port);
    QFETCH(QByteArray, address);
    QFETCH(QByteArray, interfaces);
    qputenv("LUBOX_CONTROL_PORT", port);
    qputenv("LUBOX_HARDWARE_PORT", port);
    qputenv("LUBOX_CONTROL_ADDRESS", address);
    qputenv("LUBOX_DISCOVERY_INTERFACES", interfaces);
    DeviceSettings::resetToDefaults();
    QTEST(DeviceSettings::controlPort(), "expectedPort");
    QTEST(DeviceSettings::controlListenAddress(), "expectedAddress");
    QTEST(DeviceSettings::discoveryInterfaces(), "expectedInterfaces");
    QFETCH(quint16, expectedPort);
    QCOMPARE(DeviceSettings::hardwarePort(), expectedPort == 1234 ? quint16(3300) : expectedPort);
}

void tst_DeviceSettings::switcherGatewayAndReceiverDefaultsComeBackOnReset()
{
    DeviceSettings::setSwitcher({ QHostAddress(QHostAddress::LocalHost), 50 });
    DeviceSettings::setMusicReceiver({ QStringLiteral("/tmp/stub"), 1, 2, 3 });
    DeviceSettings::setGateway({ 10, 20 });
    DeviceSettings::resetToDefaults();
    QCOMPARE(DeviceSettings::switcher().listenAddress, QHostAddress(QHostAddress::Any));
    QCOMPARE(DeviceSettings::switcher().retryMs, 5000);
    const DeviceSettings::MusicReceiver receiver = DeviceSettings::musicReceiver();
    QCOMPARE(receiver.program, QStringLiteral("/home/LUBOX/spotifyd"));
    QCOMPARE(receiver.shortRunMs, 10000);
    QCOMPARE(receiver.firstDelayMs, 1000);
    QCOMPARE(receiver.maxDelayMs, 60000);
    QCOMPARE(DeviceSettings::gateway().requestTimeoutMs, 20000);
}

QTEST_GUILESS_MAIN(tst_DeviceSettings)
#include "tst_DeviceSettings.moc"
