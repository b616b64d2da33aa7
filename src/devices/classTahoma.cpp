#include "classTahoma.h"

#include "AtomicFile.h"
#include "ChildObjects.h"
#include "DeviceSettings.h"
#include "DevicesLog.h"
#include "OutsideText.h"
#include "PathResolver.h"
#include "RequestSetup.h"
#include "TagFileStore.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPair>
#include <QRegularExpression>
#include <QTimer>

#include <algorithm>
#include <limits>

namespace {

const QString kConfigFile = QStringLiteral("DATA/TAHOMA_CONFIG.txt");
const QString kInfoFile = QStringLiteral("DATA/TAHOMA_INFO.txt");
constexpr int kDefaultPort = 8443;
constexpr char kCommandProperty[] = "tahomaCommand";

QByteArray ruleLine()
{
    return "# " + QByteArray(59, '-');
}

QByteArray withLineEnds(const QList<QByteArray> &lines)
{
    QByteArray text;
    for (const QByteArray &line : lines)
        text += line + "\r\n";
    return text;
}

QByteArray templateText()
{
    return withLineEnds({ ruleLine(), "# Configuration du module Somfy TaHoma pour lubox",
        "# Format : BALISE=\"valeur\" (une par ligne)",
        "# Renseigner IP, TOKEN, et la liste des volets a piloter", ruleLine(), "IP=\"\"", "PORT=\"8443\"",
        "TOKEN=\"\"", "GATEWAY_PIN=\"\"",
        "# Delai en secondes avant ouverture lorsqu'une playlist normale est detectee",
        "# apres une playlist evenement. 0 ou vide = pas d'ouverture automatique.",
        "DELAI_OUVERTURE_SECONDES=\"0\"",
        "# Commandes envoyees (cf. ELEMENT_x_COMMANDS dans TAHOMA_INFO.txt)", "COMMANDE_FERMETURE=\"close\"",
        "COMMANDE_OUVERTURE=\"open\"",
        "# Liste des volets a piloter : PILOTE_COUNT puis PILOTE_n_URL / PILOTE_n_LABEL",
        "PILOTE_COUNT=\"0\"", "# Exemple :", "# PILOTE_1_URL=\"rts://8417-9250-3682/16711739\"",
        "# PILOTE_1_LABEL=\"Cuisine\"" });
}

qint64 numberOr(const QString &text, qint64 fallback)
{
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    return ok ? value : fallback;
}

// A value from the network on one line of the information file: it cannot add lines or keys.
QByteArray oneLine(QString value)
{
    value.replace(QLatin1Char('\r'), QLatin1Char(' '));
    value.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return value.toUtf8();
}

QByteArray entry(const QString &key, const QString &value)
{
    return key.toUtf8() + "=\"" + oneLine(value) + '"';
}

QString jsonText(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Double:
        return value.toVariant().toString();
    case QJsonValue::Array:
        return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    case QJsonValue::Object:
        return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    default:
        return QString();
    }
}

// The reason a reply failed, empty when it did not.
QString failureOf(QNetworkReply *reply)
{
    const QVariant ended = reply->property(GatewayTrust::failureProperty);
    if (ended.isValid())
        return ended.toString();
    return reply->error() == QNetworkReply::NoError ? QString() : reply->errorString();
}

const QString kNoAnchor = QStringLiteral("Aucune ancre de confiance configuree -- requete refusee");

} // namespace

classTahoma::classTahoma(QObject *parent)
    : QObject(parent)
{
    m_manager = new QNetworkAccessManager(this);
    m_openDelayTimer = ChildObjects::makeTimer(
        this, 0, ChildObjects::Shot::Single, &classTahoma::onOpenDelayTimeout, "tahomaOpenDelayTimer");
    if (loadConfig() && !m_token.isEmpty() && !m_ip.isEmpty())
        refreshFromBox();
    else
        qCDebug(lcDevices).noquote() << "[Tahoma] Configuration absente ou incomplete -- module inactif";
}

classTahoma::~classTahoma()
{
    // No answer handler runs for the requests ended here.
    const QList<QNetworkReply *> pending = m_manager->findChildren<QNetworkReply *>();
    for (QNetworkReply *reply : pending) {
        reply->disconnect(this);
        reply->abort();
    }
}

bool classTahoma::loadConfig()
{
    const QString path = resolvePath(kConfigFile);
    if (!QFileInfo::exists(path)) {
        writeDefaultConfig();
        return false;
    }
    // One read: a key's first line holds, as for getParam; a file that does not open reads empty.
    QHash<QString, QString> values;
    getParams(kConfigFile, &values);
    warnIfReadableByOthers(path);

    m_ip = values.value(QStringLiteral("IP"));
    const qint64 port = numberOr(values.value(QStringLiteral("PORT")), kDefaultPort);
    m_port = port >= 1 && port <= 65535 ? int(port) : kDefaultPort;
    m_token = values.value(QStringLiteral("TOKEN"));
    m_gatewayPin = values.value(QStringLiteral("GATEWAY_PIN"));
    m_openDelay = std::max<qint64>(0, numberOr(values.value(QStringLiteral("DELAI_OUVERTURE_SECONDES")), 0));
    const QString close = values.value(QStringLiteral("COMMANDE_FERMETURE"));
    if (!close.isEmpty())
        m_closeCommand = close;
    const QString open = values.value(QStringLiteral("COMMANDE_OUVERTURE"));
    if (!open.isEmpty())
        m_openCommand = open;
    loadPilots(values);
    m_trust = GatewayTrust::fromConfig(values);

    qCDebug(lcDevices).noquote() << "[Tahoma] Config:" << m_ip + QLatin1Char(':') + QString::number(m_port)
                                 << QStringLiteral("token=")
            + (m_token.isEmpty() ? QStringLiteral("<vide>") : QStringLiteral("<defini>"))
                                 << QStringLiteral("delai=") + QString::number(m_openDelay)
                                 << QStringLiteral("pilotes=") + QString::number(m_pilots.size());
    return true;
}

void classTahoma::warnIfReadableByOthers(const QString &path)
{
    const QFile::Permissions permissions = QFileInfo(path).permissions();
    if (permissions & (QFile::ReadGroup | QFile::ReadOther))
        qCWarning(lcDevices).noquote() << "[Tahoma] ATTENTION :" << path
                                       << "est lisible par d'autres utilisateurs (il contient le TOKEN) -- "
                                          "droits 600 conseilles";
}

void classTahoma::writeDefaultConfig()
{
    const QString path = resolvePath(kConfigFile);
    // Owner-only from the start: installers put the gateway's token in this file.
    if (!QDir().mkpath(QFileInfo(path).absolutePath())
        || !AtomicFile::write(path, templateText(), QFile::ReadOwner | QFile::WriteOwner))
        qCWarning(lcDevices).noquote() << "[Tahoma] Echec creation fichier" << path;
}

// The pilots are the PILOTE_<n>_URL entries with n from 1 to PILOTE_COUNT, in order of n: found
// among the keys the file holds, so a huge count costs nothing.
void classTahoma::loadPilots(const QHash<QString, QString> &values)
{
    m_pilots.clear();
    const qint64 count = numberOr(values.value(QStringLiteral("PILOTE_COUNT")), 0);
    if (count < 1)
        return;
    static const QRegularExpression urlKey(QStringLiteral("^PILOTE_([1-9][0-9]{0,17})_URL$"));
    QList<QPair<qint64, QString>> found;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        const QRegularExpressionMatch match = urlKey.match(it.key());
        if (!match.hasMatch() || it.value().isEmpty())
            continue;
        const qint64 n = match.captured(1).toLongLong();
        if (n <= count)
            found.append({ n, it.value() });
    }
    std::sort(found.begin(), found.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    for (const auto &pilot : qAsConst(found))
        m_pilots.append({ pilot.second,
            values.value(QStringLiteral("PILOTE_%1_LABEL").arg(QString::number(pilot.first))) });
}

QUrl classTahoma::baseUrl() const
{
    // Built part by part, so that the configured address can only ever be the host.
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    url.setHost(m_ip);
    url.setPort(m_port);
    url.setPath(QStringLiteral("/enduser-mobile-web/1/enduserAPI"));
    return url;
}

QNetworkReply *classTahoma::send(const QString &path, const QByteArray *postBody)
{
    QUrl url = baseUrl();
    url.setPath(url.path() + path);
    QNetworkRequest request(url);
    request.setRawHeader("Authorization", "Bearer " + m_token.toUtf8());
    // The token goes to the gateway alone, never to where an answer points.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setTransferTimeout(DeviceSettings::gateway().requestTimeoutMs);
    m_trust.prepare(request);
    RequestSetup::apply(request, *m_manager);
    QNetworkReply *reply = nullptr;
    if (postBody) {
        request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
        reply = m_manager->post(request, *postBody);
    } else {
        reply = m_manager->get(request);
    }
    m_trust.watch(reply);
    const qint64 maxBytes = DeviceSettings::gateway().maxAnswerBytes;
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply, maxBytes](qint64 received, qint64) {
        if (received <= maxBytes || reply->property(GatewayTrust::failureProperty).isValid())
            return;
        reply->setProperty(GatewayTrust::failureProperty,
            QStringLiteral("Reponse trop volumineuse (plus de %1 octets)").arg(maxBytes));
        reply->abort();
    });
    return reply;
}

void classTahoma::refreshFromBox()
{
    if (m_ip.isEmpty() || m_token.isEmpty()) {
        qCDebug(lcDevices).noquote() << "[Tahoma] refreshFromBox annule : IP ou token vide";
        return;
    }
    if (!m_trust.isConfigured()) {
        // Refused as a network error would come: after construction, through the event loop.
        qCWarning(lcDevices).noquote() << "[Tahoma]" << kNoAnchor;
        QMetaObject::invokeMethod(
            this,
            [this] {
                emit signalConnected(false);
                emit signalError(kNoAnchor);
            },
            Qt::QueuedConnection);
        return;
    }
    QNetworkReply *reply = send(QStringLiteral("/setup/devices"), nullptr);
    connect(reply, &QNetworkReply::finished, this, &classTahoma::onSetupReply);
}

void classTahoma::onSetupReply()
{
    auto *reply = qobject_cast<QNetworkReply *>(sender());
    if (!reply)
        return;
    reply->deleteLater();
    const QString failure = failureOf(reply);
    if (!failure.isEmpty()) {
        qCWarning(lcDevices).noquote() << "[Tahoma] /setup/devices error:" << OutsideText::forLog(failure);
        emit signalConnected(false);
        emit signalError(failure);
        return;
    }
    const QJsonDocument document = QJsonDocument::fromJson(reply->readAll());
    if (!document.isArray()) {
        qCWarning(lcDevices).noquote() << "[Tahoma] /setup/devices : reponse inattendue";
        emit signalError(QStringLiteral("Reponse JSON inattendue"));
        return;
    }

    m_devices.clear();
    GatewayFields gateway;
    const QJsonArray answer = document.array();
    for (const QJsonValue &item : answer) {
        if (!item.isObject())
            continue;
        const QJsonObject object = item.toObject();
        const QJsonObject definition = object.value(QLatin1String("definition")).toObject();
        Device device;
        device.url = object.value(QLatin1String("deviceURL")).toString();
        device.label = object.value(QLatin1String("label")).toString();
        const qsizetype scheme = device.url.indexOf(QLatin1String("://"));
        device.protocol = scheme < 0 ? QString() : device.url.left(scheme);
        device.controllableName = object.value(QLatin1String("controllableName")).toString();
        device.widget = definition.value(QLatin1String("widgetName")).toString();
        const QJsonArray commands = definition.value(QLatin1String("commands")).toArray();
        for (const QJsonValue &command : commands)
            device.commands.append(command.toObject().value(QLatin1String("commandName")).toString());
        m_devices.append(device);

        if (!device.url.contains(QLatin1String("/pod/")))
            continue;
        gateway.model = device.controllableName;
        const QJsonArray states = object.value(QLatin1String("states")).toArray();
        for (const QJsonValue &stateValue : states) {
            const QJsonObject state = stateValue.toObject();
            const QString name = state.value(QLatin1String("name")).toString();
            const QString value = jsonText(state.value(QLatin1String("value")));
            if (name == QLatin1String("core:NameState"))
                gateway.name = value;
            else if (name == QLatin1String("core:LocalIPv4AddressState"))
                gateway.localAddress = value;
            else if (name == QLatin1String("core:CountryCodeState"))
                gateway.country = value;
            else if (name == QLatin1String("internal:LightingLedPodModeState"))
                gateway.ledMode = value;
        }
    }
    writeInfo(gateway);
    emit signalConnected(true);
    emit signalDevicesUpdated(int(m_devices.size()));
    qCDebug(lcDevices).noquote() << "[Tahoma] Decouverte OK :" << m_devices.size() << "elements";
}

void classTahoma::writeInfo(const GatewayFields &gateway)
{
    QList<QByteArray> lines { ruleLine(), "# Informations Somfy TaHoma decouvertes (fichier auto-genere)",
        "# Ne pas editer manuellement : ecrase a chaque demarrage", ruleLine(),
        entry(QStringLiteral("NOM"), gateway.name), entry(QStringLiteral("IP_LOCALE"), gateway.localAddress),
        entry(QStringLiteral("MODELE"), gateway.model), entry(QStringLiteral("PAYS"), gateway.country),
        entry(QStringLiteral("GATEWAY_PIN"), m_gatewayPin),
        entry(QStringLiteral("LED_MODE"), gateway.ledMode), entry(QStringLiteral("BOUTON_1"), {}),
        entry(QStringLiteral("BOUTON_2"), {}), entry(QStringLiteral("BOUTON_3"), {}),
        entry(QStringLiteral("ELEMENT_COUNT"), QString::number(m_devices.size())), QByteArray() };
    for (qsizetype i = 0; i < m_devices.size(); ++i) {
        const Device &device = m_devices.at(i);
        const QString prefix = QStringLiteral("ELEMENT_%1_").arg(i + 1);
        lines.append("# --- Element " + QByteArray::number(i + 1) + " ---");
        lines.append(entry(prefix + QLatin1String("LABEL"), device.label));
        lines.append(entry(prefix + QLatin1String("URL"), device.url));
        lines.append(entry(prefix + QLatin1String("PROTOCOL"), device.protocol));
        lines.append(entry(prefix + QLatin1String("WIDGET"), device.widget));
        lines.append(entry(prefix + QLatin1String("COMMANDS"), device.commands.join(QLatin1Char(','))));
    }
    const QString path = resolvePath(kInfoFile);
    if (!QDir().mkpath(QFileInfo(path).absolutePath()) || !AtomicFile::write(path, withLineEnds(lines)))
        qCWarning(lcDevices).noquote() << "[Tahoma] Echec ecriture" << path;
}

void classTahoma::execCommand(const QList<Pilot> &pilots, const QString &command)
{
    if (pilots.isEmpty() || command.isEmpty())
        return;
    if (m_ip.isEmpty() || m_token.isEmpty()) {
        qCDebug(lcDevices).noquote() << "[Tahoma] IP ou token vide -- commande ignoree";
        return;
    }
    if (!m_trust.isConfigured()) {
        qCWarning(lcDevices).noquote() << "[Tahoma]" << kNoAnchor;
        QMetaObject::invokeMethod(
            this, [this] { emit signalError(kNoAnchor); }, Qt::QueuedConnection);
        return;
    }
    QJsonArray actions;
    for (const Pilot &pilot : pilots) {
        const QJsonObject order { { QStringLiteral("name"), command },
            { QStringLiteral("parameters"), QJsonArray() } };
        actions.append(QJsonObject { { QStringLiteral("commands"), QJsonArray { order } },
            { QStringLiteral("deviceURL"), pilot.url } });
    }
    // QJsonObject keeps its members sorted: the body is compact and in alphabetical order.
    const QJsonObject body { { QStringLiteral("actions"), actions },
        { QStringLiteral("label"), QStringLiteral("lubox - %1").arg(command) } };
    const QByteArray bytes = QJsonDocument(body).toJson(QJsonDocument::Compact);
    QNetworkReply *reply = send(QStringLiteral("/exec/apply"), &bytes);
    reply->setProperty(kCommandProperty, command);
    connect(reply, &QNetworkReply::finished, this, &classTahoma::onExecReply);
}

void classTahoma::onExecReply()
{
    auto *reply = qobject_cast<QNetworkReply *>(sender());
    if (!reply)
        return;
    reply->deleteLater();
    const QString command = reply->property(kCommandProperty).toString();
    const QString failure = failureOf(reply);
    if (!failure.isEmpty()) {
        qCWarning(lcDevices).noquote() << "[Tahoma] /exec/apply error:" << OutsideText::forLog(failure);
        emit signalError(failure);
        return;
    }
    const QString execId
        = jsonText(QJsonDocument::fromJson(reply->readAll()).object().value(QLatin1String("execId")));
    qCDebug(lcDevices).noquote() << "[Tahoma] commande" << command
                                 << "envoyee, execId=" + OutsideText::forLog(execId);
    for (const Pilot &pilot : qAsConst(m_pilots))
        emit signalCommandSent(pilot.label, command);
}

void classTahoma::closeShutters()
{
    if (m_pilots.isEmpty()) {
        qCDebug(lcDevices).noquote() << "[Tahoma] Aucun volet pilote configure -- fermeture ignoree";
        return;
    }
    qCDebug(lcDevices).noquote() << "[Tahoma] Fermeture de" << m_pilots.size() << "volet(s)";
    execCommand(m_pilots, m_closeCommand);
}

void classTahoma::openShutters()
{
    if (m_pilots.isEmpty()) {
        qCDebug(lcDevices).noquote() << "[Tahoma] Aucun volet pilote configure -- ouverture ignoree";
        return;
    }
    qCDebug(lcDevices).noquote() << "[Tahoma] Ouverture de" << m_pilots.size() << "volet(s)";
    execCommand(m_pilots, m_openCommand);
}

void classTahoma::slotPlaylistEvent(int active, QString playlistName, bool loop)
{
    Q_UNUSED(playlistName)
    qCDebug(lcDevices).noquote() << "[Tahoma] slotPlaylistEvent active=" + QString::number(active)
            + " loop=" + QLatin1String(loop ? "true" : "false");
    m_lastEventActive = active;
    if (active == 1) {
        m_eventActive = true;
        m_openDelayTimer->stop();
        closeShutters();
        return;
    }
    m_eventActive = false;
    if (m_openDelay <= 0) {
        qCDebug(lcDevices).noquote()
            << "[Tahoma] DELAI_OUVERTURE_SECONDES non configure -- aucune ouverture automatique";
        return;
    }
    qCDebug(lcDevices).noquote() << "[Tahoma] Playlist normale detectee, ouverture programmee dans"
                                 << m_openDelay << "s";
    // In 64 bits, then held to the timer's largest interval (about 24.8 days): a huge delay
    // must never wrap into one that opens at once.
    constexpr qint64 largest = std::numeric_limits<int>::max();
    m_openDelayTimer->start(int(m_openDelay > largest / 1000 ? largest : m_openDelay * 1000));
}

void classTahoma::onOpenDelayTimeout()
{
    if (!m_eventActive)
        openShutters();
}
