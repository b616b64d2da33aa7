/*
 * Tests the weather model end to end over HTTP: init() starts a local fake server with good
 * answers for the current weather and the forecast, and points the settings at it. Writing a zip
 * code starts a refresh, which asks for the current weather first and then for the forecast;
 * weatherChanged marks its end. The tests wait for that signal, then compare the model's records
 * and the requests the server saw. Single tests replace one of the answers, or tighten the limits,
 * to reach the error paths.
 */
#include "AppModel.h"
#include "WidgetSettings.h"

#include "FakeMakerServer.h"
#include "LogCapture.h"
#include "TempDataRoot.h"
#include "TransferSettings.h"

#include <QJsonArray>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QSignalSpy>
#include <QtTest>

#include <ctime>

namespace {
const QString key = QStringLiteral("0123456789abcdef0123456789abcdef");

// Only the temperature varies, in kelvin. The other values are fixed because the expected texts
// are derived from them.
QJsonObject currentWeather(double kelvin)
{
    return QJsonObject {
        { "weather", QJsonArray { QJsonObject { { "description", "ciel dégagé" }, { "icon", "01d" } } } },
        { "main", QJsonObject { { "temp", kelvin }, { "humidity", 81 }, { "pressure", 1012 } } },
        { "sys", QJsonObject { { "sunrise", 1700000000 }, { "sunset", 1700030000 } } },
        { "wind", QJsonObject { { "speed", 3.64 } } },
    };
}

// The entries lie 10800 s (3 hours) apart, starting at midnight UTC on a Wednesday, and each is
// one degree warmer than the one before, so a record shows which entry it came from.
QJsonObject forecast(int entries, const QString &icon = QStringLiteral("10n"))
{
    QJsonArray list;
    for (int i = 0; i < entries; ++i)
        list.append(QJsonObject { { "dt", 1700006400 + i * 10800 },
            { "main", QJsonObject { { "temp_min", 280.15 + i }, { "temp_max", 285.15 + i } } },
            { "weather", QJsonArray { QJsonObject { { "icon", icon } } } } });
    return QJsonObject { { "list", list } };
}
} // namespace

// The weather model against a fake weather service on 127.0.0.1.
class tst_AppModel : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void requestsGoInOrderAndTheKeyIsNeverLogged();
    void unusableZipSendsNothingAndEveryWriteRefreshes();
    void temperatureRoundsHalvesAwayFromZero_data();
    void temperatureRoundsHalvesAwayFromZero();
    void currentWeatherFillsTheRecord();
    void forecastKeepsOnlyTheLatestAnswer_data();
    void forecastKeepsOnlyTheLatestAnswer();
    void currentWeatherErrorStillAsksForTheForecast();
    void hungReplyEndsOnTheErrorPath_data();
    void hungReplyEndsOnTheErrorPath();
    void timeRefreshLastsUntilTheNextRefresh();
    void proxyOfThePacFileIsGivenToTheRequests();

private:
    std::unique_ptr<FakeMakerServer> m_server;
    std::unique_ptr<TempDataRoot> m_root;
};

// The model's clock texts are compared literally, so the zone must not depend on the machine.
// tzset() makes the C library take up the changed variable.
void tst_AppModel::initTestCase()
{
    qputenv("TZ", "UTC");
    tzset();
}

// Settings and replies must be in place before a test builds its model. A reply registered later
// for the same path takes the place of the default one.
void tst_AppModel::init()
{
    m_root = std::make_unique<TempDataRoot>();
    m_server = std::make_unique<FakeMakerServer>();
    QVERIFY(m_server->listen());
    WidgetSettings::setWeatherBase(m_server->baseUrl().chopped(1));
    WidgetSettings::setWeatherKey(key);
    m_server->setReply("GET", "/data/2.5/weather", FakeMakerServer::json(currentWeather(293.15)));
    m_server->setReply("GET", "/data/2.5/forecast", FakeMakerServer::json(forecast(5)));
}

// Both settings classes are static, so the tiny limits of the hung-reply test would otherwise
// carry over into the tests after it.
void tst_AppModel::cleanup()
{
    WidgetSettings::resetToDefaults();
    TransferSettings::resetToDefaults();
    m_server.reset();
    m_root.reset();
}

// The model lives in an inner block, so whatever it logs while being destroyed is also searched
// for the key.
void tst_AppModel::requestsGoInOrderAndTheKeyIsNeverLogged()
{
    LogCapture capture;
    {
        AppModel model;
        QSignalSpy weather(&model, &AppModel::weatherChanged);
        model.setZip(QStringLiteral("75001,fr"));
        QVERIFY(weather.wait(10000));
    }

    const QList<FakeMakerServer::Request> requests = m_server->requests();
    QCOMPARE(requests.size(), 2);
    QCOMPARE(requests.at(0).path, QByteArray("/data/2.5/weather"));
    using Items = QList<QPair<QString, QString>>;
    // The lists are compared in order, so the sequence of the parameters counts as well as their
    // values. Full decoding makes the comma of the zip comparable however it was encoded.
    QCOMPARE(requests.at(0).query.queryItems(QUrl::FullyDecoded),
        (Items { { "zip", "75001,fr" }, { "lang", "fr" }, { "mode", "json" }, { "APPID", key } }));
    QCOMPARE(requests.at(1).path, QByteArray("/data/2.5/forecast"));
    QCOMPARE(requests.at(1).query.queryItems(QUrl::FullyDecoded),
        (Items { { "zip", "75001,fr" }, { "mode", "json" }, { "cnt", "5" }, { "APPID", key } }));
    // Two logged requests prove that logging took place; without this, an empty log would also
    // pass the search for the key.
    QCOMPARE(LogCapture::count(QStringLiteral("request=")), 2);
    QVERIFY2(LogCapture::lineContaining(key).isEmpty(), qPrintable(LogCapture::lineContaining(key)));
}

void tst_AppModel::unusableZipSendsNothingAndEveryWriteRefreshes()
{
    AppModel model;
    model.setZip(QStringLiteral("NULL,NULL"));
    model.setZip(QString());
    // Neither the placeholder nor an empty zip may start the refresh timer, or a request would
    // follow later.
    QVERIFY(!model.refreshTimer().isActive());
    QTest::qWait(100);
    QCOMPARE(m_server->requestCount(), 0);

    QSignalSpy weather(&model, &AppModel::weatherChanged);
    model.setZip(QStringLiteral("13001,fr"));
    // The same zip is written again on purpose: it must trigger a second full refresh, not be
    // ignored as unchanged.
    model.setZip(QStringLiteral("13001,fr"));
    QTRY_COMPARE_WITH_TIMEOUT(weather.count(), 2, 10000);
    QCOMPARE(m_server->requestsTo("/data/2.5/weather").size(), 2);
    QCOMPARE(m_server->requestsTo("/data/2.5/forecast").size(), 2);
    QVERIFY(model.refreshTimer().isActive());
}

// With 273.15 subtracted, 273.65 gives 0.5 and becomes 1, and 272.65 gives -0.5 and becomes -1.
// 293.64 gives 20.49 and stays at 20. A missing temperature arrives as 0.0 and shows as -273.
void tst_AppModel::temperatureRoundsHalvesAwayFromZero_data()
{
    QTest::addColumn<double>("kelvin");
    QTest::addColumn<QString>("text");
    QTest::newRow("273.65") << 273.65 << "1°";
    QTest::newRow("272.65") << 272.65 << "-1°";
    QTest::newRow("273.15") << 273.15 << "0°";
    QTest::newRow("293.64") << 293.64 << "20°";
    QTest::newRow("missing") << 0.0 << "-273°";
}

void tst_AppModel::temperatureRoundsHalvesAwayFromZero()
{
    QFETCH(double, kelvin);
    QTEST(AppModel::celsius(kelvin), "text");
}

void tst_AppModel::currentWeatherFillsTheRecord()
{
    AppModel model;
    model.setCity(QStringLiteral("Paris"));
    QSignalSpy weather(&model, &AppModel::weatherChanged);
    QSignalSpy ready(&model, &AppModel::readyChanged);
    model.setZip(QStringLiteral("75001,fr"));
    QVERIFY(weather.wait(10000));
    WeatherData *current = model.weather();
    QCOMPARE(current->temperature(), QStringLiteral("20°"));
    QCOMPARE(current->weatherDescription(), QStringLiteral("ciel dégagé"));
    QCOMPARE(current->weatherIcon(), QStringLiteral("01d"));
    QCOMPARE(current->humidite(), QStringLiteral("81 %"));
    QCOMPARE(current->pression(), QStringLiteral("1012 hPa"));
    // The speed of 3.64 is cut to one decimal.
    QCOMPARE(current->vent(), QStringLiteral("3.6 m/s"));
    // 1700000000 s is 22:13:20 in UTC; sunset lies 30000 s, or 8 h 20 min, later, which passes
    // midnight and gives 06:33:20.
    QCOMPARE(current->sunrise(), QStringLiteral("22:13:20"));
    QCOMPARE(current->sunset(), QStringLiteral("06:33:20"));
    QVERIFY(current->dayOfWeek().isEmpty());
    QVERIFY(model.ready());
    QVERIFY(model.hasValidWeather());
    QCOMPARE(ready.count(), 1);

    // A one-letter city is not valid, and that alone makes the weather as a whole invalid although
    // the record is still filled.
    model.setCity(QStringLiteral("P"));
    QVERIFY(!model.hasValidCity());
    QVERIFY(!model.hasValidWeather());
}

// There is one record fewer than entries, because the first entry of the answer is not shown.
void tst_AppModel::forecastKeepsOnlyTheLatestAnswer_data()
{
    QTest::addColumn<int>("entries");
    QTest::addColumn<int>("records");
    QTest::newRow("5 entries") << 5 << 4;
    QTest::newRow("3 entries") << 3 << 2;
}

// The refresh runs twice with the same answer: if records were appended instead of replaced, five
// entries would leave 8 records, not 4.
void tst_AppModel::forecastKeepsOnlyTheLatestAnswer()
{
    QFETCH(int, entries);
    QFETCH(int, records);
    m_server->setReply("GET", "/data/2.5/forecast", FakeMakerServer::json(forecast(entries)));
    AppModel model;
    QSignalSpy weather(&model, &AppModel::weatherChanged);
    model.setZip(QStringLiteral("75001,fr"));
    QVERIFY(weather.wait(10000));
    model.refreshWeather();
    QTRY_COMPARE_WITH_TIMEOUT(weather.count(), 2, 10000);
    QCOMPARE(model.forecastRecords().size(), records);
    const WeatherData *first = model.forecastRecords().first();
    // The first record is the second entry: three hours after midnight, with 281.15 K and 286.15 K
    // giving 8° and 13°.
    QCOMPARE(first->dayOfWeek(), QStringLiteral("Wed(03:00)"));
    QCOMPARE(first->temperature(), QStringLiteral("8°/13°"));
    QCOMPARE(first->weatherIcon(), QStringLiteral("10n"));
    QVERIFY(first->sunrise().isEmpty());
}

// A good refresh comes first, so that there is a temperature to keep. The failed current weather
// must leave it alone, still lead to the forecast request and still end in weatherChanged.
void tst_AppModel::currentWeatherErrorStillAsksForTheForecast()
{
    AppModel model;
    QSignalSpy weather(&model, &AppModel::weatherChanged);
    model.setZip(QStringLiteral("75001,fr"));
    QVERIFY(weather.wait(10000));
    const QList<WeatherData *> before = model.forecastRecords();

    m_server->setReply("GET", "/data/2.5/weather", FakeMakerServer::text("oops", 500));
    m_server->setReply("GET", "/data/2.5/forecast", FakeMakerServer::json(forecast(5, "13d")));
    model.refreshWeather();
    QVERIFY(weather.wait(10000));
    QCOMPARE(model.weather()->temperature(), QStringLiteral("20°")); // kept
    QCOMPARE(model.forecastRecords().size(), 4);
    QCOMPARE(model.forecastRecords().first()->weatherIcon(), QStringLiteral("13d"));
    // Different addresses mean new record objects. The old pointers are only compared, never
    // followed, since the records behind them may be gone.
    QVERIFY(model.forecastRecords().first() != before.first());
}

void tst_AppModel::hungReplyEndsOnTheErrorPath_data()
{
    QTest::addColumn<FakeMakerServer::Reply>("reply");
    for (const auto &[name, reply] : FakeMakerServer::boundlessReplies())
        QTest::newRow(name) << reply;
}

void tst_AppModel::hungReplyEndsOnTheErrorPath()
{
    QFETCH(FakeMakerServer::Reply, reply);
    // The three limits are lowered so that a reply that stalls or never ends is dropped well
    // within the 10 seconds of the wait below.
    WidgetSettings::setRequestTimeoutMs(300);
    TransferSettings::setAnswerLimitBytes(256 * 1024);
    TransferSettings::setRequestDeadlineMs(1500);
    m_server->setReply("GET", "/data/2.5/weather", reply);
    AppModel model;
    QSignalSpy weather(&model, &AppModel::weatherChanged);
    model.setZip(QStringLiteral("75001,fr"));
    QVERIFY(weather.wait(10000));
    // The forecast is asked for even after the dropped reply, and the temperature stays empty
    // because no earlier answer had filled it.
    QCOMPARE(m_server->requestsTo("/data/2.5/forecast").size(), 1);
    QVERIFY(model.weather()->temperature().isEmpty());
}

// The short interval holds for one round: the timer fires after 150 ms, and the refresh it starts
// puts the usual 1800000 ms (30 minutes) back.
void tst_AppModel::timeRefreshLastsUntilTheNextRefresh()
{
    AppModel model;
    QSignalSpy weather(&model, &AppModel::weatherChanged);
    model.setZip(QStringLiteral("75001,fr"));
    QVERIFY(weather.wait(10000));
    QCOMPARE(model.refreshTimer().interval(), 1800000);
    model.setTimeRefresh(150);
    QCOMPARE(model.timeRefresh(), 150);
    QVERIFY(model.refreshTimer().isActive());
    QTRY_COMPARE_WITH_TIMEOUT(m_server->requestsTo("/data/2.5/weather").size(), 2, 10000);
    QCOMPARE(model.refreshTimer().interval(), 1800000);
}

void tst_AppModel::proxyOfThePacFileIsGivenToTheRequests()
{
    // The fake service is its own proxy, so the answer arrives whether Qt proxies loopback
    // traffic or not.
    const QByteArray proxyPort = QByteArray::number(m_server->port());
    // The PAC file has to be in the data root before the model is built and sends its requests.
    QVERIFY(m_root->write("DATA/proxy-vmt.pac",
        "function FindProxyForURL(url, host) { return \"PROXY 127.0.0.1:" + proxyPort + "\"; }\n"));
    AppModel model;
    QSignalSpy weather(&model, &AppModel::weatherChanged);
    model.setZip(QStringLiteral("75001,fr"));
    QVERIFY(weather.wait(10000));
    // The proxy is read from the model's own network manager, which shows that the requests
    // themselves carry it and not just a setting.
    const QNetworkProxy proxy = model.findChild<QNetworkAccessManager *>()->proxy();
    QCOMPARE(proxy.type(), QNetworkProxy::HttpProxy);
    QCOMPARE(proxy.hostName(), QStringLiteral("127.0.0.1"));
    QCOMPARE(proxy.port(), m_server->port());
}

QTEST_GUILESS_MAIN(tst_AppModel)
#include "tst_AppModel.moc"
