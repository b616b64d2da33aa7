/*
 * Checks the fixed version answers, the activation address and the browser test of classVersion.
 * The platform name is static state set through setSystem, so each test sets the one it needs and
 * cleanup empties it again. The browser tests vary the platform with a stub chromium in place,
 * then take chromium away for the platforms that accept it.
 */
#include "StubKit.h"
#include "classVersion.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

class tst_classVersion : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void fixedAnswers();
    void urlActivationKeepsDoubleSlashAfterBase();
    void checkBrowserFollowsPlatform_data();
    void checkBrowserFollowsPlatform();
    void checkBrowserFalseWithoutChromium_data();
    void checkBrowserFalseWithoutChromium();
};

void tst_classVersion::cleanup()
{
    classVersion::setSystem(QString());
}

void tst_classVersion::fixedAnswers()
{
    QCOMPARE(classVersion::Version(), QStringLiteral("V8.30"));
    QCOMPARE(classVersion::TvModel(), QString());
    classVersion::setSystem(QStringLiteral("raspberry4"));
    QCOMPARE(classVersion::System(), QStringLiteral("raspberry4"));
}

void tst_classVersion::urlActivationKeepsDoubleSlashAfterBase()
{
    classVersion::setNomDeDomaineProduction(QStringLiteral("http://prod.example.net/"));
    // The base already ends in a slash and the path begins with one. Both are kept, so the result
    // has two slashes before WebManager.
    QCOMPARE(classVersion::UrlActivation(QStringLiteral("AB12"), QStringLiteral("SN-0042")),
        QStringLiteral("http://prod.example.net//WebManager/?page=choixGroupe&codeActivation=AB12"
                       "&numeroSerie=SN-0042"));
}

void tst_classVersion::checkBrowserFollowsPlatform_data()
{
    QTest::addColumn<QString>("platform");
    QTest::addColumn<bool>("expected");
    // A version suffix after ubuntu is accepted, but among the raspberry names listed only
    // raspberry4 is.
    QTest::newRow("ubuntu") << "ubuntu" << true;
    QTest::newRow("ubuntu-20.04") << "ubuntu-20.04" << true;
    QTest::newRow("raspberry4") << "raspberry4" << true;
    QTest::newRow("raspberry5") << "raspberry5" << false;
    QTest::newRow("raspberry3") << "raspberry3" << false;
    QTest::newRow("raspbian") << "raspbian" << false;
    QTest::newRow("android") << "android" << false;
    QTest::newRow("macos") << "macos" << false;
}

void tst_classVersion::checkBrowserFollowsPlatform()
{
    QFETCH(QString, platform);
    QFETCH(bool, expected);
    StubKit stubs;
    // With the stub present, the platform name alone should decide the answer.
    stubs.add(QStringLiteral("chromium"));
    classVersion::setSystem(platform);
    QCOMPARE(classVersion::checkBrowser(), expected);
}

void tst_classVersion::checkBrowserFalseWithoutChromium_data()
{
    QTest::addColumn<QString>("platform");
    QTest::newRow("ubuntu") << "ubuntu";
    QTest::newRow("raspberry4") << "raspberry4";
}

void tst_classVersion::checkBrowserFalseWithoutChromium()
{
    QFETCH(QString, platform);
    // Emptying PATH cannot hide a browser installed at these fixed places, so the test is skipped
    // on such a host.
    if (QFileInfo::exists(QStringLiteral("/snap/bin/chromium"))
        || QFileInfo::exists(QStringLiteral("/usr/bin/chromium")))
        QSKIP("a chromium is installed at a fixed place on this host");
    QTemporaryDir emptyBin;
    const QByteArray oldPath = qgetenv("PATH");
    qputenv("PATH", emptyBin.path().toLocal8Bit());
    classVersion::setSystem(platform);
    const bool found = classVersion::checkBrowser();
    // PATH is restored before the check because a failing QVERIFY returns at once and would leave
    // later tests with the empty folder.
    qputenv("PATH", oldPath);
    QVERIFY(!found);
}

QTEST_GUILESS_MAIN(tst_classVersion)
#include "tst_classVersion.moc"
