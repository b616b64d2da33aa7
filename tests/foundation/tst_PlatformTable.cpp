#include "PlatformInfo.h"
#include "PlatformTable.h"
#include "classVersion.h"

#include <QtTest>

Q_DECLARE_METATYPE(PlatformRow::DataRoot)
Q_DECLARE_METATYPE(PlatformRow::KioskBrowser)
Q_DECLARE_METATYPE(PlatformRow::ScreenshotTool)

namespace {
using F = PlatformFact;
using Root = PlatformRow::DataRoot;
using Browser = PlatformRow::KioskBrowser;
using Shot = PlatformRow::ScreenshotTool;

struct NamedFact
{
    PlatformFact fact;
    const char *name;
};

const NamedFact kFacts[] = {
    { F::ControlServer, "ControlServer" },
    { F::SystemTray, "SystemTray" },
    { F::ConfigurationButton, "ConfigurationButton" },
    { F::ChoosesTargetScreen, "ChoosesTargetScreen" },
    { F::RestartsOnXcbError, "RestartsOnXcbError" },
    { F::VelmontProxyFallback, "VelmontProxyFallback" },
    { F::MakerFileInApplicationData, "MakerFileInApplicationData" },
    { F::FeedsWebPageZones, "FeedsWebPageZones" },
    { F::NeedsTls12, "NeedsTls12" },
    { F::RotationOpensNetworkPage, "RotationOpensNetworkPage" },
    { F::ServiceRebootsBox, "ServiceRebootsBox" },
    { F::WritesWatchdogFile, "WritesWatchdogFile" },
    { F::UploadsNetworkConfigFiles, "UploadsNetworkConfigFiles" },
    { F::FilesBesideProgram, "FilesBesideProgram" },
    { F::PresetRemoteControl, "PresetRemoteControl" },
    { F::WebEngineWithoutGpu, "WebEngineWithoutGpu" },
    { F::UsesServiceMailbox, "UsesServiceMailbox" },
    { F::RunsSystemCommandsInBash, "RunsSystemCommandsInBash" },
    { F::WindowsToolsAndPaths, "WindowsToolsAndPaths" },
    { F::KillsWithKillall, "KillsWithKillall" },
    { F::IdentityFromWindowsFolders, "IdentityFromWindowsFolders" },
    { F::IdentityFromAndroidStorage, "IdentityFromAndroidStorage" },
    { F::AlwaysWifi, "AlwaysWifi" },
    { F::SharedProductType, "SharedProductType" },
    { F::OmxplayerVideo, "OmxplayerVideo" },
    { F::MpvProcessVideo, "MpvProcessVideo" },
    { F::DoubleOmxplayer, "DoubleOmxplayer" },
    { F::PlayerRotatesFromScreenSetting, "PlayerRotatesFromScreenSetting" },
    { F::SoftwareMpv, "SoftwareMpv" },
    { F::ReadsBoardSensors, "ReadsBoardSensors" },
    { F::MpvSetsNumericLocale, "MpvSetsNumericLocale" },
};

// Each column a rule reads through the product type must be the same in all its rows.
bool productTypeColumnsAgree(const PlatformRow &a, const PlatformRow &b)
{
    const PlatformFacts byType = F::FilesBesideProgram | F::PresetRemoteControl | F::WebEngineWithoutGpu
        | F::UsesServiceMailbox | F::RunsSystemCommandsInBash | F::WindowsToolsAndPaths | F::KillsWithKillall
        | F::IdentityFromWindowsFolders | F::IdentityFromAndroidStorage | F::AlwaysWifi
        | F::SharedProductType;
    const ScreenFacts screensByType = ScreenFact::FullScreenWindow | ScreenFact::NativeWebViewStaysVisible
        | ScreenFact::NoLibmpvItems | ScreenFact::HidesLoadProgress;
    const SyncServices syncByType = SyncService::NoStandbyPicture;
    return a.dataRoot == b.dataRoot && (a.facts & byType) == (b.facts & byType)
        && (a.screenFacts & screensByType) == (b.screenFacts & screensByType)
        && (a.syncServices & syncByType) == (b.syncServices & syncByType);
}
} // namespace

class tst_PlatformTable : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();

    void rowHoldsItsFacts_data();
    void rowHoldsItsFacts();
    void everyListedPlatformHasATestRow();
    void rowsOfOneProductTypeAgreeOnWhatItDecides();
    void currentAndHostFindTheirRows();
};

void tst_PlatformTable::cleanup()
{
    classVersion::setSystem(QString());
    PlatformInfo::reset();
}

void tst_PlatformTable::rowHoldsItsFacts_data()
{
    QTest::addColumn<QString>("productType");
    QTest::addColumn<Root>("dataRoot");
    QTest::addColumn<Browser>("browser");
    QTest::addColumn<Shot>("screenshot");
    QTest::addColumn<uint>("facts");
    QTest::addColumn<QStringList>("screens");

    QStringList screens;
    auto row = [&screens](const char *name, const char *productType, Root root, Browser browser, Shot shot,
                   PlatformFacts facts) {
        QTest::newRow(name) << QString::fromLatin1(productType) << root << browser << shot
                            << uint(facts.toInt()) << screens;
    };
    // The screens' facts as QML reads them, for the rows that follow.
    const QStringList external { "externalPlayerItem", "keepsPictureUnderVideo", "resetsExternalForWebPage",
        "resetsExternalForClock", "resetsExternalForWidget", "fullScreenWindow" };
    screens = external + QStringList { "stopsExternalAtSlideEnd", "preloadsWebPage" };
    row("raspberry4", "raspbian", Root::LinuxHome, Browser::Chromium, Shot::Raspi2png,
        F::ControlServer | F::ConfigurationButton | F::ChoosesTargetScreen | F::VelmontProxyFallback
            | F::FeedsWebPageZones | F::ServiceRebootsBox | F::WritesWatchdogFile
            | F::UploadsNetworkConfigFiles | F::PresetRemoteControl | F::UsesServiceMailbox
            | F::RunsSystemCommandsInBash | F::KillsWithKillall | F::OmxplayerVideo | F::DoubleOmxplayer
            | F::PlayerRotatesFromScreenSetting | F::ReadsBoardSensors);
    screens = external + QStringList { "slowVideoChain", "stopsExternalAtSlideEnd", "preloadsWebPage" };
    row("raspberry3", "raspbian", Root::LinuxHome, Browser::None, Shot::Raspi2png,
        F::ControlServer | F::ConfigurationButton | F::ChoosesTargetScreen | F::FeedsWebPageZones
            | F::ServiceRebootsBox | F::WritesWatchdogFile | F::UploadsNetworkConfigFiles
            | F::PresetRemoteControl | F::UsesServiceMailbox | F::RunsSystemCommandsInBash
            | F::KillsWithKillall | F::OmxplayerVideo | F::PlayerRotatesFromScreenSetting
            | F::ReadsBoardSensors);
    screens = external + QStringList { "slowVideoChain", "stopsExternalAtSlideEnd" };
    row("raspbian", "raspbian", Root::LinuxHome, Browser::None, Shot::Raspi2png,
        F::ControlServer | F::ConfigurationButton | F::ChoosesTargetScreen | F::NeedsTls12
            | F::RotationOpensNetworkPage | F::WritesWatchdogFile | F::PresetRemoteControl
            | F::UsesServiceMailbox | F::RunsSystemCommandsInBash | F::KillsWithKillall | F::OmxplayerVideo
            | F::ReadsBoardSensors);
    screens = { "libmpvItem", "unloadsWebPage", "preloadsWebPage", "fullScreenWindow" };
    row("ubuntu-20.04", "ubuntu", Root::LinuxHome, Browser::Chromium, Shot::Scrot,
        F::ControlServer | F::ChoosesTargetScreen | F::FeedsWebPageZones | F::WritesWatchdogFile
            | F::WebEngineWithoutGpu | F::UsesServiceMailbox | F::RunsSystemCommandsInBash
            | F::MpvProcessVideo | F::MpvSetsNumericLocale);
    screens = { "libmpvItem", "keepsPictureUnderVideo", "unloadsWebPage", "preloadsWebPage",
        "transparentPage", "fullScreenWindow" };
    row("ubuntu", "ubuntu", Root::LinuxHome, Browser::Chromium, Shot::Scrot,
        F::ControlServer | F::ChoosesTargetScreen | F::RestartsOnXcbError | F::FeedsWebPageZones
            | F::WritesWatchdogFile | F::WebEngineWithoutGpu | F::UsesServiceMailbox
            | F::RunsSystemCommandsInBash | F::MpvProcessVideo | F::MpvSetsNumericLocale);
    screens = { "libmpvItem", "stopsExternalAtSlideEnd", "resetsExternalForWebPage",
        "resetsExternalForWidget", "unloadsWebPage", "preloadsWebPage", "fullScreenWindow" };
    row("raspberry5", "debian", Root::LinuxHome, Browser::None, Shot::Grim,
        F::ControlServer | F::ConfigurationButton | F::ChoosesTargetScreen | F::RestartsOnXcbError
            | F::FeedsWebPageZones | F::WritesWatchdogFile | F::UploadsNetworkConfigFiles
            | F::UsesServiceMailbox | F::RunsSystemCommandsInBash | F::SharedProductType | F::MpvProcessVideo
            | F::SoftwareMpv | F::MpvSetsNumericLocale);
    screens = { "libmpvItem", "keepsPictureUnderVideo", "stopsExternalAtSlideEnd", "resetsExternalForWebPage",
        "unloadsWebPage", "preloadsWebPage", "fullScreenWindow", "nativeWebViewStaysVisible" };
    row("windows", "windows", Root::ProgramData, Browser::Chrome, Shot::Nircmd,
        F::ControlServer | F::SystemTray | F::ChoosesTargetScreen | F::FeedsWebPageZones
            | F::WritesWatchdogFile | F::FilesBesideProgram | F::UsesServiceMailbox | F::WindowsToolsAndPaths
            | F::IdentityFromWindowsFolders | F::MpvProcessVideo | F::WindowsToolsAndPaths);
    screens = { "androidPlayer", "noVideoCover", "unloadsWebPage", "preloadsWebPage", "fullScreenWindow",
        "noLibmpvItems" };
    row("android", "android", Root::ApplicationData, Browser::None, Shot::None,
        F::ControlServer | F::MakerFileInApplicationData | F::FeedsWebPageZones | F::NeedsTls12
            | F::UsesServiceMailbox | F::IdentityFromAndroidStorage);
    screens = { "libmpvItem", "noVideoCover", "unloadsWebPage", "preloadsWebPage" };
    row("macos", "macos", Root::Documents, Browser::None, Shot::AskOthers,
        F::ControlServer | F::ConfigurationButton | F::ChoosesTargetScreen | F::FeedsWebPageZones
            | F::WritesWatchdogFile | F::UsesServiceMailbox);
    screens = { "stopsExternalAtSlideEnd", "resetsExternalForWebPage", "preloadsWebPage" };
    row("osx", "osx", Root::Documents, Browser::None, Shot::AskOthers,
        F::ChoosesTargetScreen | F::FeedsWebPageZones | F::WritesWatchdogFile | F::UsesServiceMailbox);
    screens = { "hidesLoadProgress" };
    row("ios", "ios", Root::Documents, Browser::None, Shot::AskOthers,
        F::ChoosesTargetScreen | F::FeedsWebPageZones | F::WritesWatchdogFile | F::UsesServiceMailbox
            | F::AlwaysWifi);
    screens = external
        + QStringList { "noVideoCover", "unloadsWebPage", "preloadsWebPage", "transparentPage",
              "seeksBeforeStart" };
    row("veduzirer-stft-hawk", "veduzirer-stft-hawk", Root::HosData, Browser::None, Shot::Scrot,
        F::ChoosesTargetScreen | F::FeedsWebPageZones | F::WritesWatchdogFile | F::RunsSystemCommandsInBash
            | F::MpvProcessVideo | F::SoftwareMpv);
    // A platform name the table does not list: the row of any other platform.
    screens = { "fullScreenWindow" };
    row("freebsd", "", Root::Documents, Browser::None, Shot::AskOthers,
        F::ChoosesTargetScreen | F::FeedsWebPageZones | F::WritesWatchdogFile | F::UsesServiceMailbox);
}

void tst_PlatformTable::rowHoldsItsFacts()
{
    QFETCH(QString, productType);
    QFETCH(Root, dataRoot);
    QFETCH(Browser, browser);
    QFETCH(Shot, screenshot);
    QFETCH(uint, facts);
    QFETCH(QStringList, screens);

    const QString name = QString::fromLatin1(QTest::currentDataTag());
    const PlatformRow &row = PlatformTable::forName(name);
    QCOMPARE(QString::fromLatin1(row.productType), productType);
    QCOMPARE(row.dataRoot, dataRoot);
    QCOMPARE(row.kioskBrowser, browser);
    QCOMPARE(row.screenshotTool, screenshot);
    const PlatformFacts expected = PlatformFacts::fromInt(facts);
    for (const NamedFact &fact : kFacts)
        QVERIFY2(row.has(fact.fact) == expected.testFlag(fact.fact), fact.name);

    // QML reads the screens' facts by name, each a boolean.
    const QVariantMap screenFacts = PlatformTable::screenFacts(row);
    QStringList named;
    for (auto it = screenFacts.cbegin(); it != screenFacts.cend(); ++it) {
        QCOMPARE(it.value().metaType(), QMetaType::fromType<bool>());
        if (it.value().toBool())
            named.append(it.key());
    }
    named.sort();
    screens.sort();
    QCOMPARE(named, screens);
}

void tst_PlatformTable::everyListedPlatformHasATestRow()
{
    const QStringList tested = { "raspberry4", "raspberry3", "raspbian", "ubuntu-20.04", "ubuntu",
        "raspberry5", "windows", "android", "macos", "osx", "ios", "veduzirer-stft-hawk" };
    QCOMPARE(PlatformTable::names(), tested);
}

void tst_PlatformTable::rowsOfOneProductTypeAgreeOnWhatItDecides()
{
    const QStringList names = PlatformTable::names();
    for (const QString &name : names) {
        const PlatformRow &row = PlatformTable::forName(name);
        const QString type = QString::fromLatin1(row.productType);
        QVERIFY2(productTypeColumnsAgree(row, PlatformTable::forProductType(type)), qPrintable(name));
    }
}

void tst_PlatformTable::currentAndHostFindTheirRows()
{
    // A Raspberry Pi 5 reports "debian": the platform name and the product type find one row.
    classVersion::setSystem(QStringLiteral("raspberry5"));
    PlatformInfo::setProductType(QStringLiteral("debian"));
    QCOMPARE(PlatformTable::current().name, PlatformTable::host().name);
    QCOMPARE(QLatin1String(PlatformTable::current().name), QLatin1String("raspberry5"));

    // Neither identity listed: the row of any other platform.
    classVersion::setSystem(QStringLiteral("solaris"));
    PlatformInfo::setProductType(QStringLiteral("solaris"));
    QVERIFY(!PlatformTable::current().name);
    QVERIFY(!PlatformTable::host().name);
}

QTEST_APPLESS_MAIN(tst_PlatformTable)
#include "tst_PlatformTable.moc"
