// The box's text logs and status record: the dated debug log, the dated event journal with
// its seven-day purge, the user-interface event log with its size limit, and the status
// record rewritten before each upload. The writers add the time stamps, choose the file
// names and handle failures; they are safe to call from any thread.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>

// Appends "**hh:mm:ss** text" to folder + name + "-yy-MM-dd.txt" (folder ends with "/").
void appendDatedLog(QString folder, QString name, QString text);
// Appends "[ti]" + "yyyy-MM-dd hh:mm:ss.zzz" + text to the data root's QEvents-yy-MM-dd.txt;
// the first write into a new day's file deletes the journals older than seven days.
void appendQEvents(QString text);
// Appends "yyyy-MM-dd | hh:mm:ss [ui] text" + CR LF to DATA/LOG/<name>; a file grown past
// 100000 bytes is emptied first.
void appendUiLog(QString name, QString text);
// Rewrites DATA/LOG/ftp-status.lupub whole from the fifteen status items.
void writeFtpStatus(QStringList items);

// The local date and time of a log line. Taken for every line from every thread, so it is
// built from the epoch clock with the local-time conversion done once a minute.
struct LogStamp
{
    QDate date;
    QTime time;
};
LogStamp currentLogStamp();

// "**hh:mm:ss** " + text + LF: the line of the dated debug log and of the live-debug buffer.
QString datedLogLine(const QTime &time, const QString &text);
// The message handler's path into the dated debug log: appends a line built by datedLogLine
// to the file of the given day, and never logs. On failure it answers false and sets
// failedPath to the file's path.
bool writeDatedLogLine(
    const QDate &date, const QString &folder, const QString &name, const QString &line, QString *failedPath);

// Closes the dated debug files kept open between lines (the next line reopens them).
void closeDatedLogs();
