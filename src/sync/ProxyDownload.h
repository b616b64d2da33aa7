// The proxy auto-configuration of a Windows box: at each start-up pass the address the user's
// Internet settings name is downloaded, its proxy variable declared, and the result kept as
// DATA/proxy-vmt.pac, from which the proxy resolution answers. Without an address, or when the
// download fails, no such file is left.
#pragma once

#include "SyncProcedure.h"

#include <QString>

class ProxyDownload : public SyncProcedure
{
    Q_OBJECT
public:
    ProxyDownload(LUSYNC &engine, SyncContext &context);

    // One step per call: 0 while it runs, 1 once it has finished.
    int verificationProxy();
    // The downloaded PAC file at path, made DATA/proxy-vmt.pac.
    void traitementFichierPac(const QString &path);

private:
    enum Step {
        RemoveOld = 0,
        ReadRegistry = 1,
        Download = 2,
        WaitDownload = 3,
        Process = 4,
        Done = 100,
        Failed = 110
    };

    QString m_downloadAddress;
};
