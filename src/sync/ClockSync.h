// The system clock: asked of the maker's clock server once per start (set when the box is more
// than five minutes or a day off, on the platforms whose clock the engine keeps), and carried
// across reboots in DateTime.txt, written whenever a privileged command goes to the sibling
// service and read back once after start-up. The request also arms the schedule's no-connection
// reboot: its deadline is 03:00 of the next day, and it applies while no answer came.
#pragma once

#include "SyncProcedure.h"

#include <QDate>
#include <QString>
#include <QTime>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;

class ClockSync : public SyncProcedure
{
    Q_OBJECT
public:
    ClockSync(LUSYNC &engine, SyncContext &context);

    void getDateTimeJson();
    void saveDateTime();
    void restoreDateTime();

public slots:
    // The clock answer; the reply in flight when not called by its finished signal.
    void requestDateTime();

private:
    static QString dateFilePath();
    // The pair of "sudo date -s" commands, built from parsed values only.
    void setSystemClock(const QDate &date, const QTime &time);
    void takeAnswer(const QByteArray &body);

    QNetworkAccessManager *m_networkManager = nullptr;
    QNetworkReply *m_reply = nullptr;
    QUrl m_requestUrl;
};
