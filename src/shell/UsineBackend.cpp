#include "UsineBackend.h"

#include "ChildObjects.h"
#include "LanguageTable.h"
#include "MakerPreset.h"
#include "OutsideText.h"
#include "PathResolver.h"
#include "ProcessRunner.h"
#include "ShellLog.h"
#include "ShellSettings.h"
#include "SyncSettings.h"
#include "TagFileStore.h"
#include "classVersion.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QTimer>
#include <QTranslator>

namespace {
const QString kBoxFile = QStringLiteral("DATA/BOX.lupub");
const QString kMakerFile = QStringLiteral("MAKER.lupub");
const QString kCameraFile = QStringLiteral("DATA/KOCAM.txt");
const QString kServiceMailbox = QStringLiteral("DATA/KOSERVICE.txt");
const QString kNull = QStringLiteral("NULL");
const QString kResetIdle = QStringLiteral("RESET");

// The typed code is compared, never logged: the line names only the field and the outcome.
bool codeMatches(const QString &typed, const QString &code, const char *field)
{
    const bool right = typed == code;
    qCDebug(lcShell).noquote() << QStringLiteral("%1 button - password %2")
                                      .arg(QLatin1String(field),
                                          right ? QStringLiteral("correct") : QStringLiteral("incorrect"));
    return right;
}
} // namespace

// Which files a save could not write, and whether it found anything to write.
struct UsineBackend::SaveOutcome
{
    bool changed = false;
    QStringList failedFiles;

    void failed(const QString &file)
    {
        if (!failedFiles.contains(file))
            failedFiles.append(file);
    }
};

UsineBackend::UsineBackend(QObject *parent)
    : QObject(parent)
    , m_serveurValue(classVersion::NomDeDomaine())
    , m_webSocketValue(MakerPreset::makerWebSocketAddress())
{
    using ChildObjects::makeTimer;
    using ChildObjects::Shot;
    // Both run after the page is gone: their context is the back-end.
    m_languageTimer
        = makeTimer(this, 500, Shot::Single, &UsineBackend::applyPendingLanguage, "languageTimer");
    m_rebootTimer = makeTimer(this, 3000, Shot::Single, &UsineBackend::reboot, "rebootTimer");
}

UsineBackend::~UsineBackend() = default;

void UsineBackend::loadParameters()
{
    ++m_loadCount;
    // An armed reset that was not saved must not survive into a page where it deletes nothing.
    m_resetButtonText = kResetIdle;
    emit resetButtonTextChanged();

    loadIdentity();
    loadFacts();
    memAccountValue = m_accountValue;
    memSerialValue = m_serialValue;
    memResetButtonText = m_resetButtonText;
    loadMakerValues();
    loadCamera();
    loadLanguage();
}

void UsineBackend::loadIdentity()
{
    // A fresh store, so that a file that went away reads as missing rather than as last time.
    m_paramBox = classParam();
    m_paramBox.loadParams(kBoxFile, { QStringLiteral("ALL") });
    m_accountValue = m_paramBox.getValue(QStringLiteral("ACCOUNT"));
    emit accountValueChanged();
    m_serialValue = m_paramBox.getValue(QStringLiteral("NUMEROSERIE"));
    emit serialValueChanged();
}

void UsineBackend::loadFacts()
{
    m_marqueValue = classVersion::Marque();
    emit marqueValueChanged();
    m_modeleValue = classVersion::Model();
    emit modeleValueChanged();
    m_versionValue = classVersion::Version();
    emit versionValueChanged();
    m_cheminValue = resolvePath(QString());
    emit cheminValueChanged();

    const QString agency = m_paramBox.getValue(QStringLiteral("CODE AGENCE"));
    if (agency != kNull) {
        m_codeValue = agency;
        emit codeValueChanged();
    }

    m_systemValue = classVersion::System();
    emit systemValueChanged();
    m_produitValue = QSysInfo::prettyProductName();
    emit produitValueChanged();
    m_versionProduitValue = QSysInfo::productVersion();
    const QString tvModel = classVersion::TvModel();
    if (!tvModel.isEmpty())
        m_versionProduitValue += QStringLiteral(" (TV:") + tvModel + QLatin1Char(')');
    emit versionProduitValueChanged();
    m_kernelValue = QSysInfo::kernelVersion();
    emit kernelValueChanged();
}

void UsineBackend::loadMakerValues()
{
    m_paramMaker = classParam();
    m_paramMaker.loadParams(kMakerFile, { QStringLiteral("ALL") });

    const QString serveur = m_paramMaker.getValue(QStringLiteral("NOMDEDOMAINE"));
    m_serveurVisible = serveur != kNull;
    emit serveurVisibleChanged();
    if (m_serveurVisible) {
        m_serveurValue = serveur;
        memServeurValue = serveur;
        emit serveurValueChanged();
    }

    const QString webSocket = m_paramMaker.getValue(QStringLiteral("WEBSOCKET"));
    m_webSocketVisible = webSocket != kNull;
    emit webSocketVisibleChanged();
    if (m_webSocketVisible) {
        m_webSocketValue = webSocket;
        memWebSocketValue = webSocket;
        emit webSocketValueChanged();
    }

    const QString synch = getParamCrypt(QStringLiteral("TELECOMMANDE"), kMakerFile);
    // An unreadable file has no number either.
    m_synchValue = synch == kNull || synch == QLatin1String("PB_OPEN") ? QStringLiteral("0") : synch;
    emit synchValueChanged();
    memSynchValue = m_synchValue;
}

void UsineBackend::loadCamera()
{
    if (QFileInfo::exists(resolvePath(kCameraFile))) {
        m_ipCameraValue = getParam(QStringLiteral("IpCamera"), kCameraFile);
        emit ipCameraValueChanged();
    }
    memIpCameraValue = m_ipCameraValue;
}

void UsineBackend::loadLanguage()
{
    const QString stored = getParamCrypt(QStringLiteral("LANGUAGE"), kMakerFile);
    if (stored == kNull) {
        // A language still waiting from an earlier load would undo this one.
        m_languageTimer->stop();
        setCurrentLanguage(QStringLiteral("fr"));
        return;
    }
    m_pendingLanguage = LanguageTable::codeForSetting(stored);
    m_languageTimer->start(ShellSettings::languageDelayMs());
}

void UsineBackend::applyPendingLanguage()
{
    qCDebug(lcShell).noquote() << "⏰ Délai écoulé, changement de langue vers:" << m_pendingLanguage;
    setCurrentLanguage(m_pendingLanguage);
}

void UsineBackend::saveConfiguration()
{
    SaveOutcome outcome;
    saveIdentity(outcome);
    saveAddresses(outcome);
    saveCamera(outcome);
    saveRemoteControl(outcome);

    // A box that reboots after a failed write would come back without what the installer typed
    // and without a word of why: the page stays open and says which file failed.
    if (!outcome.failedFiles.isEmpty()) {
        const QString files = outcome.failedFiles.join(QStringLiteral(", "));
        qCWarning(lcShell).noquote() << "❌ Échec de la sauvegarde :" << files;
        emit showMessage(tr("Échec de la sauvegarde :") + QLatin1Char(' ') + files, 1);
        return;
    }
    if (outcome.changed) {
        emit showMessage(tr("Configuration sauvegardée - REDEMARRAGE DANS 3 Secondes"), 0);
        m_rebootTimer->start(ShellSettings::rebootDelayMs());
    }
    emit closeRequested();
}

void UsineBackend::saveIdentity(SaveOutcome &outcome)
{
    if (m_accountValue != memAccountValue) {
        outcome.changed = true;
        if (!m_paramBox.setParamCrypt(kBoxFile, QStringLiteral("ACCOUNT"), m_accountValue))
            outcome.failed(kBoxFile);
    }
    if (m_serialValue != memSerialValue) {
        outcome.changed = true;
        if (!m_paramBox.setParamCrypt(kBoxFile, QStringLiteral("NUMEROSERIE"), m_serialValue))
            outcome.failed(kBoxFile);
    }
    if (m_resetButtonText != memResetButtonText) {
        outcome.changed = true;
        const QString path = resolvePath(kBoxFile);
        QFile::remove(path);
        if (QFileInfo::exists(path))
            outcome.failed(kBoxFile);
    }
}

void UsineBackend::saveAddresses(SaveOutcome &outcome)
{
    if (m_serveurVisible) {
        if (!m_serveurValue.endsWith(QLatin1Char('/')))
            m_serveurValue += QLatin1Char('/');
        if (m_serveurValue != memServeurValue) {
            outcome.changed = true;
            for (const char *key : { "NOMDEDOMAINE", "NOMDEDOMAINEDATETIME", "NOMDEDOMAINEPRODUCTION" }) {
                if (!m_paramMaker.setParamCrypt(kMakerFile, QString::fromLatin1(key), m_serveurValue))
                    outcome.failed(kMakerFile);
            }
        }
    }
    if (m_webSocketVisible) {
        if (!m_webSocketValue.endsWith(QLatin1Char('/')))
            m_webSocketValue += QLatin1Char('/');
        if (m_webSocketValue != memWebSocketValue) {
            outcome.changed = true;
            if (!m_paramMaker.setParamCrypt(kMakerFile, QStringLiteral("WEBSOCKET"), m_webSocketValue))
                outcome.failed(kMakerFile);
        }
    }
}

void UsineBackend::saveCamera(SaveOutcome &outcome)
{
    if (m_ipCameraValue == memIpCameraValue)
        return;
    outcome.changed = true;
    // The writer creates a missing file whole, with its one entry.
    const bool existed = QFileInfo::exists(resolvePath(kCameraFile));
    if (!setParam(QStringLiteral("IpCamera"), m_ipCameraValue, kCameraFile)) {
        outcome.failed(kCameraFile);
        return;
    }
    if (!existed)
        qCDebug(lcShell).noquote() << "Create Success!";
}

void UsineBackend::saveRemoteControl(SaveOutcome &outcome)
{
    if (m_synchValue == memSynchValue)
        return;
    outcome.changed = true;
    if (!setParamCryptFile(kMakerFile, QStringLiteral("TELECOMMANDE"), m_synchValue))
        outcome.failed(kMakerFile);
}

void UsineBackend::reboot()
{
    // The sibling service program reboots the box when it is installed.
    if (QFileInfo::exists(SyncSettings::koServicePath())) {
        qCDebug(lcShell).noquote() << "Redémarrage demandé au service";
        if (!setParam(QStringLiteral("#200#"), QStringLiteral("reboot"), kServiceMailbox))
            qCWarning(lcShell).noquote()
                << "❌ Échec de l'écriture de la demande de redémarrage:" << kServiceMailbox;
        return;
    }
    qCDebug(lcShell).noquote() << "Redémarrage: sudo reboot";
    if (!ProcessRunner::startDetached(QStringLiteral("sudo"), { QStringLiteral("reboot") }))
        qCWarning(lcShell).noquote() << "❌ Échec du lancement de sudo reboot";
}

void UsineBackend::resize(int width, int height)
{
    m_pageWidth = width;
    m_pageHeight = height;
    emit pageSizeChanged();
}

bool UsineBackend::onSerialButtonClicked(QString password)
{
    return codeMatches(password, ShellSettings::serialCode(), "Serial");
}

bool UsineBackend::onAccountButtonClicked(QString password)
{
    return codeMatches(password, ShellSettings::accountCode(), "Account");
}

bool UsineBackend::onServeurButtonClicked(QString password)
{
    return codeMatches(password, ShellSettings::addressCode(), "Serveur");
}

bool UsineBackend::onWebSocketButtonClicked(QString password)
{
    return codeMatches(password, ShellSettings::addressCode(), "WebSocket");
}

bool UsineBackend::onIpCameraButtonClicked(QString password)
{
    return codeMatches(password, ShellSettings::addressCode(), "IpCamera");
}

void UsineBackend::onSynchButtonClicked()
{
    qCDebug(lcShell).noquote() << "Synch button clicked";
}

bool UsineBackend::onResetButtonClicked(QString password)
{
    if (password != ShellSettings::resetCode()) {
        qCDebug(lcShell).noquote() << "Reset button - password incorrect";
        return false;
    }
    m_resetButtonText = QStringLiteral("RESET ACTIVE");
    emit resetButtonTextChanged();
    qCDebug(lcShell).noquote() << "Reset activated";
    return true;
}

void UsineBackend::onCancelButtonClicked()
{
    emit closeRequested();
}

void UsineBackend::updateSerialValue(QString value)
{
    m_serialValue = value;
    emit serialValueChanged();
}

void UsineBackend::updateAccountValue(QString value)
{
    m_accountValue = value;
    emit accountValueChanged();
}

void UsineBackend::updateServeurValue(QString value)
{
    m_serveurValue = value;
    emit serveurValueChanged();
}

void UsineBackend::updateWebSocketValue(QString value)
{
    m_webSocketValue = value;
    emit webSocketValueChanged();
}

void UsineBackend::updateIpCameraValue(QString value)
{
    m_ipCameraValue = value;
    emit ipCameraValueChanged();
}

void UsineBackend::updateSynchValue(QString value)
{
    m_synchValue = value;
    emit synchValueChanged();
}

void UsineBackend::setCurrentLanguage(const QString &code)
{
    const QString setting = LanguageTable::settingForCode(code);
    const QString path = ShellSettings::translationFolder() + setting + QStringLiteral(".qm");
    qCDebug(lcShell).noquote() << "🌍 Changement de langue:" << OutsideText::forLog(code, 16) << "→"
                               << setting;

    // The new translation goes in only once it has loaded, so that a broken file leaves the
    // page in the language it was in.
    auto next = std::make_unique<QTranslator>();
    if (!next->load(path)) {
        qCWarning(lcShell).noquote() << "❌ Échec du chargement:" << path;
        return;
    }
    if (m_translator)
        QCoreApplication::removeTranslator(m_translator.get());
    QCoreApplication::installTranslator(next.get());
    m_translator = std::move(next);
    // The code of the language now shown: an unknown code shows French.
    m_currentLanguage = LanguageTable::codeForSetting(setting);

    if (setParamCryptFile(kMakerFile, QStringLiteral("LANGUAGE"), setting))
        qCDebug(lcShell).noquote() << "✅ Traduction chargée et sauvegardée";
    else
        qCWarning(lcShell).noquote() << "❌ Échec de l'écriture de LANGUAGE dans" << kMakerFile;
    emit currentLanguageChanged();
}
