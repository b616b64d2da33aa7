<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="el_GR" sourcelanguage="fr_FR">
<context>
    <name>LuSync</name>
    <message>
        <source>Synchronisation en cours...</source>
        <translation>Συγχρονισμός σε εξέλιξη...</translation>
    </message>
    <message>
        <source>Résolution:</source>
        <translation>Ανάλυση:</translation>
    </message>
    <message>
        <source>Version:</source>
        <translation>Έκδοση:</translation>
    </message>
    <message>
        <source>Configuration</source>
        <translation>Ρυθμίσεις</translation>
    </message>
    <message>
        <source>Usine</source>
        <translation>Εργοστάσιο</translation>
    </message>
    <message>
        <source>Quitter</source>
        <translation>Έξοδος</translation>
    </message>
</context>
<context>
    <name>EcranPrincipal</name>
    <message>
        <source>Aucun lecteur chargé</source>
        <translation>Δεν φορτώθηκε πρόγραμμα</translation>
    </message>
</context>
<context>
    <name>Usine</name>
    <message>
        <source>Compte:</source>
        <translation>Λογαριασμός:</translation>
    </message>
    <message>
        <source>Numéro de série:</source>
        <translation>Σειριακός αριθμός:</translation>
    </message>
    <message>
        <source>Télécommande:</source>
        <translation>Τηλεχειριστήριο:</translation>
    </message>
    <message>
        <source>Serveur:</source>
        <translation>Διακομιστής:</translation>
    </message>
    <message>
        <source>Websocket:</source>
        <translation>WebSocket:</translation>
    </message>
    <message>
        <source>Marque:</source>
        <translation>Μάρκα:</translation>
    </message>
    <message>
        <source>Modèle:</source>
        <translation>Μοντέλο:</translation>
    </message>
    <message>
        <source>Version:</source>
        <translation>Έκδοση:</translation>
    </message>
    <message>
        <source>Chemin:</source>
        <translation>Διαδρομή:</translation>
    </message>
    <message>
        <source>Code:</source>
        <translation>Κωδικός:</translation>
    </message>
    <message>
        <source>Système:</source>
        <translation>Σύστημα:</translation>
    </message>
    <message>
        <source>Produit:</source>
        <translation>Προϊόν:</translation>
    </message>
    <message>
        <source>Version produit:</source>
        <translation>Έκδοση προϊόντος:</translation>
    </message>
    <message>
        <source>Kernel:</source>
        <translation>Πυρήνας:</translation>
    </message>
    <message>
        <source>Caméra:</source>
        <translation>Κάμερα:</translation>
    </message>
    <message>
        <source>Entrer le mot de passe</source>
        <translation>Εισαγάγετε τον κωδικό</translation>
    </message>
    <message>
        <source>Entrer le numéro de la télécommande</source>
        <translation>Εισαγάγετε τον αριθμό του τηλεχειριστηρίου</translation>
    </message>
    <message>
        <source>Entrer le nom du Compte</source>
        <translation>Εισαγάγετε το όνομα λογαριασμού</translation>
    </message>
    <message>
        <source>Entrer le numéro de série</source>
        <translation>Εισαγάγετε τον σειριακό αριθμό</translation>
    </message>
    <message>
        <source>Entrez le chemin du serveur</source>
        <translation>Εισαγάγετε τη διεύθυνση του διακομιστή</translation>
    </message>
    <message>
        <source>Entrez le chemin du WebSocket</source>
        <translation>Εισαγάγετε τη διεύθυνση WebSocket</translation>
    </message>
    <message>
        <source>Entrez l&apos;adresse IP de la Caméra</source>
        <translation>Εισαγάγετε τη διεύθυνση IP της κάμερας</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Πληροφορία</translation>
    </message>
    <message>
        <source>Attention</source>
        <translation>Προσοχή</translation>
    </message>
    <message>
        <source>Voulez-vous quitter?</source>
        <translation>Θέλετε να βγείτε;</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Άκυρο</translation>
    </message>
    <message>
        <source>Valider</source>
        <translation>Επικύρωση</translation>
    </message>
</context>
<context>
    <name>VirtualKeyboardDialog</name>
    <message>
        <source>Saisie</source>
        <translation>Εισαγωγή</translation>
    </message>
</context>
<context>
    <name>KeyboardDialog</name>
    <message>
        <source>Saisie</source>
        <translation>Εισαγωγή</translation>
    </message>
    <message>
        <source>Entrez le texte...</source>
        <translation>Εισαγάγετε το κείμενο...</translation>
    </message>
    <message>
        <source>Confirmation</source>
        <translation>Επιβεβαίωση</translation>
    </message>
    <message>
        <source>Voulez-vous continuer ?</source>
        <translation>Θέλετε να συνεχίσετε;</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Πληροφορία</translation>
    </message>
    <message>
        <source>Message d&apos;information</source>
        <translation>Μήνυμα πληροφόρησης</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Άκυρο</translation>
    </message>
    <message>
        <source>Valider</source>
        <translation>Επικύρωση</translation>
    </message>
</context>
<context>
    <name>UsineBackend</name>
    <message>
        <source>Échec de la sauvegarde :</source>
        <translation>Η αποθήκευση απέτυχε:</translation>
    </message>
    <message>
        <source>Configuration sauvegardée - REDEMARRAGE DANS 3 Secondes</source>
        <translation>Οι ρυθμίσεις αποθηκεύτηκαν - ΕΠΑΝΕΚΚΙΝΗΣΗ ΣΕ 3 δευτερόλεπτα</translation>
    </message>
</context>
<context>
    <name>Network</name>
    <message>
        <source>Réglages réseau et écran</source>
        <translation>Ρυθμίσεις δικτύου και οθόνης</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Άκυρο</translation>
    </message>
</context>
<context>
    <name>NetworkBackend</name>
    <message>
        <source>Adresse IP:</source>
        <translation>Διεύθυνση IP:</translation>
    </message>
    <message>
        <source>Masque:</source>
        <translation>Μάσκα:</translation>
    </message>
    <message>
        <source>Passerelle:</source>
        <translation>Πύλη:</translation>
    </message>
    <message>
        <source>Serveur DNS:</source>
        <translation>Διακομιστής DNS:</translation>
    </message>
    <message>
        <source>Nom (SSID):</source>
        <translation>Όνομα (SSID):</translation>
    </message>
    <message>
        <source>Mot de passe:</source>
        <translation>Κωδικός:</translation>
    </message>
    <message>
        <source>Liste réseaux:</source>
        <translation>Δίκτυα:</translation>
    </message>
    <message>
        <source>Rotation de l'écran:</source>
        <translation>Περιστροφή οθόνης:</translation>
    </message>
    <message>
        <source>Résolution fixe (LargeurxHauteur) (pixels):</source>
        <translation>Σταθερή ανάλυση (ΠλάτοςxΎψος) (pixels):</translation>
    </message>
    <message>
        <source>Sortie son:</source>
        <translation>Έξοδος ήχου:</translation>
    </message>
    <message>
        <source>Tactile:</source>
        <translation>Αφή:</translation>
    </message>
    <message>
        <source>Automatique</source>
        <translation>Αυτόματο</translation>
    </message>
    <message>
        <source>90° horaire</source>
        <translation>90° δεξιόστροφα</translation>
    </message>
    <message>
        <source>180°</source>
        <translation>180°</translation>
    </message>
    <message>
        <source>90° AntiHoraire</source>
        <translation>90° αριστερόστροφα</translation>
    </message>
</context>
<context>
    <name>NumericalClock</name>
    <message>
        <source>Dimanche</source>
        <translation>Κυριακή</translation>
    </message>
    <message>
        <source>Lundi</source>
        <translation>Δευτέρα</translation>
    </message>
    <message>
        <source>Mardi</source>
        <translation>Τρίτη</translation>
    </message>
    <message>
        <source>Mercredi</source>
        <translation>Τετάρτη</translation>
    </message>
    <message>
        <source>Jeudi</source>
        <translation>Πέμπτη</translation>
    </message>
    <message>
        <source>Vendredi</source>
        <translation>Παρασκευή</translation>
    </message>
    <message>
        <source>Samedi</source>
        <translation>Σάββατο</translation>
    </message>
    <message>
        <source>Janvier</source>
        <translation>Ιανουάριος</translation>
    </message>
    <message>
        <source>Février</source>
        <translation>Φεβρουάριος</translation>
    </message>
    <message>
        <source>Mars</source>
        <translation>Μάρτιος</translation>
    </message>
    <message>
        <source>Avril</source>
        <translation>Απρίλιος</translation>
    </message>
    <message>
        <source>Mai</source>
        <translation>Μάιος</translation>
    </message>
    <message>
        <source>Juin</source>
        <translation>Ιούνιος</translation>
    </message>
    <message>
        <source>Juillet</source>
        <translation>Ιούλιος</translation>
    </message>
    <message>
        <source>Août</source>
        <translation>Αύγουστος</translation>
    </message>
    <message>
        <source>Septembre</source>
        <translation>Σεπτέμβριος</translation>
    </message>
    <message>
        <source>Octobre</source>
        <translation>Οκτώβριος</translation>
    </message>
    <message>
        <source>Novembre</source>
        <translation>Νοέμβριος</translation>
    </message>
    <message>
        <source>Décembre</source>
        <translation>Δεκέμβριος</translation>
    </message>
</context>
<context>
    <name>NewsDelegate</name>
    <message>
        <source>Maintenant</source>
        <translation>Τώρα</translation>
    </message>
    <message>
        <source>il y a </source>
        <translation>πριν </translation>
    </message>
    <message>
        <source>minutes</source>
        <translation>λεπτά</translation>
    </message>
    <message>
        <source>Il y a 1 heure</source>
        <translation>Πριν 1 ώρα</translation>
    </message>
    <message>
        <source>Il y a </source>
        <translation>Πριν </translation>
    </message>
    <message>
        <source>heures</source>
        <translation>ώρες</translation>
    </message>
</context>
</TS>
