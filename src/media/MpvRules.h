// The rules of the libmpv video item that need no libmpv: when a position report is worth
// storing, the texts of end-of-file reasons, when an RTSP address goes through the local relay
// and with which port and arguments, and how addresses are masked in log lines.
#pragma once

#include <QString>
#include <QStringList>

namespace MpvRules {

// Reports closer than a tenth of a second to the stored position are dropped.
bool positionChangeMatters(double stored, double reported);
// libmpv's end-file reason (mpv_end_file_reason) as the item logs it.
QString endFileReasonText(int reason);
// "rtsp://" (case-sensitive) with an "@" in the host part: the credentials stay out of libmpv.
bool needsRtspRelay(const QString &path);
int relayPort(const QString &instanceName);
QString relayUdpAddress(int port);
QStringList vlcRelayArguments(const QString &rtspUrl, int port);
// A "file://" source becomes its local path (percent-escapes decoded); other texts stay as they are.
QString loadPath(const QString &source);
// Every "scheme://user:password@" in the text shows its user name and password as "***".
QString redactCredentials(const QString &text);

} // namespace MpvRules
