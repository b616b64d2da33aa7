#include "ControllerFixture.h"
#include "TransferSettings.h"
#include "classVersion.h"

#include <QTcpSocket>
#include <QtTest>

#include <memory>

class tst_ScentRequests : public QObject, protected ControllerFixture
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void statusWrappedByServiceFillsCapsuleFields();
    void statusAnswer_data();
    void statusAnswer();
    void refusedConnectionGivesErrorAndFiveEmpty();
    void diffusionSendsSlotIntensityAndToken();
    void splitStatusAnswerParses();

private:
    QStringList statusOnce();
};

static const QByteArray kToken = QByteArray(45, 't');

void tst_ScentRequests::init()
{
    QVERIFY(startServer());
    TransferSettings::setScentServicePort(m_server->port());
    TransferSettings::setScentServiceToken(QString::fromLatin1(kToken));
    startController(false);
}

void tst_ScentRequests::cleanup()
{
    stopAll();
}

QStringList tst_ScentRequests::statusOnce()
{
    QSignalSpy answers(m_controller.get(), &Controller::signalInfoStatusOlfactif);
    emit m_controller->signalStatusOlfactif();
    if (!answers.wait(10000))
        return { "no answer" };
    QStringList fields;
    for (const QVariant &value : answers.first())
        fields.append(value.toString());
    return fields;
}

void tst_ScentRequests::statusWrappedByServiceFillsCapsuleFields()
{
    QCOMPARE(statusOnce(), (QStringList { "", "CAP-7", "F-3", "Vanille", "120", "900" }));
    const FakeMakerServer::Request request = m_server->lastRequest();
    QCOMPARE(request.method, QByteArray("GET"));
    QCOMPARE(request.target, QByteArray("/get_status?slot=1"));
    QCOMPARE(request.header("x-api-token"), kToken);
}

void tst_ScentRequests::statusAnswer_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QStringList>("fields");
    QTest::newRow("numbers read as empty")
        << QByteArray("{\"slot_count\":1,\"slots\":{\"slot\":{\"capsule\":{\"fragrance\":{\"id\":\"F\","
                      "\"name\":\"N\"},\"id\":\"C\",\"current\":5,\"end\":9}}},\"error\":\"\"}")
        << QStringList { "", "C", "F", "N", "", "" };
    // Valid JSON with "slots" first in an object is broken by the service patch.
    QTest::newRow("slots first is damaged")
        << QByteArray("{\"slots\":{\"slot\":{\"capsule\":{\"id\":\"C\"}}},\"error\":\"x\"}")
        << QStringList { "", "", "", "", "", "" };
    QTest::newRow("service error passed on") << QByteArray("{\"error\":\"capsule absente\",\"slots\":{}}")
                                             << QStringList { "capsule absente", "", "", "", "", "" };
}

void tst_ScentRequests::statusAnswer()
{
    QFETCH(QByteArray, answer);
    QFETCH(QStringList, fields);
    m_server->setReply("GET", "/get_status", FakeMakerServer::text(answer));
    QCOMPARE(statusOnce(), fields);
}

void tst_ScentRequests::refusedConnectionGivesErrorAndFiveEmpty()
{
    // Bound but not listening: connections are refused, and no other test's server (which
    // would answer the status) can take the port meanwhile.
    QTcpSocket refusing;
    QVERIFY(refusing.bind(QHostAddress::LocalHost, 0));
    TransferSettings::setScentServicePort(refusing.localPort());
    const QStringList fields = statusOnce();
    QCOMPARE(fields.size(), 6);
    QVERIFY(!fields.first().isEmpty());
    QVERIFY(!fields.first().contains('/'));
    QCOMPARE(fields.mid(1), (QStringList { "", "", "", "", "" }));
}

void tst_ScentRequests::diffusionSendsSlotIntensityAndToken()
{
    QSignalSpy received(m_server.get(), &FakeMakerServer::requestReceived);
    emit m_controller->signalNewOlfactif("0");
    QVERIFY(received.wait());
    const FakeMakerServer::Request request = m_server->lastRequest();
    QCOMPARE(request.target, QByteArray("/start_diffusion?slot=1&intensity=0"));
    QCOMPARE(request.header("x-api-token"), kToken);
}

void tst_ScentRequests::splitStatusAnswerParses()
{
    FakeMakerServer::Reply split = FakeMakerServer::text(
        "{\"error\":\"\",{\"slots\":{\"slot\":{\"capsule\":{\"id\":\"C\",\"current\":\"1\","
        "\"end\":\"2\",\"fragrance\":{\"id\":\"F\",\"name\":\"N\"}}}}}}");
    split.chunkSize = 5;
    split.chunkIntervalMs = 3;
    m_server->setReply("GET", "/get_status", split);
    QCOMPARE(statusOnce(), (QStringList { "", "C", "F", "N", "1", "2" }));
}

QTEST_GUILESS_MAIN(tst_ScentRequests)
#include "tst_ScentRequests.moc"
