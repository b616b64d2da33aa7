#include "Pairing.h"

#include "Controller.h"
#include "LUSYNC.h"
#include "LogFiles.h"
#include "OutsideText.h"
#include "PathResolver.h"
#include "PlatformTable.h"
#include "SyncContext.h"
#include "SyncLog.h"
#include "SyncSettings.h"
#include "TagFileStore.h"
#include "TimerProcess.h"
#include "classVersion.h"

#include <QDebug>
#include <QTimer>

namespace {
const QString kPending = QStringLiteral("ASSOCIATION EN COURS");
const QString kMakerFile = QStringLiteral("MAKER.txt");
const QString kPolicyKey = QStringLiteral(
    "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Group Policy\\DataStore\\Machine\\0");
const QString kEnrollmentsKey = QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Enrollments");
} // namespace

Pairing::Pairing(LUSYNC &engine, SyncContext &context)
    : SyncProcedure(engine, context)
    , m_retryPause(new TimerProcess(this))
{
    m_registry.value
        = [this](const QString &key, const QString &name) { return m_engine.registryValue(key, name); };
    // A value path is "subkey/name" below the key.
    m_registry.valuesBelow = [this](const QString &key) {
        QList<IdentityRules::EnrollmentValue> values;
        for (const QString &path : m_engine.registryValuePaths(key)) {
            const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
            QString subkey = slash < 0 ? QString() : path.left(slash);
            subkey.replace(QLatin1Char('/'), QLatin1Char('\\'));
            const QString name = path.mid(slash + 1);
            values.append({ path,
                m_engine.registryValue(subkey.isEmpty() ? key : key + QLatin1Char('\\') + subkey, name) });
        }
        return values;
    };
}

void Pairing::GuideAppairageV2()
{
    switch (m_ctx.indice_appairage) {
    case Send:
        send();
        break;
    case WaitAnswer:
        if (m_messageAssociation != kPending)
            m_ctx.indice_appairage = Judge;
        break;
    case Judge:
        if (m_associationReussie) {
            m_ctx.indice_appairage = Record;
        } else {
            // A refusal or an unreachable server is asked again, but never at the pace of the ticks.
            qCDebug(lcSync).noquote() << "Association refusée: " << OutsideText::forLog(m_messageAssociation);
            m_retryPause->start(SyncSettings::period(SyncSettings::PairingRetryPause));
            m_ctx.indice_appairage = Retry;
        }
        break;
    case Retry:
        if (m_retryPause->isFinished() == 1)
            m_ctx.indice_appairage = Send;
        break;
    case Record:
        record();
        break;
    default:
        break;
    }
}

void Pairing::slotAssociationRetourPost(bool success, const QString &message)
{
    qCDebug(lcSync).noquote() << QStringLiteral("slotAssociationRetourPost: %1, message: %2")
                                     .arg(success ? 1 : 0)
                                     .arg(OutsideText::forLog(message));
    m_associationReussie = success;
    m_messageAssociation = message;
}

QString Pairing::registryAgencyCode() const
{
    if (!PlatformTable::current().has(PlatformFact::WindowsToolsAndPaths))
        return QString();
    const QString account = classVersion::NomCompteAssociation();
    if (account == IdentityRules::kVelmontAccount)
        return IdentityRules::agencyCodeFromDnName(m_registry.value(kPolicyKey, QStringLiteral("DNName")));
    if (account == IdentityRules::kTalverideAccount)
        return IdentityRules::agencyCodeFromEnrollments(m_registry.valuesBelow(kEnrollmentsKey));
    return QString();
}

void Pairing::send()
{
    const QString candidate = registryAgencyCode();
    if (!candidate.isEmpty())
        m_ctx.m_CodeAgence = candidate;
    m_ctx.m_TypeAppareil
        = IdentityRules::deviceName(classVersion::NomCompteAssociation(), m_ctx.m_CodeAgence, m_ctx.m_Serial,
            PlatformTable::current().has(ProvisioningFact::TabletDeviceName), m_ctx.m_TypeAppareil);
    writeMakerNames();

    emit m_ctx.m_controller->signalAssociationPlayerHttp(classVersion::NomCompteAssociation(), QString(),
        m_ctx.m_CodeAgence, m_ctx.m_Serial, m_ctx.m_codeAppareil, m_ctx.m_TypeAppareil);
    m_messageAssociation = kPending;
    m_ctx.indice_appairage = WaitAnswer;
}

void Pairing::writeMakerNames() const
{
    // Each attempt names the same group and player: the file is rewritten only on a change.
    if (getParam(QStringLiteral("NOMGROUPE"), kMakerFile) != m_ctx.m_CodeAgence)
        setParam(QStringLiteral("NOMGROUPE"), m_ctx.m_CodeAgence, kMakerFile);
    if (getParam(QStringLiteral("NOMPLAYER"), kMakerFile) != m_ctx.m_TypeAppareil)
        setParam(QStringLiteral("NOMPLAYER"), m_ctx.m_TypeAppareil, kMakerFile);
    classVersion::setNomGroupe(m_ctx.m_CodeAgence);
    classVersion::setNomPlayer(m_ctx.m_TypeAppareil);
}

void Pairing::record()
{
    m_ctx.m_box.setParamCrypt(kBoxFile, QStringLiteral("CODE AGENCE"), m_ctx.m_CodeAgence);
    m_ctx.m_box.setParamCrypt(kBoxFile, QStringLiteral("TYPE APPAREIL"), m_ctx.m_TypeAppareil);
    if (!m_ctx.m_CodeAgence.isEmpty()) {
        const QString logName = IdentityRules::pairingLogName(m_ctx.m_CodeAgence, m_ctx.m_TypeAppareil);
        if (logName.isEmpty()) {
            qCDebug(lcSync).noquote()
                << "ERROR: nom du journal d'association refusé: "
                << OutsideText::forLog(QString(m_ctx.m_CodeAgence + QLatin1Char('-') + m_ctx.m_TypeAppareil));
        } else {
            const QString root = resolvePath(QString());
            appendDatedLog(root, logName, QStringLiteral("Compte: ") + classVersion::NomCompteAssociation());
            appendDatedLog(root, logName, QStringLiteral("Code Agence: ") + m_ctx.m_CodeAgence);
            appendDatedLog(root, logName, QStringLiteral("Nom de l'appareil: ") + m_ctx.m_TypeAppareil);
            appendDatedLog(root, logName, QStringLiteral("Alias: ") + logName);
        }
    }
    // The start-up reads the new identity; it pairs no more in this run.
    m_ctx.m_pairedThisRun = true;
    m_ctx.indice_appairage = Send;
    m_ctx.m_pairingTimer->stop();
    m_ctx.Indice_guide = SyncStep::ReadIdentity;
    m_ctx.m_generalTimer->start(SyncSettings::period(SyncSettings::GeneralTick));
}
