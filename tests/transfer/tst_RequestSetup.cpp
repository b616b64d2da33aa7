#include "BuildSettings.h"
#include "RequestSetup.h"
#include "TempDataRoot.h"
#include "classVersion.h"

#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QSslConfiguration>
#include <QtTest>

// The one request set-up: the proxy put on the manager (the customer's fixed proxy stands for any
// answer, so no PAC file is needed) and the TLS floor of the platform.
class tst_RequestSetup : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void proxyAndTlsFloor_data();
    void proxyAndTlsFloor();
};

void tst_RequestSetup::cleanup()
{
    classVersion::setNomCompteAssociation(QString());
    classVersion::setSystem(QString());
}

void tst_RequestSetup::proxyAndTlsFloor_data()
{
    const QString outer = QString::fromUtf8(BuildSettings::velmontOuterProxy).section(QLatin1Char(':'), 0, 0);
    QTest::addColumn<QString>("platform");
    QTest::addColumn<QString>("account");
    QTest::addColumn<RequestSetup::ProxyLookup>("lookup");
    QTest::addColumn<bool>("platformTls");
    QTest::addColumn<bool>("withoutProxy");
    QTest::addColumn<QString>("proxyHost");
    QTest::addColumn<bool>("tls12");

    using L = RequestSetup::ProxyLookup;
    QTest::newRow("answer by address") << "raspberry4"
                                       << "92130_VELMONT" << L::ByAddress << true << true << outer << false;
    QTest::newRow("answer by host") << "raspberry4"
                                    << "92130_VELMONT" << L::ByHost << true << false << outer << false;
    QTest::newRow("no answer keeps the manager's")
        << "raspbian"
        << "" << L::ByAddress << true << false << "kept.lan" << true;
    QTest::newRow("no answer puts the given one") << "android"
                                                  << "" << L::ByHost << true << true << "" << true;
    QTest::newRow("floor not asked") << "raspbian"
                                     << "" << L::ByAddress << false << false << "kept.lan" << false;
}

void tst_RequestSetup::proxyAndTlsFloor()
{
    QFETCH(QString, platform);
    QFETCH(QString, account);
    QFETCH(RequestSetup::ProxyLookup, lookup);
    QFETCH(bool, platformTls);
    QFETCH(bool, withoutProxy);
    QFETCH(QString, proxyHost);
    QFETCH(bool, tls12);

    TempDataRoot root;
    classVersion::setSystem(platform);
    classVersion::setNomCompteAssociation(account);
    QNetworkAccessManager manager;
    manager.setProxy(QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("kept.lan"), 1));
    QNetworkRequest request(QUrl(QStringLiteral("https://server.test/lubox/json_Cmd.php")));
    const QSsl::SslProtocol before = request.sslConfiguration().protocol();

    RequestSetup::Options options;
    options.lookup = lookup;
    options.platformTls = platformTls;
    if (withoutProxy)
        options.withoutProxy = QNetworkProxy(QNetworkProxy::NoProxy);
    RequestSetup::apply(request, manager, options);

    QCOMPARE(manager.proxy().hostName(), proxyHost);
    QCOMPARE(request.sslConfiguration().protocol(), tls12 ? QSsl::TlsV1_2OrLater : before);
}

QTEST_GUILESS_MAIN(tst_RequestSetup)
#include "tst_RequestSetup.moc"
