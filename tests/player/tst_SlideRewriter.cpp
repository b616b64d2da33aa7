#include "CurrentPlaylist.h"
#include "PlayerLists.h"
#include "SlideRewriter.h"

#include <QtTest>

using Fields = QMap<QString, QString>;

// One player in the lists, each field given as its "|"-joined text; "-" leaves a list out.
class tst_SlideRewriter : public QObject
{
    Q_OBJECT
private slots:
    void init();

    void rewritesOnePlayer_data();
    void rewritesOnePlayer();
    void tvRotationFollowsRotationOfUnsizedPlayer_data();
    void tvRotationFollowsRotationOfUnsizedPlayer();

private:
    static QStringList split(const QString &text) { return text == "-" ? QStringList() : text.split('|'); }
    PlayerLists listsFor(const Fields &fields) const;
    static QString field(const CurrentPlaylist &playlist, const QString &name);

    SlideRewriter::Settings m_settings;
};

void tst_SlideRewriter::init()
{
    QLoggingCategory::setFilterRules(QStringLiteral("lubox.player.debug=false"));
    m_settings.streamingPagePrefix = QStringLiteral("https://maker.test/WebManager/?page=streaming&link=");
    m_settings.liveStreamAddress = QStringLiteral("https://radio.test/live.m3u8");
}

PlayerLists tst_SlideRewriter::listsFor(const Fields &fields) const
{
    // The defaults describe two plain zone-1 picture slides of a player without sizes.
    Fields all { { "enable", "ON|ON" }, { "type", "IMAGE|IMAGE" }, { "delay", "5|5" },
        { "numeroEcran", "1|1" }, { "image", "a.png|b.png" }, { "video", "|" }, { "txt", "|" },
        { "webAdresse", "|" }, { "configEcran", "NULL" }, { "rotation", "NULL" }, { "largeur", "NULL" },
        { "hauteur", "NULL" } };
    for (auto it = fields.cbegin(); it != fields.cend(); ++it)
        all[it.key()] = it.value();

    PlayerLists lists;
    for (const PlayerLists::SlideField &slideField : PlayerLists::slideFields())
        (lists.*slideField.list).append(QStringList());
    lists.enableLIST[0] = split(all["enable"]);
    lists.typeLIST[0] = split(all["type"]);
    lists.delayLIST[0] = split(all["delay"]);
    lists.numeroEcranLIST[0] = split(all["numeroEcran"]);
    lists.imageLIST[0] = split(all["image"]);
    lists.videoLIST[0] = split(all["video"]);
    lists.txtLIST[0] = split(all["txt"]);
    lists.webAdresseLIST[0] = split(all["webAdresse"]);
    lists.configEcranLIST.append(split(all["configEcran"]));
    lists.powerTimeLIST.append(QStringList());
    lists.powerTime1LIST.append(QStringList());
    lists.rotationLIST.append(all["rotation"]);
    lists.ecranLargeurLIST.append(all["largeur"]);
    lists.ecranHauteurLIST.append(all["hauteur"]);
    lists.rssRefreshLIST.append("NULL");
    lists.rssMaxItemLIST.append("NULL");
    return lists;
}

QString tst_SlideRewriter::field(const CurrentPlaylist &p, const QString &name)
{
    const QMap<QString, QStringList> lists { { "enable", p.enable }, { "type", p.type },
        { "numeroEcran", p.numeroEcran }, { "image", p.image }, { "video", p.video }, { "txt", p.txt },
        { "webAdresse", p.webAdresse }, { "configEcran", p.configEcran } };
    if (lists.contains(name))
        return lists.value(name).join('|');
    const QMap<QString, QString> values { { "mediaDegre", p.mediaDegre }, { "ecranLargeur", p.ecranLargeur },
        { "ecranHauteur", p.ecranHauteur }, { "ecranLED", p.ecranLED } };
    return values.value(name, QStringLiteral("<unknown field>"));
}

void tst_SlideRewriter::rewritesOnePlayer_data()
{
    QTest::addColumn<Fields>("player");
    QTest::addColumn<Fields>("expected");

    const QString prefix = "https://maker.test/WebManager/?page=streaming&link=";

    QTest::newRow("media names get the media folder, empty and NULL ones too")
        << Fields { { "image", "a.png|" }, { "video", "NULL|VIDEO/c.mp4" }, { "txt", "t.txt|" } }
        << Fields { { "image", "LUPLAYER/a.png|LUPLAYER/" },
               { "video", "LUPLAYER/NULL|LUPLAYER/VIDEO/c.mp4" }, { "txt", "LUPLAYER/t.txt|LUPLAYER/" } };
    QTest::newRow("streaming page becomes a media slide playing the link")
        << Fields { { "type", "WIDGETSITEWEB|IMAGE" }, { "webAdresse", prefix + "rtsp://cam/1|" } }
        << Fields { { "type", "|IMAGE" }, { "video", "rtsp://cam/1|LUPLAYER/" },
               { "webAdresse", prefix + "rtsp://cam/1|" } };
    QTest::newRow("streaming prefix written twice loses both")
        << Fields { { "type", "WIDGETSITEWEB|IMAGE" }, { "webAdresse", prefix + "x" + prefix + "y|" } }
        << Fields { { "type", "|IMAGE" }, { "video", "xy|LUPLAYER/" } };
    QTest::newRow("live stream address named exactly plays as video")
        << Fields { { "type", "WIDGETSITEWEB|IMAGE" }, { "webAdresse", "https://radio.test/live.m3u8|" } }
        << Fields { { "type", "|IMAGE" }, { "video", "https://radio.test/live.m3u8|LUPLAYER/" } };
    QTest::newRow("live stream address inside a longer one is an ordinary page")
        << Fields { { "type", "WIDGETSITEWEB|IMAGE" }, { "webAdresse", "https://radio.test/live.m3u8?x|" } }
        << Fields { { "type", "WIDGETSITEWEB|IMAGE" }, { "video", "LUPLAYER/|LUPLAYER/" } };
    QTest::newRow("streaming link past the end of type and video changes neither")
        << Fields { { "type", "IMAGE" }, { "video", "" }, { "webAdresse", "|" + prefix + "z" } }
        << Fields { { "type", "IMAGE" }, { "video", "LUPLAYER/" } };
    QTest::newRow("no size of its own: page size, rotation kept")
        << Fields { { "rotation", "90" } }
        << Fields { { "ecranLargeur", "1280" }, { "ecranHauteur", "720" }, { "ecranLED", "NON" },
               { "mediaDegre", "90" } };
    QTest::newRow("one size only counts as none")
        << Fields { { "rotation", "-90" }, { "largeur", "1080" }, { "hauteur", "NULL" } }
        << Fields { { "ecranLargeur", "1280" }, { "ecranHauteur", "720" }, { "ecranLED", "NON" },
               { "mediaDegre", "-90" } };
    QTest::newRow("width -1 counts as absent")
        << Fields { { "largeur", "-1" }, { "hauteur", "600" } }
        << Fields { { "ecranLargeur", "1280" }, { "ecranHauteur", "720" }, { "ecranLED", "NON" } };
    QTest::newRow("both sizes: LED mode, never rotated")
        << Fields { { "rotation", "90" }, { "largeur", "384" }, { "hauteur", "192" } }
        << Fields { { "ecranLargeur", "384" }, { "ecranHauteur", "192" }, { "ecranLED", "OUI" },
               { "mediaDegre", "0" } };
    QTest::newRow("rotation NULL or empty reads 0")
        << Fields { { "rotation", "" } } << Fields { { "mediaDegre", "0" } };
    QTest::newRow("CONFIGECRAN NULL is one full zone")
        << Fields { { "configEcran", "NULL" } } << Fields { { "configEcran", "0-0-100-100" } };
    QTest::newRow("CONFIGECRAN kept whole otherwise")
        << Fields { { "configEcran", "0-0-50-100|50-0-50-100|NULL" } }
        << Fields { { "configEcran", "0-0-50-100|50-0-50-100|NULL" } };
    QTest::newRow("screen numbers outside 1 to 4 become 1") << Fields { { "delay", "5|5|5|5|5|5" },
        { "numeroEcran", "5|01| 2||4|3" } } << Fields { { "numeroEcran", "1|1|1|1|4|3" } };
    QTest::newRow("short screen numbers completed with 1")
        << Fields { { "delay", "5|5|5" }, { "numeroEcran", "2" } } << Fields { { "numeroEcran", "2|1|1" } };
    QTest::newRow("longer screen numbers cut to the slide count")
        << Fields { { "delay", "5" }, { "numeroEcran", "3|4|2" } } << Fields { { "numeroEcran", "3" } };
    QTest::newRow("missing SLIDEENABLE lets every slide play")
        << Fields { { "enable", "NULL" }, { "delay", "5|5|5" } } << Fields { { "enable", "||" } };
    QTest::newRow("SLIDEENABLE with NULL later stays as it is")
        << Fields { { "enable", "OFF|NULL" } } << Fields { { "enable", "OFF|NULL" } };
}

void tst_SlideRewriter::rewritesOnePlayer()
{
    QFETCH(Fields, player);
    QFETCH(Fields, expected);

    const PlayerLists lists = listsFor(player);
    CurrentPlaylist playlist = CurrentPlaylist::fromLists(lists, 0);
    SlideRewriter::apply(playlist, lists, 0, 1280, 720, m_settings);

    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        QCOMPARE(field(playlist, it.key()), it.value());
}

void tst_SlideRewriter::tvRotationFollowsRotationOfUnsizedPlayer_data()
{
    QTest::addColumn<QString>("rotation");
    QTest::addColumn<QString>("largeur");
    QTest::addColumn<int>("tvRotation");

    QTest::newRow("90") << "90"
                        << "NULL" << 90;
    QTest::newRow("-90 is 270") << "-90"
                                << "NULL" << 270;
    QTest::newRow("180 is 0") << "180"
                              << "NULL" << 0;
    QTest::newRow("empty is 0") << ""
                                << "NULL" << 0;
    QTest::newRow("LED player is never turned") << "90"
                                                << "384" << 0;
}

void tst_SlideRewriter::tvRotationFollowsRotationOfUnsizedPlayer()
{
    QFETCH(QString, rotation);
    QFETCH(QString, largeur);
    QFETCH(int, tvRotation);

    QCOMPARE(SlideRewriter::screenGeometry(rotation, largeur, "192", 1920, 1080).tvRotation, tvRotation);
}

QTEST_GUILESS_MAIN(tst_SlideRewriter)
#include "tst_SlideRewriter.moc"
