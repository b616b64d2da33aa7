// The owner's side of a transfer worker: it runs one Worker in a thread of lowest priority,
// passes the owner's requests to it as queued calls and re-emits the Worker's answers in the
// owner's thread, so an owner only ever talks to its Controller. Destroying it, or quitting
// the application, stops the thread and waits for it.
#pragma once

#include <QObject>
#include <QString>
#include <QThread>

class Controller : public QObject
{
    Q_OBJECT
public:
    explicit Controller(QObject *parent = nullptr);
    ~Controller() override;

signals:
    void operate(QString);
    void signalurltodownload(QString, QString, int type);
    void signalurltoUpload(QString, QString, QString, int type, int typePath);
    void signalurltoUpload(QString, QString, QString, int type);
    void signalInfo(QString, QString, QString, QString, QString, QString);
    void signalfilepath(QString);
    void signalfileCAPdownload(QString);
    void signalHTTPStatus(QString, int);
    void signalAssociationStatus(bool, QString);
    void signalInfoPlayerStatus(QString error, QString Compte, QString CodePostale, QString Ville,
        QString NomPlayer, QString Groupe, QString Latitude, QString Longitude);
    void signalInfoEventsStatus(QString error, QString Events);
    void signalInfoSerial(QString error, QString Serial, QString shortCode);
    void signalInfoPrice(QString error, QString UrlImage);
    // The error text and the script text, whatever the names say.
    void signalInfoPython(QString error, QString FilePython, QString uuid);
    void signalActivityDownload(int);
    void signalMessage(QString);
    void signalcopyFolder(
        QString Source, QString Destination, bool SourceFileRemove, bool DestinationFileRemove);
    void signalMoveFolder(
        QString Source, QString Destination, bool SourceFileRemove, bool DestinationFileRemove);
    void signalAssociationPlayerHttp(
        QString Compte, QString Login, QString Groupe, QString Serial, QString CodeMacAddress, QString Name);
    void signalInfoPlayerHttp(QString Serial);
    void signalInfoEvents(QString Id);
    void signalNewSerial(QString TypeSerial, QString macAddress);
    void signalNewPrice(QString provRef, QString provWidth, QString provHeight, QString serialNumber);
    void signalNewOlfactif(QString intensity);
    void signalNewNfcTicket(QString Compte, QString Serial);
    void signalStatusOlfactif();
    void signalInfoStatusOlfactif(QString m_strErreurOlfactif, QString m_capsuleId, QString m_fragranceId,
        QString m_fragranceName, QString m_current, QString m_end);
    void signalInfoStatusQrcode(QString m_strErreur, QString m_Id);
    void signalNewBarCode(QString id, QString name);
    void signalNewPython(QString compte, QString uuid);

private:
    void stopThread();

    QThread m_thread;
};
