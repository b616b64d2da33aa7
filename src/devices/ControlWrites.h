// The settings that control peers write: the network settings ("S"), the Wi-Fi and screen
// settings ("T"), the identity and server settings ("U"), and the files "V" and "W" delete.
// Values are taken by byte position and whitespace-simplified; a payload too short for all its
// fields writes nothing. Every write or deletion that fails is logged; the Wi-Fi key never is.
#pragma once

#include <QByteArray>
#include <QString>

namespace ControlWrites {

void writeNetworkSettings(const QByteArray &payload);
void writeWifiAndScreen(const QByteArray &payload);
void writeSystem(const QByteArray &payload);
void removeDataFile(const QString &relativePath);

// The bytes of the Wi-Fi key in a "T" payload, masked in its log lines.
inline constexpr int wifiKeyPosition = 56;
inline constexpr int wifiKeyWidth = 100;

} // namespace ControlWrites
