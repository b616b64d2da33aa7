/*
 * Builds a LUSYNC for each combination of platform and screen file, then checks the page number
 * carried by its signalButton and whether the black screen is up. Platform and file are put in
 * place before the engine is constructed, so its first page can depend on them.
 */
#include "LUSYNC.h"
#include "TempDataRoot.h"
#include "classVersion.h"

#include <QSignalSpy>
#include <QtTest>

// The synchronisation engine's first page: once, a moment after it starts.
class tst_HandOver : public QObject
{
    Q_OBJECT
private slots:
    void firstPage_data();
    void firstPage();
};

void tst_HandOver::firstPage_data()
{
    QTest::addColumn<QString>("platform");
    QTest::addColumn<QByteArray>("screenFile"); // DATA/SCREEN.txt, empty: none
    QTest::addColumn<int>("page");
    QTest::addColumn<bool>("blackScreen");
    QTest::newRow("any box") << "debian" << QByteArray() << 1 << true;
    QTest::newRow("pi, level screen") << "raspbian" << QByteArray("#300#=\"0\"\r\n") << 1 << true;
    // Rotation "2" on "raspbian" is the one combination here that gives page 3 without the black
    // screen.
    QTest::newRow("pi, turned screen") << "raspbian" << QByteArray("#300#=\"2\"\r\n") << 3 << false;
    QTest::newRow("another platform ignores the rotation")
        << "raspberry4" << QByteArray("#300#=\"2\"\r\n") << 1 << true;
}

void tst_HandOver::firstPage()
{
    QFETCH(QString, platform);
    QFETCH(QByteArray, screenFile);
    QFETCH(int, page);
    QFETCH(bool, blackScreen);
    TempDataRoot root;
    if (!screenFile.isEmpty())
        QVERIFY(root.write(QStringLiteral("DATA/SCREEN.txt"), screenFile));
    classVersion::setSystem(platform);
    LUSYNC sync;
    sync.setHandOverDelay(20);
    QSignalSpy button(&sync, &LUSYNC::signalButton);
    QVERIFY(button.wait(5000));
    QCOMPARE(button.size(), 1);
    QCOMPARE(button.at(0).at(0).toInt(), page);
    QCOMPARE(sync.ecranNoirVisible(), blackScreen);
    // Five times the 20 ms delay, so a repeated signal would have time to show.
    QTest::qWait(100);
    QCOMPARE(button.size(), 1);
}

QTEST_MAIN(tst_HandOver)
#include "tst_HandOver.moc"
