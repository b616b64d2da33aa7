#include "ControllerFixture.h"
#include "TransferSettings.h"
#include "classVersion.h"

#include <QtTest>

#include <memory>

using Reply = FakeMakerServer::Reply;

class tst_AccountRequests : public QObject, protected ControllerFixture
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void associationSendsFormInOrder_data();
    void associationSendsFormInOrder();
    void associationFailureReportsErrorTail();
    void associationFailureIsNeverReportedAsAssociated();
    void playerInfoReadsObjectUnderWorkerSerial_data();
    void playerInfoReadsObjectUnderWorkerSerial();
    void playerInfoFailureReportsSevenEmptyFields();
    void serialRequestSendsTypeAndCode();
    void serialAnswerSplitOverPacketsParses();
    void emptyAnswerNeverRepeatsPreviousValues();
    void serialNumberAsJsonNumberReadsEmpty();
    void pendingRequestIsNeverTakenForItsSuccessor();

private:
    QStringList fieldNames(const FakeMakerServer::Request &request) const;
};

static const QString kKey = QString(42, QLatin1Char('k'));

void tst_AccountRequests::init()
{
    QVERIFY(startServer());
    TransferSettings::setAccessKey(kKey);
    classVersion::setNomDeDomaine(m_server->baseUrl());
    classVersion::setNomDeDomaineProduction(m_server->baseUrl());
    startController(false);
    emit m_controller->signalInfo(
        m_server->baseUrl() + "lubox/", "LUSYNC/DOWNLOAD/", "NORVA", "KoBox", "75001_CLIENT", "S9");
}

void tst_AccountRequests::cleanup()
{
    stopAll();
}

QStringList tst_AccountRequests::fieldNames(const FakeMakerServer::Request &request) const
{
    QStringList names;
    for (const auto &field : request.form)
        names.append(field.first);
    return names;
}

void tst_AccountRequests::associationSendsFormInOrder_data()
{
    QTest::addColumn<QString>("login");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("without login") << ""
                                   << QStringList { "clefExterieure", "nomCompte", "numSerie", "code",
                                          "nomGroupe", "name" };
    QTest::newRow("with login") << "marie@exemple.fr"
                                << QStringList { "clefExterieure", "nomCompte", "numSerie", "code", "login",
                                       "nomGroupe", "name" };
}

void tst_AccountRequests::associationSendsFormInOrder()
{
    QFETCH(QString, login);
    QFETCH(QStringList, names);
    QSignalSpy answers(m_controller.get(), &Controller::signalAssociationStatus);
    emit m_controller->signalAssociationPlayerHttp(
        "75001_CLIENT", login, "Accueil & caisse", "S9", "DEV-CODE", "Vitrine nord");
    QTRY_COMPARE(answers.size(), 2);
    QCOMPARE(answers.at(0), (QVariantList { false, "ASSOCIATION EN COURS" }));
    QCOMPARE(answers.at(1), (QVariantList { true, "" }));

    const FakeMakerServer::Request request = m_server->lastRequest();
    QCOMPARE(request.path, QByteArray("/WebManager/modeles/AssocierPlayerDepuisExterieur.php"));
    QCOMPARE(request.header("content-type"), QByteArray("application/x-www-form-urlencoded"));
    QCOMPARE(fieldNames(request), names);
    QCOMPARE(request.formValue("clefExterieure"), kKey);
    QCOMPARE(request.formValue("nomGroupe"), QString("Accueil & caisse"));
    QCOMPARE(request.formValue("code"), QString("DEV-CODE"));
    QCOMPARE(request.formValue("login"), login);
}

void tst_AccountRequests::associationFailureReportsErrorTail()
{
    m_server->setReply(
        "POST", "/WebManager/modeles/AssocierPlayerDepuisExterieur.php", FakeMakerServer::text("gone", 404));
    QSignalSpy answers(m_controller.get(), &Controller::signalAssociationStatus);
    emit m_controller->signalAssociationPlayerHttp("C", "", "G", "S9", "D", "N");
    QTRY_COMPARE(answers.size(), 2);
    QCOMPARE(answers.at(1).at(0).toBool(), false);
    const QString error = answers.at(1).at(1).toString();
    QVERIFY2(error.startsWith("AssocierPlayerDepuisExterieur.php"), qPrintable(error));
    QVERIFY(!error.contains('/'));
}

void tst_AccountRequests::associationFailureIsNeverReportedAsAssociated()
{
    // An error page that still carries the success body must not pair the box.
    m_server->setReply("POST", "/WebManager/modeles/AssocierPlayerDepuisExterieur.php",
        FakeMakerServer::json({ { "associationOK", true }, { "erreur", "" } }, 500));
    QSignalSpy answers(m_controller.get(), &Controller::signalAssociationStatus);
    emit m_controller->signalAssociationPlayerHttp("C", "", "G", "S9", "D", "N");
    QTRY_COMPARE(answers.size(), 2);
    QCOMPARE(answers.at(1).at(0).toBool(), false);
    QVERIFY(!answers.at(1).at(1).toString().isEmpty());
}

void tst_AccountRequests::playerInfoReadsObjectUnderWorkerSerial_data()
{
    QTest::addColumn<QString>("requested");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("same serial") << "S9"
                                 << QStringList { "", "75001_CLIENT", "75001", "Paris", "Vitrine", "Accueil",
                                        "48.86", "2.34" };
    // The answer is keyed by the requested serial, the worker looks under its own.
    QTest::newRow("other serial") << "S10" << QStringList { "", "", "", "", "", "", "", "" };
}

void tst_AccountRequests::playerInfoReadsObjectUnderWorkerSerial()
{
    QFETCH(QString, requested);
    QFETCH(QStringList, expected);
    QSignalSpy answers(m_controller.get(), &Controller::signalInfoPlayerStatus);
    emit m_controller->signalInfoPlayerHttp(requested);
    QVERIFY(answers.wait());
    QStringList got;
    for (const QVariant &value : answers.first())
        got.append(value.toString());
    QCOMPARE(got, expected);
    const FakeMakerServer::Request request = m_server->lastRequest();
    QCOMPARE(request.path, QByteArray("/WebManager/modeles/GetDataPlayer.php"));
    QCOMPARE(fieldNames(request), (QStringList { "clefExterieure", "numSerie" }));
}

void tst_AccountRequests::playerInfoFailureReportsSevenEmptyFields()
{
    m_server->setReply("POST", "/WebManager/modeles/GetDataPlayer.php", FakeMakerServer::text("", 500));
    QSignalSpy answers(m_controller.get(), &Controller::signalInfoPlayerStatus);
    emit m_controller->signalInfoPlayerHttp("S9");
    QVERIFY(answers.wait());
    QVERIFY(!answers.first().first().toString().isEmpty());
    for (int i = 1; i < 8; ++i)
        QVERIFY(answers.first().at(i).toString().isEmpty());
}

void tst_AccountRequests::serialRequestSendsTypeAndCode()
{
    QSignalSpy answers(m_controller.get(), &Controller::signalInfoSerial);
    emit m_controller->signalNewSerial("oem", "AB12CD");
    QVERIFY(answers.wait());
    QCOMPARE(answers.first(), (QVariantList { "", "NV0001234", "K7Q2" }));
    const FakeMakerServer::Request request = m_server->lastRequest();
    QCOMPARE(request.target, QByteArray("/WebManager/?page=getSerialNumber"));
    QCOMPARE(request.header("isajax"), QByteArray("true"));
    QCOMPARE(fieldNames(request), (QStringList { "clefExterieure", "typeSerialNumber", "code" }));
    QCOMPARE(request.formValue("typeSerialNumber"), QString("oem"));
    QCOMPARE(request.formValue("code"), QString("AB12CD"));
}

void tst_AccountRequests::serialAnswerSplitOverPacketsParses()
{
    Reply split
        = FakeMakerServer::json({ { "erreur", "" }, { "serialNumber", "NV77" }, { "shortCode", "Q1" } });
    split.chunkSize = 4;
    split.chunkIntervalMs = 5;
    m_server->setReply("POST", "/WebManager/?page=getSerialNumber", split);
    QSignalSpy answers(m_controller.get(), &Controller::signalInfoSerial);
    emit m_controller->signalNewSerial("prod", "AB12CD");
    QVERIFY(answers.wait(10000));
    QCOMPARE(answers.first(), (QVariantList { "", "NV77", "Q1" }));
}

void tst_AccountRequests::emptyAnswerNeverRepeatsPreviousValues()
{
    QSignalSpy serials(m_controller.get(), &Controller::signalInfoSerial);
    QSignalSpy players(m_controller.get(), &Controller::signalInfoPlayerStatus);
    emit m_controller->signalNewSerial("oem", "X");
    emit m_controller->signalInfoPlayerHttp("S9");
    QTRY_COMPARE(serials.size() + players.size(), 2);
    QCOMPARE(serials.first().at(1).toString(), QString("NV0001234"));
    QCOMPARE(players.first().at(1).toString(), QString("75001_CLIENT"));

    m_server->setReply("POST", "/WebManager/?page=getSerialNumber", FakeMakerServer::text(""));
    m_server->setReply("POST", "/WebManager/modeles/GetDataPlayer.php", FakeMakerServer::text(""));
    emit m_controller->signalNewSerial("oem", "X");
    emit m_controller->signalInfoPlayerHttp("S9");
    QTRY_COMPARE(serials.size() + players.size(), 4);
    QCOMPARE(serials.last(), (QVariantList { "", "", "" }));
    for (const QVariant &value : players.last())
        QVERIFY(value.toString().isEmpty());
}

void tst_AccountRequests::serialNumberAsJsonNumberReadsEmpty()
{
    m_server->setReply("POST", "/WebManager/?page=getSerialNumber",
        FakeMakerServer::json({ { "erreur", "quota" }, { "serialNumber", 1234 }, { "shortCode", "Z" } }));
    QSignalSpy answers(m_controller.get(), &Controller::signalInfoSerial);
    emit m_controller->signalNewSerial("prod", "X");
    QVERIFY(answers.wait());
    QCOMPARE(answers.first(), (QVariantList { "quota", "", "Z" }));
}

void tst_AccountRequests::pendingRequestIsNeverTakenForItsSuccessor()
{
    Reply late
        = FakeMakerServer::json({ { "erreur", "" }, { "serialNumber", "STALE" }, { "shortCode", "S" } });
    late.stallBeforeHeaders = true;
    m_server->setReply("POST", "/WebManager/?page=getSerialNumber", late);
    QSignalSpy received(m_server.get(), &FakeMakerServer::requestReceived);
    QSignalSpy answers(m_controller.get(), &Controller::signalInfoSerial);
    emit m_controller->signalNewSerial("oem", "FIRST");
    QVERIFY(received.wait());

    m_server->setReply("POST", "/WebManager/?page=getSerialNumber",
        FakeMakerServer::json({ { "erreur", "" }, { "serialNumber", "FRESH" }, { "shortCode", "F" } }));
    emit m_controller->signalNewSerial("oem", "SECOND");
    QVERIFY(answers.wait());
    QCOMPARE(answers.first(), (QVariantList { "", "FRESH", "F" }));
    QVERIFY(!answers.wait(300));
    QCOMPARE(answers.size(), 1);
}

QTEST_GUILESS_MAIN(tst_AccountRequests)
#include "tst_AccountRequests.moc"
