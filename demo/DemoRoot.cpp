// Builds the demo data root: copies the bundled tag files and draws the slide pictures the
// demo players name, so that the demo needs no downloaded content. The program never runs on
// this root: a bundled file that changed is copied again, and the server addresses of
// MAKER.lupub are pointed at a closed port of this machine at every build, so that the demo box
// plays offline and never reaches out. With --fresh it makes the copy a demo run starts on.
#include "DataRootCopy.h"
#include "classParam.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

struct Picture
{
    const char *name;
    QColor from;
    QColor to;
    const char *title;
};

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Bundled files that are missing or differ; the others keep their time, so a build that
// changed nothing leaves the root as it was.
bool copyChanged(const QString &source, const QString &target)
{
    QDirIterator it(source, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    bool ok = true;
    while (it.hasNext()) {
        const QString file = it.next();
        const QString destination = target + QDir(source).relativeFilePath(file);
        if (QFileInfo::exists(destination) && contents(destination) == contents(file))
            continue;
        QDir().mkpath(QFileInfo(destination).absolutePath());
        QFile::remove(destination);
        ok = QFile::copy(file, destination) && ok;
    }
    return ok;
}

// The demo run's own root, made anew from the built one at each run: a demo box starting for
// the first time, whatever the last run left (its logs stay readable until the next run).
int freshCopy(const QString &built, const QString &run)
{
    const QString builtPath = QDir(built).canonicalPath();
    const QString runPath = QDir(run).absolutePath();
    // The run's folder is removed first: never the built root or a folder holding it.
    if (!QFileInfo::exists(built + QStringLiteral("MAKER.lupub")) || builtPath == runPath
        || builtPath.startsWith(runPath + QLatin1Char('/'))) {
        QTextStream(stderr) << "lubox_demo_root: cannot make " << run << " from " << built << "\n";
        return 2;
    }
    QString failed;
    if (!QDir(run).removeRecursively() || !DataRootCopy::copy(built, run, &failed)) {
        QTextStream(stderr) << "lubox_demo_root: cannot make " << run << " (" << failed << ")\n";
        return 1;
    }
    return 0;
}

bool drawPicture(const QString &path, const Picture &picture)
{
    if (QFileInfo::exists(path))
        return true;
    QImage image(1920, 1080, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 1920, 1080);
    gradient.setColorAt(0, picture.from);
    gradient.setColorAt(1, picture.to);
    painter.fillRect(image.rect(), gradient);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 40));
    for (int i = 0; i < 6; ++i)
        painter.drawEllipse(QPoint(260 + i * 280, 820 - (i % 2) * 160), 120 + i * 10, 120 + i * 10);
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setPixelSize(120);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(image.rect().adjusted(0, 0, 0, -300), Qt::AlignCenter, QString::fromUtf8(picture.title));
    painter.end();
    QDir().mkpath(QFileInfo(path).absolutePath());
    return image.save(path, "JPG", 85);
}

// A port nothing listens on: every request of the demo box fails at once, on this machine.
const char *const kOfflineBase = "http://127.0.0.1:9/";
const char *const kOfflineWebSocket = "ws://127.0.0.1:9";

bool writeOfflineMaker(const QString &path)
{
    classParam maker;
    if (QFileInfo::exists(path))
        maker.loadParamsNoCheck(path, { QStringLiteral("ALL") });
    QStringList keys = maker.m_table.value(0);
    QStringList values = maker.m_table.value(1);
    const QList<QPair<QString, QString>> offline {
        { QStringLiteral("NOMDEDOMAINE"), QString::fromLatin1(kOfflineBase) },
        { QStringLiteral("NOMDEDOMAINEDATETIME"), QString::fromLatin1(kOfflineBase) },
        { QStringLiteral("NOMDEDOMAINEPRODUCTION"), QString::fromLatin1(kOfflineBase) },
        { QStringLiteral("WEBSOCKET"), QString::fromLatin1(kOfflineWebSocket) },
    };
    for (const auto &pair : offline) {
        const qsizetype index = keys.indexOf(pair.first);
        if (index >= 0 && index < values.size()) {
            values[index] = pair.second;
        } else {
            keys.append(pair.first);
            values.append(pair.second);
        }
    }
    // The plain form, which every reader accepts; the program enciphers it when it writes.
    QByteArray text;
    for (qsizetype i = 0; i < keys.size() && i < values.size(); ++i) {
        if (keys.at(i) == QLatin1String("EMPREINTE"))
            continue;
        text += keys.at(i).toUtf8() + "=\"" + values.at(i).toUtf8() + "\"\r\n";
    }
    text += "EMPREINTE=\"\"\r\n";
    if (contents(path) == text)
        return true;
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size() && file.commit();
}

} // namespace

int main(int argc, char *argv[])
{
    // The copy draws nothing: no application object, whose platform would only print warnings.
    if (argc == 4 && qstrcmp(argv[1], "--fresh") == 0) {
        return freshCopy(QDir(QString::fromLocal8Bit(argv[2])).absolutePath() + QLatin1Char('/'),
            QDir(QString::fromLocal8Bit(argv[3])).absolutePath());
    }
    // Drawing text needs the font database of a GUI application, but never a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // A build run as root has no session runtime folder; Qt would warn at every build.
    QTemporaryDir runtime;
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR") && runtime.isValid())
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        QTextStream(stderr) << "usage: lubox_demo_root <bundled root> <target data root>\n"
                               "       lubox_demo_root --fresh <built data root> <demo run's data root>\n";
        return 2;
    }
    const QString source = QDir(args.at(1)).absolutePath() + QLatin1Char('/');
    const QString target = QDir(args.at(2)).absolutePath() + QLatin1Char('/');
    QDir().mkpath(target);

    const Picture pictures[] = {
        { "accueil-1.jpg", QColor("#0b3d91"), QColor("#1e88e5"), "Bienvenue" },
        { "accueil-2.jpg", QColor("#1b5e20"), QColor("#66bb6a"), "Ouvert 9h - 19h" },
        { "accueil-3.jpg", QColor("#4a148c"), QColor("#ab47bc"), "LuBox démo" },
        { "offres-1.jpg", QColor("#b71c1c"), QColor("#ff7043"), "Offre du jour" },
        { "offres-2.jpg", QColor("#e65100"), QColor("#ffca28"), "Nouveautés" },
    };
    bool ok = copyChanged(source, target);
    ok = writeOfflineMaker(target + QStringLiteral("MAKER.lupub")) && ok;
    for (const Picture &picture : pictures)
        ok = drawPicture(
                 target + QStringLiteral("LUPLAYER/DEMO/") + QString::fromLatin1(picture.name), picture)
            && ok;
    if (!ok)
        QTextStream(stderr) << "lubox_demo_root: some demo files could not be written under " << target
                            << "\n";
    return ok ? 0 : 1;
}
