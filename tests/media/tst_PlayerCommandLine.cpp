#include "ExternalPlayerPlatform.h"
#include "PlayerCommandLine.h"

#include <QtTest>

class tst_PlayerCommandLine : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void buildsArgumentLists_data();
    void buildsArgumentLists();
    void preloadOnSingleOmxplayerBoardsStartsNothing_data();
    void preloadOnSingleOmxplayerBoardsStartsNothing();
    void infoRunAsksForTheDuration();
    void masksUserInformationInLogs_data();
    void masksUserInformationInLogs();

private:
    QTemporaryDir m_dir;
    QString m_picture;
};

void tst_PlayerCommandLine::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_picture = m_dir.filePath(QStringLiteral("prix.png"));
    QFile file(m_picture);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("png");
}

namespace {
QStringList omx(const QStringList &between, const QStringList &tail)
{
    return QStringList { "-o", "0", "-i", "0", "/usr/bin/omxplayer" } + between + tail;
}
} // namespace

void tst_PlayerCommandLine::buildsArgumentLists_data()
{
    QTest::addColumn<QString>("platform");
    QTest::addColumn<QString>("brand");
    QTest::addColumn<int>("soundOutput");
    QTest::addColumn<int>("aspectMode");
    QTest::addColumn<int>("selector");
    QTest::addColumn<int>("volume");
    QTest::addColumn<bool>("radio");
    QTest::addColumn<bool>("loop");
    QTest::addColumn<QString>("seekText");
    QTest::addColumn<QString>("kind"); // fresh, preload1, preload2
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("overlay"); // the slide's text picture: "", "@file", "@url", or a path
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("arguments"); // "@root": the data root, "@file": the picture

    const QString a = QStringLiteral("/home/LUBOX/LUPLAYER/VIDEO/a.mp4");
    const QStringList win { "--win", "0,0,1920,1080" };
    const QStringList omxMiddle { "--orientation", "0", "--alpha", "255", "--pos", "0", "-o", "hdmi",
        "--aspect-mode", "Letterbox", "--loop", "--no-osd" };
    const QStringList fresh { "--layer", "32768", "--vol=0", a };

    QTest::newRow("raspbian fresh start") << "raspbian"
                                          << "" << 0 << 0 << 0 << 100 << false << true << "0"
                                          << "fresh" << a << ""
                                          << "stdbuf" << omx(win + omxMiddle, fresh);
    QTest::newRow("volume 50") << "raspbian"
                               << "" << 0 << 0 << 0 << 50 << false << true << "0"
                               << "fresh" << a << ""
                               << "stdbuf" << omx(win + omxMiddle, { "--layer", "32768", "--vol=-2000", a });
    QTest::newRow("radio on omxplayer") << "raspbian"
                                        << "" << 0 << 0 << 0 << 100 << true << true << "0"
                                        << "fresh" << a << ""
                                        << "stdbuf" << omx(win + omxMiddle, { "--layer", "32768", a });
    QTest::newRow("radio pre-load keeps no-osd")
        << "raspberry4"
        << "" << 0 << 0 << 0 << 100 << true << true << "0"
        << "preload2" << a << ""
        << "stdbuf" << omx(win + omxMiddle, { "--layer", "32768", a });
    QTest::newRow("second display") << "raspberry3"
                                    << "" << 0 << 0 << 2 << 100 << false << true << "0"
                                    << "fresh" << a << ""
                                    << "stdbuf"
                                    << omx(win + QStringList { "--display=7" } + omxMiddle, fresh);

    auto middle = [](const QString &output, const QString &aspect, bool loop, const QString &pos) {
        QStringList m { "--orientation", "0", "--alpha", "255", "--pos", pos, "-o", output, "--aspect-mode",
            aspect };
        if (loop)
            m << "--loop";
        return m << "--no-osd";
    };
    QTest::newRow("VANTO alsa") << "raspbian"
                                << "VANTO" << 1 << 0 << 0 << 100 << false << false << "0"
                                << "fresh" << a << ""
                                << "stdbuf" << omx(win + middle("alsa", "Letterbox", false, "0"), fresh);
    QTest::newRow("sound code 1") << "raspbian"
                                  << "" << 1 << 0 << 0 << 100 << false << false << "0"
                                  << "fresh" << a << ""
                                  << "stdbuf" << omx(win + middle("local", "Letterbox", false, "0"), fresh);
    QTest::newRow("fill") << "raspbian"
                          << "" << 0 << 1 << 0 << 100 << false << false << "0"
                          << "fresh" << a << ""
                          << "stdbuf" << omx(win + middle("hdmi", "fill", false, "0"), fresh);
    QTest::newRow("stretch") << "raspbian"
                             << "" << 0 << 3 << 0 << 100 << false << false << "0"
                             << "fresh" << a << ""
                             << "stdbuf" << omx(win + middle("hdmi", "stretch", false, "0"), fresh);
    QTest::newRow("other aspect") << "raspbian"
                                  << "" << 0 << 2 << 0 << 100 << false << false << "0"
                                  << "fresh" << a << ""
                                  << "stdbuf" << omx(win + middle("hdmi", "Letterbox", false, "0"), fresh);
    QTest::newRow("no seek yet on omxplayer")
        << "raspbian"
        << "" << 0 << 0 << 0 << 100 << false << false << ""
        << "fresh" << a << ""
        << "stdbuf" << omx(win + middle("hdmi", "Letterbox", false, ""), fresh);
    QTest::newRow("omxplayer pre-load")
        << "raspberry4"
        << "" << 0 << 0 << 0 << 100 << false << false << "00:00:05"
        << "preload1" << a << ""
        << "stdbuf"
        << omx(win + middle("hdmi", "Letterbox", false, "00:00:05"), { "--vol=0", "--layer", "32768", a });

    const QStringList stdbufMpv { "-o", "0", "-i", "0", "/usr/bin/mpv" };
    const QStringList mpvHead { "--geometry=1920x1080+0+0", "--video-rotate=0", "--no-border" };
    const QStringList mpvMiddle { "--ontop", "--no-window-dragging", "--no-input-cursor", "--loop-file",
        "--no-osc" };
    const QStringList sw { "--vo=x11", "--profile=sw-fast" };
    const QString ipc1 = QStringLiteral("--input-ipc-server=@rootTEMP/mpvsocket-screen1");
    const QString ipc2 = QStringLiteral("--input-ipc-server=@rootTEMP/mpvsocket2-screen1");
    const QStringList cache { "--hr-seek=yes", "--cache=yes", "--cache-pause-wait=3" };
    const QStringList overlayArgs { "--lavfi-complex=[vid1][vid2]overlay@myoverlay[vo]",
        "--external-file=@file" };

    QTest::newRow("mpv fresh start") << "ubuntu"
                                     << "" << 0 << 0 << 0 << 100 << false << true << "00:01:01"
                                     << "fresh" << a << ""
                                     << "stdbuf"
                                     << stdbufMpv + mpvHead + QStringList { "--start=00:01:01" } + mpvMiddle
            + QStringList { ipc1, a };
    QTest::newRow("mpv no seek yet") << "ubuntu-20.04"
                                     << "" << 0 << 0 << 0 << 100 << false << true << ""
                                     << "fresh" << a << ""
                                     << "stdbuf" << stdbufMpv + mpvHead + mpvMiddle + QStringList { ipc1, a };
    QTest::newRow("hawk software output")
        << "veduzirer-stft-hawk"
        << "" << 0 << 0 << 0 << 100 << false << true << ""
        << "fresh" << a << ""
        << "stdbuf" << stdbufMpv + mpvHead + mpvMiddle + sw + QStringList { ipc1, a };
    QTest::newRow("raspberry5 software output")
        << "raspberry5"
        << "" << 0 << 0 << 0 << 100 << false << true << ""
        << "fresh" << a << ""
        << "stdbuf" << stdbufMpv + mpvHead + mpvMiddle + sw + QStringList { ipc1, a };
    QTest::newRow("windows") << "windows"
                             << "" << 0 << 0 << 0 << 100 << false << true << ""
                             << "fresh" << a << ""
                             << "/prog/mpv.exe" << mpvHead + mpvMiddle + QStringList { ipc1, a };
    QTest::newRow("mpv radio stream")
        << "ubuntu"
        << "" << 0 << 0 << 0 << 100 << true << true << ""
        << "fresh"
        << "http://radio.example/live"
        << ""
        << "stdbuf"
        << stdbufMpv + mpvHead + mpvMiddle + QStringList { ipc1, "--mute=no", "http://radio.example/live" };
    QTest::newRow("mpv radio file") << "ubuntu"
                                    << "" << 0 << 0 << 0 << 50 << true << true << ""
                                    << "fresh" << a << ""
                                    << "stdbuf"
                                    << stdbufMpv + mpvHead + mpvMiddle
            + QStringList { ipc1, "--mute=yes", a };
    QTest::newRow("mpv overlay") << "ubuntu"
                                 << "" << 0 << 0 << 0 << 100 << false << true << ""
                                 << "fresh" << a << "@file"
                                 << "stdbuf"
                                 << stdbufMpv + mpvHead + mpvMiddle + QStringList { ipc1, a } + overlayArgs;
    QTest::newRow("mpv overlay as file URL") << "ubuntu"
                                             << "" << 0 << 0 << 0 << 100 << false << true << ""
                                             << "fresh" << a << "@url"
                                             << "stdbuf"
                                             << stdbufMpv + mpvHead + mpvMiddle + QStringList { ipc1, a }
            + QStringList { overlayArgs.first(), "--external-file=file://@file" };
    QTest::newRow("mpv overlay missing")
        << "ubuntu"
        << "" << 0 << 0 << 0 << 100 << false << true << ""
        << "fresh" << a << "/nowhere/prix.png"
        << "stdbuf" << stdbufMpv + mpvHead + mpvMiddle + QStringList { ipc1, a };
    QTest::newRow("mpv pre-load player 1")
        << "ubuntu"
        << "" << 0 << 0 << 0 << 100 << false << true << ""
        << "preload1" << a << ""
        << "stdbuf" << stdbufMpv + mpvHead + mpvMiddle + QStringList { ipc1, a } + cache;
    QTest::newRow("mpv pre-load player 2 overlay")
        << "windows"
        << "" << 0 << 0 << 0 << 100 << true << false << ""
        << "preload2" << a << "@file"
        << "/prog/mpv.exe"
        << mpvHead + QStringList { "--ontop", "--no-window-dragging", "--no-input-cursor", "--no-osc" }
            + QStringList { "--mute=yes", ipc2, a } + overlayArgs + cache;
}

void tst_PlayerCommandLine::buildsArgumentLists()
{
    QFETCH(QString, platform);
    QFETCH(QString, brand);
    QFETCH(int, soundOutput);
    QFETCH(int, aspectMode);
    QFETCH(int, selector);
    QFETCH(int, volume);
    QFETCH(bool, radio);
    QFETCH(bool, loop);
    QFETCH(QString, seekText);
    QFETCH(QString, kind);
    QFETCH(QString, source);
    QFETCH(QString, overlay);
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);

    const bool omxplayer = ExternalPlayerPlatform::isOmxplayerPlatform(platform);
    PlayerCommandLine::Settings s;
    s.platform = platform;
    s.brand = brand;
    s.dataRoot = QStringLiteral("/data/");
    s.programFolder = QStringLiteral("/prog");
    s.playerWindow = omxplayer ? QStringLiteral("0,0,1920,1080") : QStringLiteral("1920x1080+0+0");
    s.rotation = QStringLiteral("0");
    s.seekText = seekText;
    s.loop = loop;
    s.soundOutput = soundOutput;
    s.aspectMode = aspectMode;
    s.displaySelector = selector;
    s.commandVolume = volume;
    s.activeRadio = radio;
    s.screen = 1;
    if (overlay == QLatin1String("@file"))
        s.playlistText = { m_picture };
    else if (overlay == QLatin1String("@url"))
        s.playlistText = { QUrl::fromLocalFile(m_picture).toString() };
    else
        s.playlistText = { overlay };

    if (overlay.startsWith(QLatin1Char('/')))
        QTest::ignoreMessage(
            QtDebugMsg, qPrintable(QStringLiteral("Le fichier texte ") + overlay + " n'existe pas!!!!"));

    QStringList built = omxplayer ? PlayerCommandLine::omxplayerPrefix(s) : PlayerCommandLine::mpvPrefix(s);
    if (kind == QLatin1String("fresh")) {
        built += omxplayer ? PlayerCommandLine::omxplayerFreshTail(s, 32768, source)
                           : PlayerCommandLine::mpvFreshTail(s, source, 0);
    } else {
        const auto preload
            = PlayerCommandLine::preloadTail(s, kind == QLatin1String("preload2") ? 2 : 1, source, 32768, 0);
        QVERIFY(preload.starts);
        QCOMPARE(preload.usesLayer, omxplayer);
        built += preload.tail;
    }
    for (QString &arg : arguments) {
        arg.replace(QLatin1String("@root"), s.dataRoot);
        arg.replace(QLatin1String("@file"), m_picture);
    }
    QCOMPARE(PlayerCommandLine::program(s), program);
    QCOMPARE(built, arguments);
}

void tst_PlayerCommandLine::preloadOnSingleOmxplayerBoardsStartsNothing_data()
{
    QTest::addColumn<QString>("platform");
    QTest::newRow("raspbian") << "raspbian";
    QTest::newRow("raspberry3") << "raspberry3";
    QTest::newRow("android") << "android";
}

void tst_PlayerCommandLine::preloadOnSingleOmxplayerBoardsStartsNothing()
{
    QFETCH(QString, platform);
    PlayerCommandLine::Settings s;
    s.platform = platform;
    const auto preload = PlayerCommandLine::preloadTail(s, 1, QStringLiteral("/v/a.mp4"), 100, 0);
    QVERIFY(!preload.starts);
    QVERIFY(!preload.tail.contains(QStringLiteral("/v/a.mp4")));
}

void tst_PlayerCommandLine::infoRunAsksForTheDuration()
{
    QCOMPARE(PlayerCommandLine::infoRunArguments(QStringLiteral("file:///v/a b.mp4")),
        (QStringList { "-o", "0", "-i", "0", "/usr/bin/omxplayer", "-i", "file:///v/a b.mp4" }));
}

void tst_PlayerCommandLine::masksUserInformationInLogs_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("masked");
    QTest::newRow("user and password") << "rtsp://admin:secret@10.0.0.5:554/live"
                                       << "rtsp://***@10.0.0.5:554/live";
    QTest::newRow("user only") << "http://bob@host/x"
                               << "http://***@host/x";
    QTest::newRow("no user") << "rtsp://10.0.0.5/live"
                             << "rtsp://10.0.0.5/live";
    QTest::newRow("at in path") << "http://host/a@b.mp4"
                                << "http://host/a@b.mp4";
    QTest::newRow("no path") << "rtsp://u:p@cam"
                             << "rtsp://***@cam";
    QTest::newRow("in an argument list") << "--vol=0 rtsp://u:p@cam/1 --x=a@b http://v:w@h/2"
                                         << "--vol=0 rtsp://***@cam/1 --x=a@b http://***@h/2";
    QTest::newRow("local file") << "/home/LUBOX/a@b.mp4"
                                << "/home/LUBOX/a@b.mp4";
}

void tst_PlayerCommandLine::masksUserInformationInLogs()
{
    QFETCH(QString, text);
    QFETCH(QString, masked);
    QCOMPARE(PlayerCommandLine::maskedForLog(text), masked);
    QCOMPARE(PlayerCommandLine::maskedForLog(text.split(QLatin1Char(' '))), masked);
}

QTEST_APPLESS_MAIN(tst_PlayerCommandLine)
#include "tst_PlayerCommandLine.moc"
