#include "StubKit.h"
#include "classParam.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// Starts the built program on a temporary data root and reads what it wrote.
class tst_ProgramStart : public QObject
{
    Q_OBJECT
private slots:
    void startsOnSynchronisationPage_data();
    void startsOnSynchronisationPage();
};

namespace {
QString datedLog(const QString &root)
{
    const QStringList logs = QDir(root).entryList({ QStringLiteral("Qdebug-*.txt") }, QDir::Files);
    if (logs.isEmpty())
        return {};
    QFile file(root + logs.constFirst());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

// Once the screen is chosen the log follows the screen's own data root.
QString datedLog(const QString &root, const QString &screenRoot)
{
    return screenRoot == root ? datedLog(root) : datedLog(root) + datedLog(screenRoot);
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

    StubKit stubs; // nothing the program starts can reach a real outside program
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString root = dir.path() + QStringLiteral("/LUBOX/");
    const QString screenRoot = dir.path() + QLatin1Char('/') + screenFolder + QLatin1Char('/');
    QVERIFY(QDir().mkpath(root));
    QVERIFY(QDir().mkpath(screenRoot));
    // The engine makes requests from the start: they go to a closed port of this machine.
    const QString offline = QStringLiteral("NOMDEDOMAINE=\"http://127.0.0.1:9/\"\n"
                                           "NOMDEDOMAINEDATETIME=\"http://127.0.0.1:9/\"\n"
                                           "NOMDEDOMAINEPRODUCTION=\"http://127.0.0.1:9/\"\n"
                                           "WEBSOCKET=\"ws://127.0.0.1:9\"\n");
    for (const QString &folder : { root, screenRoot }) {
        QFile maker(folder + QStringLiteral("MAKER.lupub"));
        QVERIFY(maker.open(QIODevice::WriteOnly));
        QString text = offline;
        if (!language.isEmpty() && folder == screenRoot)
            text += QStringLiteral("LANGUAGE=\"%1\"\n").arg(language);
        maker.write(classParam::cryptKey(classParam::dataFileKey(), text).toLatin1());
    }

    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("LUBOX_DATA_ROOT"), dir.path() + QStringLiteral("/LUBOX"));
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.setStandardOutputFile(QProcess::nullDevice());
    program.start(QStringLiteral(LUBOX_PROGRAM), arguments);
    QVERIFY(program.waitForStarted(10000));

    QTRY_VERIFY_WITH_TIMEOUT(
        datedLog(root, screenRoot).contains(QStringLiteral("=== LuSync Loader onLoaded ===")), 30000);
    QTRY_VERIFY_WITH_TIMEOUT(
        datedLog(root, screenRoot).contains(QStringLiteral("Largeur de l'écran:")), 30000);
    QCOMPARE(program.state(), QProcess::Running);

    program.terminate();
    if (!program.waitForFinished(10000)) {
        program.kill();
        program.waitForFinished(5000);
    }

    QVERIFY(QFile::exists(root + QStringLiteral("MAKER.lupub")));
    const QString log = datedLog(root, screenRoot);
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
}

QTEST_GUILESS_MAIN(tst_ProgramStart)
#include "tst_ProgramStart.moc"
