import QtQuick
import QtMultimedia
import QtWebView
import "checkDateTime.js" as Gate
import "omxPlayer"
import "countdown"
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
    property bool mpvplayerBackLoading: false
    property bool videoInprogress: false
    property bool animVideo: false
    property bool videoSeulement: false
    property int timeout: 0
    property string saveUrl: ""
    property string scriptJs: ""
    property string nomAppel: ""
    property string previousVideo: ""
    // The step came to slide 0 by going round the list, not by new data: the last slide is the
    // one before it.
    property bool wrapped: false
    // The slide's picture waits for its decoding before it shows, over the one before it (ms
    // of its blend, 0 for none), at this opacity.
    property bool pictureWaiting: false
    property int pictureBlend: 0
    property real pictureOpacity: 1
    // Its decoding options are the first picture's: the cache tells them apart.
    property Image picturePreload: Image {
        asynchronous: true
        autoTransform: true
        fillMode: Image.PreserveAspectFit
        sourceSize.width: 1920
    }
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
    property alias secondPicture: myImageBack
    property alias textPicture: myText
    property alias externalPlayer: myOmxPlayer
    property alias webLoader: webLoader
    property alias webContainer: webContainer
    property alias banner: myBacheImage
    property alias clock: myClock
    property alias countdown: myCountdown
    property alias weather: myWeather
    property alias rss: myRss
    property alias textDefilement: myTextDefilement
    property alias affluence: myAffluence
    readonly property var qtPlayer: qtVideo.item ? qtVideo.item.player : null
    readonly property var qtVideoOutput: qtVideo.item ? qtVideo.item.output : null
    property alias videoCover: videoCover
    readonly property var mpvFront: videoPair.front
    readonly property var mpvBack: videoPair.back
    property alias videoPair: videoPair
    // The picture a video leaves the screen to once it has loaded.
    property var mpvCoverWait: null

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
    function setWidgetBackgrounds(value) {
        myWeather.imageBackgroundOpacity = value
        myRss.imageBackgroundOpacity = value
        myClock.imageBackgroundOpacity = value
        myCountdown.imageBackgroundOpacity = value
    }
    // The Qt Multimedia player exists from the first video it plays on: Qt 6.4's GStreamer back end
    // can crash destroying a player, so a zone that never plays one never makes one.
    function qtStop() {
        if (qtPlayer)
            qtPlayer.stop()
    }
    function qtHideOutput() {
        if (qtVideoOutput)
            qtVideoOutput.visible = false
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
        picturePreload.source = ""
        slideDueAt = 0
        timeRefreshWeb.stop()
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
            mpvCoverWait = null
            videoPair.stopAll()
        } else {
            qtStop()
        }
        webContainer.shown = false
        webLoader.active = false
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
            qtHideOutput()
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
        setWidgetBackgrounds(1)
        var type = entry(playlistType, index)
        if (type !== "WIDGETSITEWEB")
            coverWebContainer()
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
            releaseVideoWhenCovered(picture ? myImage : (text ? myText : null))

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
            qtStop()
        }
        if (picture || withVideo)
            setWidgetBackgrounds(0)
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
        // A video slide's late clearing must not take this picture away.
        timerGotoZeroOpacity.stop()
        fadeFirst.stop()
        var percent = parseInt(entry(playlistOpacity, index), 10)
        var target = isNaN(percent) ? 1 : percent / 100
        // The picture before, if any, stays up as the second picture until this one is decoded.
        pictureBlend = durationOpacity !== 0 && myImageBack.opacity !== 0 && !activeBacheImage ? durationOpacity : 0
        pictureOpacity = target
        myImage.opacity = myImageBack.opacity !== 0 ? 0 : myImage.opacity
        myImage.source = ""
        myImage.source = picture
        myImage.visible = true
        pictureWaiting = true
        if (myImage.status !== Image.Loading)
            showPicture()
        zone.opacity = 1
        validOpacity = true
        feedBanner()
        console.log(">>Playing IMAGE: " + picture + ",opacity=" + target + " during " + entry(playlistDelay, index) + "s")
        return true
    }

    // The decoded picture goes up under the second picture, which then fades out (or goes at
    // once) and takes the picture's source for the next change: the two blend, never the
    // background between them.
    function showPicture() {
        pictureWaiting = false
        if (String(picturePreload.source) === String(myImage.source))
            picturePreload.source = ""
        myImage.opacity = pictureOpacity
        if (pictureBlend !== 0) {
            fadeBack.stop()
            fadeBack.duration = pictureBlend
            fadeBack.start()
        } else {
            fadeBack.stop()
            myImageBack.opacity = 0
            takeSecondPicture()
        }
    }
    // The second picture takes the picture's source for the next change. When the one it held
    // is the next slide's, the preload keeps it decoded: a loop of two pictures decodes each once.
    function takeSecondPicture() {
        var held = String(myImageBack.source)
        var following = entry(playlistImage, index + 1 < playlistImage.length ? index + 1 : 0)
        if (held !== "" && held !== String(myImage.source) && held === String(following))
            picturePreload.source = held
        myImageBack.source = ""
        myImageBack.source = myImage.source
    }
    // The next slide's picture is decoded ahead by an item outside the window (which draws no
    // frame): at its step the zone's picture takes it from the cache at once, and the change is
    // one frame.
    function preloadPicture(position) {
        var next = entry(playlistImage, position)
        picturePreload.source = isSet(next) && String(myImage.source) !== next ? next : ""
    }
    function pictureStatusChanged() {
        if (pictureWaiting && myImage.status !== Image.Loading)
            showPicture()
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
            qtHideOutput()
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
            loadStepVideo(video)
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
            if (isSet(video) && durationOpacity !== 0 && animVideo) {
                fadeVideo.duration = durationOpacity
                fadeVideo.start()
            }
            console.log(">>Play Video in progress...")
            return
        }
        waitingVideoLength = false
        if (!isSet(video)) {
            videoBoucle = 0
            if (isExternal()) {
                myOmxPlayer.init()
            } else if (!isAndroid()) {
                qtHideOutput()
                qtStop()
            }
            armSlide(Math.max(0, delayMs(index) - settempsEcoule), 800)
            console.log(">>Playing Image in progress...")
            return
        }
        videoBoucle = 0
        if (isExternal())
            myOmxPlayer.stop()
        else if (!isAndroid())
            qtStop()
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
            var front = mpvplayerBackLoading ? mpvBack : mpvFront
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
                // The picture before stays up as the second picture; this slide's picture
                // replaces it once decoded (showPicture), or it fades now when nothing follows.
                fadeFirst.stop()
                fadeBack.stop()
                pictureWaiting = false
                // A blend cut short has not handed its source over yet.
                if (String(myImageBack.source) !== String(myImage.source) && myImage.status === Image.Ready) {
                    myImageBack.source = ""
                    myImageBack.source = myImage.source
                }
                myImageBack.opacity = 1
                myImageBack.visible = true
                if (durationOpacity !== 0 && entry(playlistEnable, index) === "OFF") {
                    fadeBack.duration = durationOpacity
                    fadeBack.start()
                }
                myImage.visible = false
            } else if (index === 0) {
                pictureWaiting = false
                fadeBack.stop()
                fadeFirst.stop()
                myImage.opacity = 0
                myImage.source = ""
                myImageBack.opacity = 0
                myImageBack.source = ""
            }
        } else {
            timerGotoZeroOpacity.start()
        }
        myWeather.opacity = 0
        myRss.opacity = 0
        myRss.runningTime = false
        myClock.opacity = 0
        myCountdown.opacity = 0
        myTextDefilement.opacity = 0
        myAffluence.opacity = 0
        if (!activeBacheImage)
            myBacheImage.opacity = 0
        if (entry(playlistType, index) !== "WIDGETSITEWEB") {
            webContainer.shown = false
            if (platformFacts.unloadsWebPage)
                webLoader.active = false
        }
    }

    // -----------------------------------------------------------------------------------------
    // The libmpv pair: which instance a slide's video goes into, and when a video leaves.

    // The step's video goes where the preload put it; when that instance still shows the video
    // before, the other one takes it.
    function loadStepVideo(video) {
        videoPair.settle()
        var target = mpvplayerBackLoading ? mpvBack : mpvFront
        if (!target)
            return
        if (!videoPair.holds(target, video) && videoPair.busy(target)) {
            target = videoPair.other(target)
            mpvplayerBackLoading = target === mpvBack
        }
        videoPair.load(target, video)
    }

    // The video on screen stays up until the slide that follows it shows: its picture decoded,
    // or at once for a widget.
    function releaseVideoWhenCovered(cover) {
        if (cover && cover.status === Image.Loading) {
            mpvCoverWait = cover
            return
        }
        mpvCoverWait = null
        videoPair.release()
    }
    function coverStatusChanged(cover) {
        if (mpvCoverWait === cover && cover.status !== Image.Loading)
            releaseVideoWhenCovered(null)
    }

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
            mpvplayerBackLoading = false
            if (isSet(nextVideo) && isMpv() && mpvFront) {
                // The front may still show the video before, until this slide's picture is up.
                if (videoPair.busy(mpvFront) && !videoPair.holds(mpvFront, nextVideo)) {
                    mpvplayerBackLoading = true
                    videoPair.load(mpvBack, nextVideo)
                } else {
                    videoPair.load(mpvFront, nextVideo)
                }
            }
            return
        }
        // A delay-"0" video ends at its own end, so it never loops natively.
        var ownLength = entry(playlistDelay, index) === "0"
        if (!ownLength && (playlistType.length === 1 || next === index || nextVideo === video)) {
            if (isMpv()) {
                console.log("⏯️  1 seule video / video identique -> loop natif mpv, preload desactive")
                // The instance playing this video loops it, whichever of the two it is.
                var playing = mpvplayerBackLoading ? mpvBack : mpvFront
                if (playing)
                    playing.loop = true
            }
            return
        }
        var current = mpvplayerBackLoading ? mpvBack : mpvFront
        if (current && current.loop) {
            current.loop = false
            console.log("⏯️  Video suivante differente -> loop natif mpv desactive")
        }
        if (isSet(nextVideo) && isMpv()) {
            if (!mpvplayerBackLoading) {
                videoPair.load(mpvBack, nextVideo)
                mpvplayerBackLoading = true
            } else {
                videoPair.load(mpvFront, nextVideo)
                mpvplayerBackLoading = false
            }
        }
    }

    function mpvFinished(instance) {
        var playing = mpvplayerBackLoading ? mpvBack : mpvFront
        if (instance !== playing || videoBoucle !== 2)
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

    function playWidget(type) {
        var delay = entry(playlistDelay, index)
        switch (type) {
        case "WIDGETSITEWEB":
            if (platformFacts.resetsExternalForWebPage) myOmxPlayer.init()
            return playWebPage()
        case "WIDGETHEURE":
            if (platformFacts.resetsExternalForClock) myOmxPlayer.init()
            myClock.opacity = 1
            widgetShown()
            startWidgetTiming(false)
            console.log(">>Playing Widget HEURE during " + delay + "s")
            return true
        case "WIDGETCOUNT":
            if (platformFacts.resetsExternalForClock) myOmxPlayer.init()
            myCountdown.countdown_dateDebut = entry(playlistDateDebut, index)
            myCountdown.countdown_heureDebut = entry(playlistTimeDebut, index)
            myCountdown.countdown_dateFin = entry(playlistDateFin, index)
            myCountdown.countdown_heureFin = entry(playlistTimeFin, index)
            myCountdown.start()
            myCountdown.opacity = 1
            widgetShown()
            startWidgetTiming(false)
            console.log(">>Playing Widget COUNTDOWN during " + delay + "s")
            return true
        case "WIDGETMETEO":
            if (platformFacts.resetsExternalForWidget) myOmxPlayer.init()
            var city = entry(playlistMeteoCity, index)
            var zip = entry(playlistMeteoZip, index)
            var langue = entry(playlistMeteoLangue, index)
            myWeather.villeMeteo = city
            myWeather.codePostaleMeteo = zip + "," + langue
            myRss.runningTime = false
            myWeather.opacity = 1
            widgetShown()
            startWidgetTiming(false)
            console.log(">>Playing Widget METEO: " + city + "," + zip + "," + langue + " during " + delay + "s")
            return true
        case "WIDGETRSS":
            if (platformFacts.resetsExternalForWidget) myOmxPlayer.init()
            var address = entry(playlistRssAdress, index)
            var rssDelay = entry(playlistRssDelay, index)
            if (address !== "") {
                myRss.playSourceRss = address
                myRss.playDelayRss = parseInt(rssDelay, 10) || 0
                myRss.playOrientationHorizontal = playlistRssOrientation === 1
                myRss.runningTime = true
                myRss.opacity = 1
            }
            widgetShown()
            if (delay !== "")
                startWidgetTiming(false)
            console.log(">>Playing Widget RSS: " + address + "," + rssDelay + " during " + delay + "s")
            return true
        case "WIDGETFLASHCODE":
        case "WIDGETAVALANCHES":
            if (platformFacts.resetsExternalForWidget) myOmxPlayer.init()
            widgetShown()
            startWidgetTiming(false)
            console.log((type === "WIDGETFLASHCODE" ? ">>Playing Widget QRCODE: " : ">>Playing Widget AVALANCHES: ")
                        + entry(playlistWebAdress, index) + " during " + delay + "s")
            return true
        case "WIDGETAFFLUENCE":
            if (platformFacts.resetsExternalForWidget) myOmxPlayer.init()
            var group = entry(playlistIdAffluence, index)
            myAffluence.affluence_idgroup = group
            myAffluence.opacity = 1
            widgetShown()
            startWidgetTiming(false)
            console.log("Time Start Affluence")
            console.log(">>Playing Widget Affluence: " + group + " during " + delay + "s")
            return true
        case "WIDGETTEXT":
            if (platformFacts.resetsExternalForClock) myOmxPlayer.init()
            myTextDefilement.textColor = entry(playlistTextColor, index) || "#FFFFFF"
            myTextDefilement.textBackgroundColor = entry(playlistTextBackgroundColor, index) || "#000000"
            myTextDefilement.textDefilement = entry(playlistText, index)
            myTextDefilement.opacity = 1
            widgetShown()
            startWidgetTiming(true)
            console.log("playlistText[" + index + "]=" + entry(playlistText, index))
            return true
        default:
            return false
        }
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
        timeRefreshWeb.stop()
        if (address !== saveUrl) {
            saveUrl = address
            console.log("**********myWebView->timeLoad****************")
            webLoader.webUrl = address
        }
        webContainer.shown = true
        webLoader.active = true
        webCover.opacity = 0
        widgetShown()
        startWidgetTiming(false)
        scriptJs = entry(playlistWebJs, index)
        var refresh = entry(playlistWebRefresh, index)
        if (refresh !== "") {
            console.log("------Le site web se rafraichi tous les " + refresh + "ms-----")
            var period = parseInt(refresh, 10)
            if (period > 0) {
                timeRefreshWeb.interval = period
                timeRefreshWeb.start()
            }
        }
        return true
    }

    function coverWebContainer() {
        webCover.opacity = 1
        webContainer.shown = false
    }

    function preloadWebPage(next) {
        if (entry(playlistType, next) !== "WIDGETSITEWEB" || entry(playlistType, index) === "WIDGETSITEWEB")
            return
        var address = entry(playlistWebAdress, next)
        if (!platformFacts.preloadsWebPage || address === saveUrl || entry(playlistEnable, next) === "OFF")
            return
        timeRefreshWeb.stop()
        saveUrl = address
        if (isAndroid()) {
            webContainer.shown = true
            webLoader.webUrl = address
            webLoader.active = true
            androidPreloadHide.start()
        } else {
            webLoader.webUrl = address
        }
        console.log("Widget SITEWEBPlus:" + address)
        if (entry(playlistWebJs, next) !== "")
            scriptJs = entry(playlistWebJs, next)
    }

    function webLoadingChanged(request) {
        if (request.errorString && request.errorString !== "") {
            console.log(request.errorString)
            timeWebRetry.interval = webRetryInterval
            timeWebRetry.start()
            return
        }
        if (request.status !== WebView.LoadSucceededStatus)
            return
        if (!timeLoadScriptJs.running)
            timeLoadScriptJs.start()
        var address = String(request.url)
        console.log("Load web page successfull: " + address)
        nomAppel = address
        if (address.indexOf("--appel") !== -1) {
            callSound.source = "qrc:/images/son_pret_au_depart.mp3"
            callSound.play()
        }
    }

    function feedBanner() {
        if (!activeBacheImage) {
            myBacheImage.opacity = 0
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
        if (pictures.length > 0) {
            myBacheImage.playlistImage = pictures
            myBacheImage.playlistDelay = delays
            myBacheImage.opacity = 1
            myBacheImage.startTimer()
        } else {
            myBacheImage.opacity = 0
        }
    }

    onPlaylistRssAdressChanged: {
        if (index < playlistRssAdress.length && entry(playlistType, index) === "WIDGETRSS")
            myRss.playSourceRss = entry(playlistRssAdress, index)
    }
    onPlaylistRssDelayChanged: {
        if (index < playlistRssDelay.length && entry(playlistType, index) === "WIDGETRSS")
            myRss.playDelayRss = parseInt(entry(playlistRssDelay, index), 10) || 0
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
    Timer {
        id: timerGotoZeroOpacity
        interval: 2000
        repeat: false
        onTriggered: {
            zone.pictureWaiting = false
            myImage.opacity = 0
            myImage.source = ""
            myImage.visible = true
            myImageBack.opacity = 0
            myImageBack.source = ""
            myImageBack.visible = true
        }
    }
    Timer { id: timePlayVideo; interval: 500; repeat: false; onTriggered: if (zone.qtPlayer) zone.qtPlayer.play() }
    Timer { id: timetimeout; interval: 2000; repeat: false; onTriggered: zone.timeout = 0 }
    Timer {
        id: timeRefreshWeb
        repeat: true
        onTriggered: {
            console.log("------Le site web se recharge------")
            if (webLoader.item)
                webLoader.item.reload()
        }
    }
    Timer {
        id: timeWebRetry
        repeat: false
        onTriggered: {
            console.log("****webLoader->reload la page toutes les 60 secondes si erreur********************************")
            if (webLoader.item)
                webLoader.item.reload()
            else
                webLoader.active = true
        }
    }
    Timer {
        id: timeLoadScriptJs
        interval: 5000
        repeat: false
        onTriggered: {
            console.log("****myWebView->timeLoadScriptJs****" + zone.scriptJs)
            if (zone.scriptJs !== "" && webLoader.item) {
                webLoader.item.runJavaScript(zone.scriptJs, function (result) {
                    console.log("Resultat JS=" + result)
                })
            }
        }
    }
    Timer {
        id: androidPreloadHide
        interval: 10
        repeat: false
        onTriggered: {
            webCover.opacity = 0
            webContainer.shown = false
            webLoader.active = false
        }
    }

    // -----------------------------------------------------------------------------------------
    // Content, back to front.

    // The web container: the page is created on demand and kept while other slides show, so it
    // can be loaded ahead of its slide. A native web view on Windows never shows again once
    // created hidden, so there it stays visible and is moved away instead.
    Rectangle {
        id: webContainer
        property bool shown: false
        z: 1
        width: zone.width
        height: zone.height
        x: 0
        y: shown ? 0 : -(height + 4000)
        color: "black"
        visible: platformFacts.nativeWebViewStaysVisible ? true : shown

        Loader {
            id: webLoader
            property string webUrl: ""
            anchors.fill: parent
            active: false
            sourceComponent: Component {
                WebView {
                    url: webLoader.webUrl
                    onLoadingChanged: (request) => zone.webLoadingChanged(request)
                }
            }
        }
        Rectangle {
            id: webCover
            anchors.fill: parent
            color: "black"
            opacity: 1
        }
        // Given its sound only when a call page loads (see qtStop()).
        MediaPlayer {
            id: callSound
            audioOutput: AudioOutput {}
        }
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

    Loader {
        id: qtVideo
        z: 2
        anchors.fill: parent
        active: false
        sourceComponent: Component {
            Item {
                property alias player: mediaPlayer
                property alias output: videoOutput
                MediaPlayer {
                    id: mediaPlayer
                    videoOutput: videoOutput
                    audioOutput: AudioOutput {}
                    onPositionChanged: zone.positionVideo = position
                    onDurationChanged: zone.videoLengthKnown(duration)
                    onMediaStatusChanged: {
                        if (mediaStatus !== MediaPlayer.EndOfMedia)
                            return
                        if (zone.videoBoucle === 0) {
                            console.log(">>Video Stop sans consequence ")
                            stop()
                        } else if (zone.videoBoucle === 2 && zone.timeout === 0
                                   && timeSlide.interval > zone.positionVideo + 1000) {
                            console.log("****PlayVideoLOOP2-->Go****")
                            zone.timeout = 1
                            timetimeout.start()
                            var again = source
                            source = ""
                            source = again
                            timePlayVideo.start()
                        }
                    }
                    onErrorOccurred: (error, errorString) => {
                        console.log("****PlayVideo ERROR: " + errorString)
                        stop()
                    }
                }
                VideoOutput {
                    id: videoOutput
                    z: 2
                    anchors.fill: parent
                    fillMode: VideoOutput.PreserveAspectFit
                    visible: false
                }
            }
        }
    }

    Image {
        id: myImage
        z: 3
        anchors.fill: parent
        fillMode: Image.PreserveAspectFit
        asynchronous: true
        autoTransform: true
        smooth: true
        sourceSize.width: 1920
        opacity: 0
        onStatusChanged: {
            zone.pictureStatusChanged()
            zone.coverStatusChanged(myImage)
        }
        NumberAnimation on opacity { id: fadeFirst; running: false; from: 0; to: 1 }
    }
    Affluence {
        id: myAffluence
        z: 3
        anchors.fill: parent
        opacity: 0
    }
    Image {
        id: myImageBack
        z: 4
        anchors.fill: parent
        fillMode: Image.PreserveAspectFit
        asynchronous: true
        autoTransform: true
        smooth: true
        sourceSize.width: 1920
        opacity: 0
        NumberAnimation on opacity {
            id: fadeBack
            running: false
            from: 1
            to: 0
            onFinished: zone.takeSecondPicture()
        }
    }
    Image {
        id: myText
        z: 4
        anchors.fill: parent
        fillMode: Image.PreserveAspectFit
        asynchronous: true
        autoTransform: true
        sourceSize.width: 1920
        visible: false
        onStatusChanged: zone.coverStatusChanged(myText)
    }
    BacheImage {
        id: myBacheImage
        z: 4
        anchors.fill: parent
        opacity: 0
    }
    WeatherInfo {
        id: myWeather
        z: 4
        anchors.fill: parent
        opacity: 0
        intervalTimeRefresh: zone.timeRefresh
    }
    WeatherControl {
        id: myWeatherControl
        onDataReadyChanged: console.log("§§§§§§§§§§§§§§§§§§§§§§§§humiditeMeteo=" + humiditeMeteo)
    }
    RssNews {
        id: myRss
        z: 4
        anchors.fill: parent
        opacity: 0
    }
    Clock {
        id: myClock
        z: 4
        anchors.fill: parent
        opacity: 0
        city: "Paris"
    }
    Countdown {
        id: myCountdown
        z: 4
        anchors.fill: parent
        opacity: 0
    }
    TextDefilement {
        id: myTextDefilement
        z: 4
        anchors.fill: parent
        opacity: 0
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

    NumberAnimation { id: fadeVideo; target: zone.qtVideoOutput; property: "opacity"; from: 0; to: 1 }
}
