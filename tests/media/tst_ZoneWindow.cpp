/*
 * Checks how a zone, written as seven comma-separated numbers, turns into a player's window text,
 * display selector and rotation. The rows pin down two output forms: left,top,right,bottom for the
 * raspbian and raspberry platforms, and WIDTHxHEIGHT+X+Y for the other platforms listed. The
 * conversion keeps no state of its own that the tests rely on: a display chosen earlier is handed
 * back in by the caller. Parsing is also tested alone, because a wrong number of pieces is what
 * leads to the fallback window.
 */
#include "ZoneWindow.h"

#include <QtTest>

class tst_ZoneWindow : public QObject
{
    Q_OBJECT
private slots:
    void convertsZoneWindow_data();
    void convertsZoneWindow();
    void secondDisplayStaysChosen();
    void parseNeedsSevenPieces_data();
    void parseNeedsSevenPieces();
};

void tst_ZoneWindow::convertsZoneWindow_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("platform");
    QTest::addColumn<QString>("setting");
    QTest::addColumn<int>("decalageX");
    QTest::addColumn<QString>("playerWindow");
    QTest::addColumn<int>("selector");
    QTest::addColumn<QString>("rotation");

    const QString full = QStringLiteral("0,0,1920,1080,0,1920,1080");
    QTest::newRow("full raspbian") << full << "raspbian"
                                   << "" << 0 << "0,0,1920,1080" << 0 << "0";
    QTest::newRow("full windows") << full << "windows"
                                  << "" << 0 << "1920x1080+0+0" << 0 << "0";
    // The shift is added to X in the geometry form: 0 + 1920.
    QTest::newRow("full windows shifted") << full << "windows"
                                          << "" << 1920 << "1920x1080+1920+0" << 0 << "0";

    // At 90 the sides swap and the left edge is counted from the last field: 640 - 200 - 120 =
    // 320, with top 100. The right edge is 320 + 120 = 440 and the bottom 100 + 240 = 340.
    const QString p90 = QStringLiteral("100,200,240,120,90,480,640");
    // At -90 the left edge is the old y (200) and the top the old x (100), giving 320 and 340 for
    // the far corner; the rotation is written as 270, not -90.
    const QString m90 = QStringLiteral("100,200,240,120,-90,480,640");
    QTest::newRow("90 rectangle") << p90 << "raspbian"
                                  << "" << 0 << "320,100,440,340" << 0 << "90";
    QTest::newRow("90 geometry") << p90 << "ubuntu"
                                 << "" << 0 << "120x240+320+100" << 0 << "90";
    // Unlike the unrotated row above, a shift of 1920 leaves X at 320.
    QTest::newRow("90 geometry ignores shift") << p90 << "windows"
                                               << "" << 1920 << "120x240+320+100" << 0 << "90";
    QTest::newRow("-90 rectangle") << m90 << "raspberry3"
                                   << "" << 0 << "200,100,320,340" << 0 << "270";
    QTest::newRow("-90 geometry") << m90 << "veduzirer-stft-hawk"
                                  << "" << 0 << "120x240+200+100" << 0 << "270";

    // A zone taller than wide is turned by the setting on raspberry3 and raspberry4: "1" gives 90,
    // "3" gives 270, and 480x640 becomes 640x480. Setting "0", no setting, the raspbian platform
    // or a landscape zone leave it unturned.
    const QString portrait = QStringLiteral("0,0,480,640,0,480,640");
    QTest::newRow("portrait raspberry4 setting 1") << portrait << "raspberry4"
                                                   << "1" << 0 << "0,0,640,480" << 0 << "90";
    QTest::newRow("portrait raspberry3 setting 3") << portrait << "raspberry3"
                                                   << "3" << 0 << "0,0,640,480" << 0 << "270";
    QTest::newRow("portrait raspbian setting 1") << portrait << "raspbian"
                                                 << "1" << 0 << "0,0,480,640" << 0 << "0";
    QTest::newRow("portrait raspberry4 setting 0") << portrait << "raspberry4"
                                                   << "0" << 0 << "0,0,480,640" << 0 << "0";
    QTest::newRow("portrait raspberry4 no setting") << portrait << "raspberry4"
                                                    << "" << 0 << "0,0,480,640" << 0 << "0";
    QTest::newRow("landscape raspberry4 setting 1") << full << "raspberry4"
                                                    << "1" << 0 << "0,0,1920,1080" << 0 << "0";
    // Only an orientation of 0 turns the window; the rotation text follows the setting for any.
    QTest::newRow("portrait 45 setting 1") << "0,0,480,640,45,480,640"
                                           << "raspberry4"
                                           << "1" << 0 << "0,0,480,640" << 0 << "90";

    // Too few or too many pieces give the full 1920x1080 window at the origin. The eight-piece row
    // shows that the shift is not added to this fallback.
    QTest::newRow("six pieces") << "0,0,1920,1080,0,1920"
                                << "raspbian"
                                << "" << 0 << "0,0,1920,1080" << 0 << "0";
    QTest::newRow("eight pieces") << full + ",1"
                                  << "ubuntu"
                                  << "" << 1920 << "1920x1080+0+0" << 0 << "0";
    // A piece that is not a whole number counts as 0; it is not cut down to 12.
    QTest::newRow("decimal point") << "12.5,0,100,100,0,1920,1080"
                                   << "raspbian"
                                   << "" << 0 << "0,0,100,100" << 0 << "0";
    // An empty piece still counts towards the seven and reads as 0.
    QTest::newRow("empty piece") << ",10,100,100,0,1920,1080"
                                 << "ubuntu"
                                 << "" << 0 << "100x100+0+10" << 0 << "0";
    // The plus sign is a fixed separator and the number keeps its own sign, hence "+-10".
    QTest::newRow("negative geometry") << "-10,0,100,100,0,1920,1080"
                                       << "windows"
                                       << "" << 0 << "100x100+-10+0" << 0 << "0";
    // Nothing is clamped to the screen: 640 - 700 - 100 = -160 on the left, and -160 + 100 = -60
    // on the right.
    QTest::newRow("negative rectangle") << "0,700,100,100,90,480,640"
                                        << "raspbian"
                                        << "" << 0 << "-160,0,-60,100" << 0 << "90";

    // In the rectangle form an x of 1920 selects display 2 and restarts at 0, so the right edge is
    // 640 and the bottom 100 + 360 = 460. The geometry form keeps x and selector 0.
    QTest::newRow("second display") << "1920,100,640,360,0,3840,1080"
                                    << "raspberry4"
                                    << "" << 0 << "0,100,640,460" << 2 << "0";
    QTest::newRow("x 1920 on mpv") << "1920,100,640,360,0,3840,1080"
                                   << "ubuntu"
                                   << "" << 0 << "640x360+1920+100" << 0 << "0";
}

void tst_ZoneWindow::convertsZoneWindow()
{
    QFETCH(QString, window);
    QFETCH(QString, platform);
    QFETCH(QString, setting);
    QFETCH(int, decalageX);
    QFETCH(QString, playerWindow);
    QFETCH(int, selector);
    QFETCH(QString, rotation);

    // The last argument is the selector chosen so far; 0 means that each row starts with none.
    const ZoneWindow::PlayerWindow result = ZoneWindow::playerWindow(window, platform, setting, decalageX, 0);
    QCOMPARE(result.text, playerWindow);
    QCOMPARE(result.displaySelector, selector);
    QCOMPARE(ZoneWindow::rotationText(window, platform, setting), rotation);
}

void tst_ZoneWindow::secondDisplayStaysChosen()
{
    const auto first = ZoneWindow::playerWindow(
        QStringLiteral("1920,0,1920,1080,0,3840,1080"), QStringLiteral("raspbian"), QString(), 0, 0);
    QCOMPARE(first.text, QStringLiteral("0,0,1920,1080"));
    QCOMPARE(first.displaySelector, 2);
    // This zone starts at x 0 and would not select display 2 by itself; the selector comes from
    // the first result.
    const auto later = ZoneWindow::playerWindow(QStringLiteral("0,0,960,540,0,1920,1080"),
        QStringLiteral("raspbian"), QString(), 0, first.displaySelector);
    QCOMPARE(later.text, QStringLiteral("0,0,960,540"));
    QCOMPARE(later.displaySelector, 2);
    // The selector also survives a zone text that cannot be parsed.
    const auto invalid
        = ZoneWindow::playerWindow(QStringLiteral("bad"), QStringLiteral("raspbian"), QString(), 0, 2);
    QCOMPARE(invalid.displaySelector, 2);
}

void tst_ZoneWindow::parseNeedsSevenPieces_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("x");
    QTest::newRow("seven") << "5,1,2,3,4,5,6" << true << 5;
    // Six commas separate seven empty pieces, so the text is valid and x is 0.
    QTest::newRow("seven empty") << ",,,,,," << true << 0;
    QTest::newRow("empty") << "" << false << 0;
    QTest::newRow("six") << "1,2,3,4,5,6" << false << 0;
    QTest::newRow("eight") << "1,2,3,4,5,6,7,8" << false << 0;
    QTest::newRow("words") << "a,2,3,4,5,6,7" << true << 0;
}

void tst_ZoneWindow::parseNeedsSevenPieces()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(int, x);
    const auto fields = ZoneWindow::parse(text);
    QCOMPARE(fields.has_value(), valid);
    // x is compared only for valid rows; in the others its column is a filler.
    if (fields)
        QCOMPARE(fields->x, x);
}

// No application object is created, as these tests need neither an event loop nor a window.
QTEST_APPLESS_MAIN(tst_ZoneWindow)
#include "tst_ZoneWindow.moc"
