#include "ScriptDownload.h"

#include "AtomicFile.h"
#include "ConnectionRules.h"
#include "Controller.h"
#include "LUSYNC.h"
#include "OutsideText.h"
#include "PathResolver.h"
#include "SyncContext.h"
#include "SyncLog.h"
#include "SyncSettings.h"
#include "TimerProcess.h"
#include "classParam.h"

#include <QDebug>
#include <QTimer>

ScriptDownload::ScriptDownload(LUSYNC &engine, SyncContext &context)
    : SyncProcedure(engine, context)
    , m_attentePython(new TimerProcess(this))
{ }

void ScriptDownload::GuideTelechargementPython()
{
    qCDebug(lcSync).noquote() << "indice_telechargementPython=" << indice_telechargementPython;
    switch (indice_telechargementPython) {
    case Request:
        request();
        break;
    case WaitAnswer:
        waitAnswer();
        break;
    case Store:
        store();
        break;
    case Stored:
        qCDebug(lcSync).noquote() << "File Python enregistré:" << m_askedUuid + QStringLiteral(".py");
        dropFirst();
        break;
    default:
        indice_telechargementPython = Request;
        m_ctx.m_pythonTimer->stop();
        break;
    }
}

void ScriptDownload::request()
{
    m_receivedScript.clear();
    m_receivedError.clear();
    m_askedUuid.clear();
    if (m_ctx.m_listeScripts.isEmpty()) {
        indice_telechargementPython = NoneLeft;
        return;
    }
    const QString uuid = m_ctx.m_listeScripts.first();
    // The name becomes a file name under LUPLAYER/: nothing else may leave that folder.
    if (!ConnectionRules::isScriptUuid(uuid)) {
        qCWarning(lcSync).noquote() << "Nom de script Python refusé:" << OutsideText::forLog(uuid, 80);
        m_ctx.m_listeScripts.removeFirst();
        return;
    }
    m_askedUuid = uuid;
    emit m_ctx.m_controller->signalNewPython(m_ctx.m_Account, uuid);
    m_attentePython->start(SyncSettings::period(SyncSettings::ScriptAnswerWait));
    indice_telechargementPython = WaitAnswer;
}

void ScriptDownload::waitAnswer()
{
    if (m_attentePython->isFinished() == 1) {
        qCWarning(lcSync).noquote() << "Script Python sans réponse, ignoré:" << m_askedUuid;
        dropFirst();
        return;
    }
    if (!m_receivedError.isEmpty()) {
        qCDebug(lcSync).noquote() << QStringLiteral("Erreur téléchargement Python détectée -> erreur: %1")
                                         .arg(OutsideText::forLog(m_receivedError));
        dropFirst();
    } else if (!m_receivedScript.isEmpty()) {
        indice_telechargementPython = Store;
    }
}

void ScriptDownload::store()
{
    const std::optional<QByteArray> script
        = ConnectionRules::decodeScript(m_receivedScript, classParam::dataFileKey());
    if (!script) {
        qCWarning(lcSync).noquote() << "Script Python illisible (pas du texte hexadécimal), ignoré:"
                                    << m_askedUuid;
        dropFirst();
        return;
    }
    QByteArray bytes = *script;
#ifdef Q_OS_WIN
    bytes.replace("\n", "\r\n");
#endif
    const QString name = resolvePath(QStringLiteral("LUPLAYER/") + m_askedUuid + QStringLiteral(".py"));
    // A failed write leaves the previous script whole.
    if (!AtomicFile::write(name, bytes)) {
        qCDebug(lcSync).noquote() << QStringLiteral("qERROR: ") + name + QStringLiteral(" write\n");
        dropFirst();
        return;
    }
    indice_telechargementPython = Stored;
}

void ScriptDownload::dropFirst()
{
    if (!m_ctx.m_listeScripts.isEmpty())
        m_ctx.m_listeScripts.removeFirst();
    m_askedUuid.clear();
    indice_telechargementPython = Request;
}

void ScriptDownload::slotInfoPython(const QString &error, const QString &FilePython, const QString &uuid)
{
    // An answer that came after its wait ran out belongs to no request now.
    if (indice_telechargementPython != WaitAnswer || uuid != m_askedUuid) {
        qCWarning(lcSync).noquote() << "Réponse Python hors délai ignorée:" << OutsideText::forLog(uuid, 80);
        return;
    }
    m_receivedScript = FilePython;
    m_receivedError = error;
}
