#include "ScreenFixture.h"

#include <QDateTime>
#include <QtTest>

// The date, hour and weekday gate of the zones' slides, given "now".
class tst_ScreenGate : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void gate_data();
    void gate();

private:
    QQmlEngine m_engine;
    std::unique_ptr<QObject> m_gate;
};

void tst_ScreenGate::initTestCase()
{
    QQmlComponent component(&m_engine);
    component.setData("import QtQuick\nimport \"qrc:/qml6/checkDateTime.js\" as Gate\n"
                      "QtObject { function run(lists, now, today) {"
                      " var r = Gate.checkDateTime(lists, 0, now, today); return [r.pass, r.validationDate,"
                      " r.validationTime] } }",
        QUrl(QStringLiteral("qrc:/tests/gate.qml")));
    m_gate.reset(component.create());
    QVERIFY2(m_gate, qPrintable(component.errorString()));
}

void tst_ScreenGate::gate_data()
{
    QTest::addColumn<QString>("dates"); // debut|fin|debut2|fin2
    QTest::addColumn<QString>("times"); // debut|fin|debut2|fin2
    QTest::addColumn<QString>("days"); // dayOfWeek|dayOfWeek2
    QTest::addColumn<QString>("type");
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QString>("today");
    QTest::addColumn<bool>("passes");

    const QString noDates = QStringLiteral("NULL|NULL|NULL|NULL");
    const QString noTimes = QStringLiteral("NULL|NULL|NULL|NULL");
    const QString everyDay = QStringLiteral("NULL|NULL");
    const auto at = [](int h, int m, int s = 0) { return QDateTime(QDate(2026, 12, 26), QTime(h, m, s)); };
    const QString night = QStringLiteral("22,00|02,00|NULL|NULL");

    QTest::newRow("night window at 23:00") << noDates << night << everyDay << "" << at(23, 0) << "6" << true;
    QTest::newRow("night window at 01:00") << noDates << night << everyDay << "" << at(1, 0) << "6" << true;
    QTest::newRow("night window at 12:00") << noDates << night << everyDay << "" << at(12, 0) << "6" << false;
    const QString endsToday = QStringLiteral("2026,12,01|2026,12,26|NULL|NULL");
    QTest::newRow("ends today, 23:58:59")
        << endsToday << noTimes << everyDay << "" << at(23, 58, 59) << "6" << true;
    QTest::newRow("ends today, 23:59:01")
        << endsToday << noTimes << everyDay << "" << at(23, 59, 1) << "6" << false;
    QTest::newRow("starts today at midnight")
        << "2026,12,26|2026,12,31|NULL|NULL" << noTimes << everyDay << "" << at(0, 0) << "6" << true;
    QTest::newRow("nothing set") << noDates << noTimes << everyDay << "" << at(12, 0) << "6" << true;
    QTest::newRow("unset lists (empty)") << "|||"
                                         << "|||"
                                         << "|"
                                         << "" << at(12, 0) << "6" << true;
    QTest::newRow("malformed month") << "2026,13,01|2026,12,31|NULL|NULL" << noTimes << everyDay << ""
                                     << at(12, 0) << "6" << false;
    QTest::newRow("malformed text") << "demain|2026,12,31|NULL|NULL" << noTimes << everyDay << "" << at(12, 0)
                                    << "6" << false;
    QTest::newRow("30 February") << "2026,02,30|2026,12,31|NULL|NULL" << noTimes << everyDay << ""
                                 << at(12, 0) << "6" << false;
    QTest::newRow("second date window") << "2026,01,01|2026,01,31|2026,12,20|2026,12,31" << noTimes
                                        << everyDay << "" << at(12, 0) << "6" << true;
    const QString office = QStringLiteral("08,00|20,00|NULL|NULL");
    QTest::newRow("hours on a listed weekday") << noDates << office << "135|NULL"
                                               << "" << at(10, 0) << "3" << true;
    QTest::newRow("hours on another weekday") << noDates << office << "135|NULL"
                                              << "" << at(10, 0) << "2" << false;
    QTest::newRow("weekday outside the hours") << noDates << office << "135|NULL"
                                               << "" << at(21, 0) << "3" << false;
    const QString twoWindows = QStringLiteral("08,00|09,00|14,00|16,00");
    QTest::newRow("second hour window, its own weekdays") << noDates << twoWindows << "2|3"
                                                          << "" << at(15, 0) << "3" << true;
    QTest::newRow("second hour window, neither weekday") << noDates << twoWindows << "2|3"
                                                         << "" << at(15, 0) << "4" << false;
    QTest::newRow("first window uses only the first weekdays") << noDates << twoWindows << "2|3"
                                                               << "" << at(8, 30) << "3" << false;
    const QString inDates = QStringLiteral("2026,12,01|2026,12,31|NULL|NULL");
    QTest::newRow("countdown outside its hours")
        << inDates << office << everyDay << "WIDGETCOUNT" << at(21, 0) << "6" << true;
    QTest::newRow("picture outside its hours")
        << inDates << office << everyDay << "IMAGE" << at(21, 0) << "6" << false;
    QTest::newRow("countdown outside its dates") << "2026,01,01|2026,01,31|NULL|NULL" << office << everyDay
                                                 << "WIDGETCOUNT" << at(10, 0) << "6" << false;
}

void tst_ScreenGate::gate()
{
    QFETCH(QString, dates);
    QFETCH(QString, times);
    QFETCH(QString, days);
    QFETCH(QString, type);
    QFETCH(QDateTime, now);
    QFETCH(QString, today);
    QFETCH(bool, passes);

    const QStringList d = dates.split(QLatin1Char('|'));
    const QStringList t = times.split(QLatin1Char('|'));
    const QStringList w = days.split(QLatin1Char('|'));
    const auto one = [](const QString &value) { return QVariant(QStringList { value }); };
    QVariantMap lists { { QStringLiteral("dateDebut"), one(d[0]) }, { QStringLiteral("dateFin"), one(d[1]) },
        { QStringLiteral("dateDebut2"), one(d[2]) }, { QStringLiteral("dateFin2"), one(d[3]) },
        { QStringLiteral("timeDebut"), one(t[0]) }, { QStringLiteral("timeFin"), one(t[1]) },
        { QStringLiteral("timeDebut2"), one(t[2]) }, { QStringLiteral("timeFin2"), one(t[3]) },
        { QStringLiteral("dayOfWeek"), one(w[0]) }, { QStringLiteral("dayOfWeek2"), one(w[1]) },
        { QStringLiteral("type"), one(type) } };
    const QVariant result = ScreenFixture::call(m_gate.get(), "run", { lists, now, today });
    const QVariantList values = result.value<QJSValue>().toVariant().toList();
    QCOMPARE(values.size(), 3);
    QCOMPARE(values.at(0).toBool(), passes);
}

QTEST_MAIN(tst_ScreenGate)
#include "tst_ScreenGate.moc"
