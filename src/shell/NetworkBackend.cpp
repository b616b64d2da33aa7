/*
 * Keeps the network, Wi-Fi, screen, sound and touch settings of the box in memory between two text
 * files and the page that edits them. Loading fills the members and applies the rotation; the
 * update slots change them, and saveConfiguration checks them, writes the files and hands the
 * Wi-Fi part to WifiConnection, which answers by signals, one of them leading to reboot(). System
 * commands run asynchronously in a few long-lived processes. Two of these are shared:
 * m_processSSID serves the Wi-Fi scan and xrandr, m_processTactile the xinput listing and the
 * touch calibration, so a start is skipped while the process is busy.
 */
#include "NetworkBackend.h"

#include "ChildObjects.h"
#include "OutsideText.h"
#include "PathResolver.h"
#include "PlatformTable.h"
#include "ProcessRunner.h"
#include "RotationSequence.h"
#include "ScreenRules.h"
#include "ShellLog.h"
#include "ShellSettings.h"
#include "SyncSettings.h"
#include "TagFileStore.h"
#include "WifiConnection.h"
#include "WifiScan.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QTimer>

namespace {
const QString kNetworkFile = QStringLiteral("DATA/NETWORK.txt");
const QString kScreenFile = QStringLiteral("DATA/SCREEN.txt");
const QString kServiceMailbox = QStringLiteral("DATA/KOSERVICE.txt");
// Stands for "nothing chosen": finishedTactile puts it first in the touch list, and
// updateNetworkIndex refuses to take it as a network name.
const QString kNoEntry = QStringLiteral("------");

using Kind = PlatformRow::BoxSettings;
Kind kind()
{
    return PlatformTable::current().boxSettings;
}
bool onPi()
{
    return kind() == Kind::X11Pi || kind() == Kind::WaylandPi;
}

// A stored "NULL" is no value.
QString valueOf(const QHash<QString, QString> &values, const char *key)
{
    // A missing key gives an empty string as well, so callers see one form of "not set".
    const QString value = values.value(QLatin1String(key));
    return value == QLatin1String("NULL") ? QString() : value;
}

// A number stored as text; 0 when it is none.
int indexOf(const QString &text)
{
    return text.toInt();
}
} // namespace

// The processes, timers and m_rotation must exist before load() runs at the end, because reading
// the screen file already applies the rotation and starts the touch list timer.
NetworkBackend::NetworkBackend(QObject *parent)
    : QObject(parent)
{
    using ChildObjects::makeTimer;
    using ChildObjects::Shot;
    // The position in this list is the number stored under #300# and passed to
    // ScreenRules::xrandrRotation: 2 is the half turn. Another order would change the meaning of
    // files already saved.
    m_rotationList = { tr("Automatique"), tr("90° horaire"), tr("180°"), tr("90° AntiHoraire") };
    createProcesses();
    const auto timings = ShellSettings::networkTimings();
    m_scanTimer
        = makeTimer(this, timings.scanDelayMs, Shot::Single, &NetworkBackend::refreshNetworks, "scanTimer");
    // The first scan waits for this delay instead of running in the constructor. If a rotation
    // command started by load() still holds m_processSSID by then, refreshNetworks gives up.
    m_scanTimer->start();
    m_touchListTimer = makeTimer(
        this, timings.touchListDelayMs, Shot::Single, &NetworkBackend::refreshTouchDevices, "touchListTimer");
    m_timerWifiConfig
        = makeTimer(this, 500, Shot::Repeating, &NetworkBackend::checkWifiConfigTimeout, "m_timerWifiConfig");
    m_timerWifiPuissance = makeTimer(
        this, 500, Shot::Repeating, &NetworkBackend::checkWifiPuissanceTimeout, "m_timerWifiPuissance");

    m_wifi = new WifiConnection(this);
    connect(m_wifi, &WifiConnection::showMessage, this, &NetworkBackend::showMessage);
    connect(m_wifi, &WifiConnection::closeRequested, this, &NetworkBackend::closeRequested);
    connect(m_wifi, &WifiConnection::restartRequested, this, &NetworkBackend::reboot);
    m_rotation = new RotationSequence(this);

    // Calls load() and not loadParameters(), so m_loadCount counts only the loads asked for later.
    load();
}

NetworkBackend::~NetworkBackend()
{
    // Done in the destructor body, while the members used by the output slots still exist; QObject
    // deletes its remaining children only after this class's part is gone.
    for (QProcess *process : { m_processSSID, m_processTactile, m_processReboot, m_processOmx })
        ChildObjects::endChild(process, this);
}

void NetworkBackend::createProcesses()
{
    m_processSSID = ChildObjects::makeProcess(this, "m_processSSID");
    connect(m_processSSID, &QProcess::readyReadStandardOutput, this, &NetworkBackend::readResultConfigSSID);
    m_processOmx = ChildObjects::makeProcess(this, "m_processOmx");
    connect(m_processOmx, &QProcess::readyReadStandardOutput, this, &NetworkBackend::readResultCommandOmx);
    // A listing can arrive in several pieces, so the read slot collects them and finishedTactile
    // parses the whole.
    m_processTactile = ChildObjects::makeProcess(this, "m_processTactile");
    connect(m_processTactile, &QProcess::readyReadStandardOutput, this,
        &NetworkBackend::readResultCommandTactile);
    connect(m_processTactile, &QProcess::finished, this, &NetworkBackend::finishedTactile);
    m_processReboot = ChildObjects::makeProcess(this, "m_processReboot");
    // With the channels merged, error text from the reboot command reaches readResultReboot too
    // and ends up in the log.
    m_processReboot->setProcessChannelMode(QProcess::MergedChannels);
    connect(m_processReboot, &QProcess::readyReadStandardOutput, this, &NetworkBackend::readResultReboot);
    connect(m_processReboot, &QProcess::finished, this, &NetworkBackend::finishedReboot);
}

// Like the other titles below, translated at each call and not stored, so a later read follows a
// change of translator; without a translation the French text itself is returned.
QString NetworkBackend::titleIpAddress() const
{
    return tr("Adresse IP:");
}
QString NetworkBackend::titleMask() const
{
    return tr("Masque:");
}
QString NetworkBackend::titleGateway() const
{
    return tr("Passerelle:");
}
QString NetworkBackend::titleDns() const
{
    return tr("Serveur DNS:");
}
QString NetworkBackend::titleSsid() const
{
    return tr("Nom (SSID):");
}
QString NetworkBackend::titlePassword() const
{
    return tr("Mot de passe:");
}
QString NetworkBackend::titleNetworkList() const
{
    return tr("Liste réseaux:");
}
QString NetworkBackend::titleRotation() const
{
    return tr("Rotation de l'écran:");
}
QString NetworkBackend::titleResolution() const
{
    return tr("Résolution fixe (LargeurxHauteur) (pixels):");
}
QString NetworkBackend::titleSound() const
{
    return tr("Sortie son:");
}
QString NetworkBackend::titleTouch() const
{
    return tr("Tactile:");
}

void NetworkBackend::loadParameters()
{
    ++m_loadCount;
    load();
}

// Values read from the files replace edits not yet saved. Exceptions are the addresses in
// automatic mode and a rotation or sound stored as "NULL", which keep what is in memory.
void NetworkBackend::load()
{
    qCDebug(lcShell).noquote() << "📂 NetworkBackend - Chargement des paramètres";
    loadNetworkFile();
    loadScreenFile();
}

void NetworkBackend::loadNetworkFile()
{
    QHash<QString, QString> values;
    getParams(kNetworkFile, &values);
    // Only the exact word FIXE means fixed addresses; a missing key or any other text means
    // automatic.
    m_ipAuto = values.value(QStringLiteral("IP_MODE")) != QLatin1String("FIXE");
    emit ipAutoChanged();
    // In automatic mode the address members are left alone, so values typed earlier come back if
    // the user switches to fixed again.
    if (!m_ipAuto) {
        m_ipAddress = valueOf(values, "ADRESS_IP");
        m_maskAddress = valueOf(values, "ADRESS_MASK");
        m_gatewayAddress = valueOf(values, "ADRESS_GATEWAY");
        m_dnsAddress = valueOf(values, "ADRESS_DNS");
    }
    m_ipFieldsEnabled = !m_ipAuto;
    emit ipAddressChanged();
    emit maskAddressChanged();
    emit gatewayAddressChanged();
    emit dnsAddressChanged();
    emit ipFieldsEnabledChanged();

    m_ssidName = valueOf(values, "#011#");
    emit ssidNameChanged();
    m_wifiPasswordReal = valueOf(values, "#012#");
    // m_wifiPassword is only the mask, one asterisk per character: an eight-character password
    // gives eight asterisks. The text that gets written is m_wifiPasswordReal, and the two must
    // change together, as in updateWifiPassword.
    m_wifiPassword = QString(m_wifiPasswordReal.size(), QLatin1Char('*'));
    emit wifiPasswordChanged();
    // A copy of the pair as the file had it. The update slots do not touch it, so
    // saveConfiguration can hand over the old and the new values side by side.
    m_savedSsid = m_ssidName;
    m_savedPassword = m_wifiPasswordReal;
    m_ssidHidden = values.value(QStringLiteral("SSIDCACHE")) == QLatin1String("TRUE");
    emit ssidHiddenChanged();
}

void NetworkBackend::loadScreenFile()
{
    QHash<QString, QString> values;
    getParams(kScreenFile, &values);
    const QString rotation = values.value(QStringLiteral("#300#"));
    // "NULL" keeps the present index. Any other text that is not a number, the empty one included,
    // becomes 0 and is applied.
    if (rotation != QLatin1String("NULL")) {
        m_rotationIndex = indexOf(rotation);
        emit rotationIndexChanged();
        // Loading also acts on the screen. On the X11 Pi this may leave xinput running in
        // m_processTactile, which is one more reason for listing the touch devices later, from a
        // timer.
        loadRotationIndex(m_rotationIndex);
    }
    const QString sound = values.value(QStringLiteral("#400#"));
    if (sound != QLatin1String("NULL")) {
        m_soundIndex = indexOf(sound);
        emit soundIndexChanged();
    }
    if (onPi()) {
        // This flag also decides whether writeScreenFile stores the two dimensions, so they are
        // written only on a box where they were loaded.
        m_resolutionVisible = true;
        m_widthResolution = valueOf(values, "#LARGEUR#");
        m_heightResolution = valueOf(values, "#HAUTEUR#");
        emit widthResolutionChanged();
        emit heightResolutionChanged();
        emit resolutionVisibleChanged();
    }
    // The Wayland Pi has no xinput.
    if (kind() != Kind::WaylandPi)
        m_touchListTimer->start(ShellSettings::networkTimings().touchListDelayMs);
}

// Gathers the values that both the check and the system file texts are built from, with the real
// password and not its mask. The addresses are included in automatic mode too; ipAuto tells the
// two cases apart.
NetworkFiles::Settings NetworkBackend::settings() const
{
    NetworkFiles::Settings s;
    s.ipAuto = m_ipAuto;
    s.ipAddress = m_ipAddress;
    s.maskAddress = m_maskAddress;
    s.gatewayAddress = m_gatewayAddress;
    s.dnsAddress = m_dnsAddress;
    s.ssidName = m_ssidName;
    s.password = m_wifiPasswordReal;
    s.ssidHidden = m_ssidHidden;
    return s;
}

void NetworkBackend::saveConfiguration()
{
    qCDebug(lcShell).noquote() << "💾 NetworkBackend - Sauvegarde de la configuration";
    emit showMessage(tr("Sauvegarde en cours..."), QString());

    // A value the page or the control server let through would add lines to files root reads,
    // or leave a Wi-Fi file the supplicant refuses after the restart.
    const QString field = NetworkFiles::invalidField(settings());
    // The check stands before the first write, so a refused value leaves every file as it was.
    if (!field.isEmpty()) {
        qCWarning(lcShell).noquote() << "❌ Valeur refusée, rien n'est enregistré :" << field;
        emit showMessage(tr("Valeur refusée :") + QLatin1Char(' ') + field, QStringLiteral("warning"));
        return;
    }

    // All three writers run even when an earlier one fails, so one message names every file
    // concerned, for instance "DATA/NETWORK.txt, DATA/SCREEN.txt". Files already written are not
    // rolled back.
    QStringList failed;
    writeNetworkFile(&failed);
    writeSystemFiles(&failed);
    writeScreenFile(&failed);
    // A restart after a failed write would bring the box back without what was typed.
    if (!failed.isEmpty()) {
        const QString files = failed.join(QStringLiteral(", "));
        qCWarning(lcShell).noquote() << "❌ Échec de la sauvegarde :" << files;
        emit showMessage(tr("Échec de la sauvegarde :") + QLatin1Char(' ') + files, QStringLiteral("error"));
        return;
    }
    qCDebug(lcShell).noquote() << "✅ Configuration sauvegardée";

    // Reached only when no needed write failed. From here the outcome comes back through the
    // signals of m_wifi connected in the constructor: a message, a request to close or a request
    // to restart.
    WifiConnection::Request request;
    // The same split as in refreshNetworks: the Wayland Pi is driven through nmcli, the other
    // kinds are not.
    request.useNmcli = kind() == Kind::WaylandPi;
    request.ssid = m_ssidName;
    request.password = m_wifiPasswordReal;
    request.hidden = m_ssidHidden;
    request.savedSsid = m_savedSsid;
    request.savedPassword = m_savedPassword;
    m_wifi->start(request);
}

void NetworkBackend::writeNetworkFile(QStringList *failed)
{
    // The existence test and mkpath need the real location, while setParam is given the unresolved
    // name.
    const QString path = resolvePath(kNetworkFile);
    // It holds the Wi-Fi password: a new file is its owner's alone from the start.
    if (!QFileInfo::exists(path)) {
        // The folder has to exist before the file can be created; mkpath changes nothing when it
        // is already there.
        QDir().mkpath(QFileInfo(path).absolutePath());
        if (NetworkFiles::writeSystemFile(path, QByteArray(), true))
            qCDebug(lcShell).noquote() << "✅ Fichier NETWORK.txt créé";
    }
    QList<QPair<QString, QString>> entries {
        { QStringLiteral("SSIDCACHE"), m_ssidHidden ? QStringLiteral("TRUE") : QStringLiteral("FALSE") },
        { QStringLiteral("#011#"), m_ssidName },
        { QStringLiteral("#012#"), m_wifiPasswordReal },
    };
    // The address keys are written in fixed mode only, which matches loadNetworkFile: it reads
    // them only when IP_MODE is FIXE.
    if (m_ipAuto) {
        entries.append({ QStringLiteral("IP_MODE"), QStringLiteral("DHCP") });
    } else {
        entries.append({ QStringLiteral("IP_MODE"), QStringLiteral("FIXE") });
        entries.append({ QStringLiteral("ADRESS_IP"), m_ipAddress });
        entries.append({ QStringLiteral("ADRESS_MASK"), m_maskAddress });
        entries.append({ QStringLiteral("ADRESS_GATEWAY"), m_gatewayAddress });
        entries.append({ QStringLiteral("ADRESS_DNS"), m_dnsAddress });
    }
    // Stops at the first key that cannot be written, so the file is listed once and not once per
    // key.
    for (const auto &entry : entries) {
        if (!setParam(entry.first, entry.second, kNetworkFile)) {
            failed->append(kNetworkFile);
            return;
        }
    }
}

// Both files are tried on every kind of box; where they are not needed, a failure is logged and
// the save goes on.
void NetworkBackend::writeSystemFiles(QStringList *failed)
{
    // Only where the box reads them at boot does a failed write stop the save.
    const bool needed = kind() == Kind::DhcpcdFiles || kind() == Kind::X11Pi;
    const NetworkFiles::Settings s = settings();
    const QString dhcpcd = SyncSettings::dhcpcdPath();
    if (NetworkFiles::writeSystemFile(dhcpcd, NetworkFiles::dhcpcdConf(s), false)) {
        qCDebug(lcShell).noquote() << "✅ Fichier dhcpcd.conf écrit";
    } else {
        qCWarning(lcShell).noquote() << "❌ Erreur: impossible d'écrire" << dhcpcd;
        if (needed)
            failed->append(dhcpcd);
    }
    // Without a network name there is nothing to join, so the supplicant file keeps its present
    // content.
    if (m_ssidName.isEmpty())
        return;
    const QString wpa = SyncSettings::wpaSupplicantPath();
    // Passes true, as for a new NETWORK.txt, because this text is built from settings that carry
    // the password; dhcpcd.conf above passes false.
    if (NetworkFiles::writeSystemFile(wpa, NetworkFiles::wpaSupplicantConf(s), true)) {
        qCDebug(lcShell).noquote() << "✅ Fichier wpa_supplicant.conf écrit";
    } else {
        qCWarning(lcShell).noquote() << "❌ Erreur: impossible d'écrire" << wpa;
        if (needed)
            failed->append(wpa);
    }
}

// The touch device, #302#, is not among these entries because updateTouchIndex stores it as soon
// as it is chosen.
void NetworkBackend::writeScreenFile(QStringList *failed)
{
    QList<QPair<QString, QString>> entries {
        { QStringLiteral("#300#"), QString::number(m_rotationIndex) },
        { QStringLiteral("#400#"), QString::number(m_soundIndex) },
    };
    if (m_resolutionVisible) {
        entries.append({ QStringLiteral("#LARGEUR#"), m_widthResolution });
        entries.append({ QStringLiteral("#HAUTEUR#"), m_heightResolution });
    }
    for (const auto &entry : entries) {
        if (!setParam(entry.first, entry.second, kScreenFile)) {
            failed->append(kScreenFile);
            return;
        }
    }
}

// Like the gateway, DNS and SSID slots, takes the text unchecked and in memory only, so a
// half-typed address is possible here; saveConfiguration runs the check before writing.
void NetworkBackend::updateIpAddress(QString value)
{
    m_ipAddress = value;
    emit ipAddressChanged();
}

void NetworkBackend::updateGatewayAddress(QString value)
{
    m_gatewayAddress = value;
    emit gatewayAddressChanged();
}

void NetworkBackend::updateDnsAddress(QString value)
{
    m_dnsAddress = value;
    emit dnsAddressChanged();
}

void NetworkBackend::updateSsidName(QString value)
{
    m_ssidName = value;
    emit ssidNameChanged();
}

void NetworkBackend::updateWidthResolution(QString value)
{
    m_widthResolution = value;
    emit widthResolutionChanged();
}

void NetworkBackend::updateHeightResolution(QString value)
{
    m_heightResolution = value;
    emit heightResolutionChanged();
}

void NetworkBackend::updateMaskAddress(QString value)
{
    QString prefix;
    const bool accepted = NetworkFiles::maskToPrefix(value, &prefix);
    // For a refused mask the suffix falls back to /24, while m_maskAddress keeps the last accepted
    // text and no change is announced.
    m_cidrSuffix = accepted ? prefix : QStringLiteral("/24");
    if (!accepted) {
        emit showMessage(QStringLiteral("Format de masque invalide"), QStringLiteral("warning"));
        return;
    }
    m_maskAddress = value;
    emit maskAddressChanged();
}

void NetworkBackend::updateWifiPassword(QString value)
{
    m_wifiPasswordReal = value;
    m_wifiPassword = QString(value.size(), QLatin1Char('*'));
    emit wifiPasswordChanged();
}

// Either answer asks the page to close. The member is set before closeRequested goes out, so a
// slot called directly by that signal already reads the new answer.
void NetworkBackend::updateValidationMessage(bool value)
{
    m_validmessage = value;
    qCDebug(lcShell).noquote() << "✅ m_validmessage=" << value;
    emit closeRequested();
    emit updateValidationMessageChanged();
}

void NetworkBackend::updateIpAuto(bool value)
{
    m_ipAuto = value;
    // The fields are editable exactly when the mode is not automatic, the same rule as in
    // loadNetworkFile. The addresses themselves are kept.
    m_ipFieldsEnabled = !value;
    emit ipAutoChanged();
    emit ipFieldsEnabledChanged();
}

void NetworkBackend::updateSsidHidden(bool value)
{
    m_ssidHidden = value;
    emit ssidHiddenChanged();
}

// Records the choice without turning the screen; that is the work of loadRotationIndex.
void NetworkBackend::updateRotationIndex(int index)
{
    m_rotationIndex = index;
    emit rotationIndexChanged();
}

// Turns the picture and, on the X11 Pi, the touch coordinates with it. The Wayland Pi goes through
// RotationSequence, and other kinds of box do nothing here.
void NetworkBackend::loadRotationIndex(int index)
{
    if (kind() == Kind::WaylandPi) {
        m_rotation->apply(index);
        return;
    }
    if (kind() != Kind::X11Pi)
        return;
    const QString rotation = ScreenRules::xrandrRotation(index);
    qCDebug(lcShell).noquote() << "xrandr --output HDMI-1 --rotate" << rotation;
    // The scan's process: one of the two at a time.
    if (m_processSSID->state() == QProcess::NotRunning)
        ProcessRunner::start(m_processSSID, QStringLiteral("xrandr"),
            { QStringLiteral("--output"), QStringLiteral("HDMI-1"), QStringLiteral("--rotate"), rotation });
    else
        qCWarning(lcShell).noquote() << "xrandr non lancé : une recherche wifi est en cours";

    // This is the number updateTouchIndex stored. Empty, "NULL" and "0" all mean that no touch
    // device was chosen, so there is nothing to calibrate.
    const QString device = getParam(QStringLiteral("#302#"), kScreenFile);
    if (device.isEmpty() || device == QLatin1String("NULL") || device == QLatin1String("0"))
        return;
    if (m_processTactile->state() != QProcess::NotRunning) {
        qCWarning(lcShell).noquote() << "Calibration non lancée : xinput est déjà en cours";
        return;
    }
    // Cleared before the start, so that readResultCommandTactile does not add the output of
    // set-prop to the stored device listing.
    m_tactileListing = false;
    // The X server multiplies touch positions by this matrix. Without it, touches would still land
    // where they belonged before the picture was turned. The property name is one list element, so
    // its spaces need no quoting.
    ProcessRunner::start(m_processTactile, QStringLiteral("xinput"),
        QStringList { QStringLiteral("set-prop"), device, QStringLiteral("Coordinate Transformation Matrix") }
            + ScreenRules::calibrationMatrix(index));
}

void NetworkBackend::updateSoundIndex(int index)
{
    m_soundIndex = index;
    // The sound choice is stored at once, without waiting for a save, and only when it differs.
    // Text that is not a number reads as 0, so choosing 0 over it writes nothing.
    if (getParam(QStringLiteral("#400#"), kScreenFile).toInt() != index)
        setParam(QStringLiteral("#400#"), QString::number(index), kScreenFile);
    emit soundIndexChanged();
}

void NetworkBackend::updateTouchIndex(int index)
{
    m_touchIndex = index;
    emit touchIndexChanged();
    // Entry 0 is the placeholder, so with two devices the list holds three entries and only 1 and
    // 2 are stored. Going back to 0 leaves the stored device unchanged.
    if (index < 1 || index >= m_touchInputList.size())
        return;
    setParam(
        QStringLiteral("#302#"), ScreenRules::touchDeviceNumber(m_touchInputList.at(index)), kScreenFile);
}

void NetworkBackend::updateNetworkIndex(int index)
{
    m_networkIndex = index;
    emit networkIndexChanged();
    // Here 0 is a real entry, unlike in the touch list; the placeholder is recognised by its text
    // instead.
    if (index < 0 || index >= m_availableNetworks.size())
        return;
    // The placeholder of a list not scanned yet names no network.
    if (m_availableNetworks.at(index) == kNoEntry)
        return;
    // The two scan commands give entries of different shape, so the name is cut out according to
    // the kind of box. Only the name changes; the password stays as typed.
    m_ssidName = WifiScan::ssidOfEntry(m_availableNetworks.at(index), kind() == Kind::WaylandPi);
    emit ssidNameChanged();
}

void NetworkBackend::refreshNetworks()
{
    qCDebug(lcShell).noquote() << "🔄 Rafraîchissement des réseaux WiFi";
    m_refreshButtonEnabled = false;
    emit refreshButtonEnabledChanged();
    // The process may also be busy with xrandr, from a rotation or a resolution test. The request
    // is dropped, not queued.
    if (m_processSSID->state() != QProcess::NotRunning) {
        qCDebug(lcShell).noquote() << "Recherche wifi déjà en cours";
        return;
    }
    // "--rescan yes" makes nmcli look again instead of answering from its cached list. The
    // SSID,SIGNAL columns are those handed to WifiScan::parseNmcliList.
    if (kind() == Kind::WaylandPi)
        ProcessRunner::start(m_processSSID, QStringLiteral("sudo"),
            { QStringLiteral("nmcli"), QStringLiteral("-f"), QStringLiteral("SSID,SIGNAL"),
                QStringLiteral("dev"), QStringLiteral("wifi"), QStringLiteral("list"),
                QStringLiteral("--rescan"), QStringLiteral("yes") });
    else
        ProcessRunner::start(m_processSSID, ShellSettings::ssidSearchScript(), {});
}

void NetworkBackend::readResultConfigSSID()
{
    qCDebug(lcShell).noquote() << "RESULT SSIDA:";
    const QString text = QString::fromUtf8(m_processSSID->readAllStandardOutput());
    // Network names are chosen by whoever sets up each access point, so the text goes through
    // OutsideText::forLog before it is logged.
    qCDebug(lcShell).noquote() << "RESULT SSID:" << OutsideText::forLog(text);
    const QStringList entries
        = kind() == Kind::WaylandPi ? WifiScan::parseNmcliList(text) : WifiScan::parseScriptOutput(text);
    // Output that names no network (an empty scan, the rotation command's) keeps the list the
    // page shows.
    if (entries.isEmpty())
        return;
    m_availableNetworks = entries;
    emit availableNetworksChanged();
}

void NetworkBackend::refreshTouchDevices()
{
    qCDebug(lcShell).noquote() << "refreshTouchDevices->"
                               << "xinput list";
    // A listing skipped here is not retried by the timer, which fires once per start.
    if (m_processTactile->state() != QProcess::NotRunning) {
        qCWarning(lcShell).noquote() << "Liste tactile non lancée : xinput est déjà en cours";
        return;
    }
    // Emptied before the start because the read slot appends; otherwise the devices of the
    // previous listing would appear again.
    m_outputTactile.clear();
    m_tactileListing = true;
    ProcessRunner::start(m_processTactile, QStringLiteral("xinput"), { QStringLiteral("list") });
}

void NetworkBackend::readResultCommandTactile()
{
    // Read before the flag is tested, so the output of set-prop is drained and logged even though
    // it is not kept.
    const QByteArray bytes = m_processTactile->readAllStandardOutput();
    qCDebug(lcShell).noquote() << "ClassNetwork tactile->readyOut: " << OutsideText::forLog(bytes);
    if (!m_tactileListing)
        return;
    // Each piece is kept up to its first zero byte. Latin-1 turns every byte into one character,
    // so a piece ending in the middle of a multi-byte character cannot spoil the decoding.
    const qsizetype nul = bytes.indexOf('\0');
    m_outputTactile += QString::fromLatin1(nul < 0 ? bytes : bytes.left(nul));
}

void NetworkBackend::finishedTactile(int exitCode, QProcess::ExitStatus exitStatus)
{
    qCDebug(lcShell).noquote() << "CmdLine->finishedTactile: " << exitCode << "/" << exitStatus;
    m_tactileListing = false;
    // This also runs after set-prop. m_outputTactile then still holds the last listing, so the
    // same list is rebuilt from it.
    m_touchInputList = QStringList { kNoEntry } + ScreenRules::getSlavePointers(m_outputTactile);
    for (const QString &entry : m_touchInputList)
        qCDebug(lcShell).noquote() << "CmdLine->listXinput.at(i): " << OutsideText::forLog(entry, 256);
    emit touchInputListChanged();
}

void NetworkBackend::readResultCommandOmx()
{
    const QByteArray bytes = m_processOmx->readAllStandardOutput();
    // Each piece replaces the one before, in contrast to m_outputTactile, which accumulates.
    m_outputOmx = QString::fromUtf8(bytes);
    qCDebug(lcShell).noquote() << "ClassNetwork->readyOut: " << OutsideText::forLog(bytes);
}

// Only shows a waiting text and starts the 500 ms timer; the result is looked for in
// checkWifiConfigTimeout. A second call while it runs restarts the interval. testSignalStrength
// works the same way with its own timer.
void NetworkBackend::testWifiConnection()
{
    qCDebug(lcShell).noquote() << "📡 Test de connexion WiFi";
    m_wifiCheckStatus = tr("Test en cours...");
    emit wifiCheckStatusChanged();
    m_timerWifiConfig->start();
}

void NetworkBackend::testSignalStrength()
{
    qCDebug(lcShell).noquote() << "📶 Test de la puissance du signal";
    m_signalStrength = tr("Mesure en cours...");
    emit signalStrengthChanged();
    m_timerWifiPuissance->start();
}

void NetworkBackend::testResolution()
{
    qCDebug(lcShell).noquote() << "🖥️ Test de résolution:" << OutsideText::forLog(m_widthResolution, 32)
                               << "x" << OutsideText::forLog(m_heightResolution, 32);
    // Does nothing, and shows no message, on other boxes or while a scan or rotation holds the
    // shared process.
    if (!onPi() || m_processSSID->state() != QProcess::NotRunning)
        return;
    // A width of 1920 and a height of 1080 give "xrandr -s 1920x1080". The size is tried on the
    // screen without being stored.
    ProcessRunner::start(m_processSSID, QStringLiteral("xrandr"),
        { QStringLiteral("-s"), m_widthResolution + QLatin1Char('x') + m_heightResolution });
}

void NetworkBackend::rebootSystem()
{
    qCDebug(lcShell).noquote() << "🔄 Redémarrage du système";
    reboot();
}

// Serves both the page's button, through rebootSystem, and the restart that WifiConnection asks
// for after a save.
void NetworkBackend::reboot()
{
    // The sibling service program reboots the box when it is installed.
    if (QFileInfo::exists(SyncSettings::koServicePath())) {
        // The request is left in the mailbox file as #200# with the value reboot. When the service
        // program is present this is the only route: a failed write is logged and the direct
        // command is not tried.
        if (!setParam(QStringLiteral("#200#"), QStringLiteral("reboot"), kServiceMailbox))
            qCWarning(lcShell).noquote()
                << "❌ Échec de l'écriture de la demande de redémarrage:" << kServiceMailbox;
        return;
    }
    // The guard keeps a second request from starting the command again while the first is still
    // running.
    if (m_processReboot->state() == QProcess::NotRunning)
        ProcessRunner::start(m_processReboot, QStringLiteral("reboot"), {});
}

void NetworkBackend::readResultReboot()
{
    qCDebug(lcShell).noquote() << "m_processReboot->readyOut: "
                               << OutsideText::forLog(m_processReboot->readAllStandardOutput());
}

void NetworkBackend::finishedReboot(int exitCode, QProcess::ExitStatus exitStatus)
{
    qCDebug(lcShell).noquote() << "finishedReboot: " << exitCode << "/" << exitStatus;
}

void NetworkBackend::callRaindrop()
{
    qCDebug(lcShell).noquote() << "🔄 Démarrage du Panel Control";
    // Started detached, so it is not among the processes that the destructor ends.
    if (!ProcessRunner::startDetached(QStringLiteral("rpcc"), {}))
        qCWarning(lcShell).noquote() << "❌ rpcc n'a pas pu être lancé";
}

// Stops both polling timers, which would otherwise keep firing after the page is closed. Edited
// values stay in memory until the next load, and a running scan is left to finish.
void NetworkBackend::cancel()
{
    qCDebug(lcShell).noquote() << "❌ Annulation";
    m_timerWifiConfig->stop();
    m_timerWifiPuissance->stop();
    emit closeRequested();
}
