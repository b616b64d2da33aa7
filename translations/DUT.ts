<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="nl_NL" sourcelanguage="fr_FR">
<context>
    <name>LuSync</name>
    <message>
        <source>Synchronisation en cours...</source>
        <translation>Bezig met synchroniseren...</translation>
    </message>
    <message>
        <source>Résolution:</source>
        <translation>Resolutie:</translation>
    </message>
    <message>
        <source>Version:</source>
        <translation>Versie:</translation>
    </message>
    <message>
        <source>Configuration</source>
        <translation>Instellingen</translation>
    </message>
    <message>
        <source>Usine</source>
        <translation>Fabriek</translation>
    </message>
    <message>
        <source>Quitter</source>
        <translation>Afsluiten</translation>
    </message>
</context>
<context>
    <name>EcranPrincipal</name>
    <message>
        <source>Aucun lecteur chargé</source>
        <translation>Geen speler geladen</translation>
    </message>
</context>
<context>
    <name>Usine</name>
    <message>
        <source>Compte:</source>
        <translation>Account:</translation>
    </message>
    <message>
        <source>Numéro de série:</source>
        <translation>Serienummer:</translation>
    </message>
    <message>
        <source>Télécommande:</source>
        <translation>Afstandsbediening:</translation>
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
        <translation>Merk:</translation>
    </message>
    <message>
        <source>Modèle:</source>
        <translation>Model:</translation>
    </message>
    <message>
        <source>Version:</source>
        <translation>Versie:</translation>
    </message>
    <message>
        <source>Chemin:</source>
        <translation>Pad:</translation>
    </message>
    <message>
        <source>Code:</source>
        <translation>Code:</translation>
    </message>
    <message>
        <source>Système:</source>
        <translation>Systeem:</translation>
    </message>
    <message>
        <source>Produit:</source>
        <translation>Product:</translation>
    </message>
    <message>
        <source>Version produit:</source>
        <translation>Productversie:</translation>
    </message>
    <message>
        <source>Kernel:</source>
        <translation>Kernel:</translation>
    </message>
    <message>
        <source>Caméra:</source>
        <translation>Camera:</translation>
    </message>
    <message>
        <source>Entrer le mot de passe</source>
        <translation>Voer het wachtwoord in</translation>
    </message>
    <message>
        <source>Entrer le numéro de la télécommande</source>
        <translation>Voer het nummer van de afstandsbediening in</translation>
    </message>
    <message>
        <source>Entrer le nom du Compte</source>
        <translation>Voer de accountnaam in</translation>
    </message>
    <message>
        <source>Entrer le numéro de série</source>
        <translation>Voer het serienummer in</translation>
    </message>
    <message>
        <source>Entrez le chemin du serveur</source>
        <translation>Voer het serveradres in</translation>
    </message>
    <message>
        <source>Entrez le chemin du WebSocket</source>
        <translation>Voer het WebSocket-adres in</translation>
    </message>
    <message>
        <source>Entrez l&apos;adresse IP de la Caméra</source>
        <translation>Voer het IP-adres van de camera in</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Informatie</translation>
    </message>
    <message>
        <source>Attention</source>
        <translation>Let op</translation>
    </message>
    <message>
        <source>Voulez-vous quitter?</source>
        <translation>Wilt u afsluiten?</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Annuleren</translation>
    </message>
    <message>
        <source>Valider</source>
        <translation>Bevestigen</translation>
    </message>
</context>
<context>
    <name>VirtualKeyboardDialog</name>
    <message>
        <source>Saisie</source>
        <translation>Invoer</translation>
    </message>
</context>
<context>
    <name>KeyboardDialog</name>
    <message>
        <source>Saisie</source>
        <translation>Invoer</translation>
    </message>
    <message>
        <source>Entrez le texte...</source>
        <translation>Voer de tekst in...</translation>
    </message>
    <message>
        <source>Confirmation</source>
        <translation>Bevestiging</translation>
    </message>
    <message>
        <source>Voulez-vous continuer ?</source>
        <translation>Wilt u doorgaan?</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Informatie</translation>
    </message>
    <message>
        <source>Message d&apos;information</source>
        <translation>Informatiebericht</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Annuleren</translation>
    </message>
    <message>
        <source>Valider</source>
        <translation>Bevestigen</translation>
    </message>
</context>
<context>
    <name>UsineBackend</name>
    <message>
        <source>Échec de la sauvegarde :</source>
        <translation>Opslaan mislukt:</translation>
    </message>
    <message>
        <source>Configuration sauvegardée - REDEMARRAGE DANS 3 Secondes</source>
        <translation>Configuratie opgeslagen - HERSTART OVER 3 seconden</translation>
    </message>
</context>
<context>
    <name>Network</name>
    <message>
        <source>Réglages réseau et écran</source>
        <translation>Netwerk- en scherminstellingen</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Annuleren</translation>
    </message>
</context>
<context>
    <name>NetworkBackend</name>
    <message>
        <source>Adresse IP:</source>
        <translation>IP-adres:</translation>
    </message>
    <message>
        <source>Masque:</source>
        <translation>Masker:</translation>
    </message>
    <message>
        <source>Passerelle:</source>
        <translation>Gateway:</translation>
    </message>
    <message>
        <source>Serveur DNS:</source>
        <translation>DNS-server:</translation>
    </message>
    <message>
        <source>Nom (SSID):</source>
        <translation>Naam (SSID):</translation>
    </message>
    <message>
        <source>Mot de passe:</source>
        <translation>Wachtwoord:</translation>
    </message>
    <message>
        <source>Liste réseaux:</source>
        <translation>Netwerken:</translation>
    </message>
    <message>
        <source>Rotation de l'écran:</source>
        <translation>Schermrotatie:</translation>
    </message>
    <message>
        <source>Résolution fixe (LargeurxHauteur) (pixels):</source>
        <translation>Vaste resolutie (BreedtexHoogte) (pixels):</translation>
    </message>
    <message>
        <source>Sortie son:</source>
        <translation>Geluidsuitgang:</translation>
    </message>
    <message>
        <source>Tactile:</source>
        <translation>Aanraakscherm:</translation>
    </message>
    <message>
        <source>Automatique</source>
        <translation>Automatisch</translation>
    </message>
    <message>
        <source>90° horaire</source>
        <translation>90° rechtsom</translation>
    </message>
    <message>
        <source>180°</source>
        <translation>180°</translation>
    </message>
    <message>
        <source>90° AntiHoraire</source>
        <translation>90° linksom</translation>
    </message>
</context>
<context>
    <name>NumericalClock</name>
    <message>
        <source>Dimanche</source>
        <translation>Zondag</translation>
    </message>
    <message>
        <source>Lundi</source>
        <translation>Maandag</translation>
    </message>
    <message>
        <source>Mardi</source>
        <translation>Dinsdag</translation>
    </message>
    <message>
        <source>Mercredi</source>
        <translation>Woensdag</translation>
    </message>
    <message>
        <source>Jeudi</source>
        <translation>Donderdag</translation>
    </message>
    <message>
        <source>Vendredi</source>
        <translation>Vrijdag</translation>
    </message>
    <message>
        <source>Samedi</source>
        <translation>Zaterdag</translation>
    </message>
    <message>
        <source>Janvier</source>
        <translation>Januari</translation>
    </message>
    <message>
        <source>Février</source>
        <translation>Februari</translation>
    </message>
    <message>
        <source>Mars</source>
        <translation>Maart</translation>
    </message>
    <message>
        <source>Avril</source>
        <translation>April</translation>
    </message>
    <message>
        <source>Mai</source>
        <translation>Mei</translation>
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
        <translation>Augustus</translation>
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
        <translation>December</translation>
    </message>
</context>
<context>
    <name>NewsDelegate</name>
    <message>
        <source>Maintenant</source>
        <translation>Nu</translation>
    </message>
    <message>
        <source>il y a </source>
        <translation>geleden </translation>
    </message>
    <message>
        <source>minutes</source>
        <translation>minuten</translation>
    </message>
    <message>
        <source>Il y a 1 heure</source>
        <translation>1 uur geleden</translation>
    </message>
    <message>
        <source>Il y a </source>
        <translation>Geleden </translation>
    </message>
    <message>
        <source>heures</source>
        <translation>uren</translation>
    </message>
</context>
</TS>
