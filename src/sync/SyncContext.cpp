#include "SyncContext.h"

#include "Controller.h"
#include "LogFiles.h"

void SyncContext::reportEvent(const QString &text, const QString &marker) const
{
    if (m_etatWebSocket == 1)
        appendQEvents(marker);
    else
        appendUiLog(QStringLiteral("Events.lupub"), text);
}

void SyncContext::sendIdentityToWorker() const
{
    emit m_controller->signalInfo(m_serverFolder, m_downloadFolder, m_brand, m_model, m_Account, m_Serial);
}
