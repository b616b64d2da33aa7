// The price board's run inside its engine: the zones' sizes, the step machine against the real
// transfer controller and a local fake of the maker's server, and real burns with ffmpeg on
// tiny generated clips.
#include "LuPlayer.h"

#include "Clock.h"
#include "FakeMakerServer.h"
#include "PlayerFileWriter.h"
#include "PriceBoard.h"
#include "PriceBoardRun.h"
#include "ProcessRunner.h"
#include "StubKit.h"
#include "TempDataRoot.h"
#include "TransferSettings.h"
#include "classVersion.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QTimer>
#include <QtTest>

#include <memory>

using Entries = PlayerFileWriter::Entries;

namespace {
// Gives a 64x48 picture, the same size as the generated clips, with one half painted and the other
// transparent. Columns 0 to 31 are painted for the left half and 32 to 63 for the right, so a
// burned clip shows the colour on one side and its own picture on the other.
QByteArray png(const QColor &color, bool leftHalf)
{
    QImage image(64, 48, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    for (int y = 0; y < 48; ++y)
        for (int x = leftHalf ? 0 : 32; x < (leftHalf ? 32 : 64); ++x)
            image.setPixelColor(x, y, color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}
} // namespace

// Most tests write a player file, call runPrices() and then look at the requests the fake server
// received, the slide lists or the pixels of the clip. The system decides how far a run goes: on
// debian it ends after the images, on raspberry4 it also burns them into the videos.
class tst_PriceBoardRun : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void zoneSize_data();
    void zoneSize();

    void noPriceSlideDoesNotStart();
    void oneDownloadForTwoZonesThenStopsOffPi();
    void presentImageIsNotDownloaded();
    void unansweredZoneGetsAnEmptyName();
    void burnsStartFromTheOriginal();
    void stalledBurnIsEndedAndTheVideoKept();

private:
    // The bounds are generous, so that a loaded machine's slow answer or burn is not taken for
    // none; the tests of a missing answer and of a stalled burn shorten theirs.
    LuPlayer &player(
        const QString &system = QStringLiteral("debian"), int answerTicks = 6000, int ffmpegStallMs = 60000);
    void writePlayer(const QString &secondText);
    void makeClip(const QString &relativeName, const QString &color);
    QColor pixel(const QString &relativeName, int x, int y);
    void runPrices();
    // Uses m_player directly, so the engine must have been built by player() before.
    QTimer *priceTimer() { return m_player->findChild<QTimer *>(QStringLiteral("timerPrice")); }

    std::unique_ptr<TempDataRoot> m_root;
    std::unique_ptr<FakeMakerServer> m_server;
    std::unique_ptr<LuPlayer> m_player;
};

void tst_PriceBoardRun::init()
{
    QLoggingCategory::setFilterRules(QStringLiteral("lubox.player.debug=false"));
    Clock::setNow(QDateTime(QDate(2024, 12, 16), QTime(10, 0)));
    classVersion::setMarque(QStringLiteral("NORVA"));
    m_root = std::make_unique<TempDataRoot>();
    QVERIFY(m_root->isValid());
    QVERIFY(QDir().mkpath(m_root->path("DATA")));
    QVERIFY(QDir().mkpath(m_root->path("LUPLAYER/TEXT")));
    QVERIFY(QDir().mkpath(m_root->path("LUPLAYER/VIDEO")));
    m_server = std::make_unique<FakeMakerServer>();
    // The server must be listening before its address is handed out below. Both the price service
    // and the domain name then point to it, so no request leaves the machine.
    QVERIFY(m_server->listen());
    m_server->installMakerRoutes();
    m_server->setFile("/lubox/prices/board-12.png", png(Qt::red, true));
    TransferSettings::setPriceServiceBase(m_server->baseUrl());
    classVersion::setNomDeDomaine(m_server->baseUrl().chopped(1));
}

void tst_PriceBoardRun::cleanup()
{
    // The engine goes before the server and the data folder, since a run may still be using both.
    m_player.reset();
    m_server.reset();
    m_root.reset();
    Clock::reset();
}

LuPlayer &tst_PriceBoardRun::player(const QString &system, int answerTicks, int ffmpegStallMs)
{
    // Only the first call in a test applies its arguments. runPrices() calls player() with the
    // defaults, so a test that needs another system or shorter limits must call player() itself
    // beforehand.
    if (!m_player) {
        classVersion::setSystem(system);
        m_player = std::make_unique<LuPlayer>();
        PriceBoard::Settings settings;
        settings.providerReference = QStringLiteral("ABC-DE-F1");
        settings.providerSerial = QStringLiteral("12345");
        settings.answerTicks = answerTicks;
        settings.ffmpegStallMs = ffmpegStallMs;
        m_player->priceBoard()->setSettings(settings);
        // Zone sizes are percentages of the screen, so they need this size of 1920 by 1080 before
        // a run starts.
        m_player->slotResize(1920, 1080, 0);
    }
    return *m_player;
}

// Slides: two price zones, then a video whose text image is secondText.
void tst_PriceBoardRun::writePlayer(const QString &secondText)
{
    // The first zone covers the whole screen, and the second starts at 10 and 20 percent and takes
    // 50 by 25 percent. The leading bars leave the first two slides without a video or text image,
    // so secondText lands on the third, the video.
    QVERIFY(PlayerFileWriter::writePlayer(*m_root, "MAIN",
        { { "PRIORITE", "Normale" }, { "SLIDEENABLE", "ON|ON|ON" },
            { "SLIDETYPE", "WIDGETPRIX|WIDGETPRIX|VIDEO" }, { "SLIDEDELAY", "5|5|5" },
            { "NUMEROECRAN", "1|2|1" }, { "CONFIGECRAN", "0-0-100-100|10-20-50-25" },
            { "NOMAFFICHE", "p1|p2|v" }, { "WIDGETTEXTDEFIL", "REF1|REF2|" },
            { "SLIDENAMEVIDEO", "||VIDEO/clip.mp4" }, { "SLIDENAMETXT", "||" + secondText } }));
}

void tst_PriceBoardRun::makeClip(const QString &relativeName, const QString &color)
{
    // One second of plain colour with a tone, so that a burn has both a picture and a sound track
    // to carry over. The "-y" overwrites an existing clip, which burnsStartFromTheOriginal relies
    // on to replace the video.
    const ProcessRunner::Result result = ProcessRunner::run(QStringLiteral("ffmpeg"),
        { "-v", "error", "-y", "-f", "lavfi", "-i", "color=c=" + color + ":s=64x48:r=10", "-f", "lavfi", "-i",
            "sine=frequency=440:sample_rate=22050", "-t", "1", "-c:v", "mpeg4", "-q:v", "2", "-c:a", "aac",
            m_root->path(relativeName) },
        60000);
    QVERIFY2(result.ok(), result.standardError.constData());
}

QColor tst_PriceBoardRun::pixel(const QString &relativeName, int x, int y)
{
    const ProcessRunner::Result result = ProcessRunner::run(QStringLiteral("ffmpeg"),
        { "-v", "error", "-i", m_root->path(relativeName), "-frames:v", "1", "-f", "rawvideo", "-pix_fmt",
            "rgb24", "-" },
        60000);
    // The first frame comes as raw rows of 64 pixels with three bytes each. Pixel (8, 24) starts
    // at 3 * (24 * 64 + 8) = 4632. Too little output gives an invalid colour instead of a read
    // past the end.
    const int at = 3 * (y * 64 + x);
    if (!result.ok() || result.standardOutput.size() < at + 3)
        return QColor();
    const auto *bytes = reinterpret_cast<const uchar *>(result.standardOutput.constData());
    return QColor(bytes[at], bytes[at + 1], bytes[at + 2]);
}

void tst_PriceBoardRun::runPrices()
{
    player().updateLuPlayer();
    // The load itself must start the timer: if it were started later, this wait would end at once
    // on a timer that is still idle. A finished run stops the timer and leaves the step at 0.
    QTRY_VERIFY_WITH_TIMEOUT(!priceTimer()->isActive(), 60000);
    QCOMPARE(m_player->priceBoard()->step(), 0);
}

// Of 1920 by 1080, 50 percent is 960 and 25 percent is 270. A geometry without four parts gives
// empty texts, while a part that is no number counts as 0 and leaves the other side intact, here
// 1080.
void tst_PriceBoardRun::zoneSize_data()
{
    QTest::addColumn<QString>("geometry");
    QTest::addColumn<QString>("width");
    QTest::addColumn<QString>("height");
    QTest::newRow("10-20-50-25") << "10-20-50-25"
                                 << "960"
                                 << "270";
    QTest::newRow("three parts") << "10-20-50"
                                 << ""
                                 << "";
    QTest::newRow("not a number") << "0-0-x-100"
                                  << "0"
                                  << "1080";
}

void tst_PriceBoardRun::zoneSize()
{
    QFETCH(QString, geometry);
    QFETCH(QString, width);
    QFETCH(QString, height);
    QCOMPARE(player().priceBoard()->priceZoneSize(geometry, "Largeur"), width);
    QCOMPARE(player().priceBoard()->priceZoneSize(geometry, "Hauteur"), height);
    // An unknown dimension name gives an empty text even for a valid geometry.
    QCOMPARE(player().priceBoard()->priceZoneSize(geometry, "Autre"), QString());
}

void tst_PriceBoardRun::noPriceSlideDoesNotStart()
{
    QVERIFY(PlayerFileWriter::writePlayer(*m_root, "MAIN",
        { { "PRIORITE", "Normale" }, { "SLIDEENABLE", "ON" }, { "SLIDETYPE", "IMAGE" }, { "SLIDEDELAY", "5" },
            { "NUMEROECRAN", "1" }, { "NOMAFFICHE", "a" }, { "SLIDENAMEIMAGE", "IMAGE/a.png" } }));
    player().updateLuPlayer();
    // Without a price slide the timer is not started at all, so this can be checked right after
    // the load.
    QVERIFY(!priceTimer()->isActive());
    QVERIFY(m_server->requestsTo("/WebManager/").isEmpty());
}

void tst_PriceBoardRun::oneDownloadForTwoZonesThenStopsOffPi()
{
    writePlayer(QString());
    runPrices();

    const QList<FakeMakerServer::Request> asked = m_server->requestsTo("/WebManager/");
    // Each zone asks for its own size, but both answers name the same image, so it is fetched
    // once. The requests come in slide order, the full screen first.
    QCOMPARE(asked.size(), 2);
    QCOMPARE(asked.at(0).formValue("provWidth"), QStringLiteral("1920"));
    QCOMPARE(asked.at(1).formValue("provWidth"), QStringLiteral("960"));
    QCOMPARE(asked.at(1).formValue("provHeight"), QStringLiteral("270"));
    QCOMPARE(asked.at(1).formValue("provRef"), QStringLiteral("ABC-DE-F1"));
    QCOMPARE(asked.at(1).formValue("numeroSerie"), QStringLiteral("12345"));
    QCOMPARE(m_server->requestsTo("/lubox/prices/board-12.png").size(), 1);
    QVERIFY(m_root->exists("LUPLAYER/TEXT/board-12.png"));
    const QStringList texts = m_player->scheduler().lists().txtLIST.at(0);
    // The downloaded name is written into the text list of both price slides, relative to the
    // player folder. The third entry belongs to the video and is left out of the comparison.
    QCOMPARE(texts.mid(0, 2), QStringList({ "TEXT/board-12.png", "TEXT/board-12.png" }));
    QCOMPARE(m_player->scheduler().indicePlayer(), 0);
}

void tst_PriceBoardRun::presentImageIsNotDownloaded()
{
    // The file is there before the run, so the download is skipped, yet both zones still get their
    // image name.
    m_root->write("LUPLAYER/TEXT/board-12.png", png(Qt::red, true));
    writePlayer(QString());
    runPrices();
    QVERIFY(m_server->requestsTo("/lubox/prices/board-12.png").isEmpty());
    QCOMPARE(m_player->priceBoard()->priceImageNames().size(), 2);
}

void tst_PriceBoardRun::unansweredZoneGetsAnEmptyName()
{
    m_server->removeRoute("POST", "/WebManager/?page=getProvImageText");
    writePlayer(QString());
    // This call has to come before runPrices(), as it builds the engine with a limit of 30 ticks
    // instead of 6000. Without it the run would wait far longer for the missing answer.
    player(QStringLiteral("debian"), 30);
    runPrices();
    // Each unanswered zone still adds an entry, an empty one, so the names stay lined up with
    // their slides and the run goes on to its end.
    QCOMPARE(m_player->priceBoard()->priceImageNames(), QStringList({ "", "" }));
    QCOMPARE(m_player->scheduler().lists().txtLIST.at(0).mid(0, 2), QStringList({ "", "" }));
}

void tst_PriceBoardRun::burnsStartFromTheOriginal()
{
    makeClip("LUPLAYER/VIDEO/clip.mp4", "gray");
    m_root->write("LUPLAYER/TEXT/left.png", png(Qt::red, true));
    m_root->write("LUPLAYER/TEXT/right.png", png(Qt::blue, false));
    writePlayer("TEXT/left.png");
    player("raspberry4");
    runPrices();
    QColor left = pixel("LUPLAYER/VIDEO/clip.mp4", 8, 24);
    // The limits are wide because the clip is compressed with loss and the colours shift a little.
    // Point (8, 24) lies well inside the painted left half, away from the edge at column 32.
    QVERIFY2(left.red() > 180 && left.green() < 90, qPrintable(left.name()));
    // The audio is kept.
    const ProcessRunner::Result probe = ProcessRunner::run(QStringLiteral("ffprobe"),
        { "-v", "error", "-show_entries", "stream=codec_type", "-of", "csv=p=0",
            m_root->path("LUPLAYER/VIDEO/clip.mp4") });
    QVERIFY(probe.standardOutput.contains("audio"));

    // Another image: only that one shows.
    writePlayer("TEXT/right.png");
    runPrices();
    left = pixel("LUPLAYER/VIDEO/clip.mp4", 8, 24);
    const QColor right = pixel("LUPLAYER/VIDEO/clip.mp4", 56, 24);
    // Grey has equal red and blue, so a small difference here means the first red image is gone.
    // Had the second burn started from the already burned clip, the left half would still be red.
    QVERIFY2(qAbs(left.red() - left.blue()) < 40, qPrintable(left.name()));
    QVERIFY2(right.blue() > 180 && right.red() < 90, qPrintable(right.name()));

    // The video fetched again becomes the new original.
    makeClip("LUPLAYER/VIDEO/clip.mp4", "green");
    // The text image is still the right one, so the left half shows the bare video. Green proves
    // the new clip was used: a burn from the old grey original would have too much red.
    runPrices();
    left = pixel("LUPLAYER/VIDEO/clip.mp4", 8, 24);
    QVERIFY2(left.green() > 90 && left.red() < 90, qPrintable(left.name()));
}

void tst_PriceBoardRun::stalledBurnIsEndedAndTheVideoKept()
{
    StubKit kit;
    // The empty loop leaves the last argument, the output file, in "last", and a partial result is
    // written there. The exec replaces the shell by sleep, so ending the process ends the sleep
    // too instead of leaving a child behind.
    kit.addScript("ffmpeg", "for last; do :; done\necho partial > \"$last\"\nexec sleep 30");
    m_root->write("LUPLAYER/VIDEO/clip.mp4", "original");
    m_root->write("LUPLAYER/TEXT/left.png", png(Qt::red, true));
    writePlayer("TEXT/left.png");
    // The stall limit of 300 ms is far below the stub's 30 seconds, so the burn is ended by the
    // engine and not by the stub.
    player("raspberry4", 6000, 300);
    runPrices();
    QCOMPARE(kit.calls("ffmpeg").size(), 1);
    // The unfinished output must never take the place of the video. The original bytes are still
    // there, the partial file is gone from TEMP, and the single call shows that the burn was not
    // tried again in this run.
    QCOMPARE(m_root->read("LUPLAYER/VIDEO/clip.mp4"), QByteArray("original"));
    QVERIFY(!m_root->exists("TEMP/clip.mp4"));
}

QTEST_MAIN(tst_PriceBoardRun)
#include "tst_PriceBoardRun.moc"
