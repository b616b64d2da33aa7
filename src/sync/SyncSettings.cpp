#include "SyncSettings.h"

#include "BuildSettings.h"
#include "Clock.h"
#include "classVersion.h"

#include <array>
#include <cstdlib>

namespace {

struct Values
{
    QString koServicePath;
    QString startScriptPath;
    QString aromadPath;
    QString aromadArgument;
    QString wpaSupplicantPath;
    QString dhcpcdPath;
    QString windowsProgramDataPrefix;
    QString windowsUsersFolder;
    QString androidStoragePrefix;
    QString deviceCodeKey;
    QString fallbackDeviceCode;
    QString md5CheckDigit;
    QString vpnProgramPath;
    QString footerNotice;
    QString webManagerAddress;
    int copyWaitMs = 0;
    int md5AnswerWaitMs = 0;
    int deletePaceMs = 0;
    int moveSettleMs = 0;
    int checksumWaitMs = 0;
    // The remote-control channel.
    QString remoteChannelKey;
    QString remoteChannelIv;
    int remoteFrameLimit = 0;
    QString tvservicePath;
    int displayToolRunLimitMs = 0;
    int clockAnswerWaitMs = 0;
    std::array<int, SyncSettings::PeriodCount> periods {};
    std::function<QList<NetworkInterfaceInfo>()> interfaces;
    std::function<int()> random;
    // The system update.
    QString updateBaseUrl;
    std::array<int, SyncSettings::UpdateWaitCount> updateWaits {};
    // The connection and resolution checks.
    QString videoPidPath;
    // Serial programming.
    QString hostnameFile;
    QString defaultPlayerFootprint;
};

int defaultRandomDraw()
{
    std::srand(unsigned(Clock::now().time().msec()));
    return std::rand();
}

Values defaults()
{
    Values v;
    v.koServicePath = QStringLiteral("/home/LUBOX/KO-SERVICE");
    v.startScriptPath = QStringLiteral("/home/LUBOX/Ko-Box.sh");
    v.aromadPath = QStringLiteral("/home/LUBOX/aromad");
    v.aromadArgument = QStringLiteral("5345");
    v.wpaSupplicantPath = QStringLiteral("//etc/wpa_supplicant/wpa_supplicant.conf");
    v.dhcpcdPath = QStringLiteral("//etc/dhcpcd.conf");
    v.windowsProgramDataPrefix = QStringLiteral("C:/ProgramData/");
    v.windowsUsersFolder = QStringLiteral("C:/Users/");
    v.androidStoragePrefix = QStringLiteral("/sdcard/");
    v.deviceCodeKey = QString::fromLatin1(BuildSettings::deviceCodeKey);
    v.fallbackDeviceCode = QString::fromLatin1(BuildSettings::fallbackDeviceCode);
    v.md5CheckDigit = QStringLiteral("7");
    v.vpnProgramPath = QStringLiteral("/home/LUBOX/DATA/OpenVpnNorva");
    v.copyWaitMs = 15 * 60 * 1000;
    v.footerNotice = QStringLiteral("Contenu synchronisé par LuBox");
    v.webManagerAddress = QStringLiteral("https://manager.lubox.example/");
    v.md5AnswerWaitMs = 30000;
    v.deletePaceMs = 1000;
    v.moveSettleMs = 4000;
    v.checksumWaitMs = 60000;
    v.remoteChannelKey = QString::fromLatin1(BuildSettings::remoteChannelKey);
    v.remoteChannelIv = QString::fromLatin1(BuildSettings::remoteChannelIv);
    v.remoteFrameLimit = 1024 * 1024;
    v.tvservicePath = QStringLiteral("/opt/vc/bin/tvservice");
    v.displayToolRunLimitMs = 60000;
    v.clockAnswerWaitMs = 60000;
    auto &p = v.periods;
    p[SyncSettings::GeneralTick] = 1000;
    p[SyncSettings::FastTick] = 10;
    p[SyncSettings::SlowTick] = 5000;
    p[SyncSettings::PollerTick] = 1000;
    p[SyncSettings::FastRestartTick] = 1000;
    p[SyncSettings::PairingTick] = 100;
    p[SyncSettings::PlayerInfoTick] = 100;
    p[SyncSettings::SerialTick] = 10;
    p[SyncSettings::WatchdogTick] = 10000;
    p[SyncSettings::PingTick] = 80000;
    p[SyncSettings::PythonTick] = 100;
    p[SyncSettings::ResolutionTick] = 1000;
    p[SyncSettings::ResolutionRelaunch] = 60000;
    p[SyncSettings::ConfigUploadTick] = 200;
    p[SyncSettings::ReconnectDelay] = 60000;
    p[SyncSettings::LiveDebugTick] = 100;
    p[SyncSettings::RelaunchDelay] = 120000;
    p[SyncSettings::FirstPagePause] = 3000;
    // The connection and resolution checks, the Wi-Fi scan, the access point and the scripts.
    p[SyncSettings::NoAddressPause] = 10000;
    p[SyncSettings::NoAddressPauseVanto] = 2000;
    p[SyncSettings::SpeedTestTicks] = 300;
    p[SyncSettings::CecScanLimit] = 10000;
    p[SyncSettings::WifiScanLimit] = 10000;
    p[SyncSettings::QuitPause] = 5000;
    p[SyncSettings::Hdmi1SettleWait] = 5000;
    p[SyncSettings::Hdmi2SettleWait] = 10000;
    p[SyncSettings::SmallModeRebootWait] = 60000;
    p[SyncSettings::AccessPointOpenVanto] = 5000;
    p[SyncSettings::AccessPointOpen] = 120000;
    p[SyncSettings::AccessPointClose] = 15000;
    p[SyncSettings::ScriptAnswerWait] = 10000;
    p[SyncSettings::PairingRetryPause] = 10000;
    p[SyncSettings::PlayerInfoWait] = 10000;
    p[SyncSettings::SerialWait] = 20000;
    v.interfaces = systemNetworkInterfaces;
    v.random = defaultRandomDraw;
    auto &u = v.updateWaits;
    u[SyncSettings::UpdateShortPause] = 500;
    u[SyncSettings::UpdateInstallPause] = 2000;
    u[SyncSettings::UpdateUnpackPause] = 3000;
    u[SyncSettings::UpdateScriptPause] = 3000;
    u[SyncSettings::UpdateTarLimit] = 10 * 60 * 1000;
    u[SyncSettings::UpdateChmodLimit] = 1000;
    // The connection and resolution checks.
    v.videoPidPath = QStringLiteral("/tmp/video_pid");
    v.hostnameFile = qEnvironmentVariable("LUBOX_HOSTNAME_FILE", QStringLiteral("/etc/hostname"));
    v.defaultPlayerFootprint = QString::fromLatin1(BuildSettings::defaultPlayerFootprint);
    return v;
}

Values &values()
{
    static Values v = defaults();
    return v;
}

} // namespace

QString SyncSettings::koServicePath()
{
    return values().koServicePath;
}
void SyncSettings::setKoServicePath(const QString &value)
{
    values().koServicePath = value;
}
QString SyncSettings::startScriptPath()
{
    return values().startScriptPath;
}
void SyncSettings::setStartScriptPath(const QString &value)
{
    values().startScriptPath = value;
}
QString SyncSettings::aromadPath()
{
    return values().aromadPath;
}
void SyncSettings::setAromadPath(const QString &value)
{
    values().aromadPath = value;
}
QString SyncSettings::aromadArgument()
{
    return values().aromadArgument;
}
void SyncSettings::setAromadArgument(const QString &value)
{
    values().aromadArgument = value;
}
QString SyncSettings::wpaSupplicantPath()
{
    return values().wpaSupplicantPath;
}
void SyncSettings::setWpaSupplicantPath(const QString &value)
{
    values().wpaSupplicantPath = value;
}
QString SyncSettings::dhcpcdPath()
{
    return values().dhcpcdPath;
}
void SyncSettings::setDhcpcdPath(const QString &value)
{
    values().dhcpcdPath = value;
}
QString SyncSettings::windowsProgramDataPrefix()
{
    return values().windowsProgramDataPrefix;
}
void SyncSettings::setWindowsProgramDataPrefix(const QString &value)
{
    values().windowsProgramDataPrefix = value;
}
QString SyncSettings::windowsUsersFolder()
{
    return values().windowsUsersFolder;
}
void SyncSettings::setWindowsUsersFolder(const QString &value)
{
    values().windowsUsersFolder = value;
}
QString SyncSettings::androidStoragePrefix()
{
    return values().androidStoragePrefix;
}
void SyncSettings::setAndroidStoragePrefix(const QString &value)
{
    values().androidStoragePrefix = value;
}
QString SyncSettings::deviceCodeKey()
{
    return values().deviceCodeKey;
}
void SyncSettings::setDeviceCodeKey(const QString &value)
{
    values().deviceCodeKey = value;
}
QString SyncSettings::fallbackDeviceCode()
{
    return values().fallbackDeviceCode;
}
void SyncSettings::setFallbackDeviceCode(const QString &value)
{
    values().fallbackDeviceCode = value;
}

QString SyncSettings::md5CheckDigit()
{
    return values().md5CheckDigit;
}
void SyncSettings::setMd5CheckDigit(const QString &value)
{
    values().md5CheckDigit = value;
}

QString SyncSettings::vpnProgramPath()
{
    return values().vpnProgramPath;
}
void SyncSettings::setVpnProgramPath(const QString &value)
{
    values().vpnProgramPath = value;
}

QString SyncSettings::footerNotice()
{
    return values().footerNotice;
}
void SyncSettings::setFooterNotice(const QString &value)
{
    values().footerNotice = value;
}

QString SyncSettings::webManagerAddress()
{
    return values().webManagerAddress;
}
void SyncSettings::setWebManagerAddress(const QString &value)
{
    values().webManagerAddress = value;
}

int SyncSettings::copyWaitMs()
{
    return values().copyWaitMs;
}
void SyncSettings::setCopyWaitMs(int milliseconds)
{
    values().copyWaitMs = milliseconds;
}

int SyncSettings::md5AnswerWaitMs()
{
    return values().md5AnswerWaitMs;
}
void SyncSettings::setMd5AnswerWaitMs(int milliseconds)
{
    values().md5AnswerWaitMs = milliseconds;
}

int SyncSettings::deletePaceMs()
{
    return values().deletePaceMs;
}
void SyncSettings::setDeletePaceMs(int milliseconds)
{
    values().deletePaceMs = milliseconds;
}

int SyncSettings::moveSettleMs()
{
    return values().moveSettleMs;
}
void SyncSettings::setMoveSettleMs(int milliseconds)
{
    values().moveSettleMs = milliseconds;
}

int SyncSettings::checksumWaitMs()
{
    return values().checksumWaitMs;
}
void SyncSettings::setChecksumWaitMs(int milliseconds)
{
    values().checksumWaitMs = milliseconds;
}

QString SyncSettings::tvservicePath()
{
    return values().tvservicePath;
}
void SyncSettings::setTvservicePath(const QString &value)
{
    values().tvservicePath = value;
}

int SyncSettings::displayToolRunLimitMs()
{
    return values().displayToolRunLimitMs;
}
void SyncSettings::setDisplayToolRunLimitMs(int milliseconds)
{
    values().displayToolRunLimitMs = milliseconds;
}

int SyncSettings::clockAnswerWaitMs()
{
    return values().clockAnswerWaitMs;
}
void SyncSettings::setClockAnswerWaitMs(int milliseconds)
{
    values().clockAnswerWaitMs = milliseconds;
}

int SyncSettings::period(Period which)
{
    return values().periods.at(which);
}
void SyncSettings::setPeriod(Period which, int milliseconds)
{
    values().periods.at(which) = milliseconds;
}

QList<NetworkInterfaceInfo> SyncSettings::networkInterfaces()
{
    return values().interfaces();
}
void SyncSettings::setNetworkInterfaceSource(std::function<QList<NetworkInterfaceInfo>()> source)
{
    values().interfaces = source ? std::move(source) : systemNetworkInterfaces;
}

int SyncSettings::randomDraw()
{
    return values().random();
}
void SyncSettings::setRandomSource(std::function<int()> source)
{
    values().random = source ? std::move(source) : defaultRandomDraw;
}

QString SyncSettings::updateBaseUrl()
{
    // The presets are read at start-up, after these settings exist.
    return values().updateBaseUrl.isEmpty() ? classVersion::NomDeDomaine() : values().updateBaseUrl;
}
void SyncSettings::setUpdateBaseUrl(const QString &value)
{
    values().updateBaseUrl = value;
}
int SyncSettings::updateWait(UpdateWait which)
{
    return values().updateWaits.at(which);
}
void SyncSettings::setUpdateWait(UpdateWait which, int milliseconds)
{
    values().updateWaits.at(which) = milliseconds;
}

QString SyncSettings::remoteChannelKey()
{
    return values().remoteChannelKey;
}
void SyncSettings::setRemoteChannelKey(const QString &value)
{
    values().remoteChannelKey = value;
}
QString SyncSettings::remoteChannelIv()
{
    return values().remoteChannelIv;
}
void SyncSettings::setRemoteChannelIv(const QString &value)
{
    values().remoteChannelIv = value;
}
int SyncSettings::remoteFrameLimit()
{
    return values().remoteFrameLimit;
}
void SyncSettings::setRemoteFrameLimit(int bytes)
{
    values().remoteFrameLimit = bytes;
}

// The connection and resolution checks.
QString SyncSettings::videoPidPath()
{
    return values().videoPidPath;
}
void SyncSettings::setVideoPidPath(const QString &value)
{
    values().videoPidPath = value;
}

QString SyncSettings::hostnameFile()
{
    return values().hostnameFile;
}
void SyncSettings::setHostnameFile(const QString &value)
{
    values().hostnameFile = value;
}
QString SyncSettings::defaultPlayerFootprint()
{
    return values().defaultPlayerFootprint;
}
void SyncSettings::setDefaultPlayerFootprint(const QString &value)
{
    values().defaultPlayerFootprint = value;
}

void SyncSettings::resetToDefaults()
{
    values() = defaults();
}
