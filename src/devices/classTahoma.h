// The shutter module: roller shutters driven through a TaHoma gateway's local HTTPS interface
// (bearer token, DATA/TAHOMA_CONFIG.txt). An event playlist closes the configured shutters (the
// pilots); its end opens them after the configured delay. At start the gateway's device list is
// read once into DATA/TAHOMA_INFO.txt, where installers find the command names.
#pragma once

#include "GatewayTrust.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;
class QTimer;

class classTahoma : public QObject
{
    Q_OBJECT
public:
    struct Pilot
    {
        QString url;
        QString label;
    };
    struct Device
    {
        QString url;
        QString label;
        QString protocol;
        QString controllableName;
        QString widget;
        QStringList commands;
    };

    explicit classTahoma(QObject *parent = nullptr);
    ~classTahoma() override;

    // The last event state heard, -1 before any.
    int lastEventActive() const { return m_lastEventActive; }
    QList<Pilot> pilots() const { return m_pilots; }
    QList<Device> devices() const { return m_devices; }

signals:
    void signalConnected(bool ok);
    void signalDevicesUpdated(int count);
    void signalCommandSent(QString label, QString command);
    void signalError(QString reason);

public slots:
    void slotPlaylistEvent(int active, QString playlistName, bool loop);
    void closeShutters();
    void openShutters();

private slots:
    void onSetupReply();
    void onExecReply();
    void onOpenDelayTimeout();

private:
    // What the gateway says of itself in the information file.
    struct GatewayFields
    {
        QString name;
        QString localAddress;
        QString model;
        QString country;
        QString ledMode;
    };

    bool loadConfig();
    void writeDefaultConfig();
    void loadPilots(const QHash<QString, QString> &values);
    QUrl baseUrl() const;
    void refreshFromBox();
    void execCommand(const QList<Pilot> &pilots, const QString &command);
    void writeInfo(const GatewayFields &gateway);
    // The request of every call: token, trust anchor, timeout and answer size bound.
    QNetworkReply *send(const QString &path, const QByteArray *postBody);
    void warnIfReadableByOthers(const QString &path);

    QNetworkAccessManager *m_manager = nullptr;
    QString m_ip;
    int m_port = 8443;
    QString m_token;
    QString m_gatewayPin;
    qint64 m_openDelay = 0;
    QString m_closeCommand = QStringLiteral("close");
    QString m_openCommand = QStringLiteral("open");
    QList<Pilot> m_pilots;
    QList<Device> m_devices;
    QTimer *m_openDelayTimer = nullptr;
    bool m_eventActive = false;
    GatewayTrust m_trust;
    int m_lastEventActive = -1;
};
