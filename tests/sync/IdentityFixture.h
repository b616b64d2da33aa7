// Shared set-up of the identity tests (pairing, player information, serial programming): the
// engine's timers quiet, one Wi-Fi interface, the maker's fake server as both servers, paths in
// the test's folder, and helpers that run a guide's ticks.
#pragma once

#include "FakeMakerServer.h"
#include "SyncFixture.h"
#include "TransferSettings.h"

#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace IdentityFixture {

inline void setUp(FakeMakerServer &fake, const QTemporaryDir &etc)
{
    SyncFixture::quietTimers();
    SyncSettings::setKoServicePath(etc.path() + QStringLiteral("/KO-SERVICE"));
    SyncSettings::setHostnameFile(etc.path() + QStringLiteral("/hostname"));
    // The start-up stops the external video program: never one of this machine's.
    SyncSettings::setVideoPidPath(etc.path() + QStringLiteral("/video_pid"));
    SyncFixture::useOneWifiInterface();
    classVersion::setMarque(QStringLiteral("NORVA"));
    classVersion::setModel(QStringLiteral("KoBox"));
    classVersion::setNomCompteAssociation(QString());
    classVersion::setTypeSerial(QStringLiteral("0"));
    classVersion::setNomPlayer(QString());
    classVersion::setNomGroupe(QString());
    SyncFixture::setPlatform(QStringLiteral("raspberry5"), QStringLiteral("debian"));
    fake.installMakerRoutes();
    classVersion::setNomDeDomaine(fake.baseUrl());
    classVersion::setNomDeDomaineProduction(fake.baseUrl());
}

inline void tearDown()
{
    SyncSettings::resetToDefaults();
    TransferSettings::resetToDefaults();
    classVersion::setNomCompteAssociation(QString());
    classVersion::setMarque(QStringLiteral("NORVA"));
}

// Ticks the step machine until it reaches the step; false after maxTicks.
inline bool runTo(LUSYNC *engine, int step, int maxTicks = 40)
{
    for (int i = 0; i < maxTicks && engine->guideStep() != step; ++i)
        SyncFixture::tick(engine);
    return engine->guideStep() == step;
}

inline void call(LUSYNC *engine, const char *guide)
{
    QMetaObject::invokeMethod(engine, guide, Qt::DirectConnection);
}

// The connection check of state 84, run for real: the fake server serves its speed-test image,
// the stubs answer its scans. True once the engine left 84 or started pairing there.
inline void serveConnectionCheck(FakeMakerServer &fake)
{
    fake.setFile("/lubox/TESTVITESSE/NORVAPaysage-TestVitesse.png", QByteArray(600000, 'p'));
    // The machine's free space is not these tests' subject.
    TransferSettings::setFreeSpaceReserveBytes(0);
}

inline bool passConnectionCheck(LUSYNC *engine, int timeoutMs = 30000)
{
    QElapsedTimer clock;
    clock.start();
    while (engine->guideStep() == 84 && !engine->pairingTimer()->isActive() && clock.elapsed() < timeoutMs) {
        SyncFixture::tick(engine);
        QTest::qWait(1);
    }
    return engine->guideStep() != 84 || engine->pairingTimer()->isActive();
}

// Runs the player-information guide until it hands back to state 83.
inline bool infoGuideHandsBack(LUSYNC *engine)
{
    for (int i = 0; i < 4000 && engine->guideStep() != 83; ++i) {
        call(engine, "GuideInfoPlayer");
        if (engine->guideStep() != 83)
            QTest::qWait(5);
    }
    return engine->guideStep() == 83;
}

inline QString readBox(const QString &key)
{
    classParam box;
    box.loadParams(QStringLiteral("DATA/BOX.lupub"), { QStringLiteral("ALL") });
    return box.getValue(key);
}

} // namespace IdentityFixture
