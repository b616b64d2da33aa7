import QtQuick

// A zone's two libmpv instances, "1" under "2", and the hand-over between them. The next video
// waits loaded and paused in the idle instance; started at its slide, it takes the screen once it
// has drawn its first picture, in a blend over the video it replaces, which stops only then. A
// video keeps its last picture up until what follows it is on screen, so that the zone never
// shows its background between two slides. The instances exist only while they are wanted.
// The zone's step plays its video in the current instance, and the preload loads the next video
// into the other one, which then becomes the current one.
Item {
    id: pair

    property bool wanted: false
    property int blendDuration: 1000
    readonly property var front: frontLoader.item
    readonly property var back: backLoader.item

    // The instance whose picture is on screen, the one started and waiting for its first
    // picture, and the one blending out under or over the one that came.
    property var shown: null
    property var incoming: null
    property var leaving: null
    // What each instance holds, loaded or loading, neither ended nor stopped.
    property string frontAddress: ""
    property string backAddress: ""
    // A load for an instance still on screen, made once it has left.
    property var waitingLoad: null
    // From a video's first picture to the end of its blend.
    property bool handingOver: false
    // The instance of the zone's video: the back one once a preload put the video there.
    property bool backLoading: false
    readonly property var current: backLoading ? back : front
    // The picture a video leaves the screen to once it has loaded.
    property var coverWait: null

    signal finished(var instance)
    // The video last started is alone on screen.
    signal tookScreen()

    function other(instance) { return instance === front ? back : front }
    function addressOf(instance) {
        return instance === front ? frontAddress : (instance === back ? backAddress : "")
    }
    function setAddress(instance, address) {
        if (instance === front)
            frontAddress = address
        else if (instance === back)
            backAddress = address
    }
    function busy(instance) { return instance !== null && (instance === shown || instance === leaving) }
    function holds(instance, address) {
        if (!instance || address === "")
            return false
        if (waitingLoad && waitingLoad.instance === instance)
            return waitingLoad.address === address
        return addressOf(instance) === address
    }

    // The address loaded paused into the instance, unless it holds it already.
    function load(instance, address) {
        if (!instance || holds(instance, address))
            return
        if (busy(instance)) {
            waitingLoad = { instance: instance, address: address }
            return
        }
        if (waitingLoad && waitingLoad.instance === instance)
            waitingLoad = null
        setAddress(instance, address)
        instance.source = address
    }

    function stopInstance(instance) {
        if (!instance)
            return
        instance.opacity = 0
        instance.stop()
        setAddress(instance, "")
    }

    // Plays the instance's video; it takes the screen at its first picture. The instance already
    // on screen (a video looping into its next slide) just goes on.
    function start(instance) {
        if (!instance)
            return
        settle()
        instance.play()
        if (instance === shown)
            return
        if (incoming && incoming !== instance)
            stopInstance(incoming)
        incoming = instance
        if (instance.hasFrame)
            takeScreen()
    }

    function takeScreen() {
        var coming = incoming
        incoming = null
        var going = shown
        shown = coming
        blend.stop()
        if (going && going !== coming) {
            leaving = going
            if (going === back) {
                // The one leaving lies above: it fades out over the one that came.
                coming.opacity = 1
                blend.target = going
                blend.from = 0.5
                blend.to = 0
            } else {
                blend.target = coming
                blend.from = 0.5
                blend.to = 1
            }
        } else {
            blend.target = coming
            blend.from = 0.5
            blend.to = 1
        }
        blend.duration = blendDuration
        handingOver = true
        blend.start()
    }

    // Ends a blend at once: the video that came stays, the one it replaced stops.
    function settle() {
        if (blend.running) {
            blend.stop()
            blend.target.opacity = blend.to
        }
        if (leaving) {
            stopInstance(leaving)
            leaving = null
        }
        if (shown)
            shown.opacity = 1
        loadWaiting()
        if (handingOver) {
            handingOver = false
            tookScreen()
        }
    }

    function loadWaiting() {
        if (!waitingLoad || busy(waitingLoad.instance))
            return
        var next = waitingLoad
        waitingLoad = null
        load(next.instance, next.address)
    }

    // The step's video goes where the preload put it; when that instance still shows the video
    // before, the other one takes it.
    function loadForStep(address) {
        settle()
        var target = current
        if (!target)
            return
        if (!holds(target, address) && busy(target)) {
            target = other(target)
            backLoading = target === back
        }
        load(target, address)
    }
    // The video after a slide without one: into the front, unless the front still shows the
    // video before, until that slide's picture is up.
    function preloadFirst(address) {
        if (!front)
            return
        if (busy(front) && !holds(front, address)) {
            backLoading = true
            load(back, address)
        } else {
            load(front, address)
        }
    }
    // The video after a video: into the instance the current one is not in.
    function preloadOther(address) {
        if (!backLoading) {
            load(back, address)
            backLoading = true
        } else {
            load(front, address)
            backLoading = false
        }
    }

    // The video on screen stays up until the slide that follows it shows: its picture (cover)
    // decoded, or at once for a widget (null).
    function releaseWhenCovered(cover) {
        if (cover && cover.status === Image.Loading) {
            coverWait = cover
            return
        }
        coverWait = null
        release()
    }
    function coverStatusChanged(cover) {
        if (coverWait === cover && cover.status !== Image.Loading)
            releaseWhenCovered(null)
    }

    // Something else covers the zone now: the videos on screen stop; a preloaded one stays.
    function release() {
        blend.stop()
        handingOver = false
        var gone = [shown, leaving, incoming]
        shown = null
        leaving = null
        incoming = null
        for (var i = 0; i < gone.length; ++i)
            stopInstance(gone[i])
        loadWaiting()
    }

    function stopAll() {
        coverWait = null
        blend.stop()
        handingOver = false
        shown = null
        leaving = null
        incoming = null
        waitingLoad = null
        stopInstance(front)
        stopInstance(back)
    }

    function ended(instance) {
        setAddress(instance, "")
        finished(instance)
    }

    Loader {
        id: frontLoader
        z: 10
        anchors.fill: parent
        active: pair.wanted
        source: "MpvPlayer.qml"
        onLoaded: {
            item.instanceName = "1"
            item.opacity = 0
            item.keepsLastPicture = true
        }
    }
    Loader {
        id: backLoader
        z: 999
        anchors.fill: parent
        active: pair.wanted
        source: "MpvPlayer.qml"
        onLoaded: {
            item.instanceName = "2"
            item.opacity = 0
            item.keepsLastPicture = true
        }
    }
    Connections {
        target: pair.front
        ignoreUnknownSignals: true
        function onFinished() { pair.ended(pair.front) }
        function onHasFrameChanged() {
            if (pair.front === pair.incoming && pair.front.hasFrame)
                pair.takeScreen()
        }
    }
    Connections {
        target: pair.back
        ignoreUnknownSignals: true
        function onFinished() { pair.ended(pair.back) }
        function onHasFrameChanged() {
            if (pair.back === pair.incoming && pair.back.hasFrame)
                pair.takeScreen()
        }
    }

    NumberAnimation {
        id: blend
        property: "opacity"
        onFinished: pair.settle()
    }
}
