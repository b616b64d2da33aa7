/*
 * Loads QML files from the source tree through one shared engine and checks the properties they
 * expose. The data root and the QML types are set up once, before any test asks create() for a
 * component. Each test owns its object through a unique_ptr, drives it by property and method
 * name, and reads results from the object or from a descendant found by objectName. Tests that
 * depend on a timer or on the local fake server must run the event loop first; the others read
 * right after the write.
 */
#include "MediaTypes.h"

#include "FakeMakerServer.h"
#include "TempDataRoot.h"
#include "WidgetSettings.h"

#include <QJsonArray>
#include <ctime>

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QSignalSpy>
#include <QtTest>

namespace {
// Repeater delegates are items of the scene, not QObject children: look through both.
QObject *findNamed(QObject *root, const QString &name)
{
    // Depth first, and the first match wins, so a name used twice yields the one nearest the
    // front. root must not be null.
    if (root->objectName() == name)
        return root;
    // Copied because the visual children are appended to it. An item that is both a QObject child
    // and a visual child is visited twice, which costs time but does not change the result.
    QObjectList candidates = root->children();
    if (auto *item = qobject_cast<QQuickItem *>(root))
        for (QQuickItem *child : item->childItems())
            candidates.append(child);
    for (QObject *child : std::as_const(candidates))
        if (QObject *found = findNamed(child, name))
            return found;
    return nullptr;
}
} // namespace

// The widgets' QML components load with their models and draw the model's values.
class tst_WidgetComponents : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs this slot once, before the first test; each _data slot feeds its rows to the
    // slot of the same name without the suffix.
    void initTestCase();
    void everyComponentLoads_data();
    void everyComponentLoads();
    void etimerTriggersOnceAfterItsInterval();
    void weatherIconShowsOnlyKnownCodes_data();
    void weatherIconShowsOnlyKnownCodes();
    void weatherZoneShowsPlaceholdersWithoutACity();
    void weatherZoneShowsTheModelsRecords();
    void receiptPanelSelectsItsLayout_data();
    void receiptPanelSelectsItsLayout();

private:
    std::unique_ptr<QObject> create(const QString &file);

    // Outlives the created objects, since each of them is a local of its test.
    QQmlEngine m_engine;
    // A member, not a local of initTestCase, so that it lasts through all the tests.
    std::unique_ptr<TempDataRoot> m_root;
};

void tst_WidgetComponents::initTestCase()
{
    m_root = std::make_unique<TempDataRoot>();
    MediaTypes::registerQmlTypes();
}

std::unique_ptr<QObject> tst_WidgetComponents::create(const QString &file)
{
    // LUBOX_TEST_SOURCE_DIR must be a string literal, as it is joined to the relative path at
    // compile time. A local file loads synchronously, so create() can follow at once.
    QQmlComponent component(
        &m_engine, QUrl::fromLocalFile(QStringLiteral(LUBOX_TEST_SOURCE_DIR "/../../qml6/") + file));
    std::unique_ptr<QObject> object(component.create());
    // Prints the QML errors here because the caller's QVERIFY would report only a null pointer.
    if (!object)
        qWarning().noquote() << component.errorString();
    return object;
}

void tst_WidgetComponents::everyComponentLoads_data()
{
    QTest::addColumn<QString>("file");
    for (const char *file :
        { "Etimer.qml", "countdown/Countdown.qml", "WeatherInfo.qml", "WeatherControl.qml",
            "components/WeatherIcon.qml", "components/BigForecastIcon.qml", "components/ForecastIcon.qml",
            "affluence/Affluence.qml", "kocam/KoCamControl.qml", "talveride/Talveride.qml" })
        QTest::newRow(file) << QString::fromLatin1(file);
}

void tst_WidgetComponents::everyComponentLoads()
{
    QFETCH(QString, file);
    // The temporary dies at the end of this statement, so every row also runs the component's
    // destruction.
    QVERIFY(create(file));
}

void tst_WidgetComponents::etimerTriggersOnceAfterItsInterval()
{
    std::unique_ptr<QObject> etimer = create(QStringLiteral("Etimer.qml"));
    QVERIFY(etimer);
    etimer->setProperty("interval", 100);
    // Connected before start, so that no emission is missed.
    QSignalSpy triggered(etimer.get(), SIGNAL(triggered()));
    QMetaObject::invokeMethod(etimer.get(), "start");
    // Returns at the first emission; 5000 ms is only the ceiling for a slow machine, against an
    // interval of 100 ms.
    QVERIFY(triggered.wait(5000));
    QMetaObject::invokeMethod(etimer.get(), "stop");
    QCOMPARE(triggered.count(), 1);
}

void tst_WidgetComponents::weatherIconShowsOnlyKnownCodes_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("shown");
    // Nine numbers, each with a d and an n suffix, make 18 rows that need an icon file.
    for (const char *code : { "01d", "01n", "02d", "02n", "03d", "03n", "04d", "04n", "09d", "09n", "10d",
             "10n", "11d", "11n", "13d", "13n", "50d", "50n" })
        QTest::newRow(code) << QString::fromLatin1(code) << true;
    // A code without an icon must leave the source empty instead of pointing at a missing picture.
    QTest::newRow("unknown") << "99x" << false;
    QTest::newRow("empty") << "" << false;
}

void tst_WidgetComponents::weatherIconShowsOnlyKnownCodes()
{
    QFETCH(QString, code);
    QFETCH(bool, shown);
    std::unique_ptr<QObject> icon = create(QStringLiteral("components/WeatherIcon.qml"));
    QVERIFY(icon);
    icon->setProperty("weatherIcon", code);
    // findChild follows QObject children only, so the picture has to stay a QObject descendant of
    // the icon.
    auto *picture = icon->findChild<QObject *>(QStringLiteral("weatherPicture"));
    QVERIFY(picture);
    const QUrl source = picture->property("source").toUrl();
    QCOMPARE(!source.isEmpty(), shown);
    // For "01d" the path must end in /icons/01d.png. toLocalFile() is empty for a URL that is not
    // a file, so the existence check also requires a file URL.
    if (shown) {
        QVERIFY(source.path().endsWith(QStringLiteral("/icons/") + code + QStringLiteral(".png")));
        QVERIFY(QFileInfo::exists(source.toLocalFile()));
    }
}

void tst_WidgetComponents::weatherZoneShowsPlaceholdersWithoutACity()
{
    std::unique_ptr<QObject> zone = create(QStringLiteral("WeatherInfo.qml"));
    QVERIFY(zone);
    // A single letter does not count as a city name, so the heading keeps its placeholder.
    zone->setProperty("villeMeteo", QStringLiteral("P"));
    QCOMPARE(findNamed(zone.get(), QStringLiteral("cityText"))->property("text").toString(),
        QStringLiteral("Unknown location"));
    QObject *current = findNamed(zone.get(), QStringLiteral("currentPanel"));
    QVERIFY(current && findNamed(zone.get(), QStringLiteral("forecastPanel3")));
    QCOMPARE(current->property("topText").toString(), QStringLiteral("??"));
    QCOMPARE(current->property("windText").toString(), QStringLiteral("-.- m/s"));
    QCOMPARE(findNamed(zone.get(), QStringLiteral("forecastPanel3"))->property("bottomText").toString(),
        QStringLiteral("?\?/??"));
    QCOMPARE(zone->property("state").toString(), QStringLiteral("loading"));
    // The heading follows the property directly; it is read without waiting for any weather reply.
    zone->setProperty("villeMeteo", QStringLiteral("Paris"));
    QCOMPARE(findNamed(zone.get(), QStringLiteral("cityText"))->property("text").toString(),
        QStringLiteral("Paris"));
}

void tst_WidgetComponents::weatherZoneShowsTheModelsRecords()
{
    // The forecast labels show local hours, so the zone is fixed to make "12:00" hold on any
    // machine; tzset makes the C library reread TZ.
    qputenv("TZ", "UTC");
    tzset();
    FakeMakerServer server;
    QVERIFY(server.listen());
    // Set before the component exists, so its requests reach the fake server. The last character
    // of the base URL is dropped because the paths below bring their own leading slash.
    WidgetSettings::setWeatherBase(server.baseUrl().chopped(1));
    // Temperatures are in kelvin: 283.15 - 273.15 gives the 10° expected below.
    server.setReply("GET", "/data/2.5/weather",
        FakeMakerServer::json(QJsonObject {
            { "weather", QJsonArray { QJsonObject { { "description", "pluie" }, { "icon", "10d" } } } },
            { "main", QJsonObject { { "temp", 283.15 }, { "humidity", 90 }, { "pressure", 1000 } } } }));
    QJsonArray list;
    // Entries are three hours (10800 s) apart, starting on a Wednesday at 00:00 UTC. The entry
    // with i = 4 falls at 12:00, the label expected in forecastPanel3; 280.15 and 281.15 become 7°
    // and 8°.
    for (int i = 0; i < 5; ++i)
        list.append(QJsonObject { { "dt", 1700006400 + i * 10800 },
            { "main", QJsonObject { { "temp_min", 280.15 }, { "temp_max", 281.15 } } },
            { "weather", QJsonArray { QJsonObject { { "icon", "04n" } } } } });
    server.setReply("GET", "/data/2.5/forecast", FakeMakerServer::json(QJsonObject { { "list", list } }));

    std::unique_ptr<QObject> zone = create(QStringLiteral("WeatherInfo.qml"));
    QVERIFY(zone);
    zone->setProperty("villeMeteo", QStringLiteral("Brest"));
    zone->setProperty("codePostaleMeteo", QStringLiteral("29200,fr"));
    // The replies arrive through the event loop, so the panels are read only once the state is
    // "ready".
    QTRY_COMPARE_WITH_TIMEOUT(zone->property("state").toString(), QStringLiteral("ready"), 10000);
    QObject *current = findNamed(zone.get(), QStringLiteral("currentPanel"));
    QCOMPARE(current->property("topText").toString(), QStringLiteral("10°"));
    QCOMPARE(current->property("bottomText").toString(), QStringLiteral("pluie"));
    QObject *last = findNamed(zone.get(), QStringLiteral("forecastPanel3"));
    QCOMPARE(last->property("topText").toString(), QStringLiteral("Wed(12:00)"));
    QCOMPARE(last->property("bottomText").toString(), QStringLiteral("7°/8°"));
    QCOMPARE(last->property("weatherIcon").toString(), QStringLiteral("04n"));
    // The base URL is shared state and would go on naming a server that ends with this function.
    WidgetSettings::resetToDefaults();
}

void tst_WidgetComponents::receiptPanelSelectsItsLayout_data()
{
    QTest::addColumn<QString>("economics");
    QTest::addColumn<QString>("cardNumber");
    QTest::addColumn<QString>("layout");
    QTest::newRow("no savings, no card") << ""
                                         << ""
                                         << "short";
    QTest::newRow("card, no savings") << ""
                                      << "123"
                                      << "club";
    // Savings win over the card: this row has both and expects "full".
    QTest::newRow("savings") << "<html>3</html>"
                             << "123"
                             << "full";
}

void tst_WidgetComponents::receiptPanelSelectsItsLayout()
{
    QFETCH(QString, economics);
    QFETCH(QString, cardNumber);
    QFETCH(QString, layout);
    std::unique_ptr<QObject> panel = create(QStringLiteral("talveride/Talveride.qml"));
    QVERIFY(panel);
    auto *reader = panel->property("model").value<QObject *>();
    QVERIFY(reader);
    reader->setProperty("articles", QStringLiteral("1 x <b>markup</b>\n"));
    reader->setProperty("cardNumber", cardNumber);
    reader->setProperty("economics", economics);
    QCOMPARE(panel->property("layoutName").toString(), layout);
    // Each row checks all three blocks, so a second one left visible fails too.
    QCOMPARE(
        findNamed(panel.get(), QStringLiteral("fullBlock"))->property("visible").toBool(), layout == "full");
    QCOMPARE(
        findNamed(panel.get(), QStringLiteral("shortBand"))->property("visible").toBool(), layout == "short");
    QCOMPARE(
        findNamed(panel.get(), QStringLiteral("clubBand"))->property("visible").toBool(), layout == "club");
    // Receipt texts never render as markup.
    QCOMPARE(findNamed(panel.get(), QStringLiteral("articlesText"))->property("textFormat").toInt(), 0);
    // The spy watches the panel while the call goes to its model, so the panel has to pass the end
    // of the receipt on, exactly once.
    QSignalSpy readyJson(panel.get(), SIGNAL(readyJsonChanged()));
    QMetaObject::invokeMethod(reader, "guideFinish");
    QCOMPARE(readyJson.count(), 1);
}

QTEST_MAIN(tst_WidgetComponents)
#include "tst_WidgetComponents.moc"
