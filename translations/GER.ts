<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="fr_FR">
<context>
    <name>LuSync</name>
    <message>
        <source>Synchronisation en cours...</source>
        <translation>Synchronisierung läuft...</translation>
    </message>
    <message>
        <source>Résolution:</source>
        <translation>Auflösung:</translation>
    </message>
    <message>
        <source>Version:</source>
        <translation>Version:</translation>
    </message>
    <message>
        <source>Configuration</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Usine</source>
        <translation>Werk</translation>
    </message>
    <message>
        <source>Quitter</source>
        <translation>Beenden</translation>
    </message>
</context>
<context>
    <name>EcranPrincipal</name>
    <message>
        <source>Aucun lecteur chargé</source>
        <translation>Kein Player geladen</translation>
    </message>
</context>
<context>
    <name>Usine</name>
    <message>
        <source>Compte:</source>
        <translation>Konto:</translation>
    </message>
    <message>
        <source>Numéro de série:</source>
        <translation>Seriennummer:</translation>
    </message>
    <message>
        <source>Télécommande:</source>
        <translation>Fernbedienung:</translation>
    </message>
    <message>
        <source>Serveur:</source>
        <translation>Server:</translation>
    </message>
    <message>
        <source>Websocket:</source>
        <translation>WebSocket:</translation>
    </message>
    <message>
        <source>Marque:</source>
        <translation>Marke:</translation>
    </message>
    <message>
        <source>Modèle:</source>
        <translation>Modell:</translation>
    </message>
    <message>
        <source>Version:</source>
        <translation>Version:</translation>
    </message>
    <message>
        <source>Chemin:</source>
        <translation>Pfad:</translation>
    </message>
    <message>
        <source>Code:</source>
        <translation>Code:</translation>
    </message>
    <message>
        <source>Système:</source>
        <translation>System:</translation>
    </message>
    <message>
        <source>Produit:</source>
        <translation>Produkt:</translation>
    </message>
    <message>
        <source>Version produit:</source>
        <translation>Produktversion:</translation>
    </message>
    <message>
        <source>Kernel:</source>
        <translation>Kernel:</translation>
    </message>
    <message>
        <source>Caméra:</source>
        <translation>Kamera:</translation>
    </message>
    <message>
        <source>Entrer le mot de passe</source>
        <translation>Passwort eingeben</translation>
    </message>
    <message>
        <source>Entrer le numéro de la télécommande</source>
        <translation>Nummer der Fernbedienung eingeben</translation>
    </message>
    <message>
        <source>Entrer le nom du Compte</source>
        <translation>Kontonamen eingeben</translation>
    </message>
    <message>
        <source>Entrer le numéro de série</source>
        <translation>Seriennummer eingeben</translation>
    </message>
    <message>
        <source>Entrez le chemin du serveur</source>
        <translation>Serveradresse eingeben</translation>
    </message>
    <message>
        <source>Entrez le chemin du WebSocket</source>
        <translation>WebSocket-Adresse eingeben</translation>
    </message>
    <message>
        <source>Entrez l&apos;adresse IP de la Caméra</source>
        <translation>IP-Adresse der Kamera eingeben</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Attention</source>
        <translation>Achtung</translation>
    </message>
    <message>
        <source>Voulez-vous quitter?</source>
        <translation>Möchten Sie beenden?</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Valider</source>
        <translation>Bestätigen</translation>
    </message>
</context>
<context>
    <name>VirtualKeyboardDialog</name>
    <message>
        <source>Saisie</source>
        <translation>Eingabe</translation>
    </message>
</context>
<context>
    <name>KeyboardDialog</name>
    <message>
        <source>Saisie</source>
        <translation>Eingabe</translation>
    </message>
    <message>
        <source>Entrez le texte...</source>
        <translation>Text eingeben...</translation>
    </message>
    <message>
        <source>Confirmation</source>
        <translation>Bestätigung</translation>
    </message>
    <message>
        <source>Voulez-vous continuer ?</source>
        <translation>Möchten Sie fortfahren?</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Message d&apos;information</source>
        <translation>Hinweis</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Valider</source>
        <translation>Bestätigen</translation>
    </message>
</context>
<context>
    <name>UsineBackend</name>
    <message>
        <source>Échec de la sauvegarde :</source>
        <translation>Speichern fehlgeschlagen:</translation>
    </message>
    <message>
        <source>Configuration sauvegardée - REDEMARRAGE DANS 3 Secondes</source>
        <translation>Konfiguration gespeichert - NEUSTART IN 3 Sekunden</translation>
    </message>
</context>
<context>
    <name>Network</name>
    <message>
        <source>Réglages réseau et écran</source>
        <translation>Netzwerk- und Bildschirmeinstellungen</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>NetworkBackend</name>
    <message>
        <source>Adresse IP:</source>
        <translation>IP-Adresse:</translation>
    </message>
    <message>
        <source>Masque:</source>
        <translation>Maske:</translation>
    </message>
    <message>
        <source>Passerelle:</source>
        <translation>Gateway:</translation>
    </message>
    <message>
        <source>Serveur DNS:</source>
        <translation>DNS-Server:</translation>
    </message>
    <message>
        <source>Nom (SSID):</source>
        <translation>Name (SSID):</translation>
    </message>
    <message>
        <source>Mot de passe:</source>
        <translation>Passwort:</translation>
    </message>
    <message>
        <source>Liste réseaux:</source>
        <translation>Netzwerke:</translation>
    </message>
    <message>
        <source>Rotation de l'écran:</source>
        <translation>Bildschirmdrehung:</translation>
    </message>
    <message>
        <source>Résolution fixe (LargeurxHauteur) (pixels):</source>
        <translation>Feste Auflösung (BreitexHöhe) (Pixel):</translation>
    </message>
    <message>
        <source>Sortie son:</source>
        <translation>Tonausgang:</translation>
    </message>
    <message>
        <source>Tactile:</source>
        <translation>Touch:</translation>
    </message>
    <message>
        <source>Automatique</source>
        <translation>Automatisch</translation>
    </message>
    <message>
        <source>90° horaire</source>
        <translation>90° im Uhrzeigersinn</translation>
    </message>
    <message>
        <source>180°</source>
        <translation>180°</translation>
    </message>
    <message>
        <source>90° AntiHoraire</source>
        <translation>90° gegen den Uhrzeigersinn</translation>
    </message>
</context>
<context>
    <name>NumericalClock</name>
    <message>
        <source>Dimanche</source>
        <translation>Sonntag</translation>
    </message>
    <message>
        <source>Lundi</source>
        <translation>Montag</translation>
    </message>
    <message>
        <source>Mardi</source>
        <translation>Dienstag</translation>
    </message>
    <message>
        <source>Mercredi</source>
        <translation>Mittwoch</translation>
    </message>
    <message>
        <source>Jeudi</source>
        <translation>Donnerstag</translation>
    </message>
    <message>
        <source>Vendredi</source>
        <translation>Freitag</translation>
    </message>
    <message>
        <source>Samedi</source>
        <translation>Samstag</translation>
    </message>
    <message>
        <source>Janvier</source>
        <translation>Januar</translation>
    </message>
    <message>
        <source>Février</source>
        <translation>Februar</translation>
    </message>
    <message>
        <source>Mars</source>
        <translation>März</translation>
    </message>
    <message>
        <source>Avril</source>
        <translation>April</translation>
    </message>
    <message>
        <source>Mai</source>
        <translation>Mai</translation>
    </message>
    <message>
        <source>Juin</source>
        <translation>Juni</translation>
    </message>
    <message>
        <source>Juillet</source>
        <translation>Juli</translation>
    </message>
    <message>
        <source>Août</source>
        <translation>August</translation>
    </message>
    <message>
        <source>Septembre</source>
        <translation>September</translation>
    </message>
    <message>
        <source>Octobre</source>
        <translation>Oktober</translation>
    </message>
    <message>
        <source>Novembre</source>
        <translation>November</translation>
    </message>
    <message>
        <source>Décembre</source>
        <translation>Dezember</translation>
    </message>
</context>
<context>
    <name>NewsDelegate</name>
    <message>
        <source>Maintenant</source>
        <translation>Jetzt</translation>
    </message>
    <message>
        <source>il y a </source>
        <translation>vor </translation>
    </message>
    <message>
        <source>minutes</source>
        <translation>Minuten</translation>
    </message>
    <message>
        <source>Il y a 1 heure</source>
        <translation>Vor 1 Stunde</translation>
    </message>
    <message>
        <source>Il y a </source>
        <translation>Vor </translation>
    </message>
    <message>
        <source>heures</source>
        <translation>Stunden</translation>
    </message>
</context>
</TS>
