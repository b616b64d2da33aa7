#include "ProgramRun.h"
#include "TcpFrame.h"
#include "classParam.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QtTest>

// Starts the built program on a temporary data root and reads what it wrote.
class tst_ProgramStart : public QObject
{
    Q_OBJECT
private slots:
    void startsOnSynchronisationPage_data();
    void startsOnSynchronisationPage();
    void controlServerAnswersOnLoopbackOnly();
};

namespace {
// The engine makes requests from the start: they go to a closed port of this machine.
bool writeOfflineMaker(const QString &folder, const QString &language)
{
    QFile maker(folder + QStringLiteral("MAKER.lupub"));
    if (!maker.open(QIODevice::WriteOnly))
        return false;
    QString text = QStringLiteral("NOMDEDOMAINE=\"http://127.0.0.1:9/\"\n"
                                  "NOMDEDOMAINEDATETIME=\"http://127.0.0.1:9/\"\n"
                                  "NOMDEDOMAINEPRODUCTION=\"http://127.0.0.1:9/\"\n"
                                  "WEBSOCKET=\"ws://127.0.0.1:9\"\n");
    if (!language.isEmpty())
        text += QStringLiteral("LANGUAGE=\"%1\"\n").arg(language);
    return maker.write(classParam::cryptKey(classParam::dataFileKey(), text).toLatin1()) > 0;
}

// The local addresses (hexadecimal, as the kernel lists them) of the listening TCP sockets at a port.
QStringList listeningAddresses(quint16 port)
{
    QStringList addresses;
    for (const char *table : { "/proc/net/tcp", "/proc/net/tcp6" }) {
        QFile file(QString::fromLatin1(table));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QList<QByteArray> lines = file.readAll().split('\n');
        for (const QByteArray &line : lines.mid(1)) {
            const QList<QByteArray> columns = line.simplified().split(' ');
            if (columns.size() < 4 || columns.at(3) != "0A") // 0A: LISTEN
                continue;
            const QList<QByteArray> local = columns.at(1).split(':');
            bool ok = false;
            if (local.size() == 2 && local.at(1).toUInt(&ok, 16) == port && ok)
                addresses << QString::fromLatin1(local.at(0));
        }
    }
    return addresses;
}
} // namespace

void tst_ProgramStart::startsOnSynchronisationPage_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("screenFolder"); // the chosen screen's data root, under the temporary folder
    QTest::addColumn<QString>("language"); // stored there before the start; empty: none
    QTest::addColumn<QStringList>("expectedLines");

    QTest::newRow("plain") << QStringList() << QStringLiteral("LUBOX") << QString()
                           << QStringList { QStringLiteral(">> Écran cible (auto): ECRAN1 "),
                                  QStringLiteral("📖 Aucune langue sauvegardée, utilisation du français"),
                                  QStringLiteral("✅ Traduction chargée: :/translations/FRA.qm") };
    QTest::newRow("fast start, german")
        << QStringList { QStringLiteral("2") } << QStringLiteral("LUBOX") << QStringLiteral("GER")
        << QStringList { QStringLiteral(">> Écran cible (auto): ECRAN1 "),
               QStringLiteral("📖 Langue chargée depuis config: GER"),
               QStringLiteral("✅ Traduction chargée: :/translations/GER.qm"),
               QStringLiteral("Démarrage rapide!!!!!!!!!!!!") };
    // The presets come from the first screen's data root, the language from the second's.
    QTest::newRow("second screen, its own language")
        << QStringList { QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("800"),
               QStringLiteral("600"), QStringLiteral("ECRAN2") }
        << QStringLiteral("LUBOX2") << QStringLiteral("ITL")
        << QStringList { QStringLiteral(">> Écran cible (args): ECRAN2 index Qt=0 pos=(0,0) taille=800x600"),
               QStringLiteral("📖 Langue chargée depuis config: ITL"),
               QStringLiteral("✅ Traduction chargée: :/translations/ITL.qm"),
               QStringLiteral(">> setGeometry: (0,0) 800x600") };
}

void tst_ProgramStart::startsOnSynchronisationPage()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, screenFolder);
    QFETCH(QString, language);
    QFETCH(QStringList, expectedLines);

    ProgramRun run; // its stubs: nothing the program starts can reach a real outside program
    QVERIFY(run.isValid());
    const QString root = run.root();
    const QString screenRoot = run.folder() + QLatin1Char('/') + screenFolder + QLatin1Char('/');
    QVERIFY(QDir().mkpath(screenRoot));
    for (const QString &folder : { root, screenRoot })
        QVERIFY(writeOfflineMaker(folder, folder == screenRoot ? language : QString()));

    QVERIFY(run.start(QStringLiteral(LUBOX_PROGRAM), arguments));
    QVERIFY2(run.waitForLog(QStringLiteral("=== LuSync Loader onLoaded ==="), 60000),
        qPrintable(run.log().right(3000) + run.console()));
    QVERIFY2(run.waitForLog(QStringLiteral("Largeur de l'écran:"), 60000), qPrintable(run.log().right(3000)));
    QVERIFY(run.isRunning());
    run.stop();

    QVERIFY(QFile::exists(root + QStringLiteral("MAKER.lupub")));
    const QString log = run.log();
    QStringList expected { QStringLiteral("# START KO-BOX QML VERSION"), QStringLiteral("System: "),
        QStringLiteral("╔══ Détection écrans "), QStringLiteral("║  Nombre d'écrans détectés: 1"),
        QStringLiteral("Font Ratio: "), QStringLiteral("LuBox - Version QObject/QML"),
        QStringLiteral("LuPlayer - Version QObject/QML"), QStringLiteral("Lancement Synch"),
        QStringLiteral("✅ luBox.syncInstance: LUSYNC(") };
    expected += expectedLines;
    for (const QString &line : std::as_const(expected))
        QVERIFY2(log.contains(line), qPrintable(QStringLiteral("missing: ") + line));
    QVERIFY(log.indexOf(QStringLiteral("# START KO-BOX QML VERSION"))
        < log.indexOf(QStringLiteral("LuBox - Version QObject/QML")));
    QVERIFY(!log.contains(QStringLiteral("Lancement Player")));
    // No page of the window complained while it was built.
    QVERIFY2(!log.contains(QStringLiteral("qrc:/qml6/")), qPrintable(log));
    // At the default level the console stays silent: no debug line, no warning of Qt's.
    QVERIFY2(run.console().isEmpty(), qPrintable(run.console()));
}

// The program's control server listens where its settings say (the tests': 127.0.0.1, a free
// port) and nowhere else, and answers there.
void tst_ProgramStart::controlServerAnswersOnLoopbackOnly()
{
    ProgramRun run;
    QVERIFY(run.isValid());
    run.setEnvironment(QStringLiteral("LUBOX_CONTROL_ADDRESS"), QStringLiteral("127.0.0.1"));
    run.setEnvironment(QStringLiteral("LUBOX_CONTROL_PORT"), QStringLiteral("0"));
    QVERIFY(QDir().mkpath(run.root()));
    QVERIFY(writeOfflineMaker(run.root(), QString()));
    QVERIFY(run.start(QStringLiteral(LUBOX_PROGRAM)));
    const QString started = QStringLiteral("Le serveur a été démarré sur le port <strong>");
    QVERIFY2(run.waitForLog(started, 60000), qPrintable(run.log().right(3000) + run.console()));
    const QRegularExpressionMatch match
        = QRegularExpression(QRegularExpression::escape(started) + QStringLiteral("(\\d+)</strong>"))
              .match(run.log());
    QVERIFY(match.hasMatch());
    const quint16 port = quint16(match.captured(1).toUInt());
    QVERIFY(port != 0);
    QCOMPARE(listeningAddresses(port), QStringList { QStringLiteral("0100007F") }); // 127.0.0.1 only

    QTcpSocket peer;
    peer.connectToHost(QHostAddress::LocalHost, port);
    QVERIFY(peer.waitForConnected(30000));
    peer.write(TcpFrame::build('D', {}) + TcpFrame::LineFeed);
    QTRY_VERIFY_WITH_TIMEOUT(peer.canReadLine(), 30000);
    const TcpFrame::Split reply = TcpFrame::split(peer.readLine());
    QCOMPARE(reply.frames.size(), 1);
    const TcpFrame::Check status = TcpFrame::check(reply.frames.first());
    QCOMPARE(status.error, TcpFrame::Error::None);
    QCOMPARE(status.payload.size(), 1 + 38); // "D" and the status record
    run.stop();
}

QTEST_GUILESS_MAIN(tst_ProgramStart)
#include "tst_ProgramStart.moc"
