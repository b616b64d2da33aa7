#include "API_SCREENSHOT_VIEW.h"
#include "StartupValues.h"
#include "WidgetSettings.h"
#include "classParam.h"
#include "classVersion.h"

#include "FakeMakerServer.h"
#include "LogCapture.h"
#include "StubKit.h"
#include "TempDataRoot.h"

#include <QImage>
#include <QSignalSpy>
#include <QtTest>

namespace {
// Every capture stub writes the prepared picture to the argument that names Screen.png.
const QByteArray copyPicture
    = "for a in \"$@\"; do case \"$a\" in *Screen.png) cp \"$STUB_DIR/picture.png\" \"$a\";; "
      "esac; done\n";

ScreenShotTimings fast()
{
    ScreenShotTimings timings;
    timings.tickMs = 5;
    timings.captureTimeoutMs = 5000;
    timings.pauseMs = 20;
    timings.sdcardPauseMs = 40;
    timings.endPauseMs = 30;
    return timings;
}
} // namespace

// Screenshots with stubbed capture tools, and uploads through a real Controller to the fake
// maker server.
class tst_API_SCREENSHOT_VIEW : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void toolOfEachPlatformMakesAHalfSizeJpeg_data();
    void toolOfEachPlatformMakesAHalfSizeJpeg();
    void uploadEndsOnTheTransferStatus_data();
    void uploadEndsOnTheTransferStatus();
    void androidTimesOutWithNothing();
    void otherPlatformsAskForThePicture_data();
    void otherPlatformsAskForThePicture();
    void sdcardPictureIsHandedBackInModeOne();
    void failingToolNeverDeliversTheOldPicture();
    void unsavableJpegIsTriedThreeTimes();
    void secondStartWhileCapturingDoesNotStartTheToolAgain();
    void identityIsWrittenOnlyWhenItDiffers_data();
    void identityIsWrittenOnlyWhenItDiffers();

private:
    void preparePicture(int width, int height);
    QString sdcard() const { return m_root->path(QStringLiteral("sdcard-screen.jpg")); }

    std::unique_ptr<TempDataRoot> m_root;
    std::unique_ptr<StubKit> m_stubs;
    std::unique_ptr<FakeMakerServer> m_server;
};

void tst_API_SCREENSHOT_VIEW::init()
{
    m_root = std::make_unique<TempDataRoot>();
    m_stubs = std::make_unique<StubKit>();
    m_server = std::make_unique<FakeMakerServer>();
    QVERIFY(m_server->listen());
    m_server->setReply("POST", "/lubox/upload.php", FakeMakerServer::text("OK"));
    classVersion::setNomDeDomaine(m_server->baseUrl());
    classVersion::setMarque(QStringLiteral("NORVA"));
    classVersion::setModel(QStringLiteral("BOX-1"));
    WidgetSettings::setSdcardScreenPath(sdcard());
    QVERIFY(m_root->write("DATA/BOX.lupub", "ACCOUNT=\"A1\"\r\nNUMEROSERIE=\"S1\"\r\nEMPREINTE=\"\"\r\n"));
    for (const char *tool : { "raspi2png", "scrot", "grim", "nircmd.exe" })
        m_stubs->addScript(QString::fromLatin1(tool), copyPicture);
    preparePicture(1921, 1081);
}

void tst_API_SCREENSHOT_VIEW::cleanup()
{
    QFile::remove(QCoreApplication::applicationDirPath() + QStringLiteral("/nircmd.exe"));
    StartupValues::setPlatformName(QString());
    WidgetSettings::resetToDefaults();
    m_server.reset();
    m_stubs.reset();
    m_root.reset();
}

void tst_API_SCREENSHOT_VIEW::preparePicture(int width, int height)
{
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    QVERIFY(picture.save(m_stubs->binDir() + QStringLiteral("/picture.png")));
}

void tst_API_SCREENSHOT_VIEW::toolOfEachPlatformMakesAHalfSizeJpeg_data()
{
    QTest::addColumn<QString>("platform");
    QTest::addColumn<QString>("tool");
    QTest::addColumn<QStringList>("arguments"); // "@" stands for the picture's path
    const QStringList raspi { "--pngname", "@", "--compression", "2" };
    QTest::newRow("raspbian") << "raspbian"
                              << "raspi2png" << raspi;
    QTest::newRow("raspberry4") << "raspberry4"
                                << "raspi2png" << raspi;
    QTest::newRow("raspberry3") << "raspberry3"
                                << "raspi2png" << raspi;
    QTest::newRow("ubuntu") << "ubuntu"
                            << "scrot" << QStringList { "--overwrite", "@" };
    QTest::newRow("ubuntu-20.04") << "ubuntu-20.04"
                                  << "scrot" << QStringList { "--overwrite", "@" };
    QTest::newRow("veduzirer-stft-hawk") << "veduzirer-stft-hawk"
                                         << "scrot" << QStringList { "--overwrite", "@" };
    QTest::newRow("raspberry5") << "raspberry5"
                                << "grim" << QStringList { "@" };
    QTest::newRow("windows") << "windows"
                             << "nircmd.exe" << QStringList { "savescreenshot", "@" };
}

void tst_API_SCREENSHOT_VIEW::toolOfEachPlatformMakesAHalfSizeJpeg()
{
    QFETCH(QString, platform);
    QFETCH(QString, tool);
    QFETCH(QStringList, arguments);
    if (tool == QLatin1String("nircmd.exe")) {
        // Taken from the program's own folder, not from PATH.
        const QString own = QCoreApplication::applicationDirPath() + QStringLiteral("/nircmd.exe");
        QVERIFY(QFile::copy(m_stubs->binDir() + QStringLiteral("/nircmd.exe"), own));
        QFile::remove(m_stubs->binDir() + QStringLiteral("/nircmd.exe"));
    }
    StartupValues::setPlatformName(platform);
    API_SCREENSHOT_VIEW shot(nullptr, fast());
    QSignalSpy image(&shot, &API_SCREENSHOT_VIEW::signalFileImage);
    shot.setScreenSize(1920, 1080);
    shot.startScreenShot(1);
    QVERIFY(image.wait(10000));
    const QString png = m_root->path(QStringLiteral("Screen.png"));
    arguments.replaceInStrings(QStringLiteral("@"), png);
    QCOMPARE(m_stubs->calls(tool), QList<QStringList> { arguments });
    QCOMPARE(shot.filename(), png);
    QCOMPARE(image.first().first().toString(), m_root->path(QStringLiteral("Screen.jpg")));
    const QImage jpeg(m_root->path(QStringLiteral("Screen.jpg")));
    QCOMPARE(jpeg.size(), QSize(960, 540));
    QTRY_VERIFY_WITH_TIMEOUT(!shot.isRunning(), 5000);
    QCOMPARE(shot.step(), 110);
    QCOMPARE(m_server->requestCount(), 0);
}

void tst_API_SCREENSHOT_VIEW::uploadEndsOnTheTransferStatus_data()
{
    QTest::addColumn<int>("httpStatus");
    QTest::addColumn<bool>("endPause");
    QTest::newRow("status 2") << 200 << true;
    QTest::newRow("status 3") << 500 << false;
}

void tst_API_SCREENSHOT_VIEW::uploadEndsOnTheTransferStatus()
{
    QFETCH(int, httpStatus);
    QFETCH(bool, endPause);
    m_server->setReply("POST", "/lubox/upload.php", FakeMakerServer::text("OK", httpStatus));
    StartupValues::setPlatformName(QStringLiteral("ubuntu"));
    LogCapture capture;
    API_SCREENSHOT_VIEW shot(nullptr, fast());
    QSignalSpy image(&shot, &API_SCREENSHOT_VIEW::signalFileImage);
    shot.startScreenShot(0);
    QTRY_VERIFY_WITH_TIMEOUT(m_server->requestCount() == 1, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(!shot.isRunning(), 10000);
    QCOMPARE(shot.step(), 110);
    QCOMPARE(LogCapture::lines().contains(QStringLiteral("indiceScreenShot:6")), endPause);
    QCOMPARE(image.count(), 0);
    const FakeMakerServer::Request request = m_server->lastRequest();
    QCOMPARE(request.queryValue(QStringLiteral("Upload_Path")), QStringLiteral("lu_A1/S1/"));
    QCOMPARE(request.parts.size() >= 1, true);
    QCOMPARE(request.parts.last().fileName, QByteArray("Screen.jpg"));
    QCOMPARE(QImage::fromData(request.parts.last().body).size(), QSize(960, 540));
}

void tst_API_SCREENSHOT_VIEW::androidTimesOutWithNothing()
{
    StartupValues::setPlatformName(QStringLiteral("android"));
    ScreenShotTimings timings = fast();
    timings.captureTimeoutMs = 400;
    API_SCREENSHOT_VIEW shot(nullptr, timings);
    QSignalSpy ask(&shot, &API_SCREENSHOT_VIEW::signalScreenShot);
    QSignalSpy image(&shot, &API_SCREENSHOT_VIEW::signalFileImage);
    QElapsedTimer clock;
    clock.start();
    shot.startScreenShot(1);
    QTRY_VERIFY_WITH_TIMEOUT(!shot.isRunning(), 10000);
    QVERIFY(clock.elapsed() >= 400);
    QCOMPARE(shot.step(), 110);
    QCOMPARE(ask.count() + image.count(), 0);
    for (const char *tool : { "raspi2png", "scrot", "grim" })
        QVERIFY(m_stubs->calls(QString::fromLatin1(tool)).isEmpty());
}

void tst_API_SCREENSHOT_VIEW::otherPlatformsAskForThePicture_data()
{
    QTest::addColumn<bool>("answered");
    QTest::newRow("picture written") << true;
    QTest::newRow("no picture") << false;
}

void tst_API_SCREENSHOT_VIEW::otherPlatformsAskForThePicture()
{
    QFETCH(bool, answered);
    StartupValues::setPlatformName(QStringLiteral("macos"));
    API_SCREENSHOT_VIEW shot(nullptr, fast());
    QSignalSpy image(&shot, &API_SCREENSHOT_VIEW::signalFileImage);
    connect(&shot, &API_SCREENSHOT_VIEW::signalScreenShot, this, [&](const QString &file) {
        QCOMPARE(file, m_root->path(QStringLiteral("Screen.png")));
        if (answered)
            QVERIFY(QFile::copy(m_stubs->binDir() + QStringLiteral("/picture.png"), file));
    });
    QSignalSpy ask(&shot, &API_SCREENSHOT_VIEW::signalScreenShot);
    shot.startScreenShot(1);
    QTRY_VERIFY_WITH_TIMEOUT(!shot.isRunning(), 10000);
    QCOMPARE(ask.count(), 1);
    QCOMPARE(image.count(), answered ? 1 : 0);
}

void tst_API_SCREENSHOT_VIEW::sdcardPictureIsHandedBackInModeOne()
{
    QVERIFY(m_root->write(QStringLiteral("sdcard-screen.jpg"), "jpeg"));
    StartupValues::setPlatformName(QStringLiteral("raspberry4"));
    API_SCREENSHOT_VIEW shot(nullptr, fast());
    QSignalSpy image(&shot, &API_SCREENSHOT_VIEW::signalFileImage);
    shot.startScreenShot(1);
    QVERIFY(image.wait(10000));
    QCOMPARE(image.first().first().toString(), sdcard());
    QVERIFY(QFile::exists(m_root->path(QStringLiteral("Screen.jpg")))); // made all the same
}

void tst_API_SCREENSHOT_VIEW::failingToolNeverDeliversTheOldPicture()
{
    QVERIFY(QFile::copy(
        m_stubs->binDir() + QStringLiteral("/picture.png"), m_root->path(QStringLiteral("Screen.png"))));
    m_stubs->add(QStringLiteral("scrot"), "cannot open display\n", 2);
    StartupValues::setPlatformName(QStringLiteral("ubuntu"));
    API_SCREENSHOT_VIEW shot(nullptr, fast());
    QSignalSpy image(&shot, &API_SCREENSHOT_VIEW::signalFileImage);
    shot.startScreenShot(0);
    QTRY_VERIFY_WITH_TIMEOUT(!shot.isRunning(), 10000);
    QCOMPARE(m_stubs->calls(QStringLiteral("scrot")).size(), 1);
    QCOMPARE(m_server->requestCount(), 0);
    QVERIFY(!QFile::exists(m_root->path(QStringLiteral("Screen.jpg"))));
}

void tst_API_SCREENSHOT_VIEW::unsavableJpegIsTriedThreeTimes()
{
    QVERIFY(QDir().mkpath(m_root->path(QStringLiteral("Screen.jpg")))); // a folder stands in the way
    StartupValues::setPlatformName(QStringLiteral("ubuntu"));
    LogCapture capture;
    API_SCREENSHOT_VIEW shot(nullptr, fast());
    shot.startScreenShot(0);
    QTRY_VERIFY_WITH_TIMEOUT(!shot.isRunning(), 10000);
    QCOMPARE(shot.step(), 110);
    QCOMPARE(m_server->requestCount(), 0);
    QCOMPARE(LogCapture::lines().filter(QStringLiteral("Screen.jpg impossible")).size(), 1);
}

void tst_API_SCREENSHOT_VIEW::secondStartWhileCapturingDoesNotStartTheToolAgain()
{
    m_stubs->addScript(
        QStringLiteral("scrot"), "while [ ! -f \"$STUB_DIR/go\" ]; do sleep 0.02; done\n" + copyPicture);
    StartupValues::setPlatformName(QStringLiteral("ubuntu"));
    ScreenShotTimings timings = fast();
    timings.captureTimeoutMs = 20000;
    API_SCREENSHOT_VIEW shot(nullptr, timings);
    QSignalSpy image(&shot, &API_SCREENSHOT_VIEW::signalFileImage);
    shot.startScreenShot(1);
    QTRY_COMPARE_WITH_TIMEOUT(m_stubs->calls(QStringLiteral("scrot")).size(), 1, 10000);
    shot.startScreenShot(1);
    QTRY_COMPARE_WITH_TIMEOUT(shot.step(), 2, 10000);
    QVERIFY(m_root->write(QStringLiteral("go"), ""));
    QFile::rename(m_root->path(QStringLiteral("go")), m_stubs->binDir() + QStringLiteral("/go"));
    QVERIFY(image.wait(10000));
    QCOMPARE(m_stubs->calls(QStringLiteral("scrot")).size(), 1);
}

void tst_API_SCREENSHOT_VIEW::identityIsWrittenOnlyWhenItDiffers_data()
{
    QTest::addColumn<QByteArray>("box");
    QTest::addColumn<bool>("written");
    QTest::newRow("neither key") << QByteArray("ACCOUNT=\"A1\"\r\nEMPREINTE=\"\"\r\n") << true;
    QTest::newRow("both equal") << QByteArray("MARQUE=\"NORVA\"\r\nMODELE=\"BOX-1\"\r\nEMPREINTE=\"\"\r\n")
                                << false;
    QTest::newRow("brand differs") << QByteArray("MARQUE=\"norva\"\r\nMODELE=\"BOX-1\"\r\nEMPREINTE=\"\"\r\n")
                                   << true;
}

void tst_API_SCREENSHOT_VIEW::identityIsWrittenOnlyWhenItDiffers()
{
    QFETCH(QByteArray, box);
    QFETCH(bool, written);
    QVERIFY(m_root->write("DATA/BOX.lupub", box));
    {
        API_SCREENSHOT_VIEW shot(nullptr, fast());
    }
    QCOMPARE(m_root->read("DATA/BOX.lupub") != box, written);
    classParam reread;
    QVERIFY(reread.loadParams(QStringLiteral("DATA/BOX.lupub"), { QStringLiteral("ALL") }));
    QCOMPARE(reread.getValue(QStringLiteral("MARQUE")), QStringLiteral("NORVA"));
    QCOMPARE(reread.getValue(QStringLiteral("MODELE")), QStringLiteral("BOX-1"));
}

QTEST_MAIN(tst_API_SCREENSHOT_VIEW)
#include "tst_API_SCREENSHOT_VIEW.moc"
