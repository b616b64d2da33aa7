#include "ControllerFixture.h"
#include "TransferSettings.h"
#include "classVersion.h"

#include <QJsonDocument>
#include <QtTest>

#include <memory>

using Reply = FakeMakerServer::Reply;

class tst_PlayerServiceRequests : public QObject, protected ControllerFixture
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void eventsAreOuiOnlyForJsonTrue_data();
    void eventsAreOuiOnlyForJsonTrue();
    void eventsIdEntersOnlyAsQueryValue();
    void eventsFailureReportsErrorAndEmpty();
    void priceAnswerGivesPathOrError_data();
    void priceAnswerGivesPathOrError();
    void pythonAnswer_data();
    void pythonAnswer();
    void barCodeGoesToTicketBaseOfMainServer_data();
    void barCodeGoesToTicketBaseOfMainServer();
    void barCodeFailureReportsErrorAndNoName();
    void nfcTicketSendsSerialThenAccount();
};

void tst_PlayerServiceRequests::init()
{
    QVERIFY(startServer());
    const QString base = m_server->baseUrl();
    TransferSettings::setQueueTicketBase(base);
    TransferSettings::setPriceServiceBase(base);
    TransferSettings::setScriptServiceBase(base);
    TransferSettings::setTicketProductionBase(base + "prod");
    TransferSettings::setTicketDevelopmentBase(base + "dev");
    TransferSettings::setDevelopmentHostName("dev.maker.test");
    classVersion::setNomDeDomaine("https://www.maker.test/");
    for (const QByteArray prefix : { "/prod", "/dev" }) {
        m_server->setReply("GET", prefix + "/launch/ee_register/exit-by-qr", FakeMakerServer::text("ok"));
        m_server->setReply("POST", prefix + "/api/callTicketBySerialNumber", FakeMakerServer::text("ok"));
    }
    startController(false);
}

void tst_PlayerServiceRequests::cleanup()
{
    stopAll();
}

void tst_PlayerServiceRequests::eventsAreOuiOnlyForJsonTrue_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("events");
    QTest::newRow("json true") << QByteArray("{\"erreur\":\"\",\"data\":{\"ifTicketsToCall\":true}}")
                               << "OUI";
    QTest::newRow("json false") << QByteArray("{\"erreur\":\"\",\"data\":{\"ifTicketsToCall\":false}}")
                                << "NON";
    QTest::newRow("string true") << QByteArray("{\"erreur\":\"\",\"data\":{\"ifTicketsToCall\":\"true\"}}")
                                 << "NON";
    QTest::newRow("no data") << QByteArray("{\"erreur\":\"\"}") << "NON";
    QTest::newRow("not json") << QByteArray("<html>") << "NON";
}

void tst_PlayerServiceRequests::eventsAreOuiOnlyForJsonTrue()
{
    QFETCH(QByteArray, answer);
    QFETCH(QString, events);
    m_server->setReply("POST", "/?route=Ticket", FakeMakerServer::text(answer));
    QSignalSpy answers(m_controller.get(), &Controller::signalInfoEventsStatus);
    emit m_controller->signalInfoEvents("42");
    QVERIFY(answers.wait());
    QCOMPARE(answers.first(), (QVariantList { "", events }));
    const FakeMakerServer::Request request = m_server->lastRequest();
    QCOMPARE(request.method, QByteArray("POST"));
    QCOMPARE(request.header("content-type"), QByteArray("multipart/form-data"));
    QCOMPARE(request.header("x-requested-with"), QByteArray("XMLHttpRequest"));
    QCOMPARE(request.queryValue("idAgency"), QString("42"));
}

void tst_PlayerServiceRequests::eventsIdEntersOnlyAsQueryValue()
{
    const QString id = "7&action=drop#/../../admin?x=1 y+z";
    QSignalSpy answers(m_controller.get(), &Controller::signalInfoEventsStatus);
    emit m_controller->signalInfoEvents(id);
    QVERIFY(answers.wait());
    QCOMPARE(answers.first(), (QVariantList { "", "OUI" }));
    const FakeMakerServer::Request request = m_server->lastRequest();
    QCOMPARE(request.path, QByteArray("/"));
    QCOMPARE(request.queryValue("idAgency"), id);
    QCOMPARE(request.query.allQueryItemValues("action"), QStringList { "ifTicketsToCall" });
    QCOMPARE(request.queryValue("route"), QString("Ticket"));
}

void tst_PlayerServiceRequests::eventsFailureReportsErrorAndEmpty()
{
    m_server->setReply("POST", "/?route=Ticket", FakeMakerServer::text("down", 503));
    QSignalSpy answers(m_controller.get(), &Controller::signalInfoEventsStatus);
    emit m_controller->signalInfoEvents("42");
    QVERIFY(answers.wait());
    QVERIFY(!answers.first().at(0).toString().isEmpty());
    QCOMPARE(answers.first().at(1).toString(), QString());
}

void tst_PlayerServiceRequests::priceAnswerGivesPathOrError_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("path");
    QTest::newRow("escaped path") << QByteArray("\n\"..\\/lubox\\/prices\\/board-12.png\"") << ""
                                  << "/lubox/prices/board-12.png";
    QTest::newRow("error word") << QByteArray("ERREUR") << "ERREUR"
                                << "";
}

void tst_PlayerServiceRequests::priceAnswerGivesPathOrError()
{
    QFETCH(QByteArray, answer);
    QFETCH(QString, error);
    QFETCH(QString, path);
    m_server->setReply("POST", "/WebManager/?page=getProvImageText", FakeMakerServer::text(answer));
    QSignalSpy answers(m_controller.get(), &Controller::signalInfoPrice);
    emit m_controller->signalNewPrice("REF-9", "1920", "1080", "S9");
    QVERIFY(answers.wait());
    QCOMPARE(answers.first(), (QVariantList { error, path }));
    const FakeMakerServer::Request request = m_server->lastRequest();
    QCOMPARE(request.header("isajax"), QByteArray("true"));
    const QList<QPair<QString, QString>> form { { "provRef", "REF-9" }, { "provWidth", "1920" },
        { "provHeight", "1080" }, { "numeroSerie", "S9" } };
    QCOMPARE(request.form, form);
}

void tst_PlayerServiceRequests::pythonAnswer_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("errorExpected");
    QTest::addColumn<QString>("script");
    QTest::newRow("script") << 200 << QByteArray("{\"python\":\"print('ok')\"}") << false << "print('ok')";
    QTest::newRow("answer without script") << 200 << QByteArray("uuid inconnu") << true << "";
    QTest::newRow("server error page") << 500 << QByteArray("<h1>500</h1>") << true << "";
}

void tst_PlayerServiceRequests::pythonAnswer()
{
    QFETCH(int, status);
    QFETCH(QByteArray, answer);
    QFETCH(bool, errorExpected);
    QFETCH(QString, script);
    m_server->setReply(
        "POST", "/WebManager/api/media/getPythonByUUID", FakeMakerServer::text(answer, status));
    QSignalSpy answers(m_controller.get(), &Controller::signalInfoPython);
    emit m_controller->signalNewPython("75001_CLIENT", "0b7c-uuid");
    QVERIFY(answers.wait());
    QCOMPARE(!answers.first().at(0).toString().isEmpty(), errorExpected);
    QCOMPARE(answers.first().at(1).toString(), script);
    const FakeMakerServer::Request request = m_server->lastRequest();
    QCOMPARE(request.header("content-type"), QByteArray("application/json"));
    const QJsonObject body = QJsonDocument::fromJson(request.body).object();
    QCOMPARE(body.value("nomCompte").toString(), QString("75001_CLIENT"));
    QCOMPARE(body.value("uuid").toString(), QString("0b7c-uuid"));
}

void tst_PlayerServiceRequests::barCodeGoesToTicketBaseOfMainServer_data()
{
    QTest::addColumn<QString>("mainBase");
    QTest::addColumn<QByteArray>("path");
    QTest::newRow("development") << "https://dev.maker.test/"
                                 << QByteArray("/dev/launch/ee_register/exit-by-qr");
    QTest::newRow("production") << "https://www.maker.test/"
                                << QByteArray("/prod/launch/ee_register/exit-by-qr");
}

void tst_PlayerServiceRequests::barCodeGoesToTicketBaseOfMainServer()
{
    QFETCH(QString, mainBase);
    QFETCH(QByteArray, path);
    classVersion::setNomDeDomaine(mainBase);
    QSignalSpy answers(m_controller.get(), &Controller::signalInfoStatusQrcode);
    const QString code = "QR-1&id=2#frag";
    emit m_controller->signalNewBarCode(code, "Sortie 3");
    QVERIFY(answers.wait());
    QCOMPARE(answers.first(), (QVariantList { "", "Sortie 3" }));
    const FakeMakerServer::Request request = m_server->lastRequest();
    QCOMPARE(request.method, QByteArray("GET"));
    QCOMPARE(request.path, path);
    QCOMPARE(request.query.allQueryItemValues("id", QUrl::FullyDecoded), QStringList { code });
}

void tst_PlayerServiceRequests::barCodeFailureReportsErrorAndNoName()
{
    m_server->setReply("GET", "/prod/launch/ee_register/exit-by-qr", FakeMakerServer::text("no", 404));
    QSignalSpy answers(m_controller.get(), &Controller::signalInfoStatusQrcode);
    emit m_controller->signalNewBarCode("QR-1", "Sortie 3");
    QVERIFY(answers.wait());
    QVERIFY(!answers.first().at(0).toString().isEmpty());
    QCOMPARE(answers.first().at(1).toString(), QString());
}

void tst_PlayerServiceRequests::nfcTicketSendsSerialThenAccount()
{
    QSignalSpy received(m_server.get(), &FakeMakerServer::requestReceived);
    emit m_controller->signalNewNfcTicket("75001_CLIENT", "S9");
    QVERIFY(received.wait());
    const FakeMakerServer::Request request = m_server->lastRequest();
    QCOMPARE(request.path, QByteArray("/prod/api/callTicketBySerialNumber"));
    QCOMPARE(request.parts.size(), 2);
    QCOMPARE(request.parts.at(0).name, QByteArray("serialNumber"));
    QCOMPARE(request.parts.at(0).body, QByteArray("S9"));
    QCOMPARE(request.parts.at(1).name, QByteArray("nomCompte"));
    QCOMPARE(request.parts.at(1).body, QByteArray("75001_CLIENT"));
}

QTEST_GUILESS_MAIN(tst_PlayerServiceRequests)
#include "tst_PlayerServiceRequests.moc"
