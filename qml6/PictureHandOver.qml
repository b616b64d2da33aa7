import QtQuick

// The hand-over between a zone's two pictures, which the zone stacks (its attendance widget lies
// between them). A slide's picture waits for its decoding before it shows: it goes up under the
// second picture, which then fades out (or goes at once) and takes the picture's source for the
// next change, so the two blend, never the background between them. The next slide's picture is
// decoded ahead by an item outside the window (which draws no frame): at its step the first
// picture takes it from the cache at once, and the change is one frame.
QtObject {
    id: handOver

    default property list<QtObject> parts
    property Image first: null
    property Image second: null
    // The picture waits for its decoding before it shows, over the one before it (ms of its
    // blend, 0 for none), at this opacity.
    property bool waiting: false
    property int blend: 0
    property real targetOpacity: 1
    // The next slide's picture: when the second picture held it, the preload keeps it decoded,
    // so a loop of two pictures decodes each once.
    property string following: ""
    // A zone picture too, not in the window: the cache tells decoding options apart.
    property Image preloaded: ZonePicture {}

    // The slide's picture, blended over the one before for blendMs (0: at once).
    function show(picture, pictureOpacity, blendMs) {
        // A video slide's late clearing must not take this picture away.
        clearing.stop()
        blend = blendMs
        targetOpacity = pictureOpacity
        first.opacity = second.opacity !== 0 ? 0 : first.opacity
        first.source = ""
        first.source = picture
        first.visible = true
        waiting = true
        if (first.status !== Image.Loading)
            decoded()
    }
    function decoded() {
        waiting = false
        if (String(preloaded.source) === String(first.source))
            preloaded.source = ""
        first.opacity = targetOpacity
        if (blend !== 0) {
            fadeBack.stop()
            fadeBack.duration = blend
            fadeBack.start()
        } else {
            fadeBack.stop()
            second.opacity = 0
            takeSecond()
        }
    }
    // The second picture takes the picture's source for the next change.
    function takeSecond() {
        var held = String(second.source)
        if (held !== "" && held !== String(first.source) && held === String(following))
            preloaded.source = held
        second.source = ""
        second.source = first.source
    }
    function firstStatusChanged() {
        if (waiting && first.status !== Image.Loading)
            decoded()
    }
    // The address of the next slide's picture, "" for none.
    function preload(address) {
        preloaded.source = address !== "" && String(first.source) !== address ? address : ""
    }

    // The picture before stays up as the second picture; the slide's picture replaces it once
    // decoded, or it fades now for fadeMs (0: it stays) when nothing follows.
    function holdPrevious(fadeMs) {
        fadeBack.stop()
        waiting = false
        // A blend cut short has not handed its source over yet.
        if (String(second.source) !== String(first.source) && first.status === Image.Ready) {
            second.source = ""
            second.source = first.source
        }
        second.opacity = 1
        second.visible = true
        if (fadeMs !== 0) {
            fadeBack.duration = fadeMs
            fadeBack.start()
        }
        first.visible = false
    }
    function clear() {
        waiting = false
        fadeBack.stop()
        first.opacity = 0
        first.source = ""
        second.opacity = 0
        second.source = ""
    }
    // A slide without a picture lets the pictures go a while later.
    function clearLater() { clearing.start() }

    parts: [
        Timer {
            id: clearing
            interval: 2000
            repeat: false
            onTriggered: {
                handOver.waiting = false
                handOver.first.opacity = 0
                handOver.first.source = ""
                handOver.first.visible = true
                handOver.second.opacity = 0
                handOver.second.source = ""
                handOver.second.visible = true
            }
        },
        NumberAnimation {
            id: fadeBack
            target: handOver.second
            property: "opacity"
            from: 1
            to: 0
            onFinished: handOver.takeSecond()
        }
    ]
}
