// The device actions' rules: the command lines given to the box's tools and scripts, and the
// brightness client given up when its service is absent.
#include "BrightnessClient.h"
#include "DeviceActions.h"

#include <QTcpServer>
#include <QtTest>

class tst_DeviceActions : public QObject
{
    Q_OBJECT
private slots:
    void commandLines_data();
    void commandLines();
    void absentBrightnessServiceIsGivenUp();
};

void tst_DeviceActions::commandLines_data()
{
    QTest::addColumn<DeviceActions::Command>("command");
    QTest::addColumn<QString>("line");
    using namespace DeviceActions;
    const Settings s;
    QTest::newRow("volume") << DeviceActions::volume(s, 50) << "/home/LUBOX/DATA/dbuscontrol.sh volume 0.50";
    QTest::newRow("mute") << DeviceActions::volume(s, 0) << "/home/LUBOX/DATA/dbuscontrol.sh volume 0.00";
    QTest::newRow("volume clamped") << DeviceActions::volume(s, 250)
                                    << "/home/LUBOX/DATA/dbuscontrol.sh volume 1.00";
    QTest::newRow("alpha") << overlayAlpha(s, alphaFor(50)) << "/home/LUBOX/DATA/dbuscontrol.sh setalpha 127";
    QTest::newRow("alpha clamped") << overlayAlpha(s, alphaFor(-3))
                                   << "/home/LUBOX/DATA/dbuscontrol.sh setalpha 0";
    QTest::newRow("amixer") << systemVolume(50) << "amixer set Master 50%";
    QTest::newRow("hdmi off") << displayPower(false) << "vcgencmd display_power 0";
    QTest::newRow("standby script") << standbyScript(s) << "sudo python3 /home/LUBOX/shut_off.py";
    QTest::newRow("music volume") << musicVolume(s, 40)
                                  << "/home/LUBOX/DATA/dbuscontrol-music.sh volume 0.40";
    QTest::newRow("music position") << musicPosition(s, 3600)
                                    << "/home/LUBOX/DATA/dbuscontrol-music.sh setposition 3600000000";
    QTest::newRow("music position clamped")
        << musicPosition(s, -5) << "/home/LUBOX/DATA/dbuscontrol-music.sh setposition 0";
    QTest::newRow("script") << runScript("/d/LUPLAYER/a.py", 100)
                            << "sudo python3 /d/LUPLAYER/a.py --brightness 1.00";
}

void tst_DeviceActions::commandLines()
{
    QFETCH(DeviceActions::Command, command);
    QFETCH(QString, line);
    QCOMPARE(command.line(), line);
}

void tst_DeviceActions::absentBrightnessServiceIsGivenUp()
{
    QTcpServer service;
    QVERIFY(service.listen(QHostAddress::LocalHost, 0));
    const quint16 port = service.serverPort();
    service.close();
    BrightnessClient client;
    client.setService("127.0.0.1", port, 200);
    QSignalSpy done(&client, &BrightnessClient::finished);
    client.send(0.5);
    QVERIFY(done.wait(5000));
    QCOMPARE(done.first().first().toBool(), false);
}

QTEST_MAIN(tst_DeviceActions)
#include "tst_DeviceActions.moc"
