#include "SyncFixture.h"

#include "FakeMakerServer.h"
#include "LogCapture.h"
#include "TransferSettings.h"
#include "classParam.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>

using namespace SyncFixture;

// The scripts fetched by name from a fake script service through the transfer worker: a script
// enciphered against a published RC4 keystream, errors and time-outs skipped, a late answer never
// taken for the next script's, names and answers refused, a failed write leaving the old file;
// the empty list stopping the timer.
class tst_ScriptDownload : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void fetched_data();
    void fetched();
    void lateAnswerIsNotTheNextOnes();
    void failedWriteKeepsTheOldFile();
    void emptyListStopsTheTimer();

private:
    void step(LUSYNC &engine)
    {
        QMetaObject::invokeMethod(&engine, "GuideTelechargementPython", Qt::DirectConnection);
    }
    // Steps until the list is done and the procedure has stopped its timer.
    bool runList(LUSYNC &engine)
    {
        engine.pythonTimer()->start();
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 20000) {
            step(engine);
            if (!engine.pythonTimer()->isActive())
                return engine.scriptsToFetch().isEmpty();
            QTest::qWait(5);
        }
        return false;
    }
    // The script service's answer for each name: a body, or a stall.
    void serve(const QHash<QString, FakeMakerServer::Reply> &replies)
    {
        m_server->setHandler("POST", "/WebManager/api/media/getPythonByUUID",
            [replies](const FakeMakerServer::Request &request) {
                const QString uuid = QJsonDocument::fromJson(request.body).object().value("uuid").toString();
                return replies.value(uuid, FakeMakerServer::text("inconnu", 404));
            });
    }
    QStringList askedFor() const
    {
        QStringList names;
        for (const FakeMakerServer::Request &request :
            m_server->requestsTo("/WebManager/api/media/getPythonByUUID"))
            names << QJsonDocument::fromJson(request.body).object().value("uuid").toString();
        return names;
    }

    std::unique_ptr<TempDataRoot> m_root;
    std::unique_ptr<FakeMakerServer> m_server;
    std::unique_ptr<LogCapture> m_log;
    QString m_oldKey;
};

namespace {
// RFC 6229: the first 32 bytes of RC4's keystream under the 40-bit key 0x0102030405.
const QByteArray kKeystream
    = QByteArray::fromHex("b2396305f03dc027ccc3524a0a1118a86982944f18fc82d589c403a47a0d0919");
const QByteArray kScript = "print('vitrine')\nrun(42)\n"; // 25 bytes

QByteArray enciphered(const QByteArray &plain)
{
    QByteArray out = plain;
    for (int i = 0; i < out.size(); ++i)
        out[i] = char(out.at(i) ^ kKeystream.at(i));
    return out.toHex().toUpper();
}
FakeMakerServer::Reply script(const QByteArray &hex)
{
    return FakeMakerServer::json({ { "python", QString::fromLatin1(hex) } });
}
FakeMakerServer::Reply stalled()
{
    FakeMakerServer::Reply reply;
    reply.stallBeforeHeaders = true;
    return reply;
}
const QString kA = QStringLiteral("0b7c2f1e-94d1-4c3a-a2f0-5d6b7e8f9a01");
const QString kB = QStringLiteral("Vitrine-Ete2024");
} // namespace

void tst_ScriptDownload::init()
{
    quietTimers();
    SyncSettings::setPeriod(SyncSettings::ScriptAnswerWait, 20000);
    m_oldKey = classParam::dataFileKey();
    classParam::setDataFileKey(QStringLiteral("0102030405"));
    m_server = std::make_unique<FakeMakerServer>();
    QVERIFY(m_server->listen());
    TransferSettings::setScriptServiceBase(m_server->baseUrl());
    m_root = std::make_unique<TempDataRoot>(QStringLiteral("raspbian"));
    classVersion::setSystem(QStringLiteral("raspberry4"));
    m_log = std::make_unique<LogCapture>(QStringList { QStringLiteral("lubox.sync") });
}

void tst_ScriptDownload::cleanup()
{
    m_log.reset();
    m_server.reset();
    m_root.reset();
    classParam::setDataFileKey(m_oldKey);
    TransferSettings::resetToDefaults();
    SyncSettings::resetToDefaults();
    classVersion::setSystem(QString());
}

void tst_ScriptDownload::fetched_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<int>("waitMs");
    QTest::addColumn<QStringList>("asked"); // what reached the service
    QTest::addColumn<QStringList>("stored"); // the names with a file, holding the script
    QTest::addColumn<QString>("logged");

    QTest::newRow("a script") << QStringList { kA } << 20000 << QStringList { kA } << QStringList { kA }
                              << "";
    QTest::newRow("an error, then a script")
        << QStringList { "absent", kA } << 20000 << QStringList { "absent", kA } << QStringList { kA }
        << "Erreur téléchargement Python détectée";
    QTest::newRow("no answer in time: skipped")
        << QStringList { "lent", kA } << 500 << QStringList { "lent", kA } << QStringList { kA }
        << "sans réponse";
    QTest::newRow("a name that would leave the folder")
        << QStringList { "../DATA/BOX", kA } << 20000 << QStringList { kA } << QStringList { kA } << "refusé";
    QTest::newRow("an answer that is not cipher text")
        << QStringList { "texte", kB } << 20000 << QStringList { "texte", kB } << QStringList { kB }
        << "illisible";
}

void tst_ScriptDownload::fetched()
{
    QFETCH(QStringList, names);
    QFETCH(int, waitMs);
    QFETCH(QStringList, stored);
    QFETCH(QString, logged);
    SyncSettings::setPeriod(SyncSettings::ScriptAnswerWait, waitMs);
    serve({ { kA, script(enciphered(kScript)) }, { kB, script(enciphered(kScript)) }, { "lent", stalled() },
        { "texte", script("print('en clair')") } });
    LUSYNC engine;
    engine.setScriptsToFetch(names);
    QVERIFY(runList(engine));
    QTEST(askedFor(), "asked");
    for (const QString &name : names) {
        const QString file = QStringLiteral("LUPLAYER/") + name + QStringLiteral(".py");
        if (stored.contains(name))
            QCOMPARE(m_root->read(file), kScript);
        else if (!name.contains(QLatin1Char('/')))
            QVERIFY2(!m_root->exists(file), qPrintable(file));
    }
    QVERIFY(!m_root->exists(QStringLiteral("DATA/BOX.py")));
    if (!logged.isEmpty())
        QVERIFY2(!LogCapture::lineContaining(logged).isEmpty(), qPrintable(logged));
    // The account goes with each request.
    for (const FakeMakerServer::Request &request :
        m_server->requestsTo("/WebManager/api/media/getPythonByUUID"))
        QVERIFY(QJsonDocument::fromJson(request.body).object().contains("nomCompte"));
}

void tst_ScriptDownload::lateAnswerIsNotTheNextOnes()
{
    SyncSettings::setPeriod(SyncSettings::ScriptAnswerWait, 300);
    serve({ { kA, stalled() }, { kB, stalled() } });
    LUSYNC engine;
    engine.setScriptsToFetch({ kA, kB });
    step(engine); // A asked
    QTRY_COMPARE_WITH_TIMEOUT(askedFor(), QStringList { kA }, 10000);
    QElapsedTimer clock;
    clock.start();
    while (engine.scriptsToFetch() != QStringList { kB } && clock.elapsed() < 10000) {
        step(engine);
        QTest::qWait(5);
    }
    QCOMPARE(engine.scriptsToFetch(), QStringList { kB });
    step(engine); // B asked
    QTRY_COMPARE_WITH_TIMEOUT(askedFor(), (QStringList { kA, kB }), 10000);
    // A's answer arrives now: it is not B's.
    const QString hex = QString::fromLatin1(enciphered(kScript));
    QMetaObject::invokeMethod(&engine, "slotInfoPython", Qt::DirectConnection, Q_ARG(QString, QString()),
        Q_ARG(QString, hex), Q_ARG(QString, kA));
    for (int i = 0; i < 3; ++i)
        step(engine);
    QVERIFY(!m_root->exists(QStringLiteral("LUPLAYER/") + kB + QStringLiteral(".py")));
    QVERIFY(!m_root->exists(QStringLiteral("LUPLAYER/") + kA + QStringLiteral(".py")));
    // B's own answer is.
    QMetaObject::invokeMethod(&engine, "slotInfoPython", Qt::DirectConnection, Q_ARG(QString, QString()),
        Q_ARG(QString, hex), Q_ARG(QString, kB));
    for (int i = 0; i < 3; ++i)
        step(engine);
    QCOMPARE(m_root->read(QStringLiteral("LUPLAYER/") + kB + QStringLiteral(".py")), kScript);
}

void tst_ScriptDownload::failedWriteKeepsTheOldFile()
{
    serve({ { kA, script(enciphered(kScript)) } });
    const QString file = QStringLiteral("LUPLAYER/") + kA + QStringLiteral(".py");
    QVERIFY(m_root->write(file, "old"));
    LUSYNC engine;
    engine.setScriptsToFetch({ kA });
    // Past a few bytes every file write of this process fails, as on a full disk.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit previous {};
    QVERIFY(::getrlimit(RLIMIT_FSIZE, &previous) == 0);
    rlimit small = previous;
    small.rlim_cur = 8;
    QVERIFY(::setrlimit(RLIMIT_FSIZE, &small) == 0);
    const bool done = runList(engine);
    ::setrlimit(RLIMIT_FSIZE, &previous);
    QVERIFY(done);
    QCOMPARE(m_root->read(file), QByteArray("old"));
    QVERIFY(!LogCapture::lineContaining(QStringLiteral(" write")).isEmpty());
    QVERIFY(LogCapture::lineContaining(QStringLiteral("File Python enregistré")).isEmpty());
}

void tst_ScriptDownload::emptyListStopsTheTimer()
{
    LUSYNC engine;
    engine.pythonTimer()->start();
    step(engine);
    QVERIFY(engine.pythonTimer()->isActive());
    step(engine);
    QVERIFY(!engine.pythonTimer()->isActive());
    QCOMPARE(m_server->requestCount(), 0);
}

QTEST_GUILESS_MAIN(tst_ScriptDownload)
#include "tst_ScriptDownload.moc"
