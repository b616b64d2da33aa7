// Shared set-up of the control server tests: recording stubs first on PATH (so "sudo reboot"
// reboots nothing), a temporary data root with the files the letters read, the sibling service's
// marker path in a folder of the test, a fixed list of network interfaces, remote-control level
// "2", and a server listening on 127.0.0.1 at a free port.
#pragma once

#include "ControlPeer.h"
#include "DeviceSettings.h"
#include "LogCapture.h"
#include "StubKit.h"
#include "SyncSettings.h"
#include "TempDataRoot.h"
#include "classParam.h"
#include "classTcpServer.h"
#include "classVersion.h"

#include <QByteArray>
#include <QFile>
#include <QHostAddress>
#include <QTemporaryDir>

#include <memory>

namespace ControlFixture {

// A plain tag file.
inline QByteArray tagFile(const QList<QPair<QByteArray, QByteArray>> &pairs)
{
    QByteArray text;
    for (const auto &pair : pairs)
        text += pair.first + "=\"" + pair.second + "\"\r\n";
    return text + "EMPREINTE=\"\"\r\n";
}

// The same text enciphered, as the box stores its identity.
inline QByteArray enciphered(const QByteArray &plain)
{
    return classParam::cryptKey(classParam::dataFileKey(), QString::fromLatin1(plain)).toLatin1();
}

inline QList<NetworkInterfaceInfo> interfaces()
{
    NetworkInterfaceInfo lo;
    lo.name = QStringLiteral("lo");
    lo.hardwareAddress = QStringLiteral("00:00:00:00:00:00");
    lo.running = true;
    lo.loopback = true;
    lo.entries.append({ QStringLiteral("127.0.0.1"), QStringLiteral("255.0.0.0"), true });
    NetworkInterfaceInfo eth;
    eth.name = QStringLiteral("eth0");
    eth.hardwareAddress = QStringLiteral("B8:27:EB:00:00:01");
    eth.running = true;
    eth.entries.append({ QStringLiteral("192.0.2.10"), QStringLiteral("255.255.255.0"), true });
    eth.entries.append({ QStringLiteral("fe80::1"), QStringLiteral("ffff:ffff:ffff:ffff::"), false });
    return { lo, eth };
}

struct Box
{
    StubKit stubs;
    TempDataRoot root;
    QTemporaryDir system; // stands for /home/LUBOX, where the sibling service leaves its marker
    LogCapture log { { QStringLiteral("lubox.devices"), QStringLiteral("lubox.foundation"),
        QStringLiteral("lubox.sync") } };
    std::unique_ptr<classTcpServer> server;

    Box()
    {
        SyncSettings::setKoServicePath(system.path() + QStringLiteral("/KO-SERVICE"));
        SyncSettings::setNetworkInterfaceSource(interfaces);
        DeviceSettings::setControlListenAddress(QHostAddress(QHostAddress::LocalHost));
        classVersion::setTelecommande(QStringLiteral("2"));
        classVersion::setSystem(QStringLiteral("raspberry4"));
        classVersion::setNomCompteAssociation(QString());
        classVersion::setNomDeDomaine(QStringLiteral("https://maker.example.net/"));
        classVersion::setNomDeDomaineProduction(QStringLiteral("https://prod.example.net/"));
        classVersion::setWebSocket(QStringLiteral("wss://ws.example.net"));
        classVersion::setNomPlayer(QStringLiteral("Accueil"));
        root.write(QStringLiteral("MAKER.lupub"),
            enciphered(tagFile({ { "TELECOMMANDE", "2" }, { "NOMDEDOMAINE", "https://maker.example.net/" },
                { "NOMDEDOMAINEDATETIME", "https://maker.example.net/" },
                { "NOMDEDOMAINEPRODUCTION", "https://prod.example.net/" },
                { "WEBSOCKET", "wss://ws.example.net" } })));
        server = std::make_unique<classTcpServer>();
        server->startServer(0);
    }

    ~Box()
    {
        server.reset();
        SyncSettings::resetToDefaults();
        DeviceSettings::resetToDefaults();
    }

    quint16 port() const { return server->serverPort(); }

    // A peer connected to the server, or null.
    std::unique_ptr<ControlPeer> peer() const
    {
        auto p = std::make_unique<ControlPeer>();
        if (!p->connectTo(port()))
            return nullptr;
        return p;
    }
};

} // namespace ControlFixture
