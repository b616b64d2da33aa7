#include "MediaScreenData.h"
#include "MeteoManager.h"
#include "ScreenTimeManager.h"
#include "WebPageManager.h"

#include <QtTest>

class tst_ScreenDataModels : public QObject
{
    Q_OBJECT
private slots:
    void equalListNotifiesNothing();
    void enableAndDelayAlsoNotifyHasData();
    void clearNotifiesOnlyHasDataAndNextWriteNotifiesAgain();
    void managerZonesAreFixedChildren();
};

void tst_ScreenDataModels::equalListNotifiesNothing()
{
    MediaScreenData data;
    QSignalSpy enable(&data, &MediaScreenData::enableListChanged);
    QSignalSpy hasData(&data, &MediaScreenData::hasDataChanged);
    data.setEnableList({ "ON" });
    data.setEnableList({ "ON" });
    QCOMPARE(enable.size(), 1);
    QCOMPARE(hasData.size(), 1);

    ScreenData times;
    QSignalSpy dateDebut(&times, &ScreenData::dateDebutChanged);
    times.setDateDebut({ "2024,12,01" });
    times.setDateDebut({ "2024,12,01" });
    times.setDateDebut({ "2024,12,02" });
    QCOMPARE(dateDebut.size(), 2);
}

void tst_ScreenDataModels::enableAndDelayAlsoNotifyHasData()
{
    MediaScreenData data;
    QStringList order;
    connect(&data, &MediaScreenData::delayListChanged, this, [&order] { order << "delay"; });
    connect(&data, &MediaScreenData::hasDataChanged, this, [&order] { order << "hasData"; });
    connect(&data, &MediaScreenData::typeListChanged, this, [&order] { order << "type"; });

    data.setDelayList({ "5" });
    QVERIFY(data.hasData());
    data.setTypeList({ "IMAGE" });
    data.setDelayList({});
    QVERIFY(!data.hasData());
    QCOMPARE(order, (QStringList { "delay", "hasData", "type", "delay", "hasData" }));
}

void tst_ScreenDataModels::clearNotifiesOnlyHasDataAndNextWriteNotifiesAgain()
{
    MediaScreenData data;
    data.setDelayList({ "5" });
    data.setNomList({ "a" });
    QSignalSpy delay(&data, &MediaScreenData::delayListChanged);
    QSignalSpy nom(&data, &MediaScreenData::nomListChanged);
    QSignalSpy hasData(&data, &MediaScreenData::hasDataChanged);

    data.clear();
    QCOMPARE(delay.size(), 0);
    QCOMPARE(nom.size(), 0);
    QCOMPARE(hasData.size(), 1);
    QVERIFY(data.nomList().isEmpty());

    data.setNomList({ "a" });
    QCOMPARE(nom.size(), 1);
}

void tst_ScreenDataModels::managerZonesAreFixedChildren()
{
    MeteoManager meteo;
    QCOMPARE(meteo.property("ecran3").value<MeteoData *>(), meteo.ecran3());
    QCOMPARE(meteo.ecran3()->parent(), &meteo);
    QVERIFY(meteo.ecran1() != meteo.ecran2());
    QCOMPARE(meteo.zone(5), nullptr);

    WebPageManager web;
    QCOMPARE(web.findChildren<WebPageData *>().size(), 4);
    QCOMPARE(web.zone(4), web.ecran4());
}

QTEST_GUILESS_MAIN(tst_ScreenDataModels)
#include "tst_ScreenDataModels.moc"
