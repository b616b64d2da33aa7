// The remote-control modes (classVersion::Telecommande) that decide what the shell builds and
// wires. The mode is a digit kept as text in the edition files and always compared as text.
#pragma once

#include <QLatin1String>

namespace RemoteControlMode {
// The box leads its group's synchronised playing: discovery runs and hears the player.
inline constexpr QLatin1String SynchronisationMaster("4");
// Discovery runs without leading the group.
inline constexpr QLatin1String DiscoveryOnly("6");
// Codes received by the TCP control server reach the player as NFC codes.
inline constexpr QLatin1String TcpCodes("7");
} // namespace RemoteControlMode
