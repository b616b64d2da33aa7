#include "ExternalPlayerPlatform.h"

#include <QtTest>

using ExternalPlayerPlatform::Mode;
Q_DECLARE_METATYPE(ExternalPlayerPlatform::Mode)

class tst_ExternalPlayerPlatform : public QObject
{
    Q_OBJECT
private slots:
    void choosesModeAndFilePrefix_data();
    void choosesModeAndFilePrefix();
};

void tst_ExternalPlayerPlatform::choosesModeAndFilePrefix_data()
{
    QTest::addColumn<QString>("platform");
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<Mode>("modeWhenSingle");
    QTest::addColumn<QString>("prefix");
    QTest::newRow("raspbian") << "raspbian" << Mode::SingleOmx << Mode::SingleOmx << "file:/";
    QTest::newRow("raspberry3") << "raspberry3" << Mode::SingleOmx << Mode::SingleOmx << "file:/";
    QTest::newRow("raspberry4") << "raspberry4" << Mode::DoubleOmx << Mode::SingleOmx << "file:/";
    QTest::newRow("ubuntu") << "ubuntu" << Mode::MpvProcess << Mode::MpvProcess << "file:/";
    QTest::newRow("ubuntu-20.04") << "ubuntu-20.04" << Mode::MpvProcess << Mode::MpvProcess << "file:/";
    QTest::newRow("raspberry5") << "raspberry5" << Mode::MpvProcess << Mode::MpvProcess << "file:/";
    QTest::newRow("hawk") << "veduzirer-stft-hawk" << Mode::MpvProcess << Mode::MpvProcess << "file:/";
    QTest::newRow("windows") << "windows" << Mode::MpvProcess << Mode::MpvProcess << "file:///";
    QTest::newRow("macos") << "macos" << Mode::None << Mode::None << "";
    QTest::newRow("android") << "android" << Mode::None << Mode::None << "";
    QTest::newRow("case matters") << "Raspberry4" << Mode::None << Mode::None << "";
}

void tst_ExternalPlayerPlatform::choosesModeAndFilePrefix()
{
    QFETCH(QString, platform);
    QFETCH(Mode, mode);
    QFETCH(Mode, modeWhenSingle);
    QFETCH(QString, prefix);
    QCOMPARE(ExternalPlayerPlatform::modeFor(platform, false), mode);
    QCOMPARE(ExternalPlayerPlatform::modeFor(platform, true), modeWhenSingle);
    QCOMPARE(ExternalPlayerPlatform::fileUrlPrefix(platform), prefix);
    QCOMPARE(ExternalPlayerPlatform::isOmxplayerPlatform(platform),
        mode == Mode::SingleOmx || mode == Mode::DoubleOmx);
}

QTEST_APPLESS_MAIN(tst_ExternalPlayerPlatform)
#include "tst_ExternalPlayerPlatform.moc"
