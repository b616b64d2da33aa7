#include "ControllerFixture.h"
#include "TransferSettings.h"
#include "classVersion.h"

#include <QtTest>

using Reply = FakeMakerServer::Reply;

// Answers that are parsed in memory stay bounded in size and in time: a server that never
// stops sending, or announces more than the limit, ends the request as a failure of its kind.
class tst_AnswerLimits : public QObject, protected ControllerFixture
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void hostileAnswerEndsAsFailure_data();
    void hostileAnswerEndsAsFailure();
};

namespace {
enum Kind { Association, PlayerInfo, Python, ScentStatus };
enum Hostile { EndlessFast, DeclaredTooLong, EndlessSlow };

QByteArray routeOf(int kind)
{
    switch (kind) {
    case Association:
        return "/WebManager/modeles/AssocierPlayerDepuisExterieur.php";
    case PlayerInfo:
        return "/WebManager/modeles/GetDataPlayer.php";
    case Python:
        return "/WebManager/api/media/getPythonByUUID";
    default:
        return "/get_status";
    }
}
} // namespace

void tst_AnswerLimits::init()
{
    QVERIFY(startServer());
    classVersion::setNomDeDomaine(m_server->baseUrl());
    classVersion::setNomDeDomaineProduction(m_server->baseUrl());
    TransferSettings::setScriptServiceBase(m_server->baseUrl());
    TransferSettings::setScentServiceHost(QStringLiteral("127.0.0.1"));
    TransferSettings::setScentServicePort(m_server->port());
    // Small limits keep the test short; the defaults (8 MiB, 120 s) work the same way.
    TransferSettings::setAnswerLimitBytes(1024 * 1024);
    TransferSettings::setRequestDeadlineMs(1500);
    startController(false);
    emit m_controller->signalInfo(
        m_server->baseUrl() + "lubox/", "LUSYNC/DOWNLOAD/", "NORVA", "KoBox", "75001_CLIENT", "S9");
}

void tst_AnswerLimits::cleanup()
{
    stopAll();
}

void tst_AnswerLimits::hostileAnswerEndsAsFailure_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("hostile");
    QTest::addColumn<QString>("logged");
    const struct
    {
        const char *name;
        int kind;
        const char *logName;
    } kinds[] = { { "association", Association, "association" },
        { "player information", PlayerInfo, "informations du player" }, { "python", Python, "script Python" },
        { "scent status", ScentStatus, "état du diffuseur" } };
    for (const auto &k : kinds) {
        QTest::addRow("%s, endless and fast", k.name)
            << k.kind << int(EndlessFast)
            << QStringLiteral("^Réponse %1 trop longue \\(plus de 1048576 octets\\)").arg(k.logName);
        QTest::addRow("%s, 4 GiB declared", k.name)
            << k.kind << int(DeclaredTooLong)
            << QStringLiteral("^Réponse %1 trop longue \\(plus de 1048576 octets\\)").arg(k.logName);
        QTest::addRow("%s, endless and slow", k.name)
            << k.kind << int(EndlessSlow)
            << QStringLiteral("^Requête %1 abandonnée après 1500 ms").arg(k.logName);
    }
}

void tst_AnswerLimits::hostileAnswerEndsAsFailure()
{
    QFETCH(int, kind);
    QFETCH(int, hostile);
    QFETCH(QString, logged);

    Reply reply;
    if (hostile == EndlessFast) {
        reply = FakeMakerServer::endlessBody();
    } else if (hostile == EndlessSlow) {
        // Never silent for long, so only the deadline can end it.
        reply = FakeMakerServer::endlessBody(4096);
    } else {
        reply = FakeMakerServer::generated(100);
        reply.declaredLength = qint64(4) * 1024 * 1024 * 1024;
    }
    m_server->setReply(kind == ScentStatus ? "GET" : "POST", routeOf(kind), reply);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(logged));

    QString error;
    QStringList others;
    switch (kind) {
    case Association: {
        QSignalSpy answers(m_controller.get(), &Controller::signalAssociationStatus);
        emit m_controller->signalAssociationPlayerHttp(
            "75001_CLIENT", "", "Accueil", "S9", "C0DE", "Vitrine");
        QTRY_COMPARE_WITH_TIMEOUT(answers.size(), 2, 30000);
        QCOMPARE(answers.at(1).at(0).toBool(), false);
        error = answers.at(1).at(1).toString();
        break;
    }
    case PlayerInfo: {
        QSignalSpy answers(m_controller.get(), &Controller::signalInfoPlayerStatus);
        emit m_controller->signalInfoPlayerHttp("S9");
        QTRY_COMPARE_WITH_TIMEOUT(answers.size(), 1, 30000);
        error = answers.at(0).at(0).toString();
        for (int i = 1; i < 8; ++i)
            others << answers.at(0).at(i).toString();
        break;
    }
    case Python: {
        QSignalSpy answers(m_controller.get(), &Controller::signalInfoPython);
        emit m_controller->signalNewPython("75001_CLIENT", "uuid-1");
        QTRY_COMPARE_WITH_TIMEOUT(answers.size(), 1, 30000);
        error = answers.at(0).at(0).toString();
        others << answers.at(0).at(1).toString();
        break;
    }
    default: {
        QSignalSpy answers(m_controller.get(), &Controller::signalInfoStatusOlfactif);
        emit m_controller->signalStatusOlfactif();
        QTRY_COMPARE_WITH_TIMEOUT(answers.size(), 1, 30000);
        error = answers.at(0).at(0).toString();
        for (int i = 1; i < 6; ++i)
            others << answers.at(0).at(i).toString();
        break;
    }
    }
    // The failure form of the kind: the abort's error text, nothing else.
    QVERIFY2(!error.isEmpty(), qPrintable(error));
    for (const QString &other : others)
        QVERIFY(other.isEmpty());
}

QTEST_GUILESS_MAIN(tst_AnswerLimits)
#include "tst_AnswerLimits.moc"
