<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR" sourcelanguage="fr_FR">
<context>
    <name>LuSync</name>
    <message>
        <source>Synchronisation en cours...</source>
        <translation>Synchronisation en cours...</translation>
    </message>
    <message>
        <source>Résolution:</source>
        <translation>Résolution:</translation>
    </message>
    <message>
        <source>Version:</source>
        <translation>Version:</translation>
    </message>
    <message>
        <source>Configuration</source>
        <translation>Configuration</translation>
    </message>
    <message>
        <source>Usine</source>
        <translation>Usine</translation>
    </message>
    <message>
        <source>Quitter</source>
        <translation>Quitter</translation>
    </message>
</context>
<context>
    <name>EcranPrincipal</name>
    <message>
        <source>Aucun lecteur chargé</source>
        <translation>Aucun lecteur chargé</translation>
    </message>
</context>
<context>
    <name>Usine</name>
    <message>
        <source>Compte:</source>
        <translation>Compte:</translation>
    </message>
    <message>
        <source>Numéro de série:</source>
        <translation>Numéro de série:</translation>
    </message>
    <message>
        <source>Télécommande:</source>
        <translation>Télécommande:</translation>
    </message>
    <message>
        <source>Serveur:</source>
        <translation>Serveur:</translation>
    </message>
    <message>
        <source>Websocket:</source>
        <translation>Websocket:</translation>
    </message>
    <message>
        <source>Marque:</source>
        <translation>Marque:</translation>
    </message>
    <message>
        <source>Modèle:</source>
        <translation>Modèle:</translation>
    </message>
    <message>
        <source>Version:</source>
        <translation>Version:</translation>
    </message>
    <message>
        <source>Chemin:</source>
        <translation>Chemin:</translation>
    </message>
    <message>
        <source>Code:</source>
        <translation>Code:</translation>
    </message>
    <message>
        <source>Système:</source>
        <translation>Système:</translation>
    </message>
    <message>
        <source>Produit:</source>
        <translation>Produit:</translation>
    </message>
    <message>
        <source>Version produit:</source>
        <translation>Version produit:</translation>
    </message>
    <message>
        <source>Kernel:</source>
        <translation>Kernel:</translation>
    </message>
    <message>
        <source>Caméra:</source>
        <translation>Caméra:</translation>
    </message>
    <message>
        <source>Entrer le mot de passe</source>
        <translation>Entrer le mot de passe</translation>
    </message>
    <message>
        <source>Entrer le numéro de la télécommande</source>
        <translation>Entrer le numéro de la télécommande</translation>
    </message>
    <message>
        <source>Entrer le nom du Compte</source>
        <translation>Entrer le nom du Compte</translation>
    </message>
    <message>
        <source>Entrer le numéro de série</source>
        <translation>Entrer le numéro de série</translation>
    </message>
    <message>
        <source>Entrez le chemin du serveur</source>
        <translation>Entrez le chemin du serveur</translation>
    </message>
    <message>
        <source>Entrez le chemin du WebSocket</source>
        <translation>Entrez le chemin du WebSocket</translation>
    </message>
    <message>
        <source>Entrez l&apos;adresse IP de la Caméra</source>
        <translation>Entrez l&apos;adresse IP de la Caméra</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Attention</source>
        <translation>Attention</translation>
    </message>
    <message>
        <source>Voulez-vous quitter?</source>
        <translation>Voulez-vous quitter?</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Valider</source>
        <translation>Valider</translation>
    </message>
</context>
<context>
    <name>VirtualKeyboardDialog</name>
    <message>
        <source>Saisie</source>
        <translation>Saisie</translation>
    </message>
</context>
<context>
    <name>KeyboardDialog</name>
    <message>
        <source>Saisie</source>
        <translation>Saisie</translation>
    </message>
    <message>
        <source>Entrez le texte...</source>
        <translation>Entrez le texte...</translation>
    </message>
    <message>
        <source>Confirmation</source>
        <translation>Confirmation</translation>
    </message>
    <message>
        <source>Voulez-vous continuer ?</source>
        <translation>Voulez-vous continuer ?</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Message d&apos;information</source>
        <translation>Message d&apos;information</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Valider</source>
        <translation>Valider</translation>
    </message>
</context>
<context>
    <name>UsineBackend</name>
    <message>
        <source>Échec de la sauvegarde :</source>
        <translation>Échec de la sauvegarde :</translation>
    </message>
    <message>
        <source>Configuration sauvegardée - REDEMARRAGE DANS 3 Secondes</source>
        <translation>Configuration sauvegardée - REDEMARRAGE DANS 3 Secondes</translation>
    </message>
</context>
<context>
    <name>Network</name>
    <message>
        <source>Réglages réseau et écran</source>
        <translation>Réglages réseau et écran</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>NetworkBackend</name>
    <message>
        <source>Adresse IP:</source>
        <translation>Adresse IP:</translation>
    </message>
    <message>
        <source>Masque:</source>
        <translation>Masque:</translation>
    </message>
    <message>
        <source>Passerelle:</source>
        <translation>Passerelle:</translation>
    </message>
    <message>
        <source>Serveur DNS:</source>
        <translation>Serveur DNS:</translation>
    </message>
    <message>
        <source>Nom (SSID):</source>
        <translation>Nom (SSID):</translation>
    </message>
    <message>
        <source>Mot de passe:</source>
        <translation>Mot de passe:</translation>
    </message>
    <message>
        <source>Liste réseaux:</source>
        <translation>Liste réseaux:</translation>
    </message>
    <message>
        <source>Rotation de l'écran:</source>
        <translation>Rotation de l'écran:</translation>
    </message>
    <message>
        <source>Résolution fixe (LargeurxHauteur) (pixels):</source>
        <translation>Résolution fixe (LargeurxHauteur) (pixels):</translation>
    </message>
    <message>
        <source>Sortie son:</source>
        <translation>Sortie son:</translation>
    </message>
    <message>
        <source>Tactile:</source>
        <translation>Tactile:</translation>
    </message>
    <message>
        <source>Automatique</source>
        <translation>Automatique</translation>
    </message>
    <message>
        <source>90° horaire</source>
        <translation>90° horaire</translation>
    </message>
    <message>
        <source>180°</source>
        <translation>180°</translation>
    </message>
    <message>
        <source>90° AntiHoraire</source>
        <translation>90° AntiHoraire</translation>
    </message>
</context>
<context>
    <name>NumericalClock</name>
    <message>
        <source>Dimanche</source>
        <translation>Dimanche</translation>
    </message>
    <message>
        <source>Lundi</source>
        <translation>Lundi</translation>
    </message>
    <message>
        <source>Mardi</source>
        <translation>Mardi</translation>
    </message>
    <message>
        <source>Mercredi</source>
        <translation>Mercredi</translation>
    </message>
    <message>
        <source>Jeudi</source>
        <translation>Jeudi</translation>
    </message>
    <message>
        <source>Vendredi</source>
        <translation>Vendredi</translation>
    </message>
    <message>
        <source>Samedi</source>
        <translation>Samedi</translation>
    </message>
    <message>
        <source>Janvier</source>
        <translation>Janvier</translation>
    </message>
    <message>
        <source>Février</source>
        <translation>Février</translation>
    </message>
    <message>
        <source>Mars</source>
        <translation>Mars</translation>
    </message>
    <message>
        <source>Avril</source>
        <translation>Avril</translation>
    </message>
    <message>
        <source>Mai</source>
        <translation>Mai</translation>
    </message>
    <message>
        <source>Juin</source>
        <translation>Juin</translation>
    </message>
    <message>
        <source>Juillet</source>
        <translation>Juillet</translation>
    </message>
    <message>
        <source>Août</source>
        <translation>Août</translation>
    </message>
    <message>
        <source>Septembre</source>
        <translation>Septembre</translation>
    </message>
    <message>
        <source>Octobre</source>
        <translation>Octobre</translation>
    </message>
    <message>
        <source>Novembre</source>
        <translation>Novembre</translation>
    </message>
    <message>
        <source>Décembre</source>
        <translation>Décembre</translation>
    </message>
</context>
<context>
    <name>NewsDelegate</name>
    <message>
        <source>Maintenant</source>
        <translation>Maintenant</translation>
    </message>
    <message>
        <source>il y a </source>
        <translation>il y a </translation>
    </message>
    <message>
        <source>minutes</source>
        <translation>minutes</translation>
    </message>
    <message>
        <source>Il y a 1 heure</source>
        <translation>Il y a 1 heure</translation>
    </message>
    <message>
        <source>Il y a </source>
        <translation>Il y a </translation>
    </message>
    <message>
        <source>heures</source>
        <translation>heures</translation>
    </message>
</context>
</TS>
