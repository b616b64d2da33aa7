import QtQuick
import "kocam"
import "talveride"

// The player page: lays out up to four zones from the player's zone percentages and rotation,
// hands each zone its slide lists, asks the engine for the next player once every zone has
// gone through its list, and carries what lies over all zones: the black screen, the touch web
// site and its browser, the receipt panel, the camera client, the status icon and the logo.
Rectangle {
    id: page

    property QtObject playerBackend: null
    // The platform's screen rules, read once from the shell.
    readonly property var platformFacts: luBoxBackend.platformFacts
    property string degre: ""
    property string marque: ""
    property string managerplaying: ""
    property string intouchmanagement: ""
    property string ecranLED: ""
    property int nbreTouch: 0
    property real memOpacityEcran1: 0
    property real memOpacityEcran2: 0
    property real memOpacityEcran3: 0
    property real memOpacityEcran4: 0
    property string urlSiteWeb: ""
    property bool pageWebPermanentActive: false
    property bool ticketVisible: settings ? settings.ticketVisible : false
    property string jsonpath: settings ? settings.jsonPath : ""
    property string ticketMode: settings ? settings.ticketMode : ""
    property string systemMarque: settings ? settings.systemMarque : ""
    property string systemPath: settings ? settings.systemPath : ""
    property int intervalTimeRefresh: playerBackend ? playerBackend.intervalTimeRefresh : 1800000
    property int memHauteur: 0
    property int memLargeur: 0

    // Single-loop mode asked in this update; it outlives the init() of the size notification.
    property bool boucleUniqueActive: false
    property bool boucleUniqueDemandee: false

    // The maker's pages: the exit page closes the touch site; the waiting picture is its start.
    property string exitPageUrl: playerBackend && playerBackend.exitPageUrl ? playerBackend.exitPageUrl : ""
    readonly property string makerBase: {
        var m = /^([a-z]+:\/\/[^\/]+)/i.exec(exitPageUrl)
        return m ? m[1] : ""
    }

    property QtObject settings: playerBackend ? playerBackend.systemSettings : null
    property QtObject controller: playerBackend ? playerBackend.playerController : null
    readonly property var zones: [ecran1, ecran2, ecran3, ecran4]
    property alias mainArea: rectanglePrincipal
    property alias noDisplayPicture: noDisplay
    property alias statusIcon: statusIcon
    property alias numericalClock: numericalClock
    property alias touchSite: webtactile
    property alias browser: webBrowser
    property alias tapValidation: timeValidationTouch
    property alias blackOverlay: ecranNoir
    property alias receipt: myTalveride

    color: "black"
    clip: true
    width: 960
    height: 540

    // -----------------------------------------------------------------------------------------
    // Catching up: the engine may have fed the zones before this page existed.

    onPlayerBackendChanged: {
        if (!playerBackend)
            return
        settings = playerBackend.systemSettings
        controller = playerBackend.playerController
        if (playerBackend.ecranPourcentageList && playerBackend.ecranPourcentageList.length > 0) {
            sizeEcranReady()
            for (var n = 1; n <= 4; ++n) {
                if (playerBackend["screen" + n + "Data"].hasData)
                    dataUpdated(n)
            }
        }
    }

    // -----------------------------------------------------------------------------------------
    // Engine notifications.

    function sizeEcranReady() {
        var e = playerBackend
        console.log("sizeEcranReady: degre=" + e.mediaDegre + " largeur=" + e.ecranLargeur + " hauteur="
                    + e.ecranHauteur + " zones=" + e.ecranPourcentageList + " marque=" + e.marque
                    + " manager=" + e.managerPlaying + " touch=" + e.inTouchManagement + " led=" + e.ecranLED)
        if (!boucleUniqueDemandee)
            boucleUniqueActive = false
        boucleUniqueDemandee = false
        init()
        showLocalSizeEcran(e.mediaDegre, e.ecranLargeur, e.ecranHauteur, e.ecranPourcentageList, e.marque,
                           e.managerPlaying, e.inTouchManagement, e.ecranLED)
    }

    function dataUpdated(n) {
        var z = zones[n - 1]
        var suffix = n === 1 ? "!" : " ECRAN " + n + "!"
        var e = playerBackend
        var t = e.screenTimeManager["ecran" + n]
        console.log("MISE A JOUR DES DONNEES DATE ET TEMPS" + suffix)
        z.playlistDateDebut = t.dateDebut
        z.playlistDateFin = t.dateFin
        z.playlistTimeDebut = t.timeDebut
        z.playlistTimeFin = t.timeFin
        z.playlistDateDebut2 = t.dateDebut2
        z.playlistDateFin2 = t.dateFin2
        z.playlistTimeDebut2 = t.timeDebut2
        z.playlistTimeFin2 = t.timeFin2
        z.playlistDayOfWeek = t.dayOfWeek
        z.playlistDayOfWeek2 = t.dayOfWeek2
        var m = e.meteoManager["ecran" + n]
        console.log("MISE A JOUR DES DONNEES METEO" + suffix)
        z.playlistMeteoCity = m.city
        z.playlistMeteoLangue = m.langue
        z.playlistMeteoZip = m.zip
        var r = e.rssManager["ecran" + n]
        console.log("MISE A JOUR DES DONNEES FLUX RSS" + suffix)
        z.playlistRssAdress = r.adress
        z.playlistRssDelay = r.delay
        var w = e.webPageManager["ecran" + n]
        console.log("MISE A JOUR DES DONNEES WEB" + suffix)
        z.playlistWebAdress = w.adress
        z.playlistWebRefresh = w.refresh
        z.playlistWebJs = w.jsScript
        var s = e.scrollingTextManager["ecran" + n]
        console.log("MISE A JOUR DES DONNEES TEXTE DEFILEMENT" + suffix)
        z.playlistText = s.text
        z.playlistTextColor = s.textColor
        z.playlistTextBackgroundColor = s.backgroundColor
        var d = e["screen" + n + "Data"]
        console.log("MISE A JOUR DES DONNEES MEDIAS" + suffix)
        z.playlistEnable = d.enableList
        z.playlistType = d.typeList
        z.playlistDelay = d.delayList
        z.playlistVideo = d.videoList
        z.playlistImage = d.imageList
        z.playlistOpacity = d.opacityList
        z.playlistTxt = d.txtList
        z.playlistNomAffiche = d.nomList
        z.index = controller.getIndexEcran(n - 1)
        z.setpositionVideo = controller.getPositionVideo(n - 1)
        z.settempsEcoule = controller.getTempsEcoule(n - 1)
        z.durationOpacity = settings.systemDureeOpacite
        z.mediaEcranPresent = true
        z.goToNextMedia()
        if (n === 1) {
            for (var i = 0; i < 4; ++i)
                zones[i].currentdayOfWeek = settings.currentDayOfWeek
        }
    }

    // -----------------------------------------------------------------------------------------
    // Layout.

    function showLocalSizeEcran(rotation, largeur, hauteur, pourcentages, marqueValue, manager, touch, led) {
        degre = rotation
        marque = marqueValue
        managerplaying = manager
        intouchmanagement = touch
        ecranLED = led
        init()
        nbreTouch = 0
        console.log("********Rotation=" + rotation)
        console.log("***EcranLargeur=" + largeur)
        console.log("***EcranHauteur=" + hauteur)
        var w = parseInt(largeur, 10)
        var h = parseInt(hauteur, 10)
        if (!isNaN(w) && !isNaN(h)) {
            page.width = w
            page.height = h
            rectanglePrincipal.width = w
            rectanglePrincipal.height = h
        }
        var areaW = rectanglePrincipal.width
        var areaH = rectanglePrincipal.height
        if (manager === "PLAYER") {
            rectanglePrincipal.state = led === "OUI" ? "ECRANLED" : "NORMAL"
            var quarter = rotation === "90" || rotation === "-90"
            if (quarter && page.height > page.width) {
                for (var a = 0; a < 4; ++a)
                    zones[a].orientation = "0"
                rectanglePrincipal.rotation = 0
            } else if (rotation !== "NULL") {
                for (var b = 0; b < 4; ++b)
                    zones[b].orientation = rotation
                rectanglePrincipal.rotation = rotation === "90" ? 90 : (rotation === "-90" ? -90 : 0)
                if (quarter) {
                    areaW = page.height
                    areaH = page.width
                }
            }
        }
        if (String(areaH) !== "-1" && String(areaW) !== "-1") {
            rectanglePrincipal.width = areaW
            rectanglePrincipal.height = areaH
        }
        memLargeur = rectanglePrincipal.width
        memHauteur = rectanglePrincipal.height

        for (var c = 0; c < 4; ++c)
            zones[c].opacity = 0
        var list = pourcentages || []
        for (var i = 0; i < list.length && i < 4; ++i) {
            var parts = String(list[i]).split("-")
            if (i === 3 && parts[0] === "0" && parts[1] === "80" && parts[2] === "20" && parts[3] === "20") {
                placeItem(numericalClock, parts)
                numericalClock.opacity = 1
                continue
            }
            var z = zones[i]
            z.screenNumber = i + 1
            z.opacity = 1
            z.boucleTerminee = false
            placeItem(z, parts)
            z.largeurEcran = String(rectanglePrincipal.width)
            z.hauteurEcran = String(rectanglePrincipal.height)
        }
        myTalveride.x = ecran1.x
        myTalveride.y = ecran1.y
        myTalveride.width = ecran1.width
        myTalveride.height = ecran1.height
        myTalveride.opacity = 1
        for (var j = 0; j < 4; ++j) {
            var zz = zones[j]
            if (rotation === "0")
                zz.playlistRssOrientation = (j >= 2 && zz.width > 6 * zz.height) ? 1 : 0
            else if (zz.opacity === 1)
                zz.playlistRssOrientation = 1
        }
    }

    function placeItem(item, parts) {
        var areaW = rectanglePrincipal.width
        var areaH = rectanglePrincipal.height
        item.x = Math.floor(areaW * Number(parts[0]) / 100)
        item.y = Math.floor(areaH * Number(parts[1]) / 100)
        item.width = Math.floor(areaW * Number(parts[2]) / 100)
        item.height = Math.floor(areaH * Number(parts[3]) / 100)
    }

    // -----------------------------------------------------------------------------------------
    // Loop end, taps, the touch site and the status icon.

    function boucleUpdate() {
        var flags = []
        for (var i = 0; i < 4; ++i) {
            var z = zones[i]
            var inPlay = z.opacity === 1 || !z.validOpacity
            flags.push(!inPlay || z.boucleTerminee || !z.mediaEcranPresent)
        }
        console.log("-------------->boucleUpdate--FlagEcran1=" + flags[0] + " FlagEcran2=" + flags[1]
                    + " FlagEcran3=" + flags[2] + " FlagEcran4=" + flags[3])
        if (flags[0] && flags[1] && flags[2] && flags[3] && !myTalveride.ready)
            endLoop("-------------->qmlSignalTimeBoucle")
    }

    function endLoop(message) {
        for (var i = 0; i < 4; ++i)
            zones[i].boucleTerminee = false
        console.log(message)
        if (playerBackend)
            playerBackend.slotTempsBoucle()
    }

    function mouseClicked() {
        if (pageWebPermanentActive)
            return
        console.log("onMouseClickChanged!!!")
        nbreTouch++
        if (nbreTouch > 100) {
            timeValidationTouch.stop()
            console.log("****timeValidationTouch.stop()****")
            nbreTouch = 0
            playerBackend.slotPassword()
        } else if (urlSiteWeb !== "") {
            if (!webBrowser.shownBrowser) {
                console.log("timeValidationTouch.restart()")
                timeValidationTouch.restart()
            } else {
                console.log("timeValidationTouch non active")
            }
        } else {
            console.log("timeValidationTouch.restart() n'est pas activé!!! urlSiteWeb est vide!!!")
        }
    }

    function isExitPage(address) {
        return exitPageUrl !== "" && String(address) === exitPageUrl
    }

    function showLocalSiteWebTactile(address, timeout) {
        console.log("-->siteWebUrl=" + address)
        console.log("-->siteWebTimeout=" + timeout)
        urlSiteWeb = address
        if (isExitPage(address)) {
            webtactile.stopWebTactile()
        } else if (address !== "" && address !== "NULL") {
            webtactile.webSiteTactileUrl = address
            webtactile.webSiteTimeout = timeout
            if (timeout === "OFF" || timeout === "") {
                webtactile.init()
                initStop()
            }
        } else {
            webtactile.webSiteTactileUrl = ""
            webtactile.webSiteTimeout = ""
        }
    }

    function showCurrentStatus(status) {
        console.log("CurrentStatus=" + status)
        if (status === "1") {
            statusIcon.source = "qrc:/img/Update.png"
            statusIcon.opacity = 0.8
        } else if (status === "2") {
            statusIcon.source = "qrc:/img/Finish.png"
            statusIcon.opacity = 1
            timeStatus.restart()
        } else if (status === "8") {
            init()
        } else if (status === "9") {
            restart()
        } else {
            statusIcon.opacity = statusIcon.opacity === 1 ? 0.99 : 0
        }
    }

    // -----------------------------------------------------------------------------------------
    // Operations on the zones.

    function resetStatusIcon() {
        statusIcon.source = "qrc:/img/Finish.png"
        statusIcon.opacity = 0
        timeStatus.restart()
    }

    function saveOpacities() {
        memOpacityEcran1 = ecran1.opacity
        memOpacityEcran2 = ecran2.opacity
        memOpacityEcran3 = ecran3.opacity
        memOpacityEcran4 = ecran4.opacity
    }

    function init() {
        if (platformFacts.transparentPage)
            page.color = "transparent"
        resetStatusIcon()
        for (var i = 0; i < 4; ++i) {
            var z = zones[i]
            z.opacity = 0
            z.mediaEcranPresent = false
            z.systemPath = systemPath
            z.index = 0
            z.initStop()
            z.pasNessaireDeTerminerLaBoucle = boucleUniqueActive
        }
        numericalClock.opacity = 0
        webtactile.shown = false
        noDisplay.shown = true
        noDisplay.opacity = 1
    }

    function initStop() {
        if (platformFacts.transparentPage)
            page.color = "transparent"
        resetStatusIcon()
        saveOpacities()
        for (var i = 0; i < 4; ++i) {
            zones[i].opacity = 0
            zones[i].initStop()
        }
        numericalClock.opacity = 0
    }

    function playStop() {
        console.log("-------------->playStop")
        if (platformFacts.transparentPage)
            page.color = "transparent"
        resetStatusIcon()
        saveOpacities()
        for (var i = 0; i < 4; ++i)
            zones[i].initStop()
    }

    function restart() {
        console.log("***EcranPrincipal->restart*** " + ecran1.opacity + " " + ecran1.validOpacity)
        for (var i = 0; i < 4; ++i) {
            if (zones[i].opacity === 1 || !zones[i].validOpacity)
                zones[i].goToNextMedia()
        }
    }

    function restoreOpacities() {
        ecran1.opacity = memOpacityEcran1
        ecran2.opacity = memOpacityEcran2
        ecran3.opacity = memOpacityEcran3
        ecran4.opacity = memOpacityEcran4
    }

    // -----------------------------------------------------------------------------------------
    // Connections to the engine, its settings and its controller.

    Connections {
        target: page.playerBackend
        function onSizeEcranReady() { page.sizeEcranReady() }
        function onInitializedChanged() {
            console.log("État d'initialisation: " + page.playerBackend.initialized)
            page.init()
        }
        function onMouseClickChanged() { page.mouseClicked() }
    }
    Connections {
        target: page.playerBackend ? page.playerBackend.screen1Data : null
        function onDataUpdated() { page.dataUpdated(1) }
    }
    Connections {
        target: page.playerBackend ? page.playerBackend.screen2Data : null
        function onDataUpdated() { page.dataUpdated(2) }
    }
    Connections {
        target: page.playerBackend ? page.playerBackend.screen3Data : null
        function onDataUpdated() { page.dataUpdated(3) }
    }
    Connections {
        target: page.playerBackend ? page.playerBackend.screen4Data : null
        function onDataUpdated() { page.dataUpdated(4) }
    }
    Connections {
        target: page.settings
        function onCurrentStatusChanged() { page.showCurrentStatus(page.settings.currentStatus) }
        function onMouseXChanged() { webtactile.mouseX = page.settings.mouseX }
        function onMouseYChanged() { webtactile.mouseY = page.settings.mouseY }
        function onMusiqueFileChanged() { webtactile.fileMusique = page.settings.musiqueFile }
        function onCommandPlayeurChanged() {
            console.log("Commande playeur: " + page.settings.commandPlayeur)
            for (var i = 0; i < 4; ++i)
                page.zones[i].commandManuel = page.settings.commandPlayeur
        }
        function onCommandVolumeChanged() { console.log("setVolume=" + page.settings.commandVolume) }
        function onSiteWebTactileUrlChanged() {
            page.showLocalSiteWebTactile(page.settings.siteWebTactileUrl, page.settings.siteWebTactileTimeout)
        }
        function onSinglePlayeurChanged() { console.log("showSinglePlayeur=" + page.settings.singlePlayeur) }
        function onVideoSynchroPositionChanged() {
            console.log("Position vidéo: " + page.settings.videoSynchroPosition)
            ecran1.setSeekSynchro(page.settings.videoSynchroPosition)
        }
        function onPlaylistSlideChanged() {
            var s = page.settings
            console.log("setPlaylistSlide->indexCmd=" + s.playlistCommand + " indexSlide=" + s.playlistSlide
                        + " nextMedia=" + s.playlistNextMedia)
            ecran1.indexCommand = s.playlistCommand
            ecran1.indexManual = s.playlistSlide
            if (s.playlistNextMedia)
                ecran1.goToNextMedia()
        }
        function onBacheImageActiveChanged() {
            console.log("Bache image: " + page.settings.bacheImageActive)
            for (var i = 0; i < 4; ++i)
                page.zones[i].activeBacheImage = page.settings.bacheImageActive
        }
        function onRequestRestart() {
            console.log("Restart demandé")
            page.restart()
        }
        function onRequestShowTouchEcran() {
            console.log("Affichage écran tactile demandé")
            page.nbreTouch = 0
            timeTouchezEcran.restart()
        }
        function onRequestInitStop() {
            console.log("InitStop demandé")
            page.initStop()
        }
        function onRequestBoucleUnique() {
            console.log("Boucle unique demandée")
            page.boucleUniqueActive = true
            page.boucleUniqueDemandee = true
            for (var i = 0; i < 4; ++i)
                page.zones[i].pasNessaireDeTerminerLaBoucle = true
        }
        function onRequestActiveTactile() {
            console.log("Activation tactile demandée")
            timeValidationTouch.restart()
        }
    }
    Connections {
        target: page.controller
        function onScreenDataChanged(screenIndex) {
            if (screenIndex >= 0 && screenIndex < 4)
                page.zones[screenIndex].index = page.controller.getIndexEcran(screenIndex)
        }
    }

    // -----------------------------------------------------------------------------------------
    // Timers.

    Timer {
        id: timeValidationTouch
        interval: 500
        repeat: false
        onTriggered: {
            page.nbreTouch = 0
            if (!webtactile.shown && !webBrowser.shownBrowser) {
                console.log("timeValidationTouch")
                webtactile.init()
                page.playStop()
            }
        }
    }
    Timer {
        id: timeTouchezEcran
        interval: 1000
        repeat: false
        onTriggered: console.log("Timeout timeTouchezEcran")
    }
    Timer {
        id: timeStatus
        interval: 3000
        repeat: true
        onTriggered: {
            statusIcon.opacity = 0
            if (page.systemMarque === "NORVA")
                logo.source = "qrc:/img/MarqueLogo/LogoNORVA.png"
            else if (page.systemMarque === "KORVELINE")
                logo.source = "qrc:/img/MarqueLogo/LogoKORVELINE.png"
        }
    }

    // -----------------------------------------------------------------------------------------
    // The main area.

    // A zone at full opacity that fills the main area hides all under it: that is then neither
    // decoded nor drawn. It counts as uncovered only once the zones stay away past the current
    // turn of the event loop: a reload that takes them away and back in one go (a loop's end)
    // decodes nothing.
    readonly property bool areaFilled: zones.some(function (z) {
        return z.visible && z.opacity === 1 && z.x <= 0 && z.y <= 0
            && z.x + z.width >= rectanglePrincipal.width && z.y + z.height >= rectanglePrincipal.height
    })
    property bool areaCovered: false
    onAreaFilledChanged: {
        if (areaFilled)
            areaCovered = true
        else
            uncoverCheck.restart()
    }
    Timer {
        id: uncoverCheck
        interval: 0
        onTriggered: page.areaCovered = page.areaFilled
    }

    Rectangle {
        id: rectanglePrincipal
        color: page.areaCovered ? "transparent" : "red"
        clip: true
        width: 960
        height: 540
        state: "NORMAL"
        states: [
            State {
                name: "ECRANLED"
                AnchorChanges { target: rectanglePrincipal; anchors.left: page.left; anchors.top: page.top
                    anchors.horizontalCenter: undefined; anchors.verticalCenter: undefined }
            },
            State {
                name: "NORMAL"
                AnchorChanges { target: rectanglePrincipal; anchors.left: undefined; anchors.top: undefined
                    anchors.horizontalCenter: page.horizontalCenter; anchors.verticalCenter: page.verticalCenter }
            }
        ]

        Image {
            id: noDisplay
            z: 0
            anchors.fill: parent
            // Shown from the start until a zone covers it; decoded only while seen.
            property bool shown: false
            source: visible ? "qrc:/images/NoDislpay.jpg" : ""
            fillMode: Image.PreserveAspectCrop
            visible: shown && !page.areaCovered
        }
        KoCamControl {
            id: myKoCam
            z: 0
            portKocam: "1234"
            onGenderListChanged: {
                var first = genderList && genderList.length > 0 ? String(genderList[0]) : ""
                if (first === "F")
                    page.playerBackend.slotDetectionCamera("Femme")
                else if (first === "H")
                    page.playerBackend.slotDetectionCamera("Homme")
            }
            onAgeListChanged: console.log("ageList=" + ageList)
            onReadyChanged: {
                if (ready && page.playerBackend) {
                    console.log("Connexion Ko-Cam OK")
                    page.playerBackend.signalConnexionCameraOK()
                }
            }
        }

        EcranSimple { id: ecran1; z: 1; opacity: 0; smooth: true; screenNumber: 1; timeRefresh: page.intervalTimeRefresh }
        EcranSimple { id: ecran2; z: 1; opacity: 0; smooth: true; screenNumber: 2; timeRefresh: page.intervalTimeRefresh }
        EcranSimple { id: ecran3; z: 1; opacity: 0; smooth: true; screenNumber: 3; timeRefresh: page.intervalTimeRefresh }
        EcranSimple { id: ecran4; z: 1; opacity: 0; smooth: true; screenNumber: 4; timeRefresh: page.intervalTimeRefresh }
        NumericalClock {
            id: numericalClock
            z: 1
            opacity: 0
            colorBackground: "black"
            city: "Paris"
        }

        Image {
            id: statusIcon
            z: 2
            anchors.top: parent.top
            anchors.topMargin: 5
            anchors.right: parent.right
            width: 50
            height: 50
            opacity: 0
            source: "qrc:/images/Link.png"
        }
        Rectangle {
            id: logoFrame
            z: 2
            width: 100
            height: 70
            color: "transparent"
            radius: 20
            anchors.bottom: parent.bottom
            anchors.right: parent.right
            anchors.rightMargin: 5
            opacity: 0
            Image {
                id: logo
                anchors.centerIn: parent
                width: 70
                height: 70
                fillMode: Image.PreserveAspectFit
                onSourceChanged: logoFade.restart()
            }
            NumberAnimation { id: logoFade; target: logoFrame; property: "opacity"; from: 0; to: 1; duration: 1000 }
        }

        Rectangle {
            id: ecranNoir
            z: 100
            anchors.fill: parent
            color: "black"
            visible: page.playerBackend ? page.playerBackend.ecranNoirVisible : false
            onVisibleChanged: console.log("🖥️🖥️🖥️ EcranNoirVisible: " + visible)
        }
        WebSiteWebView {
            id: webtactile
            z: 100
            width: parent.width
            height: parent.height
            webSiteTactileUrl: ""
            startUrl: page.makerBase !== "" ? page.makerBase + "/Download/Patientez.jpg" : ""
            exitPageUrl: page.exitPageUrl
            makerHosts: page.makerBase !== "" ? [page.makerBase.replace(/^[a-z]+:\/\//i, "")] : []
            touchEvent: page.playerBackend ? page.playerBackend.touchEvent : 0
            mouseClick: page.playerBackend ? page.playerBackend.mouseClick : 0
            onLoadingAddress: (address) => {
                console.log("****WebSiteWebView->LoadingChanged Url:" + address)
                if (page.playerBackend)
                    page.playerBackend.signalUrlTactile(address)
            }
            onUrlCmdChanged: {
                if (urlCmd !== "" && page.playerBackend)
                    page.playerBackend.signalUrlTactile(urlCmd)
            }
            onUrlNavigatorChanged: {
                webBrowser.initialUrl = urlNavigator
                if (urlNavigator !== "") {
                    webtactile.shown = false
                    webBrowser.shownBrowser = true
                    timeValidationTouch.stop()
                }
            }
            onQmlSignalExit: {
                console.log("****WebSiteWebView-->Timeout onQmlSignalExit!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!")
                webBrowser.shownBrowser = false
                page.restoreOpacities()
                page.restart()
                if (page.playerBackend)
                    page.playerBackend.slotExit()
            }
            onHideBrowser: webBrowser.shownBrowser = false
            onQmlSignalStopExecuteMouse: {
                if (page.playerBackend)
                    page.playerBackend.slotStopExecuteMouse()
            }
            onSiteWebVisibleChanged: {
                if (page.playerBackend)
                    page.playerBackend.slotSiteWebVisible()
            }
        }

        WebBrowser {
            id: webBrowser
            property bool shownBrowser: false
            z: 200
            width: parent.width
            height: parent.height
            y: shownBrowser ? 0 : -(height + 4000)
            visible: platformFacts.nativeWebViewStaysVisible ? true : shownBrowser
            onCloseChanged: {
                webtactile.shown = true
                shownBrowser = false
                webtactile.urlNavigator = ""
            }
        }
        Talveride {
            id: myTalveride
            z: 200
            visible: page.ticketVisible
            jsonPath: page.jsonpath
            ticketTypeMode: page.ticketMode
            onReadyJsonChanged: {
                console.log("------>onReadyChanged-myTalveride:" + ready)
                if (!page.playerBackend)
                    return
                if (ready)
                    page.playerBackend.slotTicketTalveride()
                else
                    page.endLoop("-------------->qmlSignalTimeBoucle-myTalveride")
            }
        }
    }

    // -----------------------------------------------------------------------------------------
    // Reports from the zones.

    Repeater {
        model: 4
        Item {
            readonly property var zone: page.zones[index]
            Connections {
                target: zone
                function onBoucleTermineeChanged() {
                    if (zone.boucleTerminee)
                        page.boucleUpdate()
                }
                function onSiteWebVisibleChanged() {
                    if (page.playerBackend)
                        page.playerBackend.slotSiteWebVisible()
                }
                function onMediaJoueChanged() {
                    if (zone.mediaJoue && page.playerBackend)
                        page.playerBackend.slotMediaJoue()
                }
                function onNomAfficheEnCoursChanged() {
                    if (!page.playerBackend)
                        return
                    page.playerBackend.slotNomAffiche(zone.nomAfficheEnCours)
                    // Each media start feeds the live playing log, with the zone's number as text.
                    if (zone.nomAfficheEnCours !== "")
                        page.playerBackend.slotWriteLivePlayingInfo(String(zone.screenNumber),
                                                                    zone.nomAfficheEnCours)
                }
                function onNomVideoEnCoursChanged() {
                    if (page.playerBackend)
                        page.playerBackend.slotNomVideo(zone.nomVideoEnCours)
                }
            }
        }
    }
    Connections {
        target: ecran1
        function onIndexChanged() {
            console.log("onIndexChanged:" + ecran1.index)
            if (!page.playerBackend)
                return
            page.controller.setIndexEcran(0, ecran1.index)
            page.playerBackend.slotIndexEcran1(ecran1.index)
        }
        function onTempsEcouleChanged() {
            if (!page.playerBackend)
                return
            page.controller.setTempsEcoule(0, ecran1.tempsEcoule)
            page.playerBackend.slotTempsEcouleEcran1(ecran1.tempsEcoule)
        }
    }
}
