#include "SlideFilter.h"

#include <QtTest>

class tst_SlideFilter : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void activeForDate_data();
    void activeForDate();
    void weekdaysMatchTodaysDigit_data();
    void weekdaysMatchTodaysDigit();
    void rangesAndWeekdayListsCombineIndependently();
    void parsesDatesLikeTheGeneralParser_data();
    void parsesDatesLikeTheGeneralParser();
    void enableFilterMarksDroppedSlidesOff();
    void enableFilterJudgesMissingDatesAsEmpty();
    void slideFilterKeepsEntriesBeyondTheFilter_data();
    void slideFilterKeepsEntriesBeyondTheFilter();
    void logsTheVerdictOfEachSlide();
};

void tst_SlideFilter::init()
{
    // The per-slide diagnostics are many; keep the output readable.
    QLoggingCategory::setFilterRules(QStringLiteral("lubox.player.debug=false"));
}

void tst_SlideFilter::activeForDate_data()
{
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QStringList>("ranges"); // dateDebut, dateFin, dateDebut2, dateFin2
    QTest::addColumn<bool>("active");

    const QDate dec15(2024, 12, 15);
    QTest::newRow("nothing set") << dec15 << QStringList { "", "", "", "" } << true;
    QTest::newRow("all NULL") << dec15 << QStringList { "NULL", "NULL", "NULL", "NULL" } << true;
    QTest::newRow("inside first range")
        << dec15 << QStringList { "01/12/2024", "31/01/2025", "", "" } << true;
    QTest::newRow("after first range")
        << QDate(2025, 2, 15) << QStringList { "01/12/2024", "31/01/2025", "", "" } << false;
    QTest::newRow("before first range")
        << QDate(2024, 11, 30) << QStringList { "01/12/2024", "31/01/2025", "", "" } << false;
    QTest::newRow("first day of range")
        << QDate(2024, 12, 1) << QStringList { "01/12/2024", "31/01/2025", "", "" } << true;
    QTest::newRow("last day of range")
        << QDate(2025, 1, 31) << QStringList { "01/12/2024", "31/01/2025", "", "" } << true;
    QTest::newRow("wrapping range, after start")
        << dec15 << QStringList { "01/12/2024", "31/01/2024", "", "" } << true;
    QTest::newRow("wrapping range, next year")
        << QDate(2025, 1, 15) << QStringList { "01/12/2024", "31/01/2024", "", "" } << true;
    QTest::newRow("wrapping range, before end")
        << QDate(2024, 1, 15) << QStringList { "01/12/2024", "31/01/2024", "", "" } << true;
    QTest::newRow("wrapping range, between")
        << QDate(2024, 6, 15) << QStringList { "01/12/2024", "31/01/2024", "", "" } << false;
    QTest::newRow("one-day range, that day")
        << dec15 << QStringList { "15/12/2024", "15/12/2024", "", "" } << true;
    QTest::newRow("one-day range, next day")
        << QDate(2024, 12, 16) << QStringList { "15/12/2024", "15/12/2024", "", "" } << false;
    QTest::newRow("empty end counts as inside")
        << QDate(2030, 1, 1) << QStringList { "15/12/2024", "", "", "" } << true;
    QTest::newRow("unparsable end counts as inside")
        << QDate(2030, 1, 1) << QStringList { "15/12/2024", "demain", "", "" } << true;
    QTest::newRow("unparsable start counts as inside")
        << QDate(2030, 1, 1) << QStringList { "32/13/2024", "15/12/2024", "", "" } << true;
    QTest::newRow("end without start is no range")
        << QDate(2030, 1, 1) << QStringList { "", "15/12/2024", "", "" } << true;
    QTest::newRow("NULL start is no range")
        << QDate(2030, 1, 1) << QStringList { "NULL", "15/12/2024", "", "" } << true;
    QTest::newRow("first outside, second unset")
        << QDate(2030, 1, 1) << QStringList { "01/12/2024", "31/01/2025", "", "" } << false;
    QTest::newRow("first outside, second inside")
        << dec15 << QStringList { "01/01/2020", "31/01/2020", "01/12/2024", "31/12/2024" } << true;
    QTest::newRow("only second set, outside")
        << dec15 << QStringList { "", "", "01/01/2020", "31/01/2020" } << false;
    QTest::newRow("both outside") << dec15
                                  << QStringList { "01/01/2020", "31/01/2020", "01/01/2021", "31/01/2021" }
                                  << false;
}

void tst_SlideFilter::activeForDate()
{
    QFETCH(QDate, today);
    QFETCH(QStringList, ranges);
    QFETCH(bool, active);
    QCOMPARE(SlideFilter::isSlideActiveForDate(today, SlideFilter::weekdayDigit(today), ranges.at(0),
                 ranges.at(1), ranges.at(2), ranges.at(3), QString(), QString()),
        active);
}

void tst_SlideFilter::weekdaysMatchTodaysDigit_data()
{
    QTest::addColumn<QString>("jours");
    QTest::addColumn<QString>("jours2");
    QTest::addColumn<bool>("active");

    // 2024-12-16 is a Monday: digit "1".
    QTest::newRow("no list") << ""
                             << "" << true;
    QTest::newRow("NULL lists") << "NULL"
                                << "NULL" << true;
    QTest::newRow("first list holds today") << "135"
                                            << "" << true;
    QTest::newRow("first list lacks today") << "2345"
                                            << "" << false;
    QTest::newRow("second list rescues") << "2345"
                                         << "17" << true;
    QTest::newRow("only second list, lacks today") << ""
                                                   << "67" << false;
    QTest::newRow("NULL first, second lacks today") << "NULL"
                                                    << "67" << false;
    QTest::newRow("separators are ignored") << "1,2,3"
                                            << "" << true;
}

void tst_SlideFilter::weekdaysMatchTodaysDigit()
{
    QFETCH(QString, jours);
    QFETCH(QString, jours2);
    QFETCH(bool, active);
    const QDate monday(2024, 12, 16);
    QCOMPARE(SlideFilter::weekdayDigit(monday), QStringLiteral("1"));
    QCOMPARE(SlideFilter::isSlideActiveForDate(
                 monday, QStringLiteral("1"), QString(), QString(), QString(), QString(), jours, jours2),
        active);
}

void tst_SlideFilter::rangesAndWeekdayListsCombineIndependently()
{
    const QDate monday(2024, 12, 16);
    const QString dow = QStringLiteral("1");
    // First range holds today, only the second weekday list holds Monday: plays.
    QVERIFY(SlideFilter::isSlideActiveForDate(
        monday, dow, u"01/12/2024", u"31/12/2024", u"", u"", u"2345", u"17"));
    // Right day, wrong dates: does not play.
    QVERIFY(
        !SlideFilter::isSlideActiveForDate(monday, dow, u"01/01/2024", u"31/01/2024", u"", u"", u"1", u""));
    // Right dates, wrong day: does not play.
    QVERIFY(
        !SlideFilter::isSlideActiveForDate(monday, dow, u"01/12/2024", u"31/12/2024", u"", u"", u"2", u""));
}

void tst_SlideFilter::parsesDatesLikeTheGeneralParser_data()
{
    QTest::addColumn<QString>("text");
    for (const char *text : { "01/12/2024", "29/02/2024", "29/02/2023", "31/04/2024", "00/01/2024",
             "15/13/2024", "1/12/2024", "01-12-2024", "ab/cd/efgh", "", "NULL", "01/12/24", "01/12/20245" })
        QTest::newRow(text) << QString::fromLatin1(text);
}

void tst_SlideFilter::parsesDatesLikeTheGeneralParser()
{
    QFETCH(QString, text);
    QCOMPARE(SlideFilter::parseDate(text), QDate::fromString(text, QStringLiteral("dd/MM/yyyy")));
}

void tst_SlideFilter::enableFilterMarksDroppedSlidesOff()
{
    const QDate dec15(2024, 12, 15); // a Sunday
    const QStringList filter = SlideFilter::removeSlideOFF({ "ON", "OFF", "ON", "", "ON", "maybe" },
        { "", "", "01/01/2020", "", "", "" }, { "", "", "31/01/2020", "", "", "" },
        { "", "", "", "", "", "" }, { "", "", "", "", "", "" }, { "", "", "", "", "12", "" },
        { "", "", "", "", "", "" }, dec15);
    QCOMPARE(filter, (QStringList { "ON", "OFF", "OFF", "", "OFF", "maybe" }));
}

void tst_SlideFilter::enableFilterJudgesMissingDatesAsEmpty()
{
    const QDate dec15(2024, 12, 15); // a Sunday: "7"
    // Three slides, one date and one weekday list: slides 2 and 3 are judged on their weekdays.
    const QStringList filter = SlideFilter::removeSlideOFF(
        { "ON", "ON", "ON" }, { "01/01/2020" }, { "31/01/2020" }, {}, {}, { "7", "7", "123" }, {}, dec15);
    QCOMPARE(filter, (QStringList { "OFF", "ON", "OFF" }));
}

void tst_SlideFilter::slideFilterKeepsEntriesBeyondTheFilter_data()
{
    QTest::addColumn<QStringList>("slides");
    QTest::addColumn<QStringList>("filter");
    QTest::addColumn<QStringList>("kept");

    QTest::newRow("drops OFF only") << QStringList { "a", "b", "c", "d" }
                                    << QStringList { "ON", "OFF", "", "off" }
                                    << QStringList { "a", "c", "d" };
    QTest::newRow("longer than filter")
        << QStringList { "a", "b", "c" } << QStringList { "OFF" } << QStringList { "b", "c" };
    QTest::newRow("shorter than filter")
        << QStringList { "a" } << QStringList { "ON", "OFF", "ON" } << QStringList { "a" };
    QTest::newRow("empty values survive")
        << QStringList { "", "", "" } << QStringList { "ON", "ON", "OFF" } << QStringList { "", "" };
    QTest::newRow("first dropped") << QStringList { "NULL" } << QStringList { "OFF", "ON" } << QStringList {};
}

void tst_SlideFilter::slideFilterKeepsEntriesBeyondTheFilter()
{
    QFETCH(QStringList, slides);
    QFETCH(QStringList, filter);
    QFETCH(QStringList, kept);
    QCOMPARE(SlideFilter::removeSlideOFF(slides, filter), kept);
}

void tst_SlideFilter::logsTheVerdictOfEachSlide()
{
    QLoggingCategory::setFilterRules(QStringLiteral("lubox.player.debug=true"));
    QTest::ignoreMessage(
        QtDebugMsg, QRegularExpression(QStringLiteral("^removeSlideOFF \\(enrichi\\) - listOFF.size=")));
    QTest::ignoreMessage(QtDebugMsg, "  Slide[0] déjà OFF (SLIDEENABLE=OFF)");
    QTest::ignoreMessage(QtDebugMsg, "  Slide[1] SLIDEENABLE=ON - évaluation date/jour:");
    QTest::ignoreMessage(QtDebugMsg,
        "    isSlideActiveForDate today=16/12/2024(dow=1) | plage1[01/12/2024->31/12/2024] has=true "
        "ok=true | plage2[->] has=false ok=true | dow1=2 has=true ok=false | dow2= has=false ok=true");
    QTest::ignoreMessage(QtDebugMsg, "    -> dateOk=true dowOk=false active=false");
    QTest::ignoreMessage(
        QtDebugMsg, QRegularExpression(QStringLiteral("^removeSlideOFF \\(enrichi\\) - enrichedFilter=")));
    QCOMPARE(SlideFilter::removeSlideOFF({ "OFF", "ON" }, { "", "01/12/2024" }, { "", "31/12/2024" }, {}, {},
                 { "", "2" }, {}, QDate(2024, 12, 16)),
        (QStringList { "OFF", "OFF" }));
}

QTEST_GUILESS_MAIN(tst_SlideFilter)
#include "tst_SlideFilter.moc"
