/*
 * Runs the crowd-level model through real HTTP exchanges with a local fake server and checks the
 * request it sends, the texts it makes from the JSON answer and when its refresh timer runs.
 * init() gives each test a new server with a good default answer; a test that wants another one
 * sets it before setIdGroup(), because a new group is what starts the request. The refresh timer
 * rests while an answer is awaited, so several tests read a running timer as the end of the
 * request. The service address and the transfer limits are set through static calls that outlive a
 * model, so cleanup() puts them back.
 */
#include "API_AFFLUENCE.h"
#include "WidgetSettings.h"

#include "FakeMakerServer.h"
#include "TempDataRoot.h"
#include "TransferSettings.h"

#include <QSignalSpy>
#include <QtTest>

// The crowd-level model against a fake crowd-level service on 127.0.0.1.
class tst_API_AFFLUENCE : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void requestIsTheServiceForm();
    void groupNeedingEncodingIsFullyEncoded();
    void answersBecomeTexts_data();
    void answersBecomeTexts();
    void emptyOrSameGroupSendsNothing();
    void groupChangeDuringAStalledRequestHandlesOnlyTheNewAnswer();
    void refreshFollowsTheEndOfEachRequest();
    void hungReplyFailsAndRestartsTheRefresh_data();
    void hungReplyFailsAndRestartsTheRefresh();

private:
    static FakeMakerServer::Reply answer(const QByteArray &body) { return FakeMakerServer::text(body); }

    std::unique_ptr<TempDataRoot> m_root;
    std::unique_ptr<FakeMakerServer> m_server;
};

void tst_API_AFFLUENCE::init()
{
    m_root = std::make_unique<TempDataRoot>();
    m_server = std::make_unique<FakeMakerServer>();
    // When this check fails, Qt Test skips the test function, so no test runs against a server
    // that does not listen.
    QVERIFY(m_server->listen());
    WidgetSettings::setAffluenceBase(m_server->baseUrl());
    m_server->setReply("POST", "/BackEnd/",
        answer(R"({"affluenceTempsReelEnPourcentage":45,"affluenceTempsReel":132,"couleurHexa":"#00ff00"})"));
}

void tst_API_AFFLUENCE::cleanup()
{
    // Qt Test calls cleanup() after a failed test too, so the short limits of one test do not
    // carry over to the next.
    WidgetSettings::resetToDefaults();
    TransferSettings::resetToDefaults();
    m_server.reset();
    m_root.reset();
}

void tst_API_AFFLUENCE::requestIsTheServiceForm()
{
    API_AFFLUENCE model;
    QSignalSpy text(&model, &API_AFFLUENCE::textAffluenceChanged);
    model.setIdGroup(QStringLiteral("12"));
    QVERIFY(text.wait(10000));
    const FakeMakerServer::Request request = m_server->lastRequest();
    QCOMPARE(request.method, QByteArray("POST"));
    QCOMPARE(request.path, QByteArray("/BackEnd/"));
    // The whole header value is compared, so an added boundary or charset parameter would fail
    // here.
    QCOMPARE(request.header("Content-Type"), QByteArray("multipart/form-data"));
    QCOMPARE(request.body, QByteArray("affichage=getDataAffluence&idEnsemble=12"));
}

void tst_API_AFFLUENCE::groupNeedingEncodingIsFullyEncoded()
{
    // A space becomes %20 and not a plus sign, a literal plus becomes %2B, and é becomes its two
    // UTF-8 bytes, %C3%A9. An unencoded & would cut the value short and begin another field.
    QCOMPARE(API_AFFLUENCE::requestBody(QStringLiteral("a b+c&d=é")),
        QByteArray("affichage=getDataAffluence&idEnsemble=a%20b%2Bc%26d%3D%C3%A9"));
}

void tst_API_AFFLUENCE::answersBecomeTexts_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("pourcent");
    QTest::addColumn<QString>("people");
    QTest::addColumn<QString>("color");
    QTest::newRow("45") << QByteArray(
        R"({"affluenceTempsReelEnPourcentage":45,"affluenceTempsReel":132,"couleurHexa":"#0f0"})")
                        << "0.45"
                        << "132"
                        << "#0f0";
    // The percentage is divided by 100 and written without trailing zeros: 7 gives 0.07 and 100
    // gives 1. A missing colour gives an empty text, and in the next rows a missing head count
    // gives 0.
    QTest::newRow("7") << QByteArray(R"({"affluenceTempsReelEnPourcentage":7,"affluenceTempsReel":3})")
                       << "0.07"
                       << "3"
                       << "";
    QTest::newRow("100") << QByteArray(R"({"affluenceTempsReelEnPourcentage":100})") << "1"
                         << "0"
                         << "";
    // 150 gives 1.5: the value is not held down to 1.
    QTest::newRow("150") << QByteArray(R"({"affluenceTempsReelEnPourcentage":150})") << "1.5"
                         << "0"
                         << "";
    // A number with a fraction counts as no percentage at all, so the text is 0 and neither 0.45
    // nor 0.455.
    QTest::newRow("45.5 is not integral") << QByteArray(R"({"affluenceTempsReelEnPourcentage":45.5})") << "0"
                                          << "0"
                                          << "";
    // The raw bytes hold the key and 45, but the object is never closed. The expected 0 shows that
    // finding the key in the bytes is not enough.
    QTest::newRow("invalid JSON holding the key")
        << QByteArray(R"({"affluenceTempsReelEnPourcentage":45,)") << "0"
        << "0"
        << "";
}

void tst_API_AFFLUENCE::answersBecomeTexts()
{
    QFETCH(QByteArray, body);
    m_server->setReply("POST", "/BackEnd/", answer(body));
    API_AFFLUENCE model;
    QSignalSpy color(&model, &API_AFFLUENCE::colorAffluenceChanged);
    model.setIdGroup(QStringLiteral("12"));
    // Every row waits for the colour signal, so the model has to emit it even when the answer has
    // no colour or cannot be parsed.
    QVERIFY(color.wait(10000));
    QTEST(model.pourcentAffluence(), "pourcent");
    QTEST(model.textAffluence(), "people");
    QTEST(model.colorAffluence(), "color");
}

void tst_API_AFFLUENCE::emptyOrSameGroupSendsNothing()
{
    m_server->setReply("POST", "/BackEnd/", answer(R"({"messageErreur":"none"})")); // key absent
    API_AFFLUENCE model;
    QSignalSpy pourcent(&model, &API_AFFLUENCE::pourcentAffluenceChanged);
    model.setIdGroup(QString());
    model.setIdGroup(QStringLiteral("12"));
    model.setIdGroup(QStringLiteral("12"));
    // The running timer tells that the request has ended, so both counts below are taken after its
    // answer was handled. That answer lacks the percentage key: it restarts the refresh but does
    // not notify a percentage.
    QTRY_VERIFY_WITH_TIMEOUT(model.refreshTimer().isActive(), 10000);
    QCOMPARE(m_server->requestCount(), 1);
    QCOMPARE(pourcent.count(), 0);
}

void tst_API_AFFLUENCE::groupChangeDuringAStalledRequestHandlesOnlyTheNewAnswer()
{
    m_server->setHandler("POST", "/BackEnd/", [](const FakeMakerServer::Request &request) {
        FakeMakerServer::Reply reply;
        // The group is the last field of the body, so its ending tells the stalled group 1 from
        // group 2.
        if (request.body.endsWith("idEnsemble=1"))
            reply.stallBeforeHeaders = true;
        else
            reply = FakeMakerServer::text(R"({"affluenceTempsReelEnPourcentage":20,"affluenceTempsReel":9})");
        return reply;
    });
    API_AFFLUENCE model;
    QSignalSpy text(&model, &API_AFFLUENCE::textAffluenceChanged);
    model.setIdGroup(QStringLiteral("1"));
    // The first request must have reached the server before the group changes; otherwise there
    // would be no stalled request to abandon.
    QTRY_COMPARE_WITH_TIMEOUT(m_server->requestCount(), 1, 10000);
    model.setIdGroup(QStringLiteral("2"));
    QVERIFY(text.wait(10000));
    QCOMPARE(model.textAffluence(), QStringLiteral("9"));
    QVERIFY(model.refreshTimer().isActive());
    QTest::qWait(200); // the abandoned reply must not come back and stop anything
    QCOMPARE(text.count(), 1);
    QVERIFY(model.refreshTimer().isActive());
}

void tst_API_AFFLUENCE::refreshFollowsTheEndOfEachRequest()
{
    // 100 ms replaces the default refresh interval of 300000 ms, with which three requests could
    // not come within the 10-second wait.
    API_AFFLUENCE model(nullptr, 100);
    model.setIdGroup(QStringLiteral("12"));
    // The event loop has not run since setIdGroup(), so no answer can have been handled yet.
    QVERIFY(!model.refreshTimer().isActive()); // waiting for the answer
    QTRY_VERIFY_WITH_TIMEOUT(m_server->requestCount() >= 3, 10000);
    const QList<FakeMakerServer::Request> requests = m_server->requests();
    for (const FakeMakerServer::Request &request : requests)
        QCOMPARE(request.body, QByteArray("affichage=getDataAffluence&idEnsemble=12"));
}

void tst_API_AFFLUENCE::hungReplyFailsAndRestartsTheRefresh_data()
{
    QTest::addColumn<FakeMakerServer::Reply>("reply");
    // The rows come from the fake server, so a kind of reply added there is tested here without a
    // change.
    for (const auto &[name, reply] : FakeMakerServer::boundlessReplies())
        QTest::newRow(name) << reply;
}

void tst_API_AFFLUENCE::hungReplyFailsAndRestartsTheRefresh()
{
    QFETCH(FakeMakerServer::Reply, reply);
    // These limits are lowered before the model sends, and all lie far below the 10-second wait,
    // so a reply without an end has to be given up within the test's time.
    WidgetSettings::setRequestTimeoutMs(200);
    TransferSettings::setAnswerLimitBytes(256 * 1024);
    TransferSettings::setRequestDeadlineMs(1500);
    m_server->setReply("POST", "/BackEnd/", reply);
    API_AFFLUENCE model;
    model.setIdGroup(QStringLiteral("12"));
    QVERIFY(!model.refreshTimer().isActive());
    QTRY_VERIFY_WITH_TIMEOUT(model.refreshTimer().isActive(), 10000);
    // Five minutes: after a failure the model waits for its default interval and does not retry
    // sooner.
    QCOMPARE(model.refreshTimer().interval(), 300000);
}

QTEST_GUILESS_MAIN(tst_API_AFFLUENCE)
#include "tst_API_AFFLUENCE.moc"
