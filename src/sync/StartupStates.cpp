#include "StartupStates.h"

#include "LUSYNC.h"
#include "LogFiles.h"
#include "PathResolver.h"
#include "PlatformInfo.h"
#include "PlatformTable.h"
#include "ShellCodes.h"
#include "SyncContext.h"
#include "SyncLog.h"
#include "SyncRules.h"
#include "SyncSettings.h"
#include "TagFileStore.h"
#include "TimerProcess.h"
#include "TransferStatus.h"
#include "classVersion.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QHostInfo>
#include <QSaveFile>
#include <QSslSocket>
#include <QSysInfo>
#include <QTextStream>
#include <QTimer>

namespace {
const QString kMainPlayer = QStringLiteral("LUPLAYER/DATA/PLAYER.lupub");

// The brand whose box drives a scent diffuser and keeps its video process.
bool isVanto()
{
    return classVersion::Marque() == QLatin1String("VANTO");
}
} // namespace

StartupStates::StartupStates(LUSYNC &engine, SyncContext &context)
    : SyncProcedure(engine, context)
{ }

const QHash<int, StartupStates::State> &StartupStates::states()
{
    using namespace SyncStep;
    static const QHash<int, State> table {
        { ReadIdentity, &StartupStates::readIdentity },
        { CheckProxy, &StartupStates::checkProxy },
        { HandOverToGuides, &StartupStates::handOverToGuides },
        { StartConnectionCheck, &StartupStates::startConnectionCheck },
        { CheckConnection, &StartupStates::checkConnection },
        { WaitForAccount, &StartupStates::waitForAccount },
        { StartDiffuser, &StartupStates::startDiffuser },
        { PlanSystemUpdate, &StartupStates::planSystemUpdate },
        { BeforeFirstPage, &StartupStates::beforeFirstPage },
        { RequestFirstPage, &StartupStates::requestFirstPage },
        { FirstPagePause, &StartupStates::firstPagePause },
    };
    return table;
}

QList<int> StartupStates::steps() const
{
    return states().keys();
}

void StartupStates::runStep(int step)
{
    (this->*states().value(step))();
}

// ---------------------------------------------------------------------------------------------
// Identity and network

void StartupStates::readIdentity()
{
    m_engine.setShortCodeViewVisible(false);
    reconcileBoxFile();
    readBoxFile();

    const Banner banner = identityBanner();
    const QString dashes(68, QLatin1Char('-'));
    qCDebug(lcSync).noquote() << dashes;
    for (const auto &line : banner)
        qCDebug(lcSync).noquote() << line.first << line.second;
    qCDebug(lcSync).noquote() << dashes;

    m_ctx.sendIdentityToWorker();
    if (!SyncContext::isUnset(m_ctx.m_Account) && !SyncContext::isUnset(m_ctx.m_Serial))
        writeInfoFile(banner);
    readNetwork();
    m_ctx.sendIdentityToWorker();
    m_ctx.indice_proxy = 0;
    m_ctx.Indice_guide = SyncStep::CheckProxy;
}

void StartupStates::reconcileBoxFile()
{
    m_ctx.m_box.loadParams(kBoxFile, { QStringLiteral("ALL") });
    // The enciphered writer never creates a file, and a new box must still get its brand,
    // model and version written.
    const QString boxPath = resolvePath(kBoxFile);
    if (!QFileInfo::exists(boxPath)) {
        QFile created(boxPath);
        if (!created.open(QIODevice::WriteOnly))
            qCDebug(lcSync).noquote() << QStringLiteral("qERROR: ") + boxPath + QStringLiteral(" write\n");
    }
    m_ctx.m_brand = classVersion::Marque();
    if (m_ctx.m_box.getValue(QStringLiteral("MARQUE")) != m_ctx.m_brand)
        m_ctx.m_box.setParamCrypt(kBoxFile, QStringLiteral("MARQUE"), m_ctx.m_brand);
    m_ctx.m_model = classVersion::Model();
    if (m_ctx.m_box.getValue(QStringLiteral("MODELE")) != m_ctx.m_model)
        m_ctx.m_box.setParamCrypt(kBoxFile, QStringLiteral("MODELE"), m_ctx.m_model);
    m_ctx.m_programName = classVersion::Model();

    const QString stored = m_ctx.m_box.getValue(QStringLiteral("VERSION"));
    if (SyncContext::isUnset(stored)
        || SyncRules::numeroVersion(classVersion::Version(), 2) > SyncRules::numeroVersion(stored, 2))
        m_ctx.m_box.setParamCrypt(kBoxFile, QStringLiteral("VERSION"), classVersion::Version());
}

void StartupStates::readBoxFile()
{
    m_ctx.m_CodeAgence = m_ctx.m_box.getValue(QStringLiteral("CODE AGENCE"));
    m_ctx.m_TypeAppareil = m_ctx.m_box.getValue(QStringLiteral("TYPE APPAREIL"));
    if (m_ctx.m_TypeAppareil == QLatin1String("NULL"))
        m_ctx.m_TypeAppareil.clear();
    m_ctx.m_Account = m_ctx.m_box.getValue(QStringLiteral("ACCOUNT"));
    m_engine.setAccount(m_ctx.m_Account);
    m_ctx.m_storedShortCode = m_ctx.m_box.getValue(QStringLiteral("SHORTCODE"));
    m_ctx.m_Serial = m_ctx.m_box.getValue(QStringLiteral("NUMEROSERIE"));
    m_ctx.m_systemVersion = m_ctx.m_box.getValue(QStringLiteral("VERSION"));
    m_ctx.m_accountFolder = QStringLiteral("lu_") + m_ctx.m_Account + QLatin1Char('/') + m_ctx.m_Serial;
    m_ctx.m_accountRoot = QStringLiteral("lu_") + m_ctx.m_Account;
    m_ctx.m_defaultPath = resolvePath(QString());
    m_ctx.m_serverFolder = classVersion::NomDeDomaine() + QStringLiteral("lubox/");
}

StartupStates::Banner StartupStates::identityBanner() const
{
    return {
        { QStringLiteral("----------->Account:"), m_ctx.m_Account },
        { QStringLiteral("----->Serial Number:"), m_ctx.m_Serial },
        { QStringLiteral("--------->ShortCode:"), m_ctx.m_storedShortCode },
        { QStringLiteral("------>Program name:"), m_ctx.m_programName },
        { QStringLiteral("------------>Marque:"), m_ctx.m_brand },
        { QStringLiteral("------------->Model:"), m_ctx.m_model },
        { QStringLiteral("-->Software Version:"), classVersion::Version() },
        { QStringLiteral("---->System Version:"), m_ctx.m_systemVersion },
        { QStringLiteral("---------->TV Model:"), classVersion::TvModel() },
        { QStringLiteral("------>Default path:"), m_ctx.m_defaultPath },
        { QStringLiteral("------->Agence Code:"), m_ctx.m_CodeAgence },
        { QStringLiteral("----->SystemProduct:"), classVersion::System() },
        { QStringLiteral("->prettyProductName:"), QSysInfo::prettyProductName() },
        { QStringLiteral("---->productVersion:"), QSysInfo::productVersion() },
        { QStringLiteral("-------->kernelType:"), QSysInfo::kernelType() },
        { QStringLiteral("----->kernelVersion:"), QSysInfo::kernelVersion() },
        { QStringLiteral("---------->buildAbi:"), QSysInfo::buildAbi() },
        { QStringLiteral("--------->SSL version use for build:"),
            QSslSocket::sslLibraryBuildVersionString() },
        { QStringLiteral("------>SSL version use for run-time:"),
            QString::number(QSslSocket::sslLibraryVersionNumber()) },
        { QStringLiteral("->SSL version use for VersionNumber:"),
            QString::number(QSslSocket::sslLibraryBuildVersionNumber()) },
        { QStringLiteral("->SSL version use for VersionString:"), QSslSocket::sslLibraryVersionString() },
    };
}

void StartupStates::writeInfoFile(const Banner &banner)
{
    const QString path = resolvePath(QStringLiteral("INFO.txt"));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) {
        qCDebug(lcSync).noquote() << QStringLiteral("qERROR: ") + path + QStringLiteral(" write\n");
        return;
    }
    QTextStream out(&file);
    for (const auto &line : banner) {
        if (line.first == QLatin1String("--------->ShortCode:"))
            continue;
        out << line.first << line.second << '\n';
    }
    out.flush();
    if (!file.commit())
        qCDebug(lcSync).noquote() << QStringLiteral("qERROR: ") + path + QStringLiteral(" write\n");
}

void StartupStates::readNetwork()
{
    const QList<NetworkInterfaceInfo> interfaces = SyncSettings::networkInterfaces();
    const QString ip = SyncRules::chooseIpAddress(interfaces);
    m_engine.setIpAddress(ip);
    const SyncRules::AddressOwner owner = SyncRules::addressOwner(interfaces, ip);
    qCDebug(lcSync).noquote() << "Localhost name: " << QHostInfo::localHostName();
    qCDebug(lcSync).noquote() << "IP = " << ip;
    qCDebug(lcSync).noquote() << "MAC = " << owner.mac;
    qCDebug(lcSync).noquote() << "Netmask = " << owner.netmask;
    m_ctx.m_typeConnexion = SyncRules::connectionType(interfaces, owner.mac, PlatformInfo::productType());
    qCDebug(lcSync).noquote() << m_ctx.m_typeConnexion;
    m_ctx.m_MacAdress = SyncRules::deviceCodeMac(interfaces, owner.mac);
}

// ---------------------------------------------------------------------------------------------
// Device code, summary and the guides

void StartupStates::handOverToGuides()
{
    qCDebug(lcSync).noquote() << "m_MacAdress=" << m_ctx.m_MacAdress;
    qCDebug(lcSync).noquote() << "m_Serial=" << m_ctx.m_Serial;
    qCDebug(lcSync).noquote() << "m_Account=" << m_ctx.m_Account;
    m_ctx.m_resolutionTimer->start();

    const double ratio = m_engine.devicePixelRatio();
    const QString width = QString::number(m_engine.largeurPage() * ratio, 'g', 6);
    const QString height = QString::number(m_engine.hauteurPage() * ratio, 'g', 6);
    showIdentity(width, height);

    qCDebug(lcSync).noquote() << "m_MacAdress=" << m_ctx.m_MacAdress;
    m_ctx.m_MacAdress.remove(QLatin1Char(':'));
    m_ctx.m_codeAppareil = SyncRules::deviceCode(
        m_ctx.m_MacAdress, SyncSettings::deviceCodeKey(), SyncSettings::fallbackDeviceCode());
    classVersion::setCode(m_ctx.m_codeAppareil);

    appendQEvents(
        SyncRules::startupSummary(m_ctx.m_Serial, width + QLatin1Char('x') + height, m_ctx.m_typeConnexion));

    // The guide restarts the machine when it hands back.
    m_ctx.m_generalTimer->stop();
    m_ctx.m_pollerTimer->stop();
    if (SyncContext::isUnset(m_ctx.m_Serial)) {
        m_ctx.indice_prog = 0;
        m_ctx.m_serialTimer->start();
    } else {
        if (SyncContext::isUnset(m_ctx.m_Account))
            m_ctx.m_box.setParamCrypt(kBoxFile, QStringLiteral("PRODUCTKEY"), m_ctx.m_codeAppareil);
        m_ctx.indice_infoPlayer = 0;
        m_ctx.m_playerInfoTimer->start();
    }

    m_engine.readPowerTime();
    qCDebug(lcSync).noquote() << "m_PowerTimeOnOff.count():" << m_ctx.m_PowerTimeOnOff.size();
    m_engine.setPowerButtonText(SyncRules::powerText(m_ctx.m_PowerTimeOnOff, m_ctx.m_DayWeek));
}

void StartupStates::showIdentity(const QString &width, const QString &height)
{
    m_engine.setSerialNumber(
        m_ctx.m_Serial == QLatin1String("NULL") ? QStringLiteral("_____") : m_ctx.m_Serial);
    m_engine.setAccountButtonText(m_ctx.m_Account);
    m_engine.setResolutionButtonText(width + QLatin1Char('*') + height);
    m_engine.setShortCode(m_ctx.m_storedShortCode);
    m_engine.setEcranNoirVisible(false);
    m_engine.setDiagnosticVisible(true);
}

void StartupStates::checkProxy()
{
    if (m_engine.verificationProxy() != 1)
        return;
    if (!isVanto())
        m_engine.stopVideoProcess();
    m_ctx.Indice_guide = SyncStep::HandOverToGuides;
}

void StartupStates::startConnectionCheck()
{
    m_ctx.indice_verifConnexion = 0;
    m_ctx.Indice_guide = SyncStep::CheckConnection;
}

void StartupStates::checkConnection()
{
    if (m_ctx.m_demarrageRapide) {
        m_ctx.Indice_guide = SyncStep::WaitForAccount;
        return;
    }
    if (!m_engine.verificationConnexion())
        return;
    // An agency code that stays "NULL" after a successful association would pair at every pass.
    const bool pairingNeeded = m_ctx.m_CodeAgence == QLatin1String("NULL")
        && !m_ctx.m_Serial.contains(QLatin1String("NULL")) && !classVersion::NomCompteAssociation().isEmpty()
        && SyncContext::isUnset(m_ctx.m_Account) && !m_ctx.m_pairedThisRun;
    if (!pairingNeeded) {
        m_ctx.Indice_guide = SyncStep::WaitForAccount;
    } else if (m_ctx.m_FLAG_IndicConnect != TransferStatus::ConnectionOk) {
        m_ctx.Indice_guide = SyncStep::ReadIdentity;
    } else {
        m_ctx.m_generalTimer->stop();
        m_ctx.m_pollerTimer->stop();
        m_ctx.indice_appairage = 0;
        m_ctx.m_pairingTimer->start();
    }
}

void StartupStates::waitForAccount()
{
    m_ctx.m_TimerMAJCheck += 1;
    if (!m_ctx.m_demarrageRapide && (m_ctx.m_TimerMAJCheck <= 12 || m_ctx.m_pageOuverte))
        return;
    if (!SyncContext::isUnset(m_ctx.m_Account)) {
        m_ctx.m_TimerMAJCheck = 0;
        m_ctx.Indice_guide = SyncStep::StartDiffuser;
        return;
    }
    m_engine.setShortCodeViewVisible(true);
    emit shortCodeGuideDue();
}

// ---------------------------------------------------------------------------------------------
// The first page

void StartupStates::startDiffuser()
{
    if (isVanto())
        emit diffuserDue();
    m_ctx.Indice_guide = SyncStep::PlanSystemUpdate;
}

void StartupStates::planSystemUpdate()
{
    m_ctx.m_systemUpdateTime = SyncRules::calculHeureMajSyst(
        m_ctx.m_currentTime.toString(QStringLiteral("hhmm")), m_ctx.m_Serial, SyncSettings::randomDraw());
    m_ctx.Indice_guide = SyncStep::BeforeFirstPage;
}

void StartupStates::beforeFirstPage()
{
    m_ctx.Indice_guide = SyncStep::RequestFirstPage;
}

void StartupStates::requestFirstPage()
{
    m_ctx.m_Empreinte = getParamCrypt(QStringLiteral("EMPREINTE"), kMainPlayer);
    m_ctx.m_PlayListName = getParamCrypt(QStringLiteral("PLAYLISTNAME"), kMainPlayer);
    m_ctx.m_serverState = 0;
    m_ctx.m_pollerStep = 0;

    // The usual tick comes back on every path, so a fast start never idles at its fast tick.
    m_ctx.m_generalTimer->start(SyncSettings::period(SyncSettings::GeneralTick));
    const bool rotates = PlatformTable::current().has(PlatformFact::RotationOpensNetworkPage);
    const QString rotation
        = rotates ? getParam(QStringLiteral("#300#"), QStringLiteral("DATA/SCREEN.txt")) : QString();
    if (rotation == QLatin1String("1") || rotation == QLatin1String("2") || rotation == QLatin1String("3")) {
        emit m_engine.signalButton(ShellButton::NetworkPage);
    } else if (rotates) {
        emit m_engine.signalButton(ShellButton::PlayerPage);
        m_engine.setEcranNoirVisible(true);
    } else {
        m_engine.setEcranNoirVisible(true);
        emit m_engine.signalButton(ShellButton::PlayerPage);
    }
    m_ctx.m_wait->start(SyncSettings::period(SyncSettings::FirstPagePause));
    m_ctx.Indice_guide = SyncStep::FirstPagePause;
}

void StartupStates::firstPagePause()
{
    if (m_ctx.m_wait->isFinished() != 1)
        return;
    if (isVanto())
        m_engine.stopVideoProcess();
    m_ctx.Indice_guide = SyncStep::EnterIdle;
}
