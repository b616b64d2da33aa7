// The Wi-Fi scan's rules: nmcli's network list with signal strengths (the Wayland Pi) and the
// installation script's "ESSID:" lines, whose names write bytes outside ASCII as \xHH escapes,
// turned into the page's entries; and the network name an entry stands for.
#pragma once

#include <QString>
#include <QStringList>

namespace WifiScan {

// "Name (Signal:72%)" for each network after nmcli's header line, a hidden network ("--"), a
// line without a final number and a name already met left out.
QStringList parseNmcliList(const QString &output);
// Each name after an "ESSID:" of the script's output (what stands before the first one is not
// a name), escapes decoded, trimmed, empty names and repeats left out.
QStringList parseScriptOutput(const QString &output);
// Each run of \xHH escapes read as UTF-8 characters of two to four bytes; an escape that does
// not belong to such a character, a pair that is not hexadecimal and a lone backslash stay as
// written.
QString decodeSsidEscapes(const QString &text);
// The network name of an entry: without its signal strength where the entries carry one.
QString ssidOfEntry(const QString &entry, bool withSignal);

} // namespace WifiScan
