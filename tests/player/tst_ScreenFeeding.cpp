#include "LuPlayer.h"

#include "Clock.h"
#include "CurrentPlaylist.h"
#include "LogCapture.h"
#include "MediaScreenData.h"
#include "MeteoManager.h"
#include "PlayerFileWriter.h"
#include "RssManager.h"
#include "ScreenFeeder.h"
#include "ScreenTimeManager.h"
#include "ScrollingTextManager.h"
#include "StubKit.h"
#include "SystemSettings.h"
#include "TempDataRoot.h"
#include "WebPageManager.h"
#include "WebSlideBuilder.h"
#include "classVersion.h"

#include <QDir>
#include <QFile>
#include <QMetaProperty>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>

#include <memory>
#include <vector>

using Entry = QPair<QString, QString>;
using Entries = QList<Entry>;

namespace {
const QDateTime startTime(QDate(2024, 12, 16), QTime(10, 0));
const WebSlideBuilder::Hosts testHosts { QStringLiteral("https://media.test"),
    QStringLiteral("https://web1.test"), QStringLiteral("https://web2.test"),
    QStringLiteral("https://dock.test") };
const QString agendaPage = QStringLiteral("/WebManager/?page=afficherAgendaVDR");
} // namespace

class tst_ScreenFeeding : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void mediaNamesResolve_data();
    void mediaNamesResolve();

    void propertyRules_data();
    void propertyRules();
    void settingsForwardsAndRequests();
    void rssPeriodLeavesIntervalTimeRefreshToThePowerStatus();
    void playlistSelectionIsCompleteAtSlideChanged();

    void fluxRssRoutesAndPadsOnlyRssData();
    void pageWebCallsTheBuilderForCompletePagesOnly();

    void siteUrlToFileName_data();
    void siteUrlToFileName();
    void scriptFileWinsOrIsUnreadable();
    void backgroundScript_data();
    void backgroundScript();
    void companionProgramStartsOncePerRun();
    void companionThatCannotStartIsNotRetried();
    void vdrAgendaAddresses_data();
    void vdrAgendaAddresses();
    void kpxDockAddresses_data();
    void kpxDockAddresses();
    void siteWebTactileNotifiesEveryCallWithTimeStampedLogs();
    void loadUrlSiteWeb_data();
    void loadUrlSiteWeb();

    void playerChangeFeedsRealScripts();

private:
    LuPlayer &player();
    void writeFile(const QString &name, const Entries &entries);
    QString programFolder() const { return m_program->path(); }
    void writeScript(const QString &name, const QByteArray &bytes);

    std::unique_ptr<TempDataRoot> m_root;
    std::unique_ptr<QTemporaryDir> m_program;
    std::unique_ptr<LuPlayer> m_player;
};

void tst_ScreenFeeding::init()
{
    QLoggingCategory::setFilterRules(QStringLiteral("lubox.player.debug=false"));
    Clock::setNow(startTime);
    classVersion::setMarque(QStringLiteral("NORVA"));
    classVersion::setSystem(QStringLiteral("debian"));
    classVersion::setVersionName(QStringLiteral("STD"));
    classVersion::setNomCompteAssociation(QString());
    classVersion::setNomGroupe(QStringLiteral("NULL"));
    classVersion::setNomPlayer(QStringLiteral("NULL"));
    classVersion::setCode(QString());
    m_root = std::make_unique<TempDataRoot>();
    QVERIFY(m_root->isValid());
    writeFile("LUPLAYER/DATA/PLAYER.lupub", {});
    m_program = std::make_unique<QTemporaryDir>();
    QVERIFY(m_program->isValid());
    QVERIFY(QDir().mkpath(programFolder() + QStringLiteral("/Scripts")));
}

void tst_ScreenFeeding::cleanup()
{
    m_player.reset();
    m_program.reset();
    m_root.reset();
    Clock::reset();
}

LuPlayer &tst_ScreenFeeding::player()
{
    if (!m_player) {
        m_player = std::make_unique<LuPlayer>();
        m_player->webSlides().setProgramFolder(programFolder());
        m_player->webSlides().setHosts(testHosts);
    }
    return *m_player;
}

void tst_ScreenFeeding::writeFile(const QString &name, const Entries &entries)
{
    QVERIFY(PlayerFileWriter::write(*m_root, name, entries));
}

void tst_ScreenFeeding::writeScript(const QString &name, const QByteArray &bytes)
{
    QFile file(programFolder() + QStringLiteral("/Scripts/") + name);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// ---------------------------------------------------------------------------------------------
// Properties and settings forwards.

void tst_ScreenFeeding::propertyRules_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QVariant>("expected"); // what a read gives after each write
    QTest::addColumn<bool>("everyWrite");

    const QVariant list = QStringList { "0-0-50-100", "50-0-50-100" };
    QTest::newRow("mediaDegre") << QByteArray("mediaDegre") << QVariant("90") << QVariant("90") << false;
    QTest::newRow("ecranLargeur") << QByteArray("ecranLargeur") << QVariant("1280") << QVariant("1280")
                                  << false;
    QTest::newRow("ecranHauteur") << QByteArray("ecranHauteur") << QVariant("720") << QVariant("720")
                                  << false;
    QTest::newRow("ecranPourcentageList") << QByteArray("ecranPourcentageList") << list << list << false;
    QTest::newRow("marque") << QByteArray("marque") << QVariant("NORVA") << QVariant("NORVA") << false;
    QTest::newRow("managerPlaying") << QByteArray("managerPlaying") << QVariant("PLAYER")
                                    << QVariant("PLAYER") << false;
    QTest::newRow("inTouchManagement")
        << QByteArray("inTouchManagement") << QVariant("OUI") << QVariant("OUI") << false;
    QTest::newRow("ecranLED") << QByteArray("ecranLED") << QVariant("OUI") << QVariant("OUI") << false;
    QTest::newRow("systemProduct") << QByteArray("systemProduct") << QVariant("ubuntu") << QVariant("ubuntu")
                                   << false;
    QTest::newRow("touchEvent") << QByteArray("touchEvent") << QVariant(4) << QVariant(4) << false;
    QTest::newRow("intervalTimeRefresh")
        << QByteArray("intervalTimeRefresh") << QVariant(18000000) << QVariant(18000000) << false;
    QTest::newRow("ecranNoirVisible")
        << QByteArray("ecranNoirVisible") << QVariant(true) << QVariant(true) << false;
    QTest::newRow("evenementLoop") << QByteArray("evenementLoop") << QVariant(false) << QVariant(false)
                                   << false;
    // The count belongs to the click slot: a write is only a notification.
    QTest::newRow("mouseClick") << QByteArray("mouseClick") << QVariant(7) << QVariant(0) << true;
}

void tst_ScreenFeeding::propertyRules()
{
    QFETCH(QByteArray, name);
    QFETCH(QVariant, value);
    QFETCH(QVariant, expected);
    QFETCH(bool, everyWrite);
    const QMetaObject *meta = player().metaObject();
    const QMetaProperty property = meta->property(meta->indexOfProperty(name.constData()));
    QVERIFY(property.isValid());
    QSignalSpy spy(&player(), property.notifySignal());

    QVERIFY(property.write(&player(), value));
    QVERIFY(property.write(&player(), value));
    QCOMPARE(property.read(&player()), expected);
    QCOMPARE(spy.size(), everyWrite ? 2 : 1);
}

void tst_ScreenFeeding::settingsForwardsAndRequests()
{
    SystemSettings *settings = player().systemSettings();

    player().setSystemMuted(QStringLiteral("OUI"));
    QCOMPARE(settings->systemMuted(), true);
    player().setSystemMuted(QStringLiteral("oui"));
    QCOMPARE(settings->systemMuted(), false);
    player().setSystemDureeOpacite(QStringLiteral("abc"));
    QCOMPARE(settings->systemDureeOpacite(), 0);

    QSignalSpy initialized(&player(), &LuPlayer::initializedChanged);
    QSignalSpy product(&player(), &LuPlayer::systemProductChanged);
    player().initEcran();
    player().initEcran();
    QCOMPARE(initialized.size(), 2);
    QCOMPARE(product.size(), 1);
    QCOMPARE(player().systemProduct(), QStringLiteral("debian"));
    QVERIFY(player().initialized());

    QSignalSpy bache(settings, &SystemSettings::bacheImageActiveChanged);
    player().setBacheImage(false);
    player().setBacheImage(false);
    QCOMPARE(bache.size(), 2);

    QSignalSpy boucle(settings, &SystemSettings::requestBoucleUnique);
    LogCapture log({ QStringLiteral("lubox.player") });
    player().setBoucleUnique();
    player().setActiveRadio();
    QCOMPARE(boucle.size(), 1);
    QCOMPARE(LogCapture::count(
                 "----------------------------------setBoucleUnique---------------------------------"),
        1);
    QCOMPARE(LogCapture::count("setActiveRadio appelé depuis QML"), 1);
}

void tst_ScreenFeeding::rssPeriodLeavesIntervalTimeRefreshToThePowerStatus()
{
    QSignalSpy refresh(&player(), &LuPlayer::intervalTimeRefreshChanged);
    player().initRssFeeds({ "WIDGETRSS" }, { "1" }, { "https://127.0.0.1/feed" }, { "10" },
        QStringLiteral("00:10:00"), QStringLiteral("5"));
    QCOMPARE(player().intervalTimeRefresh(), 86400000);
    QCOMPARE(refresh.size(), 0);

    player().slotPowerStatus(1);
    QCOMPARE(refresh.size(), 0);
    player().slotPowerStatus(0);
    QCOMPARE(player().intervalTimeRefresh(), 18000000);
    QCOMPARE(refresh.size(), 1);
    // The feeds' own period goes to their refresh timer.
    QCOMPARE(player().findChild<QTimer *>("timerRefreshRss")->interval(), 600000);
}

void tst_ScreenFeeding::playlistSelectionIsCompleteAtSlideChanged()
{
    SystemSettings *settings = player().systemSettings();
    QStringList events;
    connect(settings, &SystemSettings::playlistCommandChanged, this, [&] { events << "command"; });
    connect(settings, &SystemSettings::playlistSlideChanged, this, [&] {
        events << QStringLiteral("slide %1 %2 %3")
                      .arg(settings->playlistCommand())
                      .arg(settings->playlistSlide())
                      .arg(settings->playlistNextMedia());
    });
    connect(settings, &SystemSettings::playlistNextMediaChanged, this, [&] { events << "next"; });

    // A remote selection with the next-media flag, then the reload's slide 0 without it.
    player().setPlaylistSlide(1, 3, true);
    player().setPlaylistSlide(3, 0, false);
    player().setPlaylistSlide(3, 0, false);

    QCOMPARE(events,
        (QStringList { "command", "slide 1 3 1", "next", "command", "slide 3 0 0", "next", "command",
            "slide 3 0 0", "next" }));
}

// ---------------------------------------------------------------------------------------------
// Feeders.

void tst_ScreenFeeding::fluxRssRoutesAndPadsOnlyRssData()
{
    std::vector<std::unique_ptr<QSignalSpy>> others;
    for (QObject *manager : std::initializer_list<QObject *> { player().meteoManager(),
             player().webPageManager(), player().scrollingTextManager(), player().screenTimeManager() }) {
        for (QObject *zone : manager->children()) {
            const QMetaObject *meta = zone->metaObject();
            for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
                if (meta->method(i).methodType() == QMetaMethod::Signal)
                    others.push_back(std::make_unique<QSignalSpy>(zone, meta->method(i)));
            }
        }
    }
    QSignalSpy media(player().screen1Data(), &MediaScreenData::dataUpdated);
    RssData *zone1 = player().rssManager()->ecran1();
    RssData *zone2 = player().rssManager()->ecran2();
    QSignalSpy adress1(zone1, &RssData::adressChanged);

    const QStringList types { "WIDGETRSS", "IMAGE", "WIDGETRSS", "WIDGETRSS", "WIDGETRSS", "WIDGETRSS",
        "IMAGE" };
    const QStringList zones { "1", "1", "0", "5", "", "x", "2" };
    const QStringList feeds { "file:///r/a.xml", "" };
    const QStringList delays { "10", "", "30", "40", "50", "60", "70" };
    QVERIFY(player().show_fluxRss(types, zones, feeds, delays));

    QCOMPARE(zone1->type(), (QStringList { "WIDGETRSS", "IMAGE" }));
    QCOMPARE(zone1->adress(), (QStringList { "file:///r/a.xml", "" }));
    QCOMPARE(zone1->delay(), (QStringList { "10", "" }));
    QCOMPARE(zone2->adress(), QStringList { "" });
    QCOMPARE(zone2->delay(), QStringList { "70" });
    QCOMPARE(player().rssManager()->ecran3()->type(), QStringList());
    QCOMPARE(adress1.size(), 1);

    QVERIFY(player().show_fluxRss(types, zones, feeds, delays));
    QCOMPARE(adress1.size(), 1);
    for (const auto &spy : others)
        QCOMPARE(spy->size(), 0);
    QCOMPARE(media.size(), 0);
}

void tst_ScreenFeeding::pageWebCallsTheBuilderForCompletePagesOnly()
{
    CurrentPlaylist playlist;
    playlist.type = QStringList { "WIDGETSITEWEB", "WIDGETSITEWEB", "WIDGETSITEWEB", "WIDGETSITEWEB" };
    playlist.numeroEcran = QStringList { "1", "2", "1", "3" };
    playlist.webAdresse = QStringList { "https://a.test", "", "https://c.test", "https://d.test" };
    playlist.webRefresh = QStringList { "60", "", "" };
    playlist.image = QStringList { "LUPLAYER/IMAGE/a.png", "LUPLAYER/", "LUPLAYER/", "LUPLAYER/" };
    playlist.txt = QStringList { "LUPLAYER/TEXT/a.png", "LUPLAYER/", "LUPLAYER/" }; // none for slide 4
    QStringList calls;
    WebPageManager manager;
    ScreenFeeder::pageWeb(
        &manager, playlist, [&calls](const QString &a, const QString &b1, const QString &b2) {
            calls << a + "|" + b1 + "|" + b2;
            return "script:" + a;
        });

    QCOMPARE(calls,
        (QStringList { "https://a.test|LUPLAYER/IMAGE/a.png|LUPLAYER/TEXT/a.png",
            "https://c.test|LUPLAYER/|LUPLAYER/" }));
    QCOMPARE(manager.ecran1()->adress(), (QStringList { "https://a.test", "https://c.test" }));
    QCOMPARE(
        manager.ecran1()->jsScript(), (QStringList { "script:https://a.test", "script:https://c.test" }));
    QCOMPARE(manager.ecran1()->refresh(), (QStringList { "60", "" }));
    QCOMPARE(manager.ecran2()->adress(), QStringList { "" });
    QCOMPARE(manager.ecran2()->jsScript(), QStringList { "" });
    // A page without its second background gets neither address nor script.
    QCOMPARE(manager.ecran3()->adress(), QStringList { "" });
    QCOMPARE(manager.ecran3()->jsScript(), QStringList { "" });
}

// ---------------------------------------------------------------------------------------------
// Web-slide scripts and addresses.

void tst_ScreenFeeding::siteUrlToFileName_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("name");
    QTest::newRow("example") << "https://www.site.test/menu/du-jour?id=4"
                             << "sitetest-menu-du-jour";
    QTest::newRow("colon in path") << "http://a.b/c:d?e=f"
                                   << "ab-c-d";
    QTest::newRow("port") << "http://host.test:8080/p"
                          << "hosttest-8080-p";
    QTest::newRow("www inside") << "https://a.www.b/c"
                                << "ab-c";
    QTest::newRow("leftovers") << "https://x.test/a&b=c"
                               << "xtest-abc";
    QTest::newRow("first question mark") << "https://x.test/p?a=1?b=2"
                                         << "xtest-p";
    QTest::newRow("empty") << ""
                           << "";
}

void tst_ScreenFeeding::siteUrlToFileName()
{
    QFETCH(QString, url);
    QTEST(LuPlayer::siteUrlToFileName(url), "name");
}

void tst_ScreenFeeding::scriptFileWinsOrIsUnreadable()
{
    writeScript("sitetest-menu.txt", "document.body.style.zoom = 2;\n");
    // A script "file" that cannot be read: a folder of that name.
    QVERIFY(QDir().mkpath(programFolder() + "/Scripts/broken-page.txt"));

    QCOMPARE(
        player().buildJsScript("https://www.site.test/menu", "LUPLAYER/IMAGE/a.png", "LUPLAYER/TEXT/b.png"),
        QStringLiteral("document.body.style.zoom = 2;\n"));

    LogCapture log({ QStringLiteral("lubox.player") });
    QCOMPARE(player().buildJsScript("https://broken/page", "LUPLAYER/IMAGE/a.png", ""), QString());
    QCOMPARE(LogCapture::count("qERROR: " + programFolder() + "/Scripts/broken-page.txt read\n"), 1);
    // A name that would leave the Scripts folder on a backslash system is refused.
    QCOMPARE(player().buildJsScript("https://a\\..\\b", "LUPLAYER/IMAGE/a.png", ""), QString());
}

void tst_ScreenFeeding::backgroundScript_data()
{
    QTest::addColumn<QString>("account");
    QTest::addColumn<QString>("background1");
    QTest::addColumn<QString>("background2");
    QTest::addColumn<QString>("script");
    QTest::newRow("both") << "acc-7"
                          << "LUPLAYER/IMAGE/p1.png"
                          << "LUPLAYER/TEXT/t1.png"
                          << "setBackgroundHtml(\"https://media.test/lubox/lu_acc-7/IMAGE/p1.png\") \n "
                             "setBackgroundBody(\"https://media.test/lubox/lu_acc-7/TEXT/t1.png\")";
    QTest::newRow("one empty") << "acc-7"
                               << "LUPLAYER/"
                               << "LUPLAYER/TEXT/t1.png"
                               << "setBackgroundHtml(\"https://media.test/lubox/lu_acc-7/\") \n "
                                  "setBackgroundBody(\"https://media.test/lubox/lu_acc-7/TEXT/t1.png\")";
    QTest::newRow("both empty") << "acc-7"
                                << "LUPLAYER/"
                                << "LUPLAYER/"
                                << "";
    QTest::newRow("quote in account escaped")
        << "a\"b\\c"
        << "LUPLAYER/p.png"
        << "LUPLAYER/t.png"
        << "setBackgroundHtml(\"https://media.test/lubox/lu_a\\\"b\\\\c/p.png\") \n "
           "setBackgroundBody(\"https://media.test/lubox/lu_a\\\"b\\\\c/t.png\")";
    QTest::newRow("accented names as they are")
        << "café"
        << "LUPLAYER/é.png"
        << "LUPLAYER/t.png"
        << "setBackgroundHtml(\"https://media.test/lubox/lu_café/é.png\") \n "
           "setBackgroundBody(\"https://media.test/lubox/lu_café/t.png\")";
    QTest::newRow("quote in background") << "acc-7"
                                         << "LUPLAYER/p\").png"
                                         << "LUPLAYER/t.png"
                                         << "";
    QTest::newRow("line feed in background") << "acc-7"
                                             << "LUPLAYER/p.png"
                                             << "LUPLAYER/t\n.png"
                                             << "";
    QTest::newRow("carriage return") << "acc-7"
                                     << "LUPLAYER/p\r.png"
                                     << "LUPLAYER/t.png"
                                     << "";
}

void tst_ScreenFeeding::backgroundScript()
{
    QFETCH(QString, account);
    QFETCH(QString, background1);
    QFETCH(QString, background2);
    player().webSlides().setAccount(account);
    QTEST(player().buildJsScript("https://shop.test/page", background1, background2), "script");
}

void tst_ScreenFeeding::companionProgramStartsOncePerRun()
{
    StubKit stubs;
    const QString log = programFolder() + "/companion.log";
    writeScript("shoptest-page.exe", "#!/bin/sh\necho \"run $#\" >> '" + log.toUtf8() + "'\n");
    QVERIFY(QFile::setPermissions(programFolder() + "/Scripts/shoptest-page.exe",
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));

    QCOMPARE(player().buildJsScript("https://shop.test/page", "LUPLAYER/p.png", "LUPLAYER/t.png"), QString());
    QProcess *companion = player().webSlides().companion();
    QVERIFY(companion);
    QCOMPARE(companion->parent(), &player());
    QCOMPARE(player().buildJsScript("https://shop.test/page", "LUPLAYER/p.png", "LUPLAYER/t.png"), QString());
    QCOMPARE(player().webSlides().companion(), companion);

    if (companion->state() != QProcess::NotRunning)
        QVERIFY(QSignalSpy(companion, &QProcess::finished).wait(10000));
    QFile file(log);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("run 0\n"));
}

void tst_ScreenFeeding::companionThatCannotStartIsNotRetried()
{
    writeScript("shoptest-page.exe", "not a program");
    QVERIFY(QFile::setPermissions(programFolder() + "/Scripts/shoptest-page.exe", QFileDevice::ReadOwner));

    player().buildJsScript("https://shop.test/page", "", "");
    QProcess *companion = player().webSlides().companion();
    QVERIFY(companion);
    QTRY_COMPARE(companion->state(), QProcess::NotRunning);
    QCOMPARE(companion->error(), QProcess::FailedToStart);
    QVERIFY(player().webSlides().companionStarted());

    player().buildJsScript("https://shop.test/page", "", "");
    QCOMPARE(player().webSlides().companion(), companion);
}

void tst_ScreenFeeding::vdrAgendaAddresses_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("agency"); // "-": no CODE AGENCE in the box identity
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("expected");
    const QString agenda1 = "https://web1.test" + agendaPage;
    const QString agenda2 = "https://web2.test" + agendaPage;
    QTest::newRow("first host") << "VDR"
                                << "12" << agenda1 + "&idCentre=3&x=1" << agenda1 + "&idCentre=12";
    QTest::newRow("second host") << "VDR"
                                 << "12" << agenda2 << agenda1 + "&idCentre=12";
    QTest::newRow("other address") << "VDR"
                                   << "12"
                                   << "https://web1.test/page"
                                   << "https://web1.test/page";
    QTest::newRow("agency unset") << "VDR"
                                  << "-" << agenda2 << agenda2;
    QTest::newRow("agency NULL") << "VDR"
                                 << "NULL" << agenda2 << agenda2;
    QTest::newRow("agency empty") << "VDR"
                                  << "" << agenda2 << agenda2;
    QTest::newRow("agency encoded") << "VDR"
                                    << "1 2&c=+" << agenda1 << agenda1 + "&idCentre=1%202%26c%3D%2B";
    QTest::newRow("other edition") << "KPX"
                                   << "12" << agenda2 << agenda2;
    QTest::newRow("case-sensitive edition") << "vdr"
                                            << "12" << agenda2 << agenda2;
}

void tst_ScreenFeeding::vdrAgendaAddresses()
{
    QFETCH(QString, version);
    QFETCH(QString, agency);
    QFETCH(QString, address);
    classVersion::setVersionName(version);
    Entries box { { "ACCOUNT", "acc" } };
    if (agency != "-")
        box.append({ "CODE AGENCE", agency });
    writeFile("DATA/BOX.lupub", box);

    const QStringList result = player().updateWebAdressList({ address, "" });
    QCOMPARE(result.size(), 2);
    QTEST(result.at(0), "expected");
    QCOMPARE(result.at(1), QString());
}

void tst_ScreenFeeding::kpxDockAddresses_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("account");
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("playerName");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("expected");
    const QString dock = "https://dock.test/dock";
    const QString query = "?compte=ACC&numero=SN1&dock=GRP_";
    QTest::newRow("left") << "KPX"
                          << "ACC"
                          << "GRP"
                          << "3-L"
                          << "C0DE" << dock << dock + query + "3&code=C0DE&place=left";
    QTest::newRow("right") << "KPX"
                           << "ACC"
                           << "GRP"
                           << "4-r"
                           << "C0DE" << dock + "?old=1" << dock + query + "4&code=C0DE&place=right";
    QTest::newRow("no side") << "KPX"
                             << "ACC"
                             << "GRP"
                             << "7"
                             << "C0DE" << dock << dock + query + "7&code=C0DE&place=default";
    QTest::newRow("other side") << "KPX"
                                << "ACC"
                                << "GRP"
                                << "5-x"
                                << "C0DE" << dock << dock + query + "5&code=C0DE&place=default";
    QTest::newRow("empty first part") << "KPX"
                                      << "ACC"
                                      << "GRP"
                                      << "-l"
                                      << "C0DE" << dock << dock + query + "&code=C0DE&place=left";
    QTest::newRow("names from MAKER.txt")
        << "KPX"
        << "ACC"
        << "NULL"
        << ""
        << "C0DE" << dock << dock + "?compte=ACC&numero=SN1&dock=GMK_2&code=C0DE&place=right";
    QTest::newRow("encoded") << "KPX"
                             << "A&B"
                             << "G 1+"
                             << "3-L"
                             << "C=D" << dock
                             << dock + "?compte=A%26B&numero=SN1&dock=G%201%2B_3&code=C%3DD&place=left";
    QTest::newRow("account unset") << "KPX"
                                   << ""
                                   << "GRP"
                                   << "3-L"
                                   << "C0DE" << dock << dock;
    QTest::newRow("code NULL") << "KPX"
                               << "ACC"
                               << "GRP"
                               << "3-L"
                               << "NULL" << dock << dock;
    QTest::newRow("other address") << "KPX"
                                   << "ACC"
                                   << "GRP"
                                   << "3-L"
                                   << "C0DE"
                                   << "https://shop.test/dock"
                                   << "https://shop.test/dock";
    QTest::newRow("other edition") << "VDR"
                                   << "ACC"
                                   << "GRP"
                                   << "3-L"
                                   << "C0DE" << dock << dock;
}

void tst_ScreenFeeding::kpxDockAddresses()
{
    QFETCH(QString, version);
    QFETCH(QString, account);
    QFETCH(QString, group);
    QFETCH(QString, playerName);
    QFETCH(QString, code);
    QFETCH(QString, address);
    classVersion::setVersionName(version);
    classVersion::setNomCompteAssociation(account);
    classVersion::setNomGroupe(group);
    classVersion::setNomPlayer(playerName);
    classVersion::setCode(code);
    writeFile("MAKER.txt", { { "NOMGROUPE", "GMK" }, { "NOMPLAYER", "2-R" } });
    // The serial is read again when the one in memory is unset.
    player();
    writeFile("DATA/BOX.lupub", { { "NUMEROSERIE", "SN1" } });

    QTEST(player().updateWebAdressList({ address }).value(0), "expected");
}

void tst_ScreenFeeding::siteWebTactileNotifiesEveryCallWithTimeStampedLogs()
{
    SystemSettings *settings = player().systemSettings();
    QSignalSpy url(settings, &SystemSettings::siteWebTactileUrlChanged);
    QSignalSpy timeout(settings, &SystemSettings::siteWebTactileTimeoutChanged);
    LogCapture log({ QStringLiteral("lubox.player") });

    QVERIFY(player().show_siteWebTactile("https://127.0.0.1/site", "30000"));
    QVERIFY(player().show_siteWebTactile("https://127.0.0.1/site", "30000"));

    QCOMPARE(url.size(), 2);
    QCOMPARE(timeout.size(), 0);
    QCOMPARE(settings->siteWebTactileUrl(), QStringLiteral("https://127.0.0.1/site"));
    QCOMPARE(settings->siteWebTactileTimeout(), QStringLiteral("30000"));
    QCOMPARE(LogCapture::count("10:00:00-->    SiteUrl=https://127.0.0.1/site"), 2);
    QCOMPARE(LogCapture::count("10:00:00-->SiteTimeout=30000"), 2);
    QCOMPARE(LogCapture::count("emit siteWebTactileUrlChanged"), 2);
}

void tst_ScreenFeeding::loadUrlSiteWeb_data()
{
    QTest::addColumn<QString>("webAppUrl"); // "-": no main player file
    QTest::addColumn<QString>("expected");
    QTest::newRow("http") << "http://127.0.0.1/app"
                          << "http://127.0.0.1/app";
    QTest::newRow("https") << "https://127.0.0.1/app"
                           << "https://127.0.0.1/app";
    QTest::newRow("NULL") << "NULL"
                          << "";
    QTest::newRow("ftp") << "ftp://127.0.0.1/app"
                         << "";
    QTest::newRow("missing file") << "-"
                                  << "";
}

void tst_ScreenFeeding::loadUrlSiteWeb()
{
    QFETCH(QString, webAppUrl);
    QFETCH(QString, expected);
    SystemSettings *settings = player().systemSettings();
    settings->setUrlSiteWeb(QStringLiteral("https://127.0.0.1/old"));
    if (webAppUrl != "-")
        writeFile("LUPLAYER/DATA/PLAYER.lupub", { { "WEBAPPURL", webAppUrl } });
    else
        QVERIFY(QFile::remove(m_root->path("LUPLAYER/DATA/PLAYER.lupub")));
    QSignalSpy changed(settings, &SystemSettings::urlSiteWebChanged);

    player().loadUrlSiteWeb();
    player().loadUrlSiteWeb();
    QCOMPARE(settings->urlSiteWeb(), expected);
    QCOMPARE(changed.size(), 1);
}

// ---------------------------------------------------------------------------------------------
// The engine's player change.

void tst_ScreenFeeding::playerChangeFeedsRealScripts()
{
    writeScript("sitetest-menu.txt", "inject();");
    writeFile("DATA/BOX.lupub", { { "ACCOUNT", "acc-7" } });
    QVERIFY(PlayerFileWriter::writePlayer(*m_root, "MAIN",
        { { "PRIORITE", "Normale" }, { "SLIDEENABLE", "ON|ON|ON|ON" },
            { "SLIDETYPE", "IMAGE|WIDGETSITEWEB|WIDGETSITEWEB|WIDGETSITEWEB" },
            { "SLIDEDELAY", "5|10|10|10" }, { "NUMEROECRAN", "1|2|2|1" }, { "NOMAFFICHE", "s1|s2|s3|s4" },
            { "SLIDENAMEIMAGE", "IMAGE/p1.png|IMAGE/w2.png|IMAGE/w3.png|" }, { "SLIDENAMEVIDEO", "|||" },
            { "SLIDENAMETXT", "|TEXT/t2.png|TEXT/t3.png|" },
            { "SLIDERWEBADRESSE", "|https://www.site.test/menu|https://shop.test/page|" },
            { "CONFIGECRAN", "0-0-50-100|50-0-50-100" } }));
    QStringList events;
    connect(&player(), &LuPlayer::sizeEcranReady, this, [&] { events << "size"; });
    connect(player().screen1Data(), &MediaScreenData::dataUpdated, this, [&] { events << "data1"; });
    connect(player().screen2Data(), &MediaScreenData::dataUpdated, this, [&] {
        events << "data2";
        // The main screen copies the scripts at this signal.
        QCOMPARE(player().webPageManager()->ecran2()->jsScript().size(), 2);
    });

    LogCapture log({ QStringLiteral("lubox.player") });
    player().updateLuPlayer();

    QCOMPARE(events, (QStringList { "size", "data1", "data2" }));
    QCOMPARE(player().webPageManager()->ecran2()->jsScript(),
        (QStringList { "inject();",
            "setBackgroundHtml(\"https://media.test/lubox/lu_acc-7/IMAGE/w3.png\") \n "
            "setBackgroundBody(\"https://media.test/lubox/lu_acc-7/TEXT/t3.png\")" }));
    QCOMPARE(player().webPageManager()->ecran1()->jsScript(), (QStringList { "", "" }));
    QCOMPARE(LogCapture::count("pathFileScriptJs:"), 2);
}

void tst_ScreenFeeding::mediaNamesResolve_data()
{
    QTest::addColumn<QString>("video");
    QTest::addColumn<QString>("image");
    QTest::addColumn<QString>("txt");
    QTest::addColumn<QString>("videoUrl"); // "@" stands for the data root's LUPLAYER/ as a file address
    QTest::addColumn<QString>("imageUrl");
    QTest::addColumn<QString>("txtUrl");
    // A tag the player does not set reads "NULL": no file, not a file named NULL.
    QTest::newRow("NULL tags") << "LUPLAYER/NULL"
                               << "LUPLAYER/NULL"
                               << "NULL"
                               << ""
                               << ""
                               << "";
    QTest::newRow("empty") << "LUPLAYER/"
                           << ""
                           << ""
                           << ""
                           << ""
                           << "";
    QTest::newRow("local files") << "LUPLAYER/VIDEO/v.mp4"
                                 << "LUPLAYER/IMAGE/a.jpg"
                                 << "LUPLAYER/TEXT/t.png"
                                 << "@VIDEO/v.mp4"
                                 << "@IMAGE/a.jpg"
                                 << "@TEXT/t.png";
    // Only a video may be an address; a picture or text name holding "://" is still a file.
    QTest::newRow("addresses") << "rtsp://cam.local/1"
                               << "LUPLAYER/IMAGE/a://b.jpg"
                               << "LUPLAYER/TEXT/x://y.png"
                               << "rtsp://cam.local/1"
                               << "@IMAGE/a://b.jpg"
                               << "@TEXT/x://y.png";
}

void tst_ScreenFeeding::mediaNamesResolve()
{
    QFETCH(QString, video);
    QFETCH(QString, image);
    QFETCH(QString, txt);
    QFETCH(QString, videoUrl);
    QFETCH(QString, imageUrl);
    QFETCH(QString, txtUrl);
    const auto expected = [this](const QString &url) {
        return url.startsWith(QLatin1Char('@'))
            ? QUrl::fromLocalFile(m_root->path(QStringLiteral("LUPLAYER/") + url.mid(1))).toString()
            : url;
    };
    MediaScreenData zones[4];
    MediaScreenData *const screens[4] = { &zones[0], &zones[1], &zones[2], &zones[3] };
    CurrentPlaylist playlist;
    playlist.type = { QStringLiteral("IMAGE") };
    playlist.delay = { QStringLiteral("5") };
    playlist.numeroEcran = { QStringLiteral("1") };
    playlist.video = { video };
    playlist.image = { image };
    playlist.txt = { txt };
    ScreenFeeder::media(screens, playlist);
    QCOMPARE(zones[0].videoList(), QStringList { expected(videoUrl) });
    QCOMPARE(zones[0].imageList(), QStringList { expected(imageUrl) });
    QCOMPARE(zones[0].txtList(), QStringList { expected(txtUrl) });
}

QTEST_MAIN(tst_ScreenFeeding)
#include "tst_ScreenFeeding.moc"
