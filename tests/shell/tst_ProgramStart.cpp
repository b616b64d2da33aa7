#include "ProgramRun.h"
#include "classParam.h"

#include <QDir>
#include <QFile>
#include <QtTest>

// Starts the built program on a temporary data root and reads what it wrote.
class tst_ProgramStart : public QObject
{
    Q_OBJECT
private slots:
    void startsOnSynchronisationPage_data();
    void startsOnSynchronisationPage();
};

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

QTEST_GUILESS_MAIN(tst_ProgramStart)
#include "tst_ProgramStart.moc"
