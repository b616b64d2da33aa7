/*
 * Checks that the QML types in the table can each be created from a tiny inline QML document once
 * a LuPlayer exists. initTestCase builds the data root and then the player, and both stay alive
 * for the whole run. Each data row gets its own QQmlEngine, so the rows share only process-wide
 * type registrations.
 */
#include "LuPlayer.h"

#include "TempDataRoot.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QtTest>

// The screens import the media and widget types by these module names and versions; the engine's
// constructor makes them known.
class tst_MediaTypes : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void screensCanCreateEveryType_data();
    void screensCanCreateEveryType();

private:
    // Declared before m_player because members are destroyed in reverse order: the player goes
    // first, while its data root still exists.
    std::unique_ptr<TempDataRoot> m_root;
    std::unique_ptr<LuPlayer> m_player;
};

void tst_MediaTypes::initTestCase()
{
    QLoggingCategory::setFilterRules(QStringLiteral("lubox.player.debug=false"));
    m_root = std::make_unique<TempDataRoot>();
    m_player = std::make_unique<LuPlayer>();
}

void tst_MediaTypes::screensCanCreateEveryType_data()
{
    QTest::addColumn<QString>("module");
    QTest::addColumn<QString>("type");

    QTest::newRow("WeatherData") << "WeatherInfo 1.0"
                                 << "WeatherData";
    QTest::newRow("AppModel") << "WeatherInfo 1.0"
                              << "AppModel";
    QTest::newRow("API_TIMER") << "TimerInfo 1.1"
                               << "API_TIMER";
    QTest::newRow("API_OMXPLAYER") << "OmxPlayerInfo 1.0"
                                   << "API_OMXPLAYER";
    QTest::newRow("API_AFFLUENCE") << "AffluenceInfo 1.0"
                                   << "API_AFFLUENCE";
    QTest::newRow("API_COUNTDOWN") << "CountDownInfo 1.0"
                                   << "API_COUNTDOWN";
    QTest::newRow("API_KOCAM") << "KoCamInfo 1.0"
                               << "API_KOCAM";
    QTest::newRow("API_TALVERIDE") << "TalverideInfo 1.0"
                                   << "API_TALVERIDE";
    QTest::newRow("VideoPlayerHardware") << "VLCPlayerHard 1.0"
                                         << "VideoPlayerHardware";
    QTest::newRow("MpvObject") << "MpvQmlPlayer 1.0"
                               << "MpvObject";
}

void tst_MediaTypes::screensCanCreateEveryType()
{
    QFETCH(QString, module);
    QFETCH(QString, type);

    QQmlEngine engine;
    QQmlComponent component(&engine);
    // The first row becomes "import WeatherInfo 1.0", a line break, then "WeatherData {}".
    component.setData(("import " + module + "\n" + type + " {}\n").toUtf8(), QUrl());
    // create() returns null when the import or the type fails, and otherwise the caller owns the
    // object. Declared after the engine, it is destroyed before it.
    std::unique_ptr<QObject> object(component.create());
    QVERIFY2(object, qPrintable(component.errorString()));
    // A matching QML name is not enough: the C++ class behind it must bear the same name.
    QCOMPARE(object->metaObject()->className(), type.toUtf8());
    QVERIFY(QMetaType::fromName("WeatherData").isValid());
}

QTEST_MAIN(tst_MediaTypes)
#include "tst_MediaTypes.moc"
