// Shared set-up of the discovery tests: fake boxes at 127.0.0.2 and up on one port, the control
// port pointed at theirs, short periods, and one interface (running, up, not loopback) holding
// 127.0.0.2, so that a discovery scans 127.0.0.1 to 127.0.0.255 and nothing else. The interface
// provider is injected before the environment's "lo" restriction is cleared, and it fails the
// test, handing out no interface at all, should the scan reach anything outside 127.0.0.0/8.
#pragma once

#include "DeviceSettings.h"
#include "DiscoveryRules.h"
#include "FakeBox.h"
#include "ListNetworkDevices.h"
#include "LogCapture.h"
#include "SyncSettings.h"
#include "classVersion.h"

#include <QHostAddress>
#include <QTest>
#include <QTimer>

#include <memory>
#include <vector>

namespace DiscoveryFixture {

inline NetworkInterfaceInfo testInterface(const QString &ip = QStringLiteral("127.0.0.2"))
{
    NetworkInterfaceInfo info;
    info.name = QStringLiteral("test0");
    info.humanReadableName = QStringLiteral("test0");
    info.running = true;
    info.up = true;
    info.entries.append({ ip, QStringLiteral("255.255.255.0"), true });
    return info;
}

inline bool onLoopback(const QStringList &addresses)
{
    const auto loopback = QHostAddress::parseSubnet(QStringLiteral("127.0.0.0/8"));
    for (const QString &address : addresses) {
        if (!QHostAddress(address).isInSubnet(loopback))
            return false;
    }
    return true;
}

struct Group
{
    LogCapture log { { QStringLiteral("lubox.devices") } };
    std::vector<std::unique_ptr<FakeBox>> boxes;
    QList<NetworkInterfaceInfo> interfaces { testInterface() };
    std::unique_ptr<ListNetworkDevices> discovery;

    // count boxes; the discovery is made by start(), once the test has set them up.
    Group(const QString &level, int count)
    {
        classVersion::setTelecommande(level);
        boxes = FakeBox::makeGroup(count);
        if (count > 0 && boxes.empty())
            QTest::qFail("no shared port for the fake boxes", __FILE__, __LINE__);
        DeviceSettings::setControlPort(boxes.empty() ? 0 : boxes.front()->port());
        DeviceSettings::setDiscoveryPeriod(DeviceSettings::DiscoveryOnlyFirstScan, 10);
        DeviceSettings::setDiscoveryPeriod(DeviceSettings::DiscoveryMasterFirstScan, 10);
        DeviceSettings::setDiscoveryPeriod(DeviceSettings::DiscoveryConnectWait, 200);
        DeviceSettings::setDiscoveryPeriod(DeviceSettings::DiscoveryInformationWait, 1500);
        DeviceSettings::setDiscoveryPeriod(DeviceSettings::DiscoveryPollPause, 20);
        DeviceSettings::setDiscoveryPeriod(DeviceSettings::DiscoveryPollWait, 1500);
        SyncSettings::setNetworkInterfaceSource([this]() -> QList<NetworkInterfaceInfo> {
            if (!onLoopback(DiscoveryRules::addressList(interfaces, DeviceSettings::discoveryInterfaces()))) {
                QTest::qFail("the discovery would scan beyond 127.0.0.0/8", __FILE__, __LINE__);
                return {};
            }
            return interfaces;
        });
    }

    ~Group()
    {
        discovery.reset();
        SyncSettings::resetToDefaults();
        DeviceSettings::resetToDefaults();
    }

    // The environment's restriction cleared (unless keepRestriction), the discovery made; its
    // first scan begins at once.
    ListNetworkDevices &start(bool keepRestriction = false)
    {
        if (!keepRestriction)
            DeviceSettings::setDiscoveryInterfaces({});
        discovery = std::make_unique<ListNetworkDevices>();
        return *discovery;
    }

    FakeBox &box(int i) { return *boxes.at(size_t(i)); }

    // Until every box has received count frames of that letter.
    bool waitForAll(char letter, int count, int timeoutMs = 30000)
    {
        return QTest::qWaitFor(
            [&] {
                for (const auto &box : boxes) {
                    if (box->count(letter) < count)
                        return false;
                }
                return true;
            },
            timeoutMs);
    }

    QTimer *stepTimer() const { return discovery->findChild<QTimer *>(QStringLiteral("discoveryStep")); }
};

} // namespace DiscoveryFixture
