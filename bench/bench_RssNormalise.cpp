// Normalising one 2000-item feed (parse, keep the newest 2000, point the pictures at local
// copies, write the file) beside a bare DOM parse and serialisation of the same file.
// Target: the normalisation costs at most three times the bare pass, so one feed fits in one
// tick of the reader (each date read once, nothing quadratic).
#include "RssRules.h"
#include "TempDataRoot.h"

#include <QCoreApplication>
#include <QDir>
#include <QDomDocument>
#include <QElapsedTimer>
#include <QFile>
#include <QLocale>
#include <QTextStream>

#include <functional>

namespace {
constexpr int kItems = 2000;

QByteArray generatedFeed()
{
    const QLocale english(QLocale::English);
    const QDateTime start(QDate(2024, 1, 1), QTime(8, 0));
    QByteArray feed = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<rss version=\"2.0\" "
                      "xmlns:media=\"http://search.yahoo.com/mrss/\"><channel><title>Bench</title>"
                      "<image><url>http://news.example/img/logo.png</url></image>\n";
    for (int i = 0; i < kItems; ++i) {
        // Dates out of order, so the sort has work to do.
        const QDateTime date = start.addSecs(qint64((i * 7919) % kItems) * 60);
        feed += "<item><title>Titre numero " + QByteArray::number(i)
            + " https://news.example/a</title><description>"
            + QByteArray("Une description de longueur moyenne, avec &amp;nbsp; et des accents. ").repeated(4)
            + "</description><pubDate>"
            + english.toString(date, QStringLiteral("ddd, dd MMM yyyy hh:mm:ss")).toUtf8()
            + " +0100</pubDate><media:content url=\"http://pics.example/2024/" + QByteArray::number(i)
            + "/photo.jpg\" length=\"1234\"/></item>\n";
    }
    return feed + "</channel></rss>\n";
}

// Best of five rounds, the two passes in alternation so that a busy machine slows both alike.
QPair<double, double> millisecondsPerPass(
    const std::function<void()> &first, const std::function<void()> &second)
{
    double best[2] = { 1e300, 1e300 };
    const std::function<void()> *passes[2] = { &first, &second };
    for (int round = 0; round < 5; ++round) {
        for (int pass = 0; pass < 2; ++pass) {
            QElapsedTimer timer;
            timer.start();
            (*passes[pass])();
            best[pass] = qMin(best[pass], double(timer.nsecsElapsed()) / 1e6);
        }
    }
    return { best[0], best[1] };
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});

    TempDataRoot root;
    const QString folder = root.path(QStringLiteral("RSS/"));
    QDir().mkpath(folder);
    const QByteArray feed = generatedFeed();
    int kept = 0;

    const auto [normalise, bare] = millisecondsPerPass(
        [&] {
            root.write(QStringLiteral("RSS/bench.tmp"), feed);
            QString channel;
            QStringList queue;
            const RssRules::Items items = RssRules::fixImageUrls(
                RssRules::sortItems(
                    RssRules::parseFile(folder + QStringLiteral("bench.tmp"), &channel), kItems),
                &channel, &queue, folder, QString(), QString());
            RssRules::writeXml(folder, QStringLiteral("bench"), items, channel);
            kept = int(items.size());
        },
        [&] {
            root.write(QStringLiteral("RSS/bare.tmp"), feed);
            QFile in(folder + QStringLiteral("bare.tmp"));
            in.open(QIODevice::ReadOnly);
            QDomDocument document;
            document.setContent(&in, false);
            QFile out(folder + QStringLiteral("bare.xml"));
            out.open(QIODevice::WriteOnly);
            out.write(document.toString(4).toUtf8());
        });

    const double ratio = normalise / bare;
    QTextStream stdOut(stdout);
    stdOut << "feed: " << kItems << " items, " << feed.size() << " bytes; " << kept << " kept\n";
    stdOut << QStringLiteral("normalise %1 ms, bare DOM parse and write %2 ms, ratio %3 (target <= 3)\n")
                  .arg(normalise, 0, 'f', 1)
                  .arg(bare, 0, 'f', 1)
                  .arg(ratio, 0, 'f', 2);
    stdOut << (ratio <= 3.0 && kept == kItems ? "target met\n" : "target MISSED\n");
    return ratio <= 3.0 && kept == kItems ? 0 : 1;
}
