// The set-up that every outgoing HTTP request of the program shares: the proxy chosen for its
// address, put on the manager that sends it, and TLS 1.2 or later on the platforms whose servers
// accept nothing older.
#pragma once

#include <QMessageLogger>
#include <QNetworkProxy>

#include <optional>

class QNetworkAccessManager;
class QNetworkRequest;

namespace RequestSetup {

// Where the proxy answer comes from: the whole address (the system settings, then the PAC file:
// proxyForUrl) or its host alone (the PAC file: pacProxy).
enum class ProxyLookup { ByAddress, ByHost };

struct Options
{
    ProxyLookup lookup = ProxyLookup::ByAddress;
    // TLS 1.2 or later where the platform needs it (PlatformFact::NeedsTls12).
    bool platformTls = true;
    // Put on the manager when the answer names no proxy; unset, the manager keeps the one it has.
    std::optional<QNetworkProxy> withoutProxy;
    // The category that logs the chosen proxy ("Host=... Port=..."); null: not logged.
    QMessageLogger::CategoryFunction log = nullptr;
};

// Sets the proxy of request's address on manager, and the TLS floor on request.
void apply(QNetworkRequest &request, QNetworkAccessManager &manager, const Options &options = {});

} // namespace RequestSetup
