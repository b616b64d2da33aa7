// The configuration upload of each start, on its own timer before the step machine runs: the
// identity, network, maker and screen files (and a Pi's system network files) are sent to the
// server one by one when one of them changed since the last complete upload; then the step
// machine starts.
#pragma once

#include "SyncProcedure.h"

#include <QStringList>

class ConfigUpload : public SyncProcedure
{
    Q_OBJECT
public:
    // The values of indice_EnvoiConfig, as its log line shows them.
    enum Step : int {
        ReadIdentity = 0,
        CompareSums = 1,
        SendNext = 100,
        WaitSent = 101,
        Finish = 110, // and any other value
    };

    ConfigUpload(LUSYNC &engine, SyncContext &context);

    // One tick of the configuration-upload timer.
    void slotEnvoiFichierConfig();

private:
    QStringList configurationFiles() const;
    void readIdentity();
    void compareSums();
    void sendNext();
    void finish();

    int indice_EnvoiConfig = ReadIdentity;
    QStringList m_files; // still to send, in order
    QStringList m_newSums; // stored once every file reached the server
};
