// Shared set-up of the engine tests: every engine timer so long that nothing steps by itself
// (tests drive the ticks), a plain identity file, the platform of a row, and a way to run one
// tick or one configuration-upload step.
#pragma once

#include "Clock.h"
#include "LUSYNC.h"
#include "PlatformInfo.h"
#include "ProcessRunner.h"
#include "StartupValues.h"
#include "SyncSettings.h"
#include "TempDataRoot.h"
#include "classVersion.h"

#include <QByteArray>
#include <QMetaObject>
#include <QString>

namespace SyncFixture {

inline void quietTimers()
{
    SyncSettings::resetToDefaults();
    for (int p = 0; p < SyncSettings::PeriodCount; ++p)
        SyncSettings::setPeriod(SyncSettings::Period(p), 100000000);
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
