#include "TransferRules.h"

#include <QtTest>

using namespace TransferRules;

class tst_TransferRules : public QObject
{
    Q_OBJECT
private slots:
    void errorTailKeepsTextAfterLastSlash_data();
    void errorTailKeepsTextAfterLastSlash();
    void speedCountsWholeSecondsPastOneSecond_data();
    void speedCountsWholeSecondsPastOneSecond();
    void speedBeyondIntRangeIsClamped();
    void proxyAnswerNeedsExactlyHostAndPort_data();
    void proxyAnswerNeedsExactlyHostAndPort();
    void vantoAsksThumbnailsOfPicturesOnly_data();
    void vantoAsksThumbnailsOfPicturesOnly();
    void uploadTargetFollowsType_data();
    void uploadTargetFollowsType();
    void uploadCheckOfAbcIsA999();
    void uploadUrlChecksTheTextAsSent();
    void uploadPathCannotAddQueryItems();
    void dispositionFileNameCannotCloseItsQuotes();
    void formBodyEncodesEveryReservedCharacter();
    void priceAnswerGivesLuboxPath_data();
    void priceAnswerGivesLuboxPath();
    void scentPatchRepairsWrappedStatus();
    void scentPatchDamagesValidJsonWithSlotsFirst();
    void ticketBaseFollowsDevelopmentHost_data();
    void ticketBaseFollowsDevelopmentHost();
};

void tst_TransferRules::errorTailKeepsTextAfterLastSlash_data()
{
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("tail");
    QTest::newRow("url and reason")
        << "Error transferring http://h/WebManager/GetDataPlayer.php - server replied: Not Found"
        << "GetDataPlayer.php - server replied: Not Found";
    QTest::newRow("no slash") << "Connection refused"
                              << "Connection refused";
    QTest::newRow("ends with slash") << "http://h/"
                                     << "";
}

void tst_TransferRules::errorTailKeepsTextAfterLastSlash()
{
    QFETCH(QString, description);
    QFETCH(QString, tail);
    QCOMPARE(errorTail(description), tail);
}

void tst_TransferRules::speedCountsWholeSecondsPastOneSecond_data()
{
    QTest::addColumn<qint64>("elapsedMs");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<qint64>("speed");
    QTest::newRow("2.5 s counts as 2") << qint64(2500) << qint64(1000000) << qint64(500000);
    QTest::newRow("999 ms") << qint64(999) << qint64(999000) << qint64(1000000);
    QTest::newRow("exactly 1000 ms") << qint64(1000) << qint64(600000) << qint64(600000);
    QTest::newRow("no time") << qint64(0) << qint64(600000) << qint64(0);
    QTest::newRow("no size") << qint64(1500) << qint64(0) << qint64(0);
}

void tst_TransferRules::speedCountsWholeSecondsPastOneSecond()
{
    QFETCH(qint64, elapsedMs);
    QFETCH(qint64, size);
    QFETCH(qint64, speed);
    QCOMPARE(downloadSpeed(elapsedMs, size), speed);
}

void tst_TransferRules::speedBeyondIntRangeIsClamped()
{
    const qint64 speed = downloadSpeed(1, qint64(8) * 1024 * 1024 * 1024);
    QVERIFY(speed > std::numeric_limits<int>::max());
    QCOMPARE(speedForStatus(speed), std::numeric_limits<int>::max());
    QCOMPARE(speedForStatus(123), 123);
}

void tst_TransferRules::proxyAnswerNeedsExactlyHostAndPort_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("installed");
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("port");
    QTest::newRow("host and port") << "proxy.lan:3128" << true << "proxy.lan" << 3128;
    QTest::newRow("empty") << "" << false << "" << 0;
    QTest::newRow("three parts") << "a:b:8080" << false << "" << 0;
    QTest::newRow("no port part") << "proxy.lan" << false << "" << 0;
    QTest::newRow("no host") << ":3128" << false << "" << 0;
}

void tst_TransferRules::proxyAnswerNeedsExactlyHostAndPort()
{
    QFETCH(QString, answer);
    QFETCH(bool, installed);
    const auto proxy = proxyFromAnswer(answer);
    QCOMPARE(proxy.has_value(), installed);
    if (installed) {
        QFETCH(QString, host);
        QFETCH(int, port);
        QCOMPARE(proxy->type(), QNetworkProxy::HttpProxy);
        QCOMPARE(proxy->hostName(), host);
        QCOMPARE(int(proxy->port()), port);
    }
}

void tst_TransferRules::vantoAsksThumbnailsOfPicturesOnly_data()
{
    QTest::addColumn<QString>("brand");
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("expected");
    QTest::newRow("vanto png") << "VANTO"
                               << "http://h/a/b.png"
                               << "http://h/a/b.png?minia=true";
    QTest::newRow("vanto jpg") << "VANTO"
                               << "http://h/a/b.jpg"
                               << "http://h/a/b.jpg";
    QTest::newRow("vanto PNG is case-sensitive") << "VANTO"
                                                 << "http://h/a/b.PNG"
                                                 << "http://h/a/b.PNG";
    QTest::newRow("other brand") << "NORVA"
                                 << "http://h/a/b.png"
                                 << "http://h/a/b.png";
}

void tst_TransferRules::vantoAsksThumbnailsOfPicturesOnly()
{
    QFETCH(QString, brand);
    QFETCH(QString, url);
    QFETCH(QString, expected);
    QCOMPARE(brandedUrlText(url, brand), expected);
}

void tst_TransferRules::uploadTargetFollowsType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("cloudName");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("base");
    QTest::newRow("0 report") << 0 << ""
                              << "NORVA-KoBox-A1-S9-2024_03_05_14_07_09_STATUS.txt"
                              << "Reports/"
                              << "http://main/lubox/";
    QTest::newRow("1 box folder") << 1 << "LOG.txt"
                                  << "LOG.txt"
                                  << "lu_A1/S9/"
                                  << "http://main/lubox/";
    QTest::newRow("3 production") << 3 << "TESTVITESSE/speed.png"
                                  << "speed.png"
                                  << "TESTVITESSE/"
                                  << "http://prod/lubox/";
    QTest::newRow("3 without folder") << 3 << "speed.png"
                                      << "speed.png"
                                      << ""
                                      << "http://prod/lubox/";
    QTest::newRow("2 on main") << 2 << "A/B/c.txt"
                               << "c.txt"
                               << "A/B/"
                               << "http://main/lubox/";
}

void tst_TransferRules::uploadTargetFollowsType()
{
    QFETCH(int, type);
    QFETCH(QString, cloudName);
    const UploadIdentity identity { "http://main/lubox/", "NORVA", "KoBox", "A1", "S9" };
    const UploadTarget target = uploadTarget(
        type, cloudName, "STATUS", identity, "http://prod/", QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)));
    QTEST(target.nameOnServer, "name");
    QTEST(target.uploadPath, "path");
    QTEST(target.base, "base");
}

void tst_TransferRules::uploadCheckOfAbcIsA999()
{
    QCOMPARE(uploadCheck("abc"), QString("A999"));
}

void tst_TransferRules::uploadUrlChecksTheTextAsSent()
{
    const UploadTarget target { "x.txt", "lu_A1/S9/", "http://main/lubox/" };
    const QString url = uploadUrlText(target, QTime(14, 7, 9));
    const QString head = "http://main/lubox/upload.php?Upload_Path=lu_A1/S9/&Time=140709";
    QCOMPARE(url, head + "&CHK=" + uploadCheck(head));
    QVERIFY(uploadUrlText(target, QTime(14, 7, 10)) != url);
}

void tst_TransferRules::uploadPathCannotAddQueryItems()
{
    const UploadTarget target { "x.txt", "lu_A&Time=0#/S9/", "http://main/lubox/" };
    const QUrl url(uploadUrlText(target, QTime(1, 2, 3)));
    const QUrlQuery query(url);
    QCOMPARE(query.queryItemValue("Upload_Path", QUrl::FullyDecoded), QString("lu_A&Time=0#/S9/"));
    QCOMPARE(query.allQueryItemValues("Time"), QStringList { "010203" });
    QVERIFY(url.fragment().isEmpty());
}

void tst_TransferRules::dispositionFileNameCannotCloseItsQuotes()
{
    QCOMPARE(dispositionFileName("a\"b\r\nc.txt"), QString("a_b__c.txt"));
}

void tst_TransferRules::formBodyEncodesEveryReservedCharacter()
{
    QCOMPARE(formBody({ { "nomCompte", "75001_A b&c=d+é" }, { "code", "x" } }),
        QByteArray("nomCompte=75001_A%20b%26c%3Dd%2B%C3%A9&code=x"));
}

void tst_TransferRules::priceAnswerGivesLuboxPath_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QString>("path");
    QTest::newRow("escaped path") << "\n\"..\\/lubox\\/prices\\/p-1.png\"" << true << "/lubox/prices/p-1.png";
    QTest::newRow("error word") << "ERREUR" << false << "";
}

void tst_TransferRules::priceAnswerGivesLuboxPath()
{
    QFETCH(QString, answer);
    QFETCH(bool, found);
    const auto path = priceImagePath(answer);
    QCOMPARE(path.has_value(), found);
    if (found)
        QTEST(*path, "path");
}

void tst_TransferRules::scentPatchRepairsWrappedStatus()
{
    const QByteArray raw
        = "{\"error\":\"\",{\"slots\":{\"slot\":{\"capsule\":{\"fragrance\":{\"id\":\"F\"}}}}}}";
    QJsonParseError error;
    QJsonDocument::fromJson(raw, &error);
    QVERIFY(error.error != QJsonParseError::NoError);
    const QJsonDocument doc = QJsonDocument::fromJson(patchScentStatus(raw), &error);
    QCOMPARE(error.error, QJsonParseError::NoError);
    QCOMPARE(doc["slots"]["slot"]["capsule"]["fragrance"]["id"].toString(), QString("F"));
}

void tst_TransferRules::scentPatchDamagesValidJsonWithSlotsFirst()
{
    const QByteArray slotsFirst = "{\"slots\":{},\"error\":\"\"}";
    QJsonParseError error;
    QJsonDocument::fromJson(patchScentStatus(slotsFirst), &error);
    QVERIFY(error.error != QJsonParseError::NoError);
    const QByteArray plain = "{\"error\":\"\",\"slots\":{}}";
    QCOMPARE(patchScentStatus(plain), plain);
}

void tst_TransferRules::ticketBaseFollowsDevelopmentHost_data()
{
    QTest::addColumn<QString>("mainBase");
    QTest::addColumn<QString>("expected");
    QTest::newRow("development") << "https://dev.maker.test/"
                                 << "https://t-dev";
    QTest::newRow("production") << "https://www.maker.test/"
                                << "https://t-prod";
}

void tst_TransferRules::ticketBaseFollowsDevelopmentHost()
{
    QFETCH(QString, mainBase);
    QFETCH(QString, expected);
    QCOMPARE(ticketBase(mainBase, "dev.maker.test", "https://t-prod", "https://t-dev"), expected);
}

QTEST_GUILESS_MAIN(tst_TransferRules)
#include "tst_TransferRules.moc"
