// One edition's built-in values, chosen by a brand word. initMaker applies a preset before
// MAKER.lupub may override it; the table is a plain function so it can be tested on its own.
// Host names come from the build settings; DORVANE may take its servers from
// DATA/LISTSERVEUR.txt instead.
#pragma once

#include <QString>
#include <QStringList>

struct MakerPreset
{
    QString marque;
    QString model;
    QString versionName;
    QString nomCompteAssociation;
    QString nomDeDomaine;
    QString nomDeDomaineDateTime;
    QString nomDeDomaineProduction;
    QString background;
    QString logo;
    QString systemTrayTime;
    QString moveX;
    QString moveY;
    QString screenW;
    QString screenH;
    QString telecommande;
    QString typeSerial;
    QString webSocket;

    // The first row that names the brand word exactly; every other word gets the default row.
    // productType is the operating system's own answer, not the platform name.
    static MakerPreset forBrand(const QString &brandWord, const QString &productType);

    // "wss://" + the maker's WebSocket host, without a final "/".
    static QString makerWebSocketAddress();
    // The maker's domain names, empty entries left out.
    static QStringList makerDomains();
    // Whether a server base belongs to the maker.
    static bool isMakerServer(const QString &base);
    // TELECOMMANDE of the platform rule: "1" on Raspberry Pi OS, else "0".
    static QString platformTelecommande(const QString &productType);
};
