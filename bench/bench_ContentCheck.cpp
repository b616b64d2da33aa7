// The check cycle's content check on a generated tree of N media that has not changed since a
// first pass (listing, remembered local sums, comparison with the named list), beside a plain
// stat walk of the same tree. N = 2,000 and 20,000, best of three. Targets: at most 3x the
// walk, and ten times the media costing 8x to 12x the time.
#include "CheckRules.h"
#include "MediaSums.h"
#include "PathResolver.h"
#include "SyncRules.h"
#include "TempDataRoot.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <algorithm>

namespace {
// Generated media go to these four in turn, so 2,000 media put 500 in each. The content check
// lists them in this order too.
const char *const kFolders[] = { "IMAGE/", "VIDEO/", "TEXT/", "DATA/" };

// The two lists run in parallel: sums[i] is the sum of names[i]. Names are relative to LUPLAYER/
// and keep their folder, as in "VIDEO/m1.jpg".
struct Tree
{
    QStringList names;
    QStringList sums;
};

// The folders must exist before this runs; main makes them. Each file holds its own number 64
// times over, so no two have the same content, and sizes run from 64 bytes (m7) to 320 bytes
// (m19999).
Tree generate(int count)
{
    Tree tree;
    for (int i = 0; i < count; ++i) {
        const QString folder = QLatin1String(kFolders[i % 4]);
        // DATA/ media are .png because the check lists only *.png and *.jpg there; i = 3 gives
        // "DATA/m3.png".
        const QString name
            = folder + QStringLiteral("m%1").arg(i) + (folder == QLatin1String("DATA/") ? ".png" : ".jpg");
        QFile file(resolvePath(QStringLiteral("LUPLAYER/") + name));
        file.open(QIODevice::WriteOnly);
        file.write(QByteArray::number(i).repeated(64));
        // Closed before hashing, so that buffered bytes are in the file when fileMd5 opens it by
        // name.
        file.close();
        tree.names << name;
        tree.sums << SyncRules::fileMd5(file.fileName());
    }
    return tree;
}

// What the engine does once the new list is read: list, look up or hash, compare.
qint64 contentCheck(const Tree &tree, MediaSums &sums, int *hashed)
{
    QElapsedTimer clock;
    clock.start();
    // Loading and saving the sums both fall inside the timed span, so their cost counts against
    // the target.
    sums.load();
    QStringList local, localSums;
    for (const char *folder : kFolders) {
        const QString name = QLatin1String(folder);
        // An empty filter list makes entryList return every file of the folder.
        const QStringList filters = name == QLatin1String("DATA/")
            ? QStringList { QStringLiteral("*.png"), QStringLiteral("*.jpg") }
            : QStringList();
        const QStringList files = QDir(resolvePath(QStringLiteral("LUPLAYER/") + name))
                                      .entryList(filters, QDir::Files, QDir::Name);
        // entryList gives bare file names; the folder is put back in front so that they compare
        // with the names in the tree.
        for (const QString &file : files)
            local << name + file;
    }
    for (const QString &name : std::as_const(local)) {
        const QString path = resolvePath(QStringLiteral("LUPLAYER/") + name);
        QString sum = sums.lookup(name, path);
        // An empty answer means that no remembered sum can be used. The count is added to and
        // never cleared here, so the caller zeroes it before each pass.
        if (sum.isEmpty()) {
            sum = SyncRules::fileMd5(path);
            ++*hashed;
        }
        sums.remember(name, path, sum);
        localSums << sum;
    }
    const CheckRules::MediaPlan plan
        = CheckRules::compareMedia(tree.names, tree.sums, local, localSums, false);
    sums.save();
    // A difference would mean that the time measured is not that of an unchanged tree, so the run
    // ends.
    if (!plan.download.isEmpty() || !plan.remove.isEmpty())
        qFatal("the unchanged tree differs");
    return clock.nsecsElapsed();
}

qint64 statWalk()
{
    QElapsedTimer clock;
    clock.start();
    qint64 total = 0;
    QDirIterator it(resolvePath(QStringLiteral("LUPLAYER/")), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        // Asking for the size and the date makes QFileInfo really stat the file. Both go into a
        // total that is tested below, so the reads have a use.
        total += info.size() + info.lastModified().toMSecsSinceEpoch() % 2;
    }
    if (total < 0)
        qFatal("impossible");
    return clock.nsecsElapsed();
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    bool ok = true;
    qint64 checkTimes[2] = { 0, 0 };
    const int counts[2] = { 2000, 20000 };
    for (int c = 0; c < 2; ++c) {
        TempDataRoot root;
        for (const char *folder : kFolders)
            QDir().mkpath(resolvePath(QStringLiteral("LUPLAYER/") + QLatin1String(folder)));
        QDir().mkpath(resolvePath(QStringLiteral("LUSYNC/")));
        const Tree tree = generate(counts[c]);
        // The same object serves the first pass and the three timed ones.
        MediaSums sums;
        int hashed = 0;
        contentCheck(tree, sums, &hashed); // the first pass hashes everything
        qint64 best = std::numeric_limits<qint64>::max(), walk = best;
        for (int run = 0; run < 3; ++run) {
            hashed = 0;
            best = std::min(best, contentCheck(tree, sums, &hashed));
            walk = std::min(walk, statWalk());
            // One hash would make the figure a measure of reading files and not of looking up
            // sums.
            if (hashed != 0)
                qFatal("an unchanged medium was hashed again");
        }
        checkTimes[c] = best;
        const double ratio = double(best) / double(walk);
        out << "N=" << counts[c] << " content check " << best / 1000000.0 << " ms, stat walk "
            << walk / 1000000.0 << " ms, ratio " << ratio << " (target <= 3)\n";
        ok = ok && ratio <= 3.0;
    }
    // Both bounds count: 40 ms and then 400 ms gives 10 and passes, while 40 ms and then 280 ms
    // gives 7 and misses.
    const double growth = double(checkTimes[1]) / double(checkTimes[0]);
    out << "10x the media: " << growth << "x the time (target 8 to 12)\n";
    ok = ok && growth >= 8.0 && growth <= 12.0;
    out.flush();
    return ok ? 0 : 1;
}
