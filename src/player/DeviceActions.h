// The device actions' rules as plain functions: which platforms and editions drive devices, the
// clamping of the values that remote controls send, and the command lines given to the box's
// tools and scripts. The player runs the commands; everything here is computed.
#pragma once

#include <QMetaType>
#include <QString>
#include <QStringList>

namespace DeviceActions {

// Where the box's scripts and the brightness service are; the defaults are the box image's.
struct Settings
{
    QString dbusControl = QStringLiteral("/home/LUBOX/DATA/dbuscontrol.sh");
    QString dbusControlMusic = QStringLiteral("/home/LUBOX/DATA/dbuscontrol-music.sh");
    QString shutOffScript = QStringLiteral("/home/LUBOX/shut_off.py");
    QString brightnessHost = QStringLiteral("127.0.0.1");
    quint16 brightnessPort = 9999;
    int vcgencmdStartMs = 100; // time given to vcgencmd to start
    int brightnessWaitMs = 1000; // to connect, then to write
    // The slide-script machine's waits: for the stop to end, then after the stop and the start.
    int scriptStopMs = 5000;
    int scriptSettleMs = 1000;
};

struct Command
{
    QString program;
    QStringList arguments;
    QString line() const { return (QStringList { program } + arguments).join(QLatin1Char(' ')); }
    bool operator==(const Command &other) const
    {
        return program == other.program && arguments == other.arguments;
    }
};

// The Raspberry Pi models whose devices the player drives.
bool drivesDevices(const QString &platform);
bool isVanto(const QString &marque);

int clampPercent(int value);
qint64 clampPosition(qint64 seconds);
// percent / 100 with two decimals: 50 -> "0.50", 100 -> "1.00".
QString ratioText(int percent);
// The overlay alpha of a brightness: percent x 255 / 100, within 0-255.
int alphaFor(int percent);
// The line sent to the brightness service: shortest form, 6 significant digits, a line feed.
QByteArray brightnessLine(double ratio);
// The intensity sent to the diffuser for a remote scent level.
int diffuserIntensity(int level);

Command volume(const Settings &settings, int percent); // also mute (0) and unmute
Command displayPower(bool on);
Command overlayAlpha(const Settings &settings, int alpha);
Command systemVolume(int percent);
Command stopScripts();
Command standbyScript(const Settings &settings);
Command musicVolume(const Settings &settings, int percent);
Command musicPosition(const Settings &settings, qint64 seconds);
Command runScript(const QString &scriptPath, int brightness);

} // namespace DeviceActions

Q_DECLARE_METATYPE(DeviceActions::Command)
