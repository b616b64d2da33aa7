<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="fr_FR">
<context>
    <name>LuSync</name>
    <message>
        <source>Synchronisation en cours...</source>
        <translation>Synchronizing...</translation>
    </message>
    <message>
        <source>Résolution:</source>
        <translation>Resolution:</translation>
    </message>
    <message>
        <source>Version:</source>
        <translation>Version:</translation>
    </message>
    <message>
        <source>Configuration</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Usine</source>
        <translation>Factory</translation>
    </message>
    <message>
        <source>Quitter</source>
        <translation>Quit</translation>
    </message>
</context>
<context>
    <name>EcranPrincipal</name>
    <message>
        <source>Aucun lecteur chargé</source>
        <translation>No player loaded</translation>
    </message>
</context>
<context>
    <name>Usine</name>
    <message>
        <source>Réglages usine</source>
        <translation>Factory settings</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>Network</name>
    <message>
        <source>Réglages réseau et écran</source>
        <translation>Network and screen settings</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>NetworkBackend</name>
    <message>
        <source>Adresse IP:</source>
        <translation>IP address:</translation>
    </message>
    <message>
        <source>Masque:</source>
        <translation>Mask:</translation>
    </message>
    <message>
        <source>Passerelle:</source>
        <translation>Gateway:</translation>
    </message>
    <message>
        <source>Serveur DNS:</source>
        <translation>DNS server:</translation>
    </message>
    <message>
        <source>Nom (SSID):</source>
        <translation>Name (SSID):</translation>
    </message>
    <message>
        <source>Mot de passe:</source>
        <translation>Password:</translation>
    </message>
    <message>
        <source>Liste réseaux:</source>
        <translation>Networks:</translation>
    </message>
    <message>
        <source>Rotation de l'écran:</source>
        <translation>Screen rotation:</translation>
    </message>
    <message>
        <source>Résolution fixe (LargeurxHauteur) (pixels):</source>
        <translation>Fixed resolution (WidthxHeight) (pixels):</translation>
    </message>
    <message>
        <source>Sortie son:</source>
        <translation>Sound output:</translation>
    </message>
    <message>
        <source>Tactile:</source>
        <translation>Touch:</translation>
    </message>
    <message>
        <source>Automatique</source>
        <translation>Automatic</translation>
    </message>
    <message>
        <source>90° horaire</source>
        <translation>90° clockwise</translation>
    </message>
    <message>
        <source>180°</source>
        <translation>180°</translation>
    </message>
    <message>
        <source>90° AntiHoraire</source>
        <translation>90° anticlockwise</translation>
    </message>
</context>
</TS>
