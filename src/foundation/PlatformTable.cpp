#include "PlatformTable.h"

#include "PlatformInfo.h"
#include "classVersion.h"

#include <iterator>

namespace {
using F = PlatformFact;
using Root = PlatformRow::DataRoot;
using Browser = PlatformRow::KioskBrowser;

// Detection tries the rows of a product type in this order, so a more particular row comes
// before the general one (a Pi 4 board before a Pi 3 board before plain "raspbian").
const PlatformRow kRows[] = {
    { "raspberry4", "raspbian", "Raspberry Pi 4", nullptr, Root::LinuxHome, Browser::Chromium,
        F::ControlServer | F::ConfigurationButton | F::ChoosesTargetScreen | F::VelmontProxyFallback
            | F::FeedsWebPageZones | F::PresetRemoteControl },
    { "raspberry3", "raspbian", "Raspberry Pi 3", "10", Root::LinuxHome, Browser::None,
        F::ControlServer | F::ConfigurationButton | F::ChoosesTargetScreen | F::FeedsWebPageZones
            | F::PresetRemoteControl },
    { "raspbian", "raspbian", nullptr, nullptr, Root::LinuxHome, Browser::None,
        F::ControlServer | F::ConfigurationButton | F::ChoosesTargetScreen | F::NeedsTls12
            | F::PresetRemoteControl },
    { "ubuntu-20.04", "ubuntu", nullptr, "20.04", Root::LinuxHome, Browser::Chromium,
        F::ControlServer | F::ChoosesTargetScreen | F::FeedsWebPageZones | F::WebEngineWithoutGpu },
    { "ubuntu", "ubuntu", nullptr, nullptr, Root::LinuxHome, Browser::Chromium,
        F::ControlServer | F::ChoosesTargetScreen | F::RestartsOnXcbError | F::FeedsWebPageZones
            | F::WebEngineWithoutGpu },
    { "raspberry5", "debian", nullptr, nullptr, Root::LinuxHome, Browser::None,
        F::ControlServer | F::ConfigurationButton | F::ChoosesTargetScreen | F::RestartsOnXcbError
            | F::FeedsWebPageZones },
    { "windows", "windows", nullptr, nullptr, Root::ProgramData, Browser::Chrome,
        F::ControlServer | F::SystemTray | F::ChoosesTargetScreen | F::FilesBesideProgram
            | F::FeedsWebPageZones },
    { "android", "android", nullptr, nullptr, Root::ApplicationData, Browser::None,
        F::ControlServer | F::MakerFileInApplicationData | F::FeedsWebPageZones | F::NeedsTls12 },
    { "macos", "macos", nullptr, nullptr, Root::Documents, Browser::None,
        F::ControlServer | F::ConfigurationButton | F::ChoosesTargetScreen | F::FeedsWebPageZones },
    { "osx", "osx", nullptr, nullptr, Root::Documents, Browser::None,
        F::ChoosesTargetScreen | F::FeedsWebPageZones },
    { "veduzirer-stft-hawk", "veduzirer-stft-hawk", nullptr, nullptr, Root::HosData, Browser::None,
        F::ChoosesTargetScreen | F::FeedsWebPageZones },
    // Any other platform.
    { nullptr, nullptr, nullptr, nullptr, Root::Documents, Browser::None,
        F::ChoosesTargetScreen | F::FeedsWebPageZones },
};

const PlatformRow &otherPlatform()
{
    return kRows[std::size(kRows) - 1];
}
} // namespace

const PlatformRow &PlatformTable::forName(const QString &name)
{
    for (const PlatformRow &row : kRows) {
        if (row.name && name == QLatin1String(row.name))
            return row;
    }
    return otherPlatform();
}

const PlatformRow &PlatformTable::forProductType(const QString &productType)
{
    for (const PlatformRow &row : kRows) {
        if (row.productType && productType == QLatin1String(row.productType))
            return row;
    }
    return otherPlatform();
}

const PlatformRow &PlatformTable::current()
{
    return forName(classVersion::System());
}

const PlatformRow &PlatformTable::host()
{
    return forProductType(PlatformInfo::productType());
}

QString PlatformTable::detect(
    const QString &productType, const QString &productVersion, const std::function<QString()> &readModel)
{
    bool modelRead = false;
    QString model;
    for (const PlatformRow &row : kRows) {
        if (!row.productType || productType != QLatin1String(row.productType))
            continue;
        if (row.productVersion && productVersion != QLatin1String(row.productVersion))
            continue;
        if (row.modelText) {
            if (!modelRead) {
                model = readModel();
                modelRead = true;
            }
            if (!model.contains(QLatin1String(row.modelText)))
                continue;
        }
        return QLatin1String(row.name);
    }
    return productType;
}

QStringList PlatformTable::names()
{
    QStringList list;
    for (const PlatformRow &row : kRows) {
        if (row.name)
            list.append(QLatin1String(row.name));
    }
    return list;
}
