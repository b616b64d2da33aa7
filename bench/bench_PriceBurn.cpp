// Times a price-board run on "raspberry4" that burns a text image into each of four generated
// 10-second 720p clips, against the same four ffmpeg command lines run one after another.
// Target: the run costs at most 1.15x the direct runs (no idle ticks, one copy per original).
#include "FakeMakerServer.h"
#include "LuPlayer.h"
#include "PlayerFileWriter.h"
#include "PriceBoard.h"
#include "ProcessRunner.h"
#include "TempDataRoot.h"
#include "TransferSettings.h"
#include "classVersion.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QImage>
#include <QLoggingCategory>
#include <QTimer>

#include <cstdio>

namespace {
constexpr int clipCount = 4;

bool run(const QStringList &arguments)
{
    const ProcessRunner::Result result = ProcessRunner::run(QStringLiteral("ffmpeg"), arguments, 600000);
    if (!result.ok())
        std::fprintf(stderr, "ffmpeg failed: %s\n", result.standardError.constData());
    return result.ok();
}
} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    TempDataRoot root;
    QDir().mkpath(root.path("DATA"));
    QDir().mkpath(root.path("LUPLAYER/VIDEO"));
    QDir().mkpath(root.path("LUPLAYER/TEXT"));
    QDir().mkpath(root.path("DIRECT"));

    QStringList videos, texts;
    for (int i = 0; i < clipCount; ++i) {
        const QString video = QStringLiteral("VIDEO/clip%1.mp4").arg(i);
        const QString text = QStringLiteral("TEXT/price%1.png").arg(i);
        if (!run({ "-v", "error", "-y", "-f", "lavfi", "-i", "testsrc=size=1280x720:rate=25", "-f", "lavfi",
                "-i", "sine=frequency=440", "-t", "10", "-pix_fmt", "yuv420p", "-c:a", "aac",
                root.path("LUPLAYER/" + video) }))
            return 1;
        QImage image(1280, 720, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        for (int y = 600; y < 700; ++y)
            for (int x = 40; x < 600; ++x)
                image.setPixelColor(x, y, QColor(200, 0, 0));
        image.save(root.path("LUPLAYER/" + text));
        QFile::copy(root.path("LUPLAYER/" + video), root.path("DIRECT/clip" + QString::number(i) + ".mp4"));
        videos << video;
        texts << text;
    }

    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < clipCount; ++i) {
        if (!run(PriceBoard::ffmpegArguments(root.path("DIRECT/clip" + QString::number(i) + ".mp4"),
                root.path("LUPLAYER/" + texts.at(i)), root.path("DIRECT/out" + QString::number(i) + ".mp4"))))
            return 1;
    }
    const qint64 direct = clock.elapsed();

    FakeMakerServer server;
    server.listen();
    server.installMakerRoutes();
    TransferSettings::setPriceServiceBase(server.baseUrl());
    classVersion::setNomDeDomaine(server.baseUrl().chopped(1));
    classVersion::setSystem(QStringLiteral("raspberry4"));
    classVersion::setMarque(QStringLiteral("NORVA"));
    root.write("LUPLAYER/TEXT/board-12.png", QByteArray()); // present: no download
    const int slides = clipCount + 1;
    PlayerFileWriter::writePlayer(root, "MAIN",
        { { "PRIORITE", "Normale" }, { "SLIDEENABLE", QStringList(slides, "ON").join('|') },
            { "SLIDETYPE", "WIDGETPRIX|" + QStringList(clipCount, "VIDEO").join('|') },
            { "SLIDEDELAY", QStringList(slides, "10").join('|') },
            { "NUMEROECRAN", QStringList(slides, "1").join('|') },
            { "NOMAFFICHE", QStringList(slides, "s").join('|') }, { "WIDGETTEXTDEFIL", "REF" },
            { "SLIDENAMEVIDEO", "|" + videos.join('|') }, { "SLIDENAMETXT", "|" + texts.join('|') } });

    LuPlayer player;
    QTimer *priceTimer = player.findChild<QTimer *>(QStringLiteral("timerPrice"));
    clock.restart();
    player.updateLuPlayer();
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (!priceTimer->isActive())
            loop.quit();
    });
    poll.start(5);
    loop.exec();
    const qint64 priced = clock.elapsed();

    const double ratio = direct > 0 ? double(priced) / double(direct) : 0;
    std::printf("direct ffmpeg runs: %lld ms\nprice-board run:    %lld ms\nratio: %.3f (target <= 1.15)\n",
        static_cast<long long>(direct), static_cast<long long>(priced), ratio);
    return ratio <= 1.15 ? 0 : 1;
}
