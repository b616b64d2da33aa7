// The bounds of every answer the program asks for: a server that keeps sending is abandoned
// once its answer passes the byte limit (declared or received, whether the receiver holds it in
// memory or writes it out as it comes), and a request once it outlives its deadline, however
// steadily its answer arrives.
#pragma once

#include <QString>

class QNetworkReply;

namespace ReplyLimits {

// The worker's bounds: TransferSettings::answerLimitBytes() and requestDeadlineMs().
void apply(QNetworkReply *reply, const QString &kind);
// Given bounds; 0 means none. kind names the request in the log.
void apply(QNetworkReply *reply, const QString &kind, qint64 limitBytes, int deadlineMs);
// True when apply()'s limit abandoned the reply for its size.
bool oversized(const QNetworkReply *reply);

} // namespace ReplyLimits
