import QtQuick
import QtMultimedia
import QtWebView

// The touch web site over all zones: opens on a tap, closes after a time without input or when
// the maker's exit page loads, and turns the site's special addresses (ticket, picture, colour,
// outside link) into commands. Only the published site's host and the maker's hosts may send
// commands; an outside link may open the browser from any page.
Item {
    id: site

    property bool shown: false
    property string webSiteTactileUrl: ""
    property string webSiteTimeout: ""
    property int mouseX: 0
    property int mouseY: 0
    property int touchEvent: 0
    property int mouseClick: 0
    property int siteWebVisible: 0
    readonly property var platformFacts: luBoxBackend.platformFacts
    property string fileMusique: ""
    property string urlTemp: ""
    property string lastUrl: ""
    property string urlCmd: ""
    property string urlNavigator: ""
    property int exitNav: 0

    // Settings: the view's start address, the exit page, the hosts allowed to send commands
    // besides the site's own, and the delays tests shorten.
    property string startUrl: ""
    property string exitPageUrl: ""
    property var makerHosts: []
    property int showDelay: 2000
    property int defaultTimeout: 10000
    property int colorClearDelay: 10000
    // True from init() until the site closes; input keeps it open only meanwhile.
    property bool opened: false

    property alias inactivityTimer: timeOutSiteWeb
    property alias showTimer: timeShow
    readonly property var view: viewLoader.item

    signal qmlSignalExit()
    signal qmlSignalStopExecuteMouse()
    signal loadingAddress(string address)
    signal hideBrowser()

    visible: platformFacts.nativeWebViewStaysVisible ? true : shown
    y: shown ? 0 : -(height + 4000)

    onShownChanged: {
        console.log("****WebSiteWebView.qml->ShownChanged****")
        siteWebVisible++
    }

    // A page's address or text as a log line may hold it: escaped, never able to start a line of
    // its own or to read as one of the message handler's phrases.
    function forLog(text) {
        return luBoxBackend.outsideText.escape(String(text))
    }

    // An empty timeout never arms the inactivity timer either.
    function timeoutOff() {
        return webSiteTimeout === "OFF" || webSiteTimeout === ""
    }

    function hostOf(address) {
        var m = /^[a-z][a-z0-9+.-]*:\/\/([^\/?#:]+)/i.exec(String(address))
        return m ? m[1].toLowerCase() : ""
    }

    function hostAllowed(address) {
        var host = hostOf(address)
        if (host === "")
            return false
        if (host === hostOf(webSiteTactileUrl))
            return true
        for (var i = 0; i < makerHosts.length; ++i) {
            if (host === String(makerHosts[i]).toLowerCase())
                return true
        }
        return false
    }

    function init() {
        console.log("WebSiteWebView.qml:***INIT WEBSITEWEBVIEW!!!!!!!!!!!!!!!!!!****")
        if (webSiteTactileUrl !== "") {
            opened = true
            shown = false
            viewLoader.active = true
            viewLoader.address = webSiteTactileUrl
            if (fileMusique !== "") {
                console.log("PlayMusic in progress!!!!->source=" + fileMusique)
                music.source = fileMusique
                music.play()
            }
            timeShow.interval = showDelay
            timeShow.restart()
            console.log("WebSiteWebView.qml:***INIT-->webSiteTactileUrl=" + forLog(webSiteTactileUrl))
            hideBrowser()
            urlNavigator = ""
        }
        if (!timeoutOff()) {
            var t = parseInt(webSiteTimeout, 10)
            timeOutSiteWeb.interval = t > 0 ? t : defaultTimeout
            console.log("WebSiteWebView.qml:***INIT-->webSiteTimeout=" + webSiteTimeout)
            timeOutSiteWeb.restart()
        }
    }

    function close() {
        opened = false
        shown = false
        qmlSignalExit()
    }

    function stopWebTactile() {
        timeOutSiteWeb.stop()
        timeShow.stop()
        console.log("WebSiteWebView.qml:****stopWebTactile->Exit Tablette!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!")
        close()
    }

    function activity() {
        if (opened && !timeoutOff())
            timeOutSiteWeb.restart()
    }
    onMouseXChanged: activity()
    onMouseYChanged: activity()
    onTouchEventChanged: activity()
    onMouseClickChanged: activity()

    function loadingChanged(status, address, errorString) {
        console.log("Status: " + status)
        console.log("URL: " + forLog(address))
        if (status === WebView.LoadStartedStatus)
            console.log("Navigation vers: " + forLog(address))
        else if (status === WebView.LoadSucceededStatus)
            console.log("Chargement terminé: " + forLog(address))
        else if (status === WebView.LoadFailedStatus)
            console.log("Échec: " + forLog(errorString))
        console.log("****WebSiteWebView->LoadingChanged Url:" + forLog(address))
        if (hostAllowed(address))
            loadingAddress(address)
        else
            console.log("Adresse ignorée, hôte non autorisé: " + forLog(address))
        if (exitPageUrl !== "" && String(address) === exitPageUrl) {
            timeOutSiteWeb.stop()
            console.log("WebSiteWebView.qml:****Exit Tablette!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!")
            close()
        } else {
            activity()
        }
    }

    function addressSeen(address) {
        urlTemp = String(address)
        timeCheckUrl.restart()
    }

    function setCommand(address, log) {
        if (!hostAllowed(address)) {
            console.log("Commande ignorée, hôte non autorisé: " + forLog(address))
            return false
        }
        console.log(log + forLog(address))
        urlCmd = address
        return true
    }

    function decode(text) {
        try {
            return decodeURIComponent(String(text).replace(/\+/g, " "))
        } catch (e) {
            return String(text)
        }
    }

    function commandCheck(address) {
        if (address.indexOf("?ticket=") !== -1) {
            setCommand(address, "Nouvelle commande ticket!!!!!!!!!!!!!!!:")
        } else if (address.indexOf("?image=") !== -1) {
            setCommand(address, "Nouvelle commande image!!!!!!!!!!!!!!!:")
        } else if (address.indexOf("?color=") !== -1) {
            if (setCommand(address, "Nouvelle commande color!!!!!!!!!!!!!!!:"))
                timeOutUrl.restart()
        } else if (address.indexOf("?navigator=") !== -1) {
            var query = address.substring(address.indexOf("?") + 1)
            var pairs = query.split("&")
            for (var i = 0; i < pairs.length; ++i) {
                var eq = pairs[i].indexOf("=")
                var key = decode(eq === -1 ? pairs[i] : pairs[i].substring(0, eq))
                var value = decode(eq === -1 ? "" : pairs[i].substring(eq + 1))
                if (key === "navigator") {
                    urlNavigator = decode(value)
                    console.log("Navigator URL : " + forLog(urlNavigator))
                    break
                }
            }
        } else if (address.indexOf("?exit_navigator=1") !== -1) {
            console.log("Nouvelle commande exit_navigator!!!!!!!!!!!!!!!:" + forLog(address))
        }
    }

    Timer {
        id: timeShow
        interval: 2000
        repeat: false
        onTriggered: {
            if (site.webSiteTactileUrl === "")
                return
            console.log("WebSiteWebView.qml:webViewTactile.shown=true!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!")
            site.shown = true
            site.hideBrowser()
            site.qmlSignalStopExecuteMouse()
        }
    }
    Timer {
        id: timeOutSiteWeb
        interval: 10000
        repeat: false
        onTriggered: {
            if (site.webSiteTactileUrl === "")
                return
            console.log("****WebSiteWebView.qml:Timeout SiteWeb !!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!")
            console.log("****WebSiteWebView.qml:webSiteTactileUrl=" + site.forLog(site.webSiteTactileUrl))
            site.close()
            site.hideBrowser()
        }
    }
    Timer {
        id: timeCheckUrl
        interval: 200
        repeat: false
        onTriggered: site.commandCheck(site.urlTemp)
    }
    Timer {
        id: timeOutUrl
        interval: site.colorClearDelay
        repeat: false
        onTriggered: {
            console.log("****WebSiteWebView.qml:timeOutUrl !!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!")
            site.urlCmd = ""
        }
    }
    // The page may change its address without a load notification (scripts, anchors).
    Timer {
        interval: 500
        repeat: true
        running: site.view !== null
        onTriggered: {
            var current = String(site.view.url)
            if (current !== site.lastUrl) {
                console.log("URL lastUrl changée: " + site.forLog(current))
                site.lastUrl = current
                site.addressSeen(current)
            }
        }
    }

    MediaPlayer {
        id: music
        audioOutput: AudioOutput {}
        onPlaybackStateChanged: {
            if (playbackState === MediaPlayer.PlayingState) {
                console.log("La musique est en train de jouer")
                console.log("La source de la musique est " + source)
            }
        }
    }

    // The view exists from the first opening on, so a box without a touch site runs none.
    Loader {
        id: viewLoader
        property string address: site.startUrl
        anchors.fill: parent
        active: false
        sourceComponent: Component {
            WebView {
                url: viewLoader.address
                onLoadingChanged: (request) => site.loadingChanged(request.status, String(request.url),
                                                                   request.errorString)
                onLoadProgressChanged: {
                    console.log("onLoadProgressChanged")
                    runJavaScript("window.location.href", function (result) {
                        console.log("URL courante après chargement : " + site.forLog(result))
                        if (result)
                            site.addressSeen(result)
                    })
                }
            }
        }
    }
}
