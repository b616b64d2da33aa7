#include "API_SCREENSHOT_VIEW.h"
#include "StartupValues.h"

#include "HeadlessSway.h"
#include "StubKit.h"
#include "TempDataRoot.h"

#include <QImage>
#include <QSignalSpy>
#include <QtTest>

// The real capture tools: scrot on the X display of xvfb-run, grim on a headless sway.
class tst_ScreenShotTools : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void scrotCapturesTheXScreen();
    void grimCapturesTheWaylandScreen();

private:
    QSize captureHalfSize(const QString &platform);

    std::unique_ptr<TempDataRoot> m_root;
    std::unique_ptr<StubKit> m_stubs; // the harmful commands stay out of reach
};

void tst_ScreenShotTools::init()
{
    m_root = std::make_unique<TempDataRoot>();
    m_stubs = std::make_unique<StubKit>();
}

void tst_ScreenShotTools::cleanup()
{
    StartupValues::setPlatformName(QString());
    m_stubs.reset();
    m_root.reset();
}

QSize tst_ScreenShotTools::captureHalfSize(const QString &platform)
{
    StartupValues::setPlatformName(platform);
    ScreenShotTimings timings;
    timings.tickMs = 10;
    timings.captureTimeoutMs = 60000;
    timings.pauseMs = 10;
    timings.endPauseMs = 10;
    API_SCREENSHOT_VIEW shot(nullptr, timings);
    QSignalSpy image(&shot, &API_SCREENSHOT_VIEW::signalFileImage);
    shot.startScreenShot(1);
    if (!image.wait(60000))
        return {};
    return QImage(image.first().first().toString()).size();
}

void tst_ScreenShotTools::scrotCapturesTheXScreen()
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        QSKIP("needs the X display of xvfb-run");
    QCOMPARE(captureHalfSize(QStringLiteral("ubuntu")), QSize(960, 540)); // of 1920 x 1080
}

void tst_ScreenShotTools::grimCapturesTheWaylandScreen()
{
    HeadlessSway sway;
    if (!sway.start())
        QSKIP(qPrintable(sway.failure()));
    QCOMPARE(captureHalfSize(QStringLiteral("raspberry5")), QSize(640, 360)); // of 1280 x 720
}

QTEST_GUILESS_MAIN(tst_ScreenShotTools)
#include "tst_ScreenShotTools.moc"
