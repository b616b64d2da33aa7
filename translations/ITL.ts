<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it_IT" sourcelanguage="fr_FR">
<context>
    <name>LuSync</name>
    <message>
        <source>Synchronisation en cours...</source>
        <translation>Sincronizzazione in corso...</translation>
    </message>
    <message>
        <source>Résolution:</source>
        <translation>Risoluzione:</translation>
    </message>
    <message>
        <source>Version:</source>
        <translation>Versione:</translation>
    </message>
    <message>
        <source>Configuration</source>
        <translation>Configurazione</translation>
    </message>
    <message>
        <source>Usine</source>
        <translation>Fabbrica</translation>
    </message>
    <message>
        <source>Quitter</source>
        <translation>Esci</translation>
    </message>
</context>
<context>
    <name>EcranPrincipal</name>
    <message>
        <source>Aucun lecteur chargé</source>
        <translation>Nessun lettore caricato</translation>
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
        <translation>Numero di serie:</translation>
    </message>
    <message>
        <source>Télécommande:</source>
        <translation>Telecomando:</translation>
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
        <translation>Marca:</translation>
    </message>
    <message>
        <source>Modèle:</source>
        <translation>Modello:</translation>
    </message>
    <message>
        <source>Version:</source>
        <translation>Versione:</translation>
    </message>
    <message>
        <source>Chemin:</source>
        <translation>Percorso:</translation>
    </message>
    <message>
        <source>Code:</source>
        <translation>Codice:</translation>
    </message>
    <message>
        <source>Système:</source>
        <translation>Sistema:</translation>
    </message>
    <message>
        <source>Produit:</source>
        <translation>Prodotto:</translation>
    </message>
    <message>
        <source>Version produit:</source>
        <translation>Versione prodotto:</translation>
    </message>
    <message>
        <source>Kernel:</source>
        <translation>Kernel:</translation>
    </message>
    <message>
        <source>Caméra:</source>
        <translation>Telecamera:</translation>
    </message>
    <message>
        <source>Entrer le mot de passe</source>
        <translation>Inserire la password</translation>
    </message>
    <message>
        <source>Entrer le numéro de la télécommande</source>
        <translation>Inserire il numero del telecomando</translation>
    </message>
    <message>
        <source>Entrer le nom du Compte</source>
        <translation>Inserire il nome dell&apos;account</translation>
    </message>
    <message>
        <source>Entrer le numéro de série</source>
        <translation>Inserire il numero di serie</translation>
    </message>
    <message>
        <source>Entrez le chemin du serveur</source>
        <translation>Inserire l&apos;indirizzo del server</translation>
    </message>
    <message>
        <source>Entrez le chemin du WebSocket</source>
        <translation>Inserire l&apos;indirizzo del WebSocket</translation>
    </message>
    <message>
        <source>Entrez l&apos;adresse IP de la Caméra</source>
        <translation>Inserire l&apos;indirizzo IP della telecamera</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Informazione</translation>
    </message>
    <message>
        <source>Attention</source>
        <translation>Attenzione</translation>
    </message>
    <message>
        <source>Voulez-vous quitter?</source>
        <translation>Vuoi uscire?</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Valider</source>
        <translation>Conferma</translation>
    </message>
</context>
<context>
    <name>VirtualKeyboardDialog</name>
    <message>
        <source>Saisie</source>
        <translation>Inserimento</translation>
    </message>
</context>
<context>
    <name>KeyboardDialog</name>
    <message>
        <source>Saisie</source>
        <translation>Inserimento</translation>
    </message>
    <message>
        <source>Entrez le texte...</source>
        <translation>Inserire il testo...</translation>
    </message>
    <message>
        <source>Confirmation</source>
        <translation>Conferma</translation>
    </message>
    <message>
        <source>Voulez-vous continuer ?</source>
        <translation>Vuoi continuare?</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Informazione</translation>
    </message>
    <message>
        <source>Message d&apos;information</source>
        <translation>Messaggio informativo</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Valider</source>
        <translation>Conferma</translation>
    </message>
</context>
<context>
    <name>UsineBackend</name>
    <message>
        <source>Échec de la sauvegarde :</source>
        <translation>Salvataggio non riuscito:</translation>
    </message>
    <message>
        <source>Configuration sauvegardée - REDEMARRAGE DANS 3 Secondes</source>
        <translation>Configurazione salvata - RIAVVIO TRA 3 secondi</translation>
    </message>
</context>
<context>
    <name>Network</name>
    <message>
        <source>Réglages réseau et écran</source>
        <translation>Impostazioni di rete e schermo</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Annulla</translation>
    </message>
</context>
<context>
    <name>NetworkBackend</name>
    <message>
        <source>Adresse IP:</source>
        <translation>Indirizzo IP:</translation>
    </message>
    <message>
        <source>Masque:</source>
        <translation>Maschera:</translation>
    </message>
    <message>
        <source>Passerelle:</source>
        <translation>Gateway:</translation>
    </message>
    <message>
        <source>Serveur DNS:</source>
        <translation>Server DNS:</translation>
    </message>
    <message>
        <source>Nom (SSID):</source>
        <translation>Nome (SSID):</translation>
    </message>
    <message>
        <source>Mot de passe:</source>
        <translation>Password:</translation>
    </message>
    <message>
        <source>Liste réseaux:</source>
        <translation>Reti:</translation>
    </message>
    <message>
        <source>Rotation de l'écran:</source>
        <translation>Rotazione dello schermo:</translation>
    </message>
    <message>
        <source>Résolution fixe (LargeurxHauteur) (pixels):</source>
        <translation>Risoluzione fissa (LarghezzaxAltezza) (pixel):</translation>
    </message>
    <message>
        <source>Sortie son:</source>
        <translation>Uscita audio:</translation>
    </message>
    <message>
        <source>Tactile:</source>
        <translation>Touch:</translation>
    </message>
    <message>
        <source>Automatique</source>
        <translation>Automatica</translation>
    </message>
    <message>
        <source>90° horaire</source>
        <translation>90° orario</translation>
    </message>
    <message>
        <source>180°</source>
        <translation>180°</translation>
    </message>
    <message>
        <source>90° AntiHoraire</source>
        <translation>90° antiorario</translation>
    </message>
</context>
<context>
    <name>NumericalClock</name>
    <message>
        <source>Dimanche</source>
        <translation>Domenica</translation>
    </message>
    <message>
        <source>Lundi</source>
        <translation>Lunedì</translation>
    </message>
    <message>
        <source>Mardi</source>
        <translation>Martedì</translation>
    </message>
    <message>
        <source>Mercredi</source>
        <translation>Mercoledì</translation>
    </message>
    <message>
        <source>Jeudi</source>
        <translation>Giovedì</translation>
    </message>
    <message>
        <source>Vendredi</source>
        <translation>Venerdì</translation>
    </message>
    <message>
        <source>Samedi</source>
        <translation>Sabato</translation>
    </message>
    <message>
        <source>Janvier</source>
        <translation>Gennaio</translation>
    </message>
    <message>
        <source>Février</source>
        <translation>Febbraio</translation>
    </message>
    <message>
        <source>Mars</source>
        <translation>Marzo</translation>
    </message>
    <message>
        <source>Avril</source>
        <translation>Aprile</translation>
    </message>
    <message>
        <source>Mai</source>
        <translation>Maggio</translation>
    </message>
    <message>
        <source>Juin</source>
        <translation>Giugno</translation>
    </message>
    <message>
        <source>Juillet</source>
        <translation>Luglio</translation>
    </message>
    <message>
        <source>Août</source>
        <translation>Agosto</translation>
    </message>
    <message>
        <source>Septembre</source>
        <translation>Settembre</translation>
    </message>
    <message>
        <source>Octobre</source>
        <translation>Ottobre</translation>
    </message>
    <message>
        <source>Novembre</source>
        <translation>Novembre</translation>
    </message>
    <message>
        <source>Décembre</source>
        <translation>Dicembre</translation>
    </message>
</context>
<context>
    <name>NewsDelegate</name>
    <message>
        <source>Maintenant</source>
        <translation>Adesso</translation>
    </message>
    <message>
        <source>il y a </source>
        <translation>fa </translation>
    </message>
    <message>
        <source>minutes</source>
        <translation>minuti</translation>
    </message>
    <message>
        <source>Il y a 1 heure</source>
        <translation>1 ora fa</translation>
    </message>
    <message>
        <source>Il y a </source>
        <translation>Fa </translation>
    </message>
    <message>
        <source>heures</source>
        <translation>ore</translation>
    </message>
</context>
</TS>
