<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES" sourcelanguage="fr_FR">
<context>
    <name>LuSync</name>
    <message>
        <source>Synchronisation en cours...</source>
        <translation>Sincronización en curso...</translation>
    </message>
    <message>
        <source>Résolution:</source>
        <translation>Resolución:</translation>
    </message>
    <message>
        <source>Version:</source>
        <translation>Versión:</translation>
    </message>
    <message>
        <source>Configuration</source>
        <translation>Configuración</translation>
    </message>
    <message>
        <source>Usine</source>
        <translation>Fábrica</translation>
    </message>
    <message>
        <source>Quitter</source>
        <translation>Salir</translation>
    </message>
</context>
<context>
    <name>EcranPrincipal</name>
    <message>
        <source>Aucun lecteur chargé</source>
        <translation>Ningún reproductor cargado</translation>
    </message>
</context>
<context>
    <name>Usine</name>
    <message>
        <source>Compte:</source>
        <translation>Cuenta:</translation>
    </message>
    <message>
        <source>Numéro de série:</source>
        <translation>Número de serie:</translation>
    </message>
    <message>
        <source>Télécommande:</source>
        <translation>Mando a distancia:</translation>
    </message>
    <message>
        <source>Serveur:</source>
        <translation>Servidor:</translation>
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
        <translation>Modelo:</translation>
    </message>
    <message>
        <source>Version:</source>
        <translation>Versión:</translation>
    </message>
    <message>
        <source>Chemin:</source>
        <translation>Ruta:</translation>
    </message>
    <message>
        <source>Code:</source>
        <translation>Código:</translation>
    </message>
    <message>
        <source>Système:</source>
        <translation>Sistema:</translation>
    </message>
    <message>
        <source>Produit:</source>
        <translation>Producto:</translation>
    </message>
    <message>
        <source>Version produit:</source>
        <translation>Versión del producto:</translation>
    </message>
    <message>
        <source>Kernel:</source>
        <translation>Kernel:</translation>
    </message>
    <message>
        <source>Caméra:</source>
        <translation>Cámara:</translation>
    </message>
    <message>
        <source>Entrer le mot de passe</source>
        <translation>Introduzca la contraseña</translation>
    </message>
    <message>
        <source>Entrer le numéro de la télécommande</source>
        <translation>Introduzca el número del mando a distancia</translation>
    </message>
    <message>
        <source>Entrer le nom du Compte</source>
        <translation>Introduzca el nombre de la cuenta</translation>
    </message>
    <message>
        <source>Entrer le numéro de série</source>
        <translation>Introduzca el número de serie</translation>
    </message>
    <message>
        <source>Entrez le chemin du serveur</source>
        <translation>Introduzca la dirección del servidor</translation>
    </message>
    <message>
        <source>Entrez le chemin du WebSocket</source>
        <translation>Introduzca la dirección del WebSocket</translation>
    </message>
    <message>
        <source>Entrez l&apos;adresse IP de la Caméra</source>
        <translation>Introduzca la dirección IP de la cámara</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Información</translation>
    </message>
    <message>
        <source>Attention</source>
        <translation>Atención</translation>
    </message>
    <message>
        <source>Voulez-vous quitter?</source>
        <translation>¿Desea salir?</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Valider</source>
        <translation>Validar</translation>
    </message>
</context>
<context>
    <name>VirtualKeyboardDialog</name>
    <message>
        <source>Saisie</source>
        <translation>Entrada</translation>
    </message>
</context>
<context>
    <name>KeyboardDialog</name>
    <message>
        <source>Saisie</source>
        <translation>Entrada</translation>
    </message>
    <message>
        <source>Entrez le texte...</source>
        <translation>Introduzca el texto...</translation>
    </message>
    <message>
        <source>Confirmation</source>
        <translation>Confirmación</translation>
    </message>
    <message>
        <source>Voulez-vous continuer ?</source>
        <translation>¿Desea continuar?</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Información</translation>
    </message>
    <message>
        <source>Message d&apos;information</source>
        <translation>Mensaje de información</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Valider</source>
        <translation>Validar</translation>
    </message>
</context>
<context>
    <name>UsineBackend</name>
    <message>
        <source>Échec de la sauvegarde :</source>
        <translation>Error al guardar:</translation>
    </message>
    <message>
        <source>Configuration sauvegardée - REDEMARRAGE DANS 3 Secondes</source>
        <translation>Configuración guardada - REINICIO EN 3 segundos</translation>
    </message>
</context>
<context>
    <name>Network</name>
    <message>
        <source>Réglages réseau et écran</source>
        <translation>Ajustes de red y pantalla</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>NetworkBackend</name>
    <message>
        <source>Adresse IP:</source>
        <translation>Dirección IP:</translation>
    </message>
    <message>
        <source>Masque:</source>
        <translation>Máscara:</translation>
    </message>
    <message>
        <source>Passerelle:</source>
        <translation>Puerta de enlace:</translation>
    </message>
    <message>
        <source>Serveur DNS:</source>
        <translation>Servidor DNS:</translation>
    </message>
    <message>
        <source>Nom (SSID):</source>
        <translation>Nombre (SSID):</translation>
    </message>
    <message>
        <source>Mot de passe:</source>
        <translation>Contraseña:</translation>
    </message>
    <message>
        <source>Liste réseaux:</source>
        <translation>Redes:</translation>
    </message>
    <message>
        <source>Rotation de l'écran:</source>
        <translation>Rotación de pantalla:</translation>
    </message>
    <message>
        <source>Résolution fixe (LargeurxHauteur) (pixels):</source>
        <translation>Resolución fija (AnchoxAlto) (píxeles):</translation>
    </message>
    <message>
        <source>Sortie son:</source>
        <translation>Salida de sonido:</translation>
    </message>
    <message>
        <source>Tactile:</source>
        <translation>Táctil:</translation>
    </message>
    <message>
        <source>Automatique</source>
        <translation>Automático</translation>
    </message>
    <message>
        <source>90° horaire</source>
        <translation>90° horario</translation>
    </message>
    <message>
        <source>180°</source>
        <translation>180°</translation>
    </message>
    <message>
        <source>90° AntiHoraire</source>
        <translation>90° antihorario</translation>
    </message>
</context>
<context>
    <name>NumericalClock</name>
    <message>
        <source>Dimanche</source>
        <translation>Domingo</translation>
    </message>
    <message>
        <source>Lundi</source>
        <translation>Lunes</translation>
    </message>
    <message>
        <source>Mardi</source>
        <translation>Martes</translation>
    </message>
    <message>
        <source>Mercredi</source>
        <translation>Miércoles</translation>
    </message>
    <message>
        <source>Jeudi</source>
        <translation>Jueves</translation>
    </message>
    <message>
        <source>Vendredi</source>
        <translation>Viernes</translation>
    </message>
    <message>
        <source>Samedi</source>
        <translation>Sábado</translation>
    </message>
    <message>
        <source>Janvier</source>
        <translation>Enero</translation>
    </message>
    <message>
        <source>Février</source>
        <translation>Febrero</translation>
    </message>
    <message>
        <source>Mars</source>
        <translation>Marzo</translation>
    </message>
    <message>
        <source>Avril</source>
        <translation>Abril</translation>
    </message>
    <message>
        <source>Mai</source>
        <translation>Mayo</translation>
    </message>
    <message>
        <source>Juin</source>
        <translation>Junio</translation>
    </message>
    <message>
        <source>Juillet</source>
        <translation>Julio</translation>
    </message>
    <message>
        <source>Août</source>
        <translation>Agosto</translation>
    </message>
    <message>
        <source>Septembre</source>
        <translation>Septiembre</translation>
    </message>
    <message>
        <source>Octobre</source>
        <translation>Octubre</translation>
    </message>
    <message>
        <source>Novembre</source>
        <translation>Noviembre</translation>
    </message>
    <message>
        <source>Décembre</source>
        <translation>Diciembre</translation>
    </message>
</context>
<context>
    <name>NewsDelegate</name>
    <message>
        <source>Maintenant</source>
        <translation>Ahora</translation>
    </message>
    <message>
        <source>il y a </source>
        <translation>hace </translation>
    </message>
    <message>
        <source>minutes</source>
        <translation>minutos</translation>
    </message>
    <message>
        <source>Il y a 1 heure</source>
        <translation>Hace 1 hora</translation>
    </message>
    <message>
        <source>Il y a </source>
        <translation>Hace </translation>
    </message>
    <message>
        <source>heures</source>
        <translation>horas</translation>
    </message>
</context>
</TS>
