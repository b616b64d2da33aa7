// Shared set-up of the engine tests: every engine timer so long that nothing steps by itself
// (tests drive the ticks), a plain identity file, the platform of a row, and a way to run one
// tick or one configuration-upload step.
#pragma once

#include "Clock.h"
#include "LUSYNC.h"
#include "PlatformInfo.h"
#include "ProcessRunner.h"
#include "StartupValues.h"
#include "StubKit.h"
#include "SyncSettings.h"
#include "TempDataRoot.h"
#include "classVersion.h"

#include <QByteArray>
#include <QMetaObject>
#include <QStandardPaths>
#include <QString>

namespace SyncFixture {

inline void quietTimers()
{
    SyncSettings::resetToDefaults();
    for (int p = 0; p < SyncSettings::PeriodCount; ++p)
        SyncSettings::setPeriod(SyncSettings::Period(p), 100000000);
    // The engine's clock runs from today's noon, far from the night's restart minute and from
    // the next deadline of a box without a clock answer: no test's idle tick meets either by
    // chance. Tests of those rules set the clock themselves.
    const QDateTime now = QDateTime::currentDateTime();
    Clock::setOffsetFromSystem(now.msecsTo(QDateTime(now.date(), QTime(12, 0))));
}

// A plain tag file; the readers accept it and the engine's writes encipher it.
inline QByteArray tagFile(const QList<QPair<QByteArray, QByteArray>> &pairs)
{
    QByteArray text;
    for (const auto &pair : pairs)
        text += pair.first + "=\"" + pair.second + "\"\r\n";
    return text + "EMPREINTE=\"\"\r\n";
}

inline void setPlatform(const QString &system, const QString &productType)
{
    classVersion::setSystem(system);
    PlatformInfo::setProductType(productType);
}

// Tests of the display and the clock: the machine's programs out of reach. Each name resolves to
// its stub, and the children the test starts see no display to switch off.
// The box has one Wi-Fi interface, up, with an address: the engine's usual network.
inline void useOneWifiInterface()
{
    SyncSettings::setNetworkInterfaceSource([] {
        NetworkInterfaceInfo wlan;
        wlan.name = QStringLiteral("wlan0");
        wlan.hardwareAddress = QStringLiteral("B8:27:EB:00:00:02");
        wlan.running = true;
        wlan.entries.append({ QStringLiteral("10.0.0.5"), QStringLiteral("255.255.255.0"), true });
        return QList<NetworkInterfaceInfo> { wlan };
    });
}

inline QString stubsFirst(const StubKit &stubs, const QStringList &names)
{
    qunsetenv("DISPLAY");
    qunsetenv("WAYLAND_DISPLAY");
    return stubs.unstubbed(names);
}

inline void tick(LUSYNC *engine)
{
    QMetaObject::invokeMethod(engine, "GuideUpdate", Qt::DirectConnection);
}

inline void uploadStep(LUSYNC *engine)
{
    QMetaObject::invokeMethod(engine, "slotEnvoiFichierConfig", Qt::DirectConnection);
}

inline void status(LUSYNC *engine, const QString &key, int value)
{
    QMetaObject::invokeMethod(
        engine, "slotSetHTTPStatus", Qt::DirectConnection, Q_ARG(QString, key), Q_ARG(int, value));
}

} // namespace SyncFixture
