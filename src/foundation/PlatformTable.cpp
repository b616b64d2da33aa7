/*
 * Holds one constant row of decisions per platform and finds the row that applies. detect turns
 * the system's product type, version and board model into a platform name; forName and
 * forProductType then lead from a name or a bare product type to a row, and screenFacts unpacks a
 * row's screen flags for QML. The lookups scan the same table from the top and stop at the first
 * match, so row order is part of the logic. The nameless last row answers for whatever matches
 * nothing and must stay last.
 */
#include "PlatformTable.h"

#include "PlatformInfo.h"
#include "classVersion.h"

#include <iterator>

namespace {
using F = PlatformFact;
using S = ScreenFact;
using P = PlayerService;
using Y = SyncService;
using Power = PlatformRow::DisplayPowerTool;
using Update = PlatformRow::UpdateFolder;
using Box = PlatformRow::BoxSettings;
using Root = PlatformRow::DataRoot;
using Browser = PlatformRow::KioskBrowser;
using Shot = PlatformRow::ScreenshotTool;
using Kiosk = PlatformRow::KioskMode;
using Prov = ProvisioningFact;

// What each product type decides, shared by the rows that report it.
constexpr PlatformFacts kRaspbianType
    = F::PresetRemoteControl | F::UsesServiceMailbox | F::RunsSystemCommandsInBash | F::KillsWithKillall;
// Both Ubuntu rows start from this set, so these facts come out the same whether a row was found
// by platform name or by product type.
constexpr PlatformFacts kUbuntuType
    = F::WebEngineWithoutGpu | F::UsesServiceMailbox | F::RunsSystemCommandsInBash;
// The one row built on this set, "raspberry5", asks for no version or model text, so detect picks
// it for each system that reports "debian".
constexpr PlatformFacts kDebianType
    = F::UsesServiceMailbox | F::RunsSystemCommandsInBash | F::SharedProductType;
// FilesBesideProgram is what makes resolvePath look for MAKER.lupub in the program's folder
// instead of the data root.
constexpr PlatformFacts kWindowsType
    = F::FilesBesideProgram | F::UsesServiceMailbox | F::WindowsToolsAndPaths | F::IdentityFromWindowsFolders;
constexpr PlatformFacts kAndroidType = F::UsesServiceMailbox | F::IdentityFromAndroidStorage;
// Shared by the Apple rows and the fallback row. The "veduzirer-stft-hawk" row does not build on
// it and is the only row without UsesServiceMailbox.
constexpr PlatformFacts kOtherType = F::UsesServiceMailbox;

// What most platform names share.
constexpr PlatformFacts kCommon = F::ChoosesTargetScreen | F::FeedsWebPageZones | F::WritesWatchdogFile;

// The screens' rules shared by the platforms of the external player item.
constexpr ScreenFacts kExternalPlayerScreens = S::ExternalPlayerItem | S::KeepsPictureUnderVideo
    | S::ResetsExternalForWebPage | S::ResetsExternalForClock | S::ResetsExternalForWidget;

// Detection tries the rows of a product type in this order, so a more particular row comes
// before the general one (a Pi 4 board before a Pi 3 board before plain "raspbian").
constexpr PlatformRow kRows[] = {
    PlatformRow { "raspberry4", "raspbian", "Raspberry Pi 4", nullptr, Root::LinuxHome, Browser::Chromium,
        Shot::Raspi2png,
        kRaspbianType | kCommon | F::ControlServer | F::ConfigurationButton | F::VelmontProxyFallback
            | F::ServiceRebootsBox | F::UploadsNetworkConfigFiles | F::OmxplayerVideo | F::DoubleOmxplayer
            | F::PlayerRotatesFromScreenSetting | F::ReadsBoardSensors | F::HashesWithMd5sum }
        .with(Box::X11Pi)
        .with(kExternalPlayerScreens | S::StopsExternalAtSlideEnd | S::PreloadsWebPage | S::FullScreenWindow)
        .with(P::DrivesDevices | P::BurnsPriceImages)
        .with(Y::SetsSystemClock | Y::RestartsOnOpenFiles | Y::ScansCec | Y::ChecksResolution
            | Y::StopsVideoProcess | Y::ScansWifi)
        .with(Power::FirmwareAndCec)
        .with(Update { "lubox/UPDATE_SYST_RPI4/" })
        .with(Kiosk::Raspberry)
        .with(Prov::NamesHost | Prov::ExpandsRootFilesystem),
    PlatformRow { "raspberry3", "raspbian", "Raspberry Pi 3", "10", Root::LinuxHome, Browser::None,
        Shot::Raspi2png,
        kRaspbianType | kCommon | F::ControlServer | F::ConfigurationButton | F::ServiceRebootsBox
            | F::UploadsNetworkConfigFiles | F::OmxplayerVideo | F::PlayerRotatesFromScreenSetting
            | F::ReadsBoardSensors | F::HashesWithMd5sum }
        .with(Box::X11Pi)
        .with(kExternalPlayerScreens | S::SlowVideoChain | S::StopsExternalAtSlideEnd | S::PreloadsWebPage
            | S::FullScreenWindow)
        .with(P::DrivesDevices | P::BurnsPriceImages)
        .with(Y::SetsSystemClock | Y::RestartsOnOpenFiles | Y::ScansCec | Y::ChecksResolution | Y::ScansWifi)
        .with(Power::FirmwareAndCec)
        .with(Update { "lubox/UPDATE_SYST_RPI3/" })
        .with(Kiosk::CommandOnly)
        .with(Prov::NamesHost | Prov::ExpandsRootFilesystem),
    PlatformRow { "raspbian", "raspbian", nullptr, nullptr, Root::LinuxHome, Browser::None, Shot::Raspi2png,
        kRaspbianType | F::ChoosesTargetScreen | F::WritesWatchdogFile | F::ControlServer
            | F::ConfigurationButton | F::NeedsTls12 | F::RotationOpensNetworkPage | F::OmxplayerVideo
            | F::ReadsBoardSensors | F::HashesWithMd5sum }
        .with(Box::DhcpcdFiles)
        .with(kExternalPlayerScreens | S::SlowVideoChain | S::StopsExternalAtSlideEnd | S::FullScreenWindow)
        .with(Y::SetsSystemClock | Y::RestartsOnOpenFiles | Y::ScansCec)
        .with(Power::Tvservice)
        .with(Update { "lubox/UPDATE_SYST/" })
        .with(Prov::NamesHost | Prov::ExpandsRootFilesystem),
    PlatformRow { "ubuntu-20.04", "ubuntu", nullptr, "20.04", Root::LinuxHome, Browser::Chromium, Shot::Scrot,
        kUbuntuType | kCommon | F::ControlServer | F::MpvProcessVideo | F::MpvSetsNumericLocale
            | F::HashesWithMd5sum }
        .with(S::LibmpvItem | S::UnloadsWebPage | S::PreloadsWebPage | S::FullScreenWindow)
        .with(Y::SetsSystemClock | Y::ScansCec)
        .with(Power::Xrandr)
        .with(Update { "lubox/UPDATE_SYST_UBUNTU/" })
        .with(Kiosk::Desktop)
        .with(Prov::NamesHost),
    PlatformRow { "ubuntu", "ubuntu", nullptr, nullptr, Root::LinuxHome, Browser::Chromium, Shot::Scrot,
        kUbuntuType | kCommon | F::ControlServer | F::RestartsOnXcbError | F::MpvProcessVideo
            | F::MpvSetsNumericLocale | F::HashesWithMd5sum }
        .with(S::LibmpvItem | S::KeepsPictureUnderVideo | S::UnloadsWebPage | S::PreloadsWebPage
            | S::TransparentPage | S::FullScreenWindow)
        .with(Y::SetsSystemClock | Y::ScansCec)
        .with(Power::Xrandr)
        .with(Update { "lubox/UPDATE_SYST_UBUNTU/" })
        .with(Kiosk::Desktop)
        .with(Prov::NamesHost),
    PlatformRow { "raspberry5", "debian", nullptr, nullptr, Root::LinuxHome, Browser::None, Shot::Grim,
        kDebianType | kCommon | F::ControlServer | F::ConfigurationButton | F::RestartsOnXcbError
            | F::UploadsNetworkConfigFiles | F::MpvProcessVideo | F::SoftwareMpv | F::MpvSetsNumericLocale
            | F::HashesWithMd5sum }
        .with(Box::WaylandPi)
        .with(S::LibmpvItem | S::StopsExternalAtSlideEnd | S::ResetsExternalForWebPage
            | S::ResetsExternalForWidget | S::UnloadsWebPage | S::PreloadsWebPage | S::FullScreenWindow)
        .with(P::BurnsPriceImages)
        .with(Y::SetsSystemClock | Y::RestartsOnOpenFiles | Y::ScansCec | Y::StopsVideoProcess | Y::ScansWifi)
        .with(Power::Xrandr)
        .with(Update { "lubox/UPDATE_SYST_UBUNTU/" })
        .with(Kiosk::Raspberry)
        .with(Prov::NamesHost | Prov::ExpandsRootFilesystem),
    PlatformRow { "windows", "windows", nullptr, nullptr, Root::ProgramData, Browser::Chrome, Shot::Nircmd,
        kWindowsType | kCommon | F::ControlServer | F::SystemTray | F::MpvProcessVideo }
        .with(S::LibmpvItem | S::KeepsPictureUnderVideo | S::StopsExternalAtSlideEnd
            | S::ResetsExternalForWebPage | S::UnloadsWebPage | S::PreloadsWebPage | S::FullScreenWindow
            | S::NativeWebViewStaysVisible)
        .with(Update { "lubox/UPDATE_SYST_WINDOWS/" })
        .with(Kiosk::Windows),
    PlatformRow { "android", "android", nullptr, nullptr, Root::ApplicationData, Browser::None, Shot::None,
        kAndroidType | F::FeedsWebPageZones | F::ControlServer | F::MakerFileInApplicationData
            | F::NeedsTls12 }
        .with(S::AndroidPlayer | S::NoVideoCover | S::UnloadsWebPage | S::PreloadsWebPage
            | S::FullScreenWindow | S::NoLibmpvItems)
        .with(Y::NoStandbyPicture | Y::AndroidPackageInstaller)
        .with(Update { "lubox/UPDATE_SYST_ANDROID/" })
        .with(Prov::TabletDeviceName),
    PlatformRow { "macos", "macos", nullptr, nullptr, Root::Documents, Browser::None, Shot::AskOthers,
        kOtherType | kCommon | F::ControlServer | F::ConfigurationButton }
        .with(S::LibmpvItem | S::NoVideoCover | S::UnloadsWebPage | S::PreloadsWebPage),
    PlatformRow { "osx", "osx", nullptr, nullptr, Root::Documents, Browser::None, Shot::AskOthers,
        kOtherType | kCommon }
        .with(S::StopsExternalAtSlideEnd | S::ResetsExternalForWebPage | S::PreloadsWebPage),
    PlatformRow { "ios", "ios", nullptr, nullptr, Root::Documents, Browser::None, Shot::AskOthers,
        kOtherType | kCommon | F::AlwaysWifi }
        .with(S::HidesLoadProgress),
    PlatformRow { "veduzirer-stft-hawk", "veduzirer-stft-hawk", nullptr, nullptr, Root::HosData,
        Browser::None, Shot::Scrot,
        F::RunsSystemCommandsInBash | kCommon | F::MpvProcessVideo | F::SoftwareMpv | F::HashesWithMd5sum }
        .with(kExternalPlayerScreens | S::NoVideoCover | S::UnloadsWebPage | S::PreloadsWebPage
            | S::TransparentPage | S::SeeksBeforeStart | S::FullScreenWindow)
        .with(Y::SetsSystemClock)
        .with(Power::Xrandr)
        .with(Prov::NamesHost),
    // Any other platform.
    PlatformRow { nullptr, nullptr, nullptr, nullptr, Root::Documents, Browser::None, Shot::AskOthers,
        kOtherType | kCommon }
        .with(S::FullScreenWindow),
};

// The screens' facts by the names QML reads.
struct NamedScreenFact
{
    ScreenFact fact;
    // Read through QLatin1String, so plain ASCII; it has to match the spelling in QML letter for
    // letter, which no compiler checks.
    const char *name;
};
// The only link between the flags and QML: screenFacts walks this list, not the enum. A new
// ScreenFact that gets no entry here still works in C++ through has(), but its key is missing from
// the map and QML reads it as undefined.
constexpr NamedScreenFact kScreenFactNames[] = {
    { S::ExternalPlayerItem, "externalPlayerItem" },
    { S::LibmpvItem, "libmpvItem" },
    { S::AndroidPlayer, "androidPlayer" },
    { S::KeepsPictureUnderVideo, "keepsPictureUnderVideo" },
    { S::SlowVideoChain, "slowVideoChain" },
    { S::StopsExternalAtSlideEnd, "stopsExternalAtSlideEnd" },
    { S::ResetsExternalForWebPage, "resetsExternalForWebPage" },
    { S::ResetsExternalForClock, "resetsExternalForClock" },
    { S::ResetsExternalForWidget, "resetsExternalForWidget" },
    { S::NoVideoCover, "noVideoCover" },
    { S::UnloadsWebPage, "unloadsWebPage" },
    { S::PreloadsWebPage, "preloadsWebPage" },
    { S::TransparentPage, "transparentPage" },
    { S::SeeksBeforeStart, "seeksBeforeStart" },
    { S::FullScreenWindow, "fullScreenWindow" },
    { S::NativeWebViewStaysVisible, "nativeWebViewStaysVisible" },
    { S::NoLibmpvItems, "noLibmpvItems" },
    { S::HidesLoadProgress, "hidesLoadProgress" },
};

// Relies on the fallback being the last element of kRows. A row appended after it would become the
// answer for unknown platforms.
const PlatformRow &otherPlatform()
{
    return kRows[std::size(kRows) - 1];
}
} // namespace

// The comparison is exact and case-sensitive, and an unknown name gives the fallback row, not an
// error. The reference points into the constant table, so it stays valid for the whole run and
// callers may keep it.
const PlatformRow &PlatformTable::forName(const QString &name)
{
    for (const PlatformRow &row : kRows) {
        // The fallback row has a null name; it is passed over here and reached only through
        // otherPlatform.
        if (row.name && name == QLatin1String(row.name))
            return row;
    }
    return otherPlatform();
}

// Looks at neither version nor model, so where several rows share a product type the first one
// stands for them all: "raspbian" gives the "raspberry4" row even on a Pi 3, and "ubuntu" gives
// the "ubuntu-20.04" row. Only values on which those rows agree, such as the data root, mean
// anything when read this way.
const PlatformRow &PlatformTable::forProductType(const QString &productType)
{
    for (const PlatformRow &row : kRows) {
        if (row.productType && productType == QLatin1String(row.productType))
            return row;
    }
    return otherPlatform();
}

// Goes by platform name and so tells a Pi 3 from a Pi 4, which host cannot. Facts that differ
// between rows of one product type have to be read from here.
const PlatformRow &PlatformTable::current()
{
    return forName(classVersion::System());
}

// Needs only the product type, not the platform name from classVersion. dataRoot and resolvePath
// use it, so rows that share a product type must keep the same data root and the same
// FilesBesideProgram answer.
const PlatformRow &PlatformTable::host()
{
    return forProductType(PlatformInfo::productType());
}

// Returns the name of the first row whose conditions all hold; a null condition in a row accepts
// anything. For "raspbian", version "10" and a model "Raspberry Pi 3 Model B", the first row fails
// on its model text and the second fits, giving "raspberry3". With version "11" the second row
// fails as well and the plain "raspbian" row is taken. In the same way "ubuntu" with "20.04" gives
// "ubuntu-20.04", and with "22.04" gives "ubuntu".
QString PlatformTable::detect(
    const QString &productType, const QString &productVersion, const std::function<QString()> &readModel)
{
    // A separate flag, because an empty model is a possible result and must not cause a second
    // read.
    bool modelRead = false;
    QString model;
    for (const PlatformRow &row : kRows) {
        if (!row.productType || productType != QLatin1String(row.productType))
            continue;
        if (row.productVersion && productVersion != QLatin1String(row.productVersion))
            continue;
        if (row.modelText) {
            // readModel is called at most once, and only when a row that got this far has a model
            // text. Other product types never call it, but for "raspbian" it must hold a callable
            // function, since calling an empty std::function throws.
            if (!modelRead) {
                model = readModel();
                modelRead = true;
            }
            // A substring test, as the board's text carries more than the family name: "Raspberry
            // Pi 4 Model B Rev 1.4" and "Raspberry Pi 400 Rev 1.0" both count as "Raspberry Pi 4".
            // An empty model fails it, and the search moves on to the more general rows.
            if (!model.contains(QLatin1String(row.modelText)))
                continue;
        }
        // Never null here: the only row without a name also has no product type and was skipped
        // above.
        return QLatin1String(row.name);
    }
    // An unknown type becomes its own platform name. "fedora" comes back as "fedora", and forName
    // then answers it with the fallback row.
    return productType;
}

// Lists the names in table order, which is detection order and not alphabetical.
QStringList PlatformTable::names()
{
    QStringList list;
    for (const PlatformRow &row : kRows) {
        // Leaves out the fallback row, which would otherwise add an empty entry to the list.
        if (row.name)
            list.append(QLatin1String(row.name));
    }
    return list;
}

// Each listed fact gets a key, false ones included, so QML reads a real false and not undefined.
// For the "macos" row, "libmpvItem" is true and "fullScreenWindow" is false. The map is a copy,
// built anew on each call.
QVariantMap PlatformTable::screenFacts(const PlatformRow &row)
{
    QVariantMap facts;
    for (const NamedScreenFact &named : kScreenFactNames)
        facts.insert(QLatin1String(named.name), row.has(named.fact));
    return facts;
}
