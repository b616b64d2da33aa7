// The scripts the new players name, fetched one by one by their name from the server through
// the transfer worker on the engine's script timer, deciphered with the data-file key and kept
// as LUPLAYER/<uuid>.py. A script the server does not return in time, or returns with an error
// or in a form that is not its cipher text, is skipped.
#pragma once

#include "SyncProcedure.h"

#include <QString>

class TimerProcess;

class ScriptDownload : public SyncProcedure
{
    Q_OBJECT
public:
    ScriptDownload(LUSYNC &engine, SyncContext &context);

    // One step per tick of the script timer.
    void GuideTelechargementPython();
    // The worker's answer for the script of that name.
    void slotInfoPython(const QString &error, const QString &FilePython, const QString &uuid);

private:
    enum Step { Request = 0, WaitAnswer = 1, Store = 2, Stored = 3, NoneLeft = 110 };

    void request();
    void waitAnswer();
    void store();
    void dropFirst();

    int indice_telechargementPython = Request;
    QString m_askedUuid; // the name the answer awaited is for
    QString m_receivedScript;
    QString m_receivedError;
    TimerProcess *m_attentePython = nullptr;
};
