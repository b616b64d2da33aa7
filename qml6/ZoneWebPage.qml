import QtQuick
import QtMultimedia
import QtWebView

// A zone's web page: created on demand and kept while other slides show, so that it can be
// loaded ahead of its slide. Reloaded at its slide's period, again a while after a failed load,
// given its slide's script once loaded; a call page rings. A native web view on Windows never
// shows again once created hidden, so there it stays visible and is moved away instead.
Rectangle {
    id: page

    property bool shown: false
    property bool staysVisible: false
    property int retryInterval: 60000
    // The address last given to the page, and the script run once a page has loaded.
    property string savedUrl: ""
    property string script: ""
    // The address of the page last loaded.
    property string loadedUrl: ""
    property alias loader: webLoader

    y: shown ? 0 : -(height + 4000)
    color: "black"
    visible: staysVisible ? true : shown

    // The page of a slide, covering the zone; its refresh period (ms) is set apart by refreshEvery.
    function show(address, slideScript) {
        refresh.stop()
        if (address !== savedUrl) {
            savedUrl = address
            console.log("**********myWebView->timeLoad****************")
            webLoader.webUrl = address
        }
        shown = true
        webLoader.active = true
        cover.opacity = 0
        script = slideScript
    }
    function refreshEvery(period) {
        if (period === "")
            return
        console.log("------Le site web se rafraichi tous les " + period + "ms-----")
        var ms = parseInt(period, 10)
        if (ms > 0) {
            refresh.interval = ms
            refresh.start()
        }
    }

    // The next slide's page loads while other slides show; on Android it must be shown to load.
    function preload(address, slideScript, showToLoad) {
        refresh.stop()
        savedUrl = address
        if (showToLoad) {
            shown = true
            webLoader.webUrl = address
            webLoader.active = true
            androidPreloadHide.start()
        } else {
            webLoader.webUrl = address
        }
        console.log("Widget SITEWEBPlus:" + address)
        if (slideScript !== "")
            script = slideScript
    }

    // Another slide shows: the page goes away under its cover.
    function coverUp() {
        cover.opacity = 1
        shown = false
    }
    function putAway(unload) {
        shown = false
        if (unload)
            webLoader.active = false
    }
    function stop() {
        refresh.stop()
        shown = false
        webLoader.active = false
    }

    function loadingChanged(request) {
        if (request.errorString && request.errorString !== "") {
            console.log(request.errorString)
            retry.interval = retryInterval
            retry.start()
            return
        }
        if (request.status !== WebView.LoadSucceededStatus)
            return
        if (!loadScript.running)
            loadScript.start()
        var address = String(request.url)
        console.log("Load web page successfull: " + address)
        loadedUrl = address
        if (address.indexOf("--appel") !== -1) {
            callSound.source = "qrc:/images/son_pret_au_depart.mp3"
            callSound.play()
        }
    }

    Loader {
        id: webLoader
        property string webUrl: ""
        anchors.fill: parent
        active: false
        sourceComponent: Component {
            WebView {
                url: webLoader.webUrl
                onLoadingChanged: (request) => page.loadingChanged(request)
            }
        }
    }
    Rectangle {
        id: cover
        anchors.fill: parent
        color: "black"
        opacity: 1
    }
    // Given its sound only when a call page loads (see ZoneQtVideo.qml).
    MediaPlayer {
        id: callSound
        audioOutput: AudioOutput {}
    }

    Timer {
        id: refresh
        repeat: true
        onTriggered: {
            console.log("------Le site web se recharge------")
            if (webLoader.item)
                webLoader.item.reload()
        }
    }
    Timer {
        id: retry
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
        id: loadScript
        interval: 5000
        repeat: false
        onTriggered: {
            console.log("****myWebView->timeLoadScriptJs****" + page.script)
            if (page.script !== "" && webLoader.item) {
                webLoader.item.runJavaScript(page.script, function (result) {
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
            cover.opacity = 0
            page.shown = false
            webLoader.active = false
        }
    }
}
