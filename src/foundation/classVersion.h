// The edition presets: process-wide texts that initMaker fills at start-up from the built-in
// preset table and MAKER.lupub, then answered by static getters everywhere (also from the
// transfer worker threads). They are set before any worker thread starts and only read after,
// except Code, NomGroupe and NomPlayer, which the synchronisation engine changes at run time:
// those three are guarded and may be read and set from any thread.
#pragma once

#include <QString>

class classVersion
{
public:
    static QString Marque();
    static void setMarque(const QString &value);
    static QString Model();
    static void setModel(const QString &value);
    static QString VersionName();
    static void setVersionName(const QString &value);
    // "1": the box asks for OEM serial numbers; "0": production serial numbers.
    static QString TypeSerial();
    static void setTypeSerial(const QString &value);
    static QString NomCompteAssociation();
    static void setNomCompteAssociation(const QString &value);
    // Server base URLs, each ending with "/".
    static QString NomDeDomaine();
    static void setNomDeDomaine(const QString &value);
    static QString NomDeDomaineDateTime();
    static void setNomDeDomaineDateTime(const QString &value);
    static QString NomDeDomaineProduction();
    static void setNomDeDomaineProduction(const QString &value);
    static QString Logo();
    static void setLogo(const QString &value);
    // Idle seconds before the player comes back on Windows; "0" switches it off.
    static QString SystemTrayTime();
    static void setSystemTrayTime(const QString &value);
    // Window offset and forced screen size; "-1" means unset.
    static QString MoveX();
    static void setMoveX(const QString &value);
    static QString MoveY();
    static void setMoveY(const QString &value);
    static QString ScreenW();
    static void setScreenW(const QString &value);
    static QString ScreenH();
    static void setScreenH(const QString &value);
    static QString Telecommande();
    static void setTelecommande(const QString &value);
    // Remote-control WebSocket URL; empty switches that channel off.
    static QString WebSocket();
    static void setWebSocket(const QString &value);

    // May change at run time (guarded).
    static QString Code();
    static void setCode(const QString &value);
    static QString NomGroupe();
    static void setNomGroupe(const QString &value);
    static QString NomPlayer();
    static void setNomPlayer(const QString &value);
    // Nothing sets the TV model: always empty.
    static QString TvModel();

    // The platform name settled by start-up.
    static QString System();
    static void setSystem(const QString &value);

    static QString Version();
    // The production base already ends with "/"; the doubled slash before WebManager is kept
    // as the servers have always received it.
    static QString UrlActivation(const QString &codeActivation, const QString &numeroSerie);
    // Whether the kiosk browser is installed on this platform.
    static bool checkBrowser();
};
