import QtQuick
import "checkDateTime.js" as Gate
import "omxPlayer"
import "affluence"

// One screen zone: plays its slide list in turn (pictures, text pictures, videos, web pages and
// widgets), skipping the slides outside their windows, and says when it has gone once through
// the list. Every step is deferred by a 10 ms timer and every delay is a timer.
Rectangle {
    id: zone

    // Per-slide lists, one entry per slide.
    property var playlistEnable: []
    property var playlistType: []
    property var playlistDelay: []
    property var playlistVideo: []
    property var playlistImage: []
    property var playlistOpacity: []
    property var playlistTxt: []
    property var playlistNomAffiche: []
    property var playlistDateDebut: []
    property var playlistDateFin: []
    property var playlistTimeDebut: []
    property var playlistTimeFin: []
    property var playlistDateDebut2: []
    property var playlistDateFin2: []
    property var playlistTimeDebut2: []
    property var playlistTimeFin2: []
    property var playlistDayOfWeek: []
    property var playlistDayOfWeek2: []
    property var playlistMeteoCity: []
    property var playlistMeteoLangue: []
    property var playlistMeteoZip: []
    property var playlistRssAdress: []
    property var playlistRssDelay: []
    property var playlistWebAdress: []
    property var playlistWebRefresh: []
    property var playlistWebJs: []
    property var playlistText: []
    property var playlistTextColor: []
    property var playlistTextBackgroundColor: []
    property var playlistIdAffluence: []

    // Inputs.
    property int index: 0
    property int indexManual: -1
    property int indexCommand: 1
    property int commandManuel: 1
    property int setpositionVideo: 0
    property int settempsEcoule: 0
    property int durationOpacity: 0
    property bool mediaEcranPresent: false
    property string currentdayOfWeek: ""
    // The platform's screen rules, read once from the shell.
    readonly property var platformFacts: luBoxBackend.platformFacts
    property string systemPath: ""
    property string orientation: "0"
    property string largeurEcran: "1920"
    property string hauteurEcran: "1080"
    property int screenNumber: 1
    property bool activeRadio: false
    property bool pasNessaireDeTerminerLaBoucle: false
    property bool activeBacheImage: false
    property int playlistRssOrientation: 0
    property int timeRefresh: 1800000

    // Outputs.
    property bool boucleTerminee: false
    property bool mediaJoue: false
    property int siteWebVisible: 0
    property string nomAfficheEnCours: ""
    property string nomVideoEnCours: ""
    property int tempsEcoule: 0
    property int positionVideo: 0
    property bool validOpacity: true

    // Working state.
    property int count: 0
    property int videoBoucle: 0
    property int videoStage: 0
    property int useDateTime: 1
    property int validationDate: 0
    property int validationTime: 0
    property alias mpvplayerBackLoading: videoPair.backLoading
    property bool videoInprogress: false
    property bool animVideo: false
    property bool videoSeulement: false
    property string previousVideo: ""
    // The step came to slide 0 by going round the list, not by new data: the last slide is the
    // one before it.
    property bool wrapped: false
    // A delay-"0" video waits for its length; true while that length is still unknown.
    property bool waitingVideoLength: false
    // When the running slide timer ends the slide (Date.now() milliseconds), 0 when none runs.
    property double slideDueAt: 0
    // A video that ends this close to its slide's end hands over at its end (ms): the slide's
    // +100 ms compensation and the start's own delay would only show its last picture still.
    property int endOfFileHandOver: 300

    // Settings that tests shorten, and the clock the gate reads.
    property int webRetryInterval: 60000
    property var now: function () { return new Date() }

    // Children the tests and the main screen reach.
    property alias slideTimer: timeSlide
    property alias firstPicture: myImage
    property alias picturePreload: pictureHandOver.preloaded
    property alias secondPicture: myImageBack
    property alias textPicture: myText
    property alias externalPlayer: myOmxPlayer
    property alias webLoader: webContainer.loader
    property alias webContainer: webContainer
    property alias banner: widgets.banner
    property alias clock: widgets.clock
    property alias countdown: widgets.countdown
    property alias weather: widgets.weather
    property alias rss: widgets.rss
    property alias textDefilement: widgets.textDefilement
    property alias affluence: myAffluence
    readonly property var qtPlayer: qtVideo.player
    readonly property var qtVideoOutput: qtVideo.output
    property alias videoCover: videoCover
    readonly property var mpvFront: videoPair.front
    readonly property var mpvBack: videoPair.back
    property alias videoPair: videoPair
    property alias mpvCoverWait: videoPair.coverWait

    color: "black"
    width: 960
    height: 540
    // A zone the layout leaves out is not drawn, and what moves in it stops (its widgets run
    // only while seen).
    visible: opacity > 0

    // -----------------------------------------------------------------------------------------
    // Small helpers.

    function entry(list, i) {
        if (!list || i < 0 || i >= list.length || list[i] === undefined || list[i] === null)
            return ""
        return String(list[i])
    }
    function isSet(text) { return text !== "" && text !== "OFF" }
    function engine() {
        return (typeof luBoxBackend !== "undefined" && luBoxBackend) ? luBoxBackend.playerInstance : null
    }
    function eventEndsNow() {
        var e = engine()
        return e !== null && e.afficheEvenementActive === true && e.evenementLoop === false
    }
    function leaveEvent() {
        var e = engine()
        if (e)
            e.slotAffichePlaylistEvent(0, "", false)
    }
    function delayMs(i) {
        var n = parseFloat(entry(playlistDelay, i))
        return isNaN(n) ? 0 : n * 1000
    }
    function delayIntMs(i) {
        var n = parseInt(entry(playlistDelay, i), 10)
        return isNaN(n) ? 0 : n * 1000
    }
    function isExternal() { return platformFacts.externalPlayerItem }
    function isMpv() { return platformFacts.libmpvItem }
    function isAndroid() { return platformFacts.androidPlayer }
    function hasVideoSlide(list) {
        for (var i = 0; list && i < list.length; ++i) {
            if (isSet(entry(list, i)))
                return true
        }
        return false
    }
    function gateLists() {
        return {
            dateDebut: playlistDateDebut, dateFin: playlistDateFin, dateDebut2: playlistDateDebut2,
            dateFin2: playlistDateFin2, timeDebut: playlistTimeDebut, timeFin: playlistTimeFin,
            timeDebut2: playlistTimeDebut2, timeFin2: playlistTimeFin2, dayOfWeek: playlistDayOfWeek,
            dayOfWeek2: playlistDayOfWeek2, type: playlistType
        }
    }
    function checkDateTime(i) {
        var r = Gate.checkDateTime(gateLists(), i, zone.now(), currentdayOfWeek)
        for (var k = 0; k < r.logs.length; ++k)
            console.log(r.logs[k])
        useDateTime = r.useDateTime
        validationDate = r.validationDate
        validationTime = r.validationTime
        return r.pass
    }
    function resetExternal() {
        if (isExternal())
            myOmxPlayer.init()
    }

    // -----------------------------------------------------------------------------------------
    // Operations of the main screen.

    function goToNextMedia() {
        if (!timePlayGoNextMedia.running)
            timePlayGoNextMedia.start()
    }

    function initStop() {
        timeSlide.stop()
        pictureHandOver.preload("")
        slideDueAt = 0
        timePlayGoNextMedia.stop()
        timePreload.stop()
        playVideo.stop()
        videoBoucle = 0
        waitingVideoLength = false
        nomAfficheEnCours = ""
        nomVideoEnCours = ""
        console.log("****InitStop()****")
        if (isExternal()) {
            myOmxPlayer.init()
        } else if (isAndroid()) {
            videoInprogress = false
        } else if (isMpv()) {
            videoPair.stopAll()
        } else {
            qtVideo.stop()
        }
        webContainer.stop()
        mediaJoue = false
        boucleTerminee = false
    }

    function setSeekSynchro(position) {
        settempsEcoule = position
        timeSlide.interval = delayMs(index) - position
        timeSlide.start()
        slideDueAt = Date.now() + timeSlide.interval
        if (isExternal())
            myOmxPlayer.omx_seek = position
        else if (!isAndroid())
            if (qtPlayer) qtPlayer.setPosition(position)
    }

    // -----------------------------------------------------------------------------------------
    // The step.

    function goToNextMediaTime() {
        boucleTerminee = false
        if (index >= playlistType.length && eventEndsNow()) {
            console.log("⏏️  Playlist Evenement terminee + LOOP=false -> sortie automatique (avant indexManual)")
            leaveEvent()
            return
        }
        if (indexManual !== -1) {
            index = indexManual
            indexManual = -1
        }
        console.log("## Lancement de l'affiche n°" + index + " sur l'écran [" + screenNumber + "]")
        count++
        if (index >= playlistType.length) {
            if (eventEndsNow()) {
                console.log("⏏️  Playlist Evenement terminee + LOOP=false -> sortie automatique")
                leaveEvent()
                return
            }
            index = 0
            wrapped = true
            zone.opacity = 1
            if (!pasNessaireDeTerminerLaBoucle)
                boucleTerminee = true
        }
        nomAfficheEnCours = entry(playlistNomAffiche, index)

        var playable = playlistDelay.length > 0
        if (playable) {
            playable = false
            for (var k = 0; k < playlistEnable.length; ++k) {
                if (String(playlistEnable[k]) !== "OFF") { playable = true; break }
            }
        }
        if (!playable || zone.opacity !== 1) {
            console.log("playenable!=true-->boucleTerminee")
            boucleTerminee = true
            return
        }

        timeSlide.stop()
        slideDueAt = 0
        var video = entry(playlistVideo, index)
        if (video !== previousVideo)
            qtVideo.hideOutput()
        if (!checkDateTime(index)) {
            index++
            if (index < playlistType.length) {
                resetExternal()
                goToNextMedia()
            } else if (!mediaJoue) {
                console.log("mediaJoue==false-->boucleTerminee")
                initStop()
                boucleTerminee = true
            } else {
                mediaJoue = false
                goToNextMedia()
            }
            return
        }

        mediaJoue = true
        var enabled = entry(playlistEnable, index) !== "OFF"
        var hasVideo = isSet(video)
        if (!(hasVideo && enabled && platformFacts.keepsPictureUnderVideo))
            gotoZeroOpacity()
        widgets.setBackgrounds(1)
        var type = entry(playlistType, index)
        if (type !== "WIDGETSITEWEB")
            webContainer.coverUp()
        siteWebVisible++

        if (!enabled) {
            index++
            console.log("-----PLAYLIST OFF----------")
            goToNextMedia()
            return
        }

        var widget = playWidget(type)
        var picture = playPicture()
        var text = playText()
        var withVideo = playVideoPart(video)
        previousVideo = video
        if (isMpv() && !withVideo && (widget || picture || text))
            videoPair.releaseWhenCovered(picture ? myImage : (text ? myText : null))

        if (!widget && !picture && !text && !withVideo) {
            index++
            if (index <= playlistType.length) {
                goToNextMedia()
            } else {
                timeSlide.interval = 500
                timeSlide.start()
            }
            return
        }
        if (picture || text || withVideo) {
            playVideo.start()
        } else if (isExternal()) {
            myOmxPlayer.stop()
        } else if (!isAndroid()) {
            qtVideo.stop()
        }
        if (picture || withVideo)
            widgets.setBackgrounds(0)
        if (entry(playlistDelay, index) === "") {
            // Nothing must end this slide a second time.
            playVideo.stop()
            index++
            if (index < playlistType.length) {
                goToNextMedia()
            } else {
                timeSlide.interval = 500
                timeSlide.start()
            }
        }
    }

    // -----------------------------------------------------------------------------------------
    // Pictures, text pictures and video.

    function playPicture() {
        var picture = entry(playlistImage, index)
        if (!isSet(picture))
            return false
        var percent = parseInt(entry(playlistOpacity, index), 10)
        var target = isNaN(percent) ? 1 : percent / 100
        // The picture before, if any, stays up as the second picture until this one is decoded.
        var blend = durationOpacity !== 0 && myImageBack.opacity !== 0 && !activeBacheImage ? durationOpacity : 0
        pictureHandOver.show(picture, target, blend)
        zone.opacity = 1
        validOpacity = true
        feedBanner()
        console.log(">>Playing IMAGE: " + picture + ",opacity=" + target + " during " + entry(playlistDelay, index) + "s")
        return true
    }

    function preloadPicture(position) {
        var next = entry(playlistImage, position)
        pictureHandOver.preload(isSet(next) ? next : "")
    }

    function playText() {
        var address = entry(playlistTxt, index)
        if (!isSet(address))
            return false
        myText.source = address
        myText.opacity = 1
        myText.visible = true
        zone.opacity = 1
        validOpacity = true
        console.log(">>Playing TEXT: " + address)
        return true
    }

    function playVideoPart(video) {
        if (!isSet(video)) {
            nomVideoEnCours = ""
            videoBoucle = 0
            qtVideo.hideOutput()
            videoCover.opacity = 0
            if (isAndroid())
                videoInprogress = false
            return false
        }
        nomVideoEnCours = video
        zone.opacity = 1
        videoBoucle = 0
        if (isExternal()) {
            var next = index + 1 >= playlistType.length ? 0 : index + 1
            var saved = [useDateTime, validationDate, validationTime]
            var nextOk = checkDateTime(next) && entry(playlistEnable, next) !== "OFF"
            useDateTime = saved[0]; validationDate = saved[1]; validationTime = saved[2]
            var videos = playlistVideo.slice ? playlistVideo.slice() : Array.from(playlistVideo)
            var texts = playlistTxt.slice ? playlistTxt.slice() : Array.from(playlistTxt)
            if (!nextOk) {
                videos[next] = ""
                texts[next] = ""
            }
            myOmxPlayer.setIndice(index)
            myOmxPlayer.setTempsAffiche(delayIntMs(index))
            myOmxPlayer.omx_playlist = videos
            myOmxPlayer.omx_playlistText = texts
            myOmxPlayer.setSource(video)
            myOmxPlayer.omx_activeRadio = activeRadio
        } else if (isAndroid()) {
            animVideo = true
        } else if (isMpv()) {
            videoPair.loadForStep(video)
        } else {
            qtVideo.active = true
            qtPlayer.source = video
            animVideo = true
        }
        console.log(">>Video SOURCE: " + video)
        videoSeulement = true
        // A libmpv video puts the cover up under itself once it is alone on screen, so that its
        // blend shows what it replaces, never the cover.
        if (!platformFacts.noVideoCover && !isMpv())
            videoCover.opacity = 1
        return true
    }

    // Arms the slide and preload timers for a slide of the given length (ms).
    function armSlide(slideTime, compensation) {
        timeSlide.interval = slideTime + compensation
        // A slide shorter than the preload lead preloads at once.
        timePreload.interval = Math.max(0, slideTime - 3000)
        if (indexCommand === 0) {
            timeSlide.stop()
            timePreload.stop()
            slideDueAt = 0
        } else {
            timeSlide.start()
            timePreload.restart()
            slideDueAt = Date.now() + timeSlide.interval
        }
        tempsEcoule = settempsEcoule
    }

    function playVideoMedia() {
        var video = entry(playlistVideo, index)
        if (videoStage === 1) {
            videoStage = 0
            if (isSet(video) && durationOpacity !== 0 && animVideo)
                qtVideo.fadeIn(durationOpacity)
            console.log(">>Play Video in progress...")
            return
        }
        waitingVideoLength = false
        if (!isSet(video)) {
            videoBoucle = 0
            if (isExternal()) {
                myOmxPlayer.init()
            } else if (!isAndroid()) {
                qtVideo.hideOutput()
                qtVideo.stop()
            }
            armSlide(Math.max(0, delayMs(index) - settempsEcoule), 800)
            console.log(">>Playing Image in progress...")
            return
        }
        videoBoucle = 0
        if (isExternal())
            myOmxPlayer.stop()
        else if (!isAndroid())
            qtVideo.stop()
        var delay = entry(playlistDelay, index)
        if (delay === "0" || delay === "") {
            // The slide lasts its video: known now, later, or never.
            var length = videoLength()
            if (length > 0) {
                armSlide(Math.max(0, length - setpositionVideo), 100)
            } else {
                timeSlide.stop()
                timePreload.stop()
                tempsEcoule = settempsEcoule
                waitingVideoLength = !isMpv()
            }
        } else {
            armSlide(Math.max(0, delayIntMs(index) - settempsEcoule), 100)
        }
        videoBoucle = 2
        if (isExternal()) {
            if (platformFacts.seeksBeforeStart)
                myOmxPlayer.omx_seek = settempsEcoule
            myOmxPlayer.omx_seek = 0
            console.log("Video en boucle activée")
            myOmxPlayer.activeLoop = true
            myOmxPlayer.play()
        } else if (isAndroid()) {
            videoInprogress = true
        } else if (isMpv()) {
            var front = videoPair.current
            if (front) {
                videoPair.start(front)
                console.log(mpvplayerBackLoading ? "MPV-mpvplayerBack ->play()" : "MPV->play()")
            }
        } else {
            if (qtPlayer) {
                qtVideoOutput.opacity = 1
                qtVideoOutput.visible = true
                qtPlayer.play()
            }
        }
        console.log(">>Playing VIDEO: " + video + " in progress...")
        videoStage = 1
        playVideo.start()
    }

    // The current video's length in ms where this platform knows it; 0 when unknown.
    function videoLength() {
        if (isExternal())
            return myOmxPlayer.omx_duration
        if (isMpv())
            return 0
        return qtPlayer ? qtPlayer.duration : 0
    }

    function videoLengthKnown(length) {
        if (!waitingVideoLength || length <= 0)
            return
        waitingVideoLength = false
        armSlide(Math.max(0, length - setpositionVideo), 100)
    }

    function slideEnd() {
        var video = entry(playlistVideo, index)
        if (playlistType.length === 1 && video.toLowerCase().indexOf("http") === 0) {
            var e = engine()
            var loop = e ? e.evenementLoop !== false : true
            if (loop) {
                console.log("⏭️  Stream HTTP + 1 seule affiche + LOOP=true -> pas de relance, lecture continue")
            } else {
                console.log("⏏️  Stream HTTP + 1 seule affiche + LOOP=false -> sortie de la playlist Evenement")
                leaveEvent()
            }
            return
        }
        waitingVideoLength = false
        var ended = video
        index++
        tempsEcoule = 0
        settempsEcoule = 0
        setpositionVideo = 0
        videoBoucle = 0
        zone.color = "black"
        var nextIndex = index >= playlistType.length ? 0 : index
        if (isSet(ended) && isSet(entry(playlistVideo, nextIndex)) && !platformFacts.slowVideoChain)
            playVideo.interval = 10
        goToNextMedia()
        if (platformFacts.stopsExternalAtSlideEnd)
            myOmxPlayer.stop()
        console.log("-----------------------Temps de l'affiche (timeSlide)->Terminée-------------------------------")
    }

    function gotoZeroOpacity() {
        myText.visible = false
        var picture = entry(playlistImage, index)
        var previous = index > 0 ? index - 1 : (wrapped ? playlistImage.length - 1 : -1)
        wrapped = false
        if (isSet(picture)) {
            if (previous >= 0 && isSet(entry(playlistImage, previous)) && !activeBacheImage) {
                // A disabled slide has nothing to replace the picture before: it fades now.
                var fadeNow = durationOpacity !== 0 && entry(playlistEnable, index) === "OFF"
                pictureHandOver.holdPrevious(fadeNow ? durationOpacity : 0)
            } else if (index === 0) {
                pictureHandOver.clear()
            }
        } else {
            pictureHandOver.clearLater()
        }
        widgets.hideAll(activeBacheImage)
        if (entry(playlistType, index) !== "WIDGETSITEWEB")
            webContainer.putAway(platformFacts.unloadsWebPage)
    }

    // -----------------------------------------------------------------------------------------
    // What the next slide needs, made ready ahead of it.

    function nextPreloadPosition() {
        // Where the web list is not fed (raspbian) the slide list bounds the next position.
        var next = index + 1
        if (next >= Math.max(playlistWebAdress.length, playlistType.length))
            next = 0
        for (var i = index + 1; i < playlistType.length; ++i) {
            if (entry(playlistType, i) === "WIDGETSITEWEB") {
                next = i
                break
            }
        }
        return next
    }

    function preloadTimeMedia() {
        var next = nextPreloadPosition()
        preloadWebPage(next)
        preloadPicture(index + 1 < playlistImage.length ? index + 1 : 0)
        var video = entry(playlistVideo, index)
        var nextVideo = entry(playlistVideo, next)
        if (!isSet(video)) {
            videoPair.backLoading = false
            if (isSet(nextVideo) && isMpv())
                videoPair.preloadFirst(nextVideo)
            return
        }
        // A delay-"0" video ends at its own end, so it never loops natively.
        var ownLength = entry(playlistDelay, index) === "0"
        if (!ownLength && (playlistType.length === 1 || next === index || nextVideo === video)) {
            if (isMpv()) {
                console.log("⏯️  1 seule video / video identique -> loop natif mpv, preload desactive")
                // The instance playing this video loops it, whichever of the two it is.
                if (videoPair.current)
                    videoPair.current.loop = true
            }
            return
        }
        var current = videoPair.current
        if (current && current.loop) {
            current.loop = false
            console.log("⏯️  Video suivante differente -> loop natif mpv desactive")
        }
        if (isSet(nextVideo) && isMpv())
            videoPair.preloadOther(nextVideo)
    }

    function mpvFinished(instance) {
        if (instance !== videoPair.current || videoBoucle !== 2)
            return
        if (entry(playlistDelay, index) === "0") {
            slideEnd()
        } else if (slideDueAt > 0 && slideDueAt - Date.now() <= endOfFileHandOver) {
            timeSlide.stop()
            slideDueAt = 0
            slideEnd()
        }
    }

    // -----------------------------------------------------------------------------------------
    // Widgets and web pages.

    function startWidgetTiming(fullDelay) {
        var slideTime = fullDelay ? delayIntMs(index) : delayIntMs(index) - settempsEcoule
        timeSlide.interval = Math.max(0, slideTime)
        timePreload.interval = Math.max(0, slideTime - 3000)
        if (indexCommand === 0) {
            timeSlide.stop()
            timePreload.stop()
        } else {
            timeSlide.start()
            timePreload.restart()
        }
        tempsEcoule = settempsEcoule
        console.log("Time Start")
    }

    function widgetShown() {
        zone.opacity = 1
        validOpacity = true
    }

    // The widget of a widget slide; false for a slide type that is none.
    function playWidget(type) {
        if (type === "WIDGETSITEWEB") {
            if (platformFacts.resetsExternalForWebPage) myOmxPlayer.init()
            return playWebPage()
        }
        var shown = widgets.play(type, {
            index: index, delay: entry(playlistDelay, index),
            dateDebut: entry(playlistDateDebut, index), timeDebut: entry(playlistTimeDebut, index),
            dateFin: entry(playlistDateFin, index), timeFin: entry(playlistTimeFin, index),
            city: entry(playlistMeteoCity, index), zip: entry(playlistMeteoZip, index),
            langue: entry(playlistMeteoLangue, index), rssAddress: entry(playlistRssAdress, index),
            rssDelay: entry(playlistRssDelay, index), rssHorizontal: playlistRssOrientation === 1,
            webAddress: entry(playlistWebAdress, index), group: entry(playlistIdAffluence, index),
            text: entry(playlistText, index), textColor: entry(playlistTextColor, index),
            textBackgroundColor: entry(playlistTextBackgroundColor, index)
        })
        if (!shown)
            return false
        if (shown.reset === "clock" ? platformFacts.resetsExternalForClock : platformFacts.resetsExternalForWidget)
            myOmxPlayer.init()
        widgetShown()
        if (shown.timed)
            startWidgetTiming(shown.fullDelay)
        for (var i = 0; i < shown.said.length; ++i)
            console.log(shown.said[i])
        return true
    }

    function playWebPage() {
        var address = entry(playlistWebAdress, index)
        console.log(">>Playing Widget SITEWEB: " + address)
        if (index >= playlistWebAdress.length || address === "") {
            timeSlide.interval = 1000
            timePreload.interval = 0
            if (indexCommand !== 0)
                timeSlide.start()
            return true
        }
        webContainer.show(address, entry(playlistWebJs, index))
        widgetShown()
        startWidgetTiming(false)
        webContainer.refreshEvery(entry(playlistWebRefresh, index))
        return true
    }

    function preloadWebPage(next) {
        if (entry(playlistType, next) !== "WIDGETSITEWEB" || entry(playlistType, index) === "WIDGETSITEWEB")
            return
        var address = entry(playlistWebAdress, next)
        if (!platformFacts.preloadsWebPage || address === webContainer.savedUrl || entry(playlistEnable, next) === "OFF")
            return
        webContainer.preload(address, entry(playlistWebJs, next), isAndroid())
    }

    // The banner rolls the zone's pictures that are inside their dates.
    function feedBanner() {
        if (!activeBacheImage) {
            widgets.hideBanner()
            return
        }
        var saved = [useDateTime, validationDate, validationTime]
        var pictures = []
        var delays = []
        var total = 0
        for (var i = 0; i < playlistImage.length; ++i) {
            var picture = entry(playlistImage, i)
            if (!isSet(picture) || entry(playlistEnable, i) === "OFF")
                continue
            total++
            if (!checkDateTime(i))
                continue
            pictures.push(picture)
            var d = entry(playlistDelay, i)
            delays.push(d === "" ? "5" : d)
        }
        useDateTime = saved[0]; validationDate = saved[1]; validationTime = saved[2]
        console.log("myBacheImage->filtrées=" + pictures.length + "/" + total)
        widgets.showBanner(pictures, delays)
    }

    onPlaylistRssAdressChanged: {
        if (index < playlistRssAdress.length && entry(playlistType, index) === "WIDGETRSS")
            widgets.rss.playSourceRss = entry(playlistRssAdress, index)
    }
    onPlaylistRssDelayChanged: {
        if (index < playlistRssDelay.length && entry(playlistType, index) === "WIDGETRSS")
            widgets.rss.playDelayRss = parseInt(entry(playlistRssDelay, index), 10) || 0
    }

    // -----------------------------------------------------------------------------------------
    // Timers.

    Etimer {
        id: timeSlide
        visible: false
        onTriggered: zone.slideEnd()
    }
    Timer { id: timePlayGoNextMedia; interval: 10; repeat: false; onTriggered: zone.goToNextMediaTime() }
    Timer { id: playVideo; interval: 500; repeat: false; onTriggered: zone.playVideoMedia() }
    Timer { id: timePreload; interval: 0; repeat: false; onTriggered: zone.preloadTimeMedia() }

    // -----------------------------------------------------------------------------------------
    // Content, back to front.

    ZoneWebPage {
        id: webContainer
        z: 1
        width: zone.width
        height: zone.height
        x: 0
        staysVisible: platformFacts.nativeWebViewStaysVisible
        retryInterval: zone.webRetryInterval
    }

    OmxPlayer {
        id: myOmxPlayer
        z: 2
        width: 0
        height: 0
        omx_x: String(Math.round(zone.x))
        omx_y: String(Math.round(zone.y))
        omx_largeur: String(Math.round(zone.width))
        omx_hauteur: String(Math.round(zone.height))
        omx_orientation: zone.orientation
        omx_largeurEcran: zone.largeurEcran
        omx_hauteurEcran: zone.hauteurEcran
        omx_screen: zone.screenNumber
        omx_command_manuel: zone.commandManuel
        onOmx_positionChanged: {
            zone.positionVideo = omx_position
            if (zone.videoSeulement && omx_position > 100 && omx_position < 1000) {
                console.log("****gotoZeroOpacity onOmx_positionChanged****")
                zone.validOpacity = false
                zone.gotoZeroOpacity()
            }
        }
        onOmx_durationChanged: zone.videoLengthKnown(omx_duration)
        onStopVideo: {
            console.log(">>Video omxpplayer Stop:" + zone.videoBoucle)
            zone.color = "black"
        }
    }

    ZoneQtVideo {
        id: qtVideo
        z: 2
        anchors.fill: parent
        stage: zone.videoBoucle
        slideInterval: timeSlide.interval
        onPositionReported: (position) => zone.positionVideo = position
        onLengthKnown: (length) => zone.videoLengthKnown(length)
    }

    ZonePicture {
        id: myImage
        z: 3
        anchors.fill: parent
        opacity: 0
        onStatusChanged: {
            pictureHandOver.firstStatusChanged()
            videoPair.coverStatusChanged(myImage)
        }
    }
    Affluence {
        id: myAffluence
        z: 3
        anchors.fill: parent
        opacity: 0
    }
    ZonePicture {
        id: myImageBack
        z: 4
        anchors.fill: parent
        opacity: 0
    }
    ZonePicture {
        id: myText
        z: 4
        anchors.fill: parent
        visible: false
        onStatusChanged: videoPair.coverStatusChanged(myText)
    }
    ZoneWidgets {
        id: widgets
        z: 4
        anchors.fill: parent
        affluence: myAffluence
        timeRefresh: zone.timeRefresh
    }
    Rectangle {
        id: videoCover
        z: 5
        anchors.fill: parent
        color: "black"
        opacity: 0
    }

    MpvHandOver {
        id: videoPair
        z: 10
        anchors.fill: parent
        wanted: !platformFacts.noLibmpvItems && zone.isMpv() && zone.hasVideoSlide(zone.playlistVideo)
        onFinished: (instance) => zone.mpvFinished(instance)
        onTookScreen: {
            if (!zone.platformFacts.noVideoCover && zone.isSet(zone.entry(zone.playlistVideo, zone.index)))
                videoCover.opacity = 1
        }
    }

    PictureHandOver {
        id: pictureHandOver
        first: myImage
        second: myImageBack
        following: zone.entry(zone.playlistImage, zone.index + 1 < zone.playlistImage.length ? zone.index + 1 : 0)
    }
}
