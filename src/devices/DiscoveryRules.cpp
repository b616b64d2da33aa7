#include "DiscoveryRules.h"

#include "DevicesLog.h"
#include "OutsideText.h"

#include <QDebug>
#include <QHostAddress>
#include <QSet>

#include <algorithm>

namespace DiscoveryRules {

namespace {

bool holdsIpv4(const NetworkInterfaceInfo &interface)
{
    return std::any_of(interface.entries.cbegin(), interface.entries.cend(),
        [](const NetworkInterfaceInfo::Entry &entry) { return entry.ipv4; });
}

QString field(const QString &kept, int position, int width)
{
    return kept.mid(position, width).simplified();
}

int spread(const QList<int> &values)
{
    if (values.isEmpty())
        return 0;
    const auto [smallest, largest] = std::minmax_element(values.cbegin(), values.cend());
    return *largest - *smallest;
}

} // namespace

QStringList addressList(const QList<NetworkInterfaceInfo> &interfaces, const QStringList &onlyNames)
{
    QList<NetworkInterfaceInfo> collected;
    for (const NetworkInterfaceInfo &interface : interfaces) {
        if (!interface.running || interface.loopback || !holdsIpv4(interface))
            continue;
        if (!onlyNames.isEmpty() && !onlyNames.contains(interface.name))
            continue;
        for (const NetworkInterfaceInfo::Entry &entry : interface.entries) {
            if (entry.ipv4)
                qCDebug(lcDevices).noquote() << OutsideText::forLog(entry.ip);
        }
        collected.append(interface);
    }

    QStringList addresses;
    QSet<QString> networks;
    for (const NetworkInterfaceInfo &interface : std::as_const(collected)) {
        if (!interface.up)
            continue;
        qCDebug(lcDevices).noquote() << QStringLiteral("Interface Name:")
                + OutsideText::forLog(interface.humanReadableName);
        if (interface.humanReadableName.contains(QLatin1String("ipsec"))
            || interface.humanReadableName.contains(QLatin1String("pdp_ip0"))) {
            qCDebug(lcDevices).noquote() << "Exclusion de l'interface ipsec ou pdp_ip0";
            continue;
        }
        for (const NetworkInterfaceInfo::Entry &entry : interface.entries) {
            // The text is parsed, never looked up: an address needs no name service.
            const QHostAddress address(entry.ip);
            if (address.isNull()) {
                qCDebug(lcDevices).noquote()
                    << QStringLiteral("Failed to resolve hostname for ") + OutsideText::forLog(entry.ip);
                continue;
            }
            if (address.protocol() != QAbstractSocket::IPv4Protocol)
                continue;
            const QStringList parts = address.toString().split(QLatin1Char('.'));
            const QString network = parts.mid(0, 3).join(QLatin1Char('.')) + QLatin1Char('.');
            if (networks.contains(network))
                continue; // another address of a network already listed
            networks.insert(network);
            for (int host = 1; host <= 255; ++host)
                addresses.append(network + QString::number(host));
        }
    }
    return addresses;
}

BoxInformation readInformation(const QString &kept)
{
    BoxInformation box;
    box.serial = field(kept, 3, 10);
    box.account = field(kept, 13, 20);
    box.brand = field(kept, 33, 20);
    box.model = field(kept, 53, 20);
    box.version = field(kept, 73, 10);
    box.domain = field(kept, 143, 40);
    box.playerName = field(kept, 183, 40);
    box.level = field(kept, 223, 1);
    return box;
}

bool isCompatible(const QString &level)
{
    return level == QLatin1String("4") || level == QLatin1String("5") || level == QLatin1String("7");
}

QString nameEntry(const BoxInformation &box, const QString &address)
{
    const QString name = box.playerName.isEmpty() ? box.model : box.playerName;
    return QStringList { name, box.serial, box.version, address.simplified() }.join(QLatin1Char(';'));
}

BoxStatus readStatus(const QString &kept)
{
    BoxStatus status;
    status.playlist = field(kept, 4, 2).toInt();
    status.slide = field(kept, 6, 2).toInt();
    status.elapsedText = field(kept, 8, 8);
    status.elapsedMs = status.elapsedText.toInt();
    return status;
}

Decision decide(
    const QList<int> &playlists, const QList<int> &slides, const QList<int> &elapsed, int badPolls)
{
    Decision decision;
    decision.playlistSpread = spread(playlists);
    decision.slideSpread = spread(slides);
    decision.elapsedSpread = spread(elapsed);
    decision.count = int(elapsed.size());
    const bool inStep
        = decision.playlistSpread == 0 && decision.slideSpread == 0 && decision.elapsedSpread <= 1000;
    if (inStep) {
        decision.badPolls = 0;
        decision.next = NextPoll;
    } else if (badPolls < 2) {
        decision.badPolls = badPolls + 1;
        decision.next = NextPoll;
    } else {
        decision.badPolls = 0;
        decision.next
            = decision.playlistSpread != 0 || decision.slideSpread != 0 ? RestartPlaylists : MoveVideos;
    }
    return decision;
}

} // namespace DiscoveryRules
