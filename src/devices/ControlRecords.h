// The data of the control server's fixed-width replies, built from plain values: the identity
// record ("G"), the status record ("D"), the addresses ("H"), the network settings ("I"), the
// Wi-Fi and screen settings ("J") and the scent-diffuser status ("L"). Widths count characters;
// each field is padded with spaces on the right and never cut (but the player name), so a longer
// value shifts the fields after it. The discovery reads "G" and "D" replies of other boxes at the
// same offsets.
#pragma once

#include <QString>

namespace ControlRecords {

// The value padded with spaces on the right to width characters; a longer value stays whole.
QString padded(const QString &value, int width);

struct InformationRecord
{
    QString serial; // NUMEROSERIE, 10
    QString account; // ACCOUNT, 20
    QString brand; // MARQUE, 20
    QString model; // MODELE, 20
    QString version; // VERSION, 10
    QString agencyCode; // CODE AGENCE, 10
    QString shortCode; // SHORTCODE, 10
    QString associationAccount; // 40
    QString domain; // 40
    QString playerName; // 40: a name of 40 characters or more is cut to 37 and "..."
    QString level; // the rest, unpadded
};
QString text(const InformationRecord &record);

struct StatusRecord
{
    bool update = false;
    int playlist = 0;
    int slide = 0;
    int elapsedMs = 0;
    int playState = 3;
    int standby = 1;
    int scentState = 1;
    int volume = 100;
    int scentLevel = 0;
    int brightness = 100;
    int musicPlaylist = 0;
    int musicSlide = 0;
    int musicElapsedMs = 0;
    int musicPlayState = 1;
};
QString text(const StatusRecord &record);

struct AddressRecord
{
    QString platform; // 20
    QString ip; // 20
    QString mac; // 20
    QString netmask; // 20
    QString cameraIp; // 20
    QString productionDomain; // 40
    QString webSocket; // 40
};
QString text(const AddressRecord &record);

struct NetworkRecord
{
    QString mode; // IP_MODE, 10
    QString ip; // 20
    QString mask; // 20
    QString gateway; // 20
    QString dns; // 20
};
QString text(const NetworkRecord &record);

struct WifiScreenRecord
{
    QString ssidCache; // SSIDCACHE, 5
    QString ssid; // #011#, 50
    QString key; // #012#, 100
    QString rotation; // #300#, 5
    QString width; // #LARGEUR#, 10
    QString height; // #HAUTEUR#, 10
};
QString text(const WifiScreenRecord &record);
// The same text with the Wi-Fi key's field as asterisks, for the log.
QString maskedText(const WifiScreenRecord &record);

struct ScentRecord
{
    QString capsuleId; // 20
    QString fragranceId; // 20
    QString fragranceName; // 40
    QString current; // 4
    QString end; // 4
};
QString text(const ScentRecord &record);

} // namespace ControlRecords
