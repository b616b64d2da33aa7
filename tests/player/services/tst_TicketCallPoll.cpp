// The ticket-call poll inside its engine, against the real transfer controller and a local fake
// of the queue-ticket service.
#include "Controller.h"
#include "FakeMakerServer.h"
#include "LuPlayer.h"
#include "PlayerFileWriter.h"
#include "SystemSettings.h"
#include "TempDataRoot.h"
#include "TicketCallPoll.h"
#include "TransferSettings.h"
#include "classVersion.h"

#include <QJsonObject>
#include <QTimer>
#include <QtTest>

#include <memory>

class tst_TicketCallPoll : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void pollAnswerYesOpensTouchModeOnceUntilExit();
    void pollAnswerNoAsksEveryThirdTick();
    void pollWithoutAnswerWaitsAndAsksAgain();

private:
    LuPlayer &player();
    TicketCallPoll &poll() { return *player().ticketCallPoll(); }
    QTimer *timer() { return player().findChild<QTimer *>(QStringLiteral("timerEvents")); }
    // One main player, the main file naming this web application.
    void loadPlayer(const QString &webAppUrl);
    void setAnswer(bool tickets, int status = 200);

    std::unique_ptr<TempDataRoot> m_root;
    std::unique_ptr<FakeMakerServer> m_server;
    std::unique_ptr<LuPlayer> m_player;
};

void tst_TicketCallPoll::init()
{
    QLoggingCategory::setFilterRules(QStringLiteral("lubox.player.debug=false"));
    classVersion::setMarque(QStringLiteral("NORVA"));
    classVersion::setSystem(QStringLiteral("debian"));
    m_root = std::make_unique<TempDataRoot>();
    m_server = std::make_unique<FakeMakerServer>();
    QVERIFY(m_server->listen());
    TransferSettings::setQueueTicketBase(m_server->baseUrl());
}

void tst_TicketCallPoll::cleanup()
{
    m_player.reset();
    m_server.reset();
    m_root.reset();
    TransferSettings::resetToDefaults();
}

LuPlayer &tst_TicketCallPoll::player()
{
    if (!m_player) {
        m_player = std::make_unique<LuPlayer>();
        m_player->ticketCallPoll()->setWaitMs(300);
    }
    return *m_player;
}

void tst_TicketCallPoll::loadPlayer(const QString &webAppUrl)
{
    QVERIFY(PlayerFileWriter::write(*m_root, "LUPLAYER/DATA/PLAYER.lupub", { { "WEBAPPURL", webAppUrl } }));
    QVERIFY(PlayerFileWriter::write(*m_root, "LUPLAYER/DATA/MAIN/PLAYER.lupub",
        { { "PRIORITE", "Normale" }, { "SLIDEENABLE", "ON" }, { "SLIDETYPE", "VIDEO" }, { "SLIDEDELAY", "5" },
            { "NUMEROECRAN", "1" }, { "NOMAFFICHE", "a" }, { "SLIDENAMEVIDEO", "VIDEO/a.mp4" } }));
    player().updateLuPlayer();
    QCOMPARE(player().scheduler().lists().count(), 1);
}

void tst_TicketCallPoll::setAnswer(bool tickets, int status)
{
    QJsonObject data { { "ifTicketsToCall", tickets } };
    m_server->setReply("POST", "/?action=ifTicketsToCall",
        FakeMakerServer::json(QJsonObject { { "erreur", "" }, { "data", data } }, status));
}

void tst_TicketCallPoll::pollAnswerYesOpensTouchModeOnceUntilExit()
{
    setAnswer(true);
    loadPlayer("https://q.test/#ATTENTE#?idAgency=42");
    QVERIFY(timer()->isActive());
    timer()->setInterval(20);
    QSignalSpy touch(player().systemSettings(), &SystemSettings::requestActiveTactile);

    QTRY_COMPARE_WITH_TIMEOUT(touch.size(), 1, 10000);
    QVERIFY(!timer()->isActive());
    QCOMPARE(poll().step(), 100);
    const auto asked = m_server->requestsTo("/");
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked.first().queryValue("idAgency"), QStringLiteral("42"));

    // The touch mode ends: the poll asks again.
    setAnswer(false);
    player().slotExit();
    QCOMPARE(poll().step(), 1);
    QVERIFY(timer()->isActive());
    QTRY_VERIFY_WITH_TIMEOUT(m_server->requestsTo("/").size() >= 2, 10000);
    QCOMPARE(touch.size(), 1);
}

void tst_TicketCallPoll::pollAnswerNoAsksEveryThirdTick()
{
    setAnswer(false);
    QSignalSpy asks(player().transferController(), &Controller::signalInfoEvents);
    QSignalSpy touch(player().systemSettings(), &SystemSettings::requestActiveTactile);
    QList<int> askTicks;
    for (int tick = 1; tick <= 9; ++tick) {
        const qsizetype before = asks.size();
        poll().checkEvents();
        if (asks.size() > before) {
            askTicks << tick;
            poll().slotInfoEventsRetourPost(QString(), "NON");
        }
    }
    QCOMPARE(askTicks, QList<int>({ 2, 5, 8 }));
    QCOMPARE(touch.size(), 0);
}

void tst_TicketCallPoll::pollWithoutAnswerWaitsAndAsksAgain()
{
    setAnswer(true, 500); // an error gives no answer
    QSignalSpy touch(player().systemSettings(), &SystemSettings::requestActiveTactile);
    timer()->setInterval(20);
    timer()->start();
    QTRY_VERIFY_WITH_TIMEOUT(m_server->requestsTo("/").size() >= 2, 10000);
    QCOMPARE(touch.size(), 0);
    QVERIFY(timer()->isActive());
}

QTEST_GUILESS_MAIN(tst_TicketCallPoll)
#include "tst_TicketCallPoll.moc"
