// A box and the remote-control endpoint for the channel's tests: a data root with an identity,
// stubs first on PATH, the endpoint on 127.0.0.1 trusted through the default TLS configuration,
// and an engine that has read its identity and rests in the idle state. Every engine timer is
// quiet (tests shorten the ones they need before start()).
#pragma once

#include "FakeRemoteEndpoint.h"
#include "LogFiles.h"
#include "SyncFixture.h"

#include <QDate>
#include <QFile>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace RemoteFixture {

inline const QByteArray kKey = "31415926535897932384626433832795";
inline const QByteArray kIv = "LUBOXTESTVECTORS";

struct Box
{
    std::unique_ptr<QTemporaryDir> work;
    std::unique_ptr<StubKit> stubs;
    std::unique_ptr<TempDataRoot> root;
    std::unique_ptr<FakeRemoteEndpoint> endpoint;
    std::unique_ptr<LUSYNC> engine;

    // Everything but the engine; identity: the BOX.lupub pairs.
    bool prepare(FakeRemoteEndpoint::Certificate certificate = FakeRemoteEndpoint::Certificate::TestAuthority,
        const QList<QPair<QByteArray, QByteArray>> &identity
        = { { "ACCOUNT", "75001_A" }, { "NUMEROSERIE", "00042" }, { "SHORTCODE", "K7Q2" } })
    {
        SyncFixture::quietTimers();
        SyncSettings::setRemoteChannelKey(QString::fromLatin1(kKey));
        SyncSettings::setRemoteChannelIv(QString::fromLatin1(kIv));
        work = std::make_unique<QTemporaryDir>();
        SyncSettings::setKoServicePath(work->path() + QStringLiteral("/KO-SERVICE"));
        SyncSettings::setNetworkInterfaceSource([] { return QList<NetworkInterfaceInfo>(); });
        stubs = std::make_unique<StubKit>();
        root = std::make_unique<TempDataRoot>();
        SyncFixture::setPlatform(QStringLiteral("ubuntu"), QStringLiteral("ubuntu"));
        FakeRemoteEndpoint::trustTestAuthority();
        endpoint = std::make_unique<FakeRemoteEndpoint>(kKey, kIv, certificate);
        if (!endpoint->listen())
            return false;
        classVersion::setWebSocket(endpoint->url());
        return root->write(QStringLiteral("DATA/BOX.lupub"), SyncFixture::tagFile(identity));
    }

    // The engine, after its identity tick, in the idle state.
    void start()
    {
        engine = std::make_unique<LUSYNC>();
        engine->setQuitAction([] {});
        engine->setGuideStep(SyncStep::ReadIdentity);
        SyncFixture::tick(engine.get());
        engine->setGuideStep(SyncStep::Idle);
    }

    bool connect()
    {
        engine->connectWebSocket();
        return QTest::qWaitFor(
            [this] { return engine->webSocketState() == 1 && endpoint->connected(); }, 20000);
    }

    // Sends a command and waits for the frames it causes (when any).
    bool command(const QString &command, const QJsonObject &data)
    {
        return endpoint->sendCommand(command, data);
    }

    // The next frame of that command, waited for.
    bool waitFrame(const QString &command, int count = 1, int timeoutMs = 20000)
    {
        return QTest::qWaitFor([&] { return endpoint->frames(command).size() >= count; }, timeoutMs);
    }

    QByteArray events() const
    {
        return root->read(QStringLiteral("QEvents-")
            + QDate::currentDate().toString(QStringLiteral("yy-MM-dd")) + QStringLiteral(".txt"));
    }

    void finish()
    {
        engine.reset();
        endpoint.reset();
        root.reset();
        stubs.reset();
        work.reset();
        Clock::reset();
        SyncSettings::resetToDefaults();
        classVersion::setSystem(QString());
        classVersion::setWebSocket(QString());
    }
};

} // namespace RemoteFixture
