import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import QtWebView

// The browser the touch site opens for outside links: back, forward and close over a web view.
// A click on a PDF link is noticed in the page and the document opens in an online viewer.
Rectangle {
    id: browser

    property string initialUrl: ""
    property int close: 0
    property string urlPdf: ""
    property bool isCheckingPdf: false
    property int pdfCheckTimeoutMs: 3000
    property int minCheckInterval: 1000
    property real lastPdfCheckTime: 0
    property string statusText: ""
    // The online document viewer (a setting): its host; the path and query are fixed.
    property string viewerHost: "https://docs.google.com"
    readonly property var view: viewLoader.item
    property alias pdfWatchdog: pdfWatchdog

    color: "black"

    readonly property string pdfDetector: "(function(){ if (window.__pdfDetector) return true;"
        + " window.__pdfDetector = true;"
        + " document.addEventListener('click', function(e){ var a = e.target && e.target.closest ? e.target.closest('a') : null;"
        + " if (a && a.href && /\\.pdf$/i.test(a.href)) window.lastClickedPdf = a.href; }, true); return true; })()"

    onInitialUrlChanged: {
        console.log("onInitialUrlChanged=" + forLog(initialUrl))
        if (initialUrl !== "") {
            viewLoader.active = true
            viewLoader.address = initialUrl
        }
    }

    // A page's address or text as a log line may hold it: escaped, never able to start a line of
    // its own or to read as one of the message handler's phrases.
    function forLog(text) {
        return luBoxBackend.outsideText.escape(String(text))
    }

    function endCheck() {
        pdfWatchdog.stop()
        isCheckingPdf = false
    }

    function loadingChanged(status, address, errorString) {
        if (errorString && errorString !== "")
            console.log(forLog(errorString))
        else
            console.log("📄 Loading URL: " + forLog(address))
        if (status === WebView.LoadSucceededStatus) {
            if (urlPdf.indexOf(".pdf") === -1) {
                console.log("📝 Injecting PDF detector script")
                view.runJavaScript(pdfDetector, function () {
                    console.log("✅ PDF detector script injected successfully")
                })
            } else {
                view.visible = true
                statusText = ""
                urlPdf = ""
                endCheck()
            }
        } else if (status === WebView.LoadFailedStatus) {
            console.log("❌ Page load failed")
            endCheck()
        }
    }

    function checkPdf() {
        if (urlPdf.indexOf(".pdf") !== -1)
            return
        if (isCheckingPdf) {
            console.log("⏳ PDF check already in progress - skipping")
            return
        }
        var now = Date.now()
        if (now - lastPdfCheckTime < minCheckInterval) {
            console.log("PDF check throttled - too soon")
            return
        }
        lastPdfCheckTime = now
        isCheckingPdf = true
        pdfWatchdog.restart()
        view.runJavaScript("(function(){ try { return window.lastClickedPdf || null } catch (e) { return null } })()",
                           function (result) { browser.pdfResult(result) })
    }

    function pdfResult(result) {
        endCheck()
        if (result && String(result) !== "") {
            if (view)
                view.visible = false
            console.log("✅ PDF link detected: " + forLog(result))
            urlPdf = viewerHost + "/gview?embedded=true&url=" + encodeURIComponent(String(result))
            statusText = "Loading PDF in progress..."
            pdfLoad.restart()
        } else {
            console.log("ℹ️ No PDF link found or still loading")
        }
    }

    Component.onDestruction: {
        console.log("🧹 Cleaning up WebBrowser component")
        pdfWatchdog.stop()
    }

    Timer {
        id: pdfWatchdog
        interval: browser.pdfCheckTimeoutMs
        repeat: false
        onTriggered: {
            if (browser.isCheckingPdf) {
                console.log("⚠️ PDF check timeout - resetting after " + browser.pdfCheckTimeoutMs)
                browser.isCheckingPdf = false
            }
        }
    }
    Timer {
        id: pdfLoad
        interval: 100
        repeat: false
        onTriggered: viewLoader.address = browser.urlPdf
    }

    Rectangle {
        id: bar
        width: parent.width
        height: 50
        color: "#333333"
        RowLayout {
            anchors.fill: parent
            ToolButton {
                enabled: browser.view ? browser.view.canGoBack : false
                icon.source: "qrc:/images/arrow-left-light.svg"
                icon.color: "white"
                onClicked: browser.view.goBack()
            }
            ToolButton {
                enabled: browser.view ? browser.view.canGoForward : false
                icon.source: "qrc:/images/arrow-right-light.svg"
                icon.color: "white"
                onClicked: browser.view.goForward()
            }
            Text {
                text: browser.statusText
                color: "white"
                font.pixelSize: 12
            }
            Item { Layout.preferredWidth: 200 }
            Item { Layout.fillWidth: true }
            ToolButton {
                icon.source: "qrc:/images/cross-light.svg"
                icon.color: "white"
                onClicked: browser.close++
            }
        }
    }
    Rectangle {
        id: progress
        anchors.top: bar.bottom
        height: 3
        color: "#4fc3f7"
        visible: !luBoxBackend.platformFacts.hidesLoadProgress
        width: browser.view && browser.view.loadProgress < 100 ? parent.width * browser.view.loadProgress / 100 : 0
    }
    Loader {
        id: viewLoader
        property string address: ""
        anchors.top: progress.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        active: false
        sourceComponent: Component {
            WebView {
                url: viewLoader.address
                onLoadingChanged: (request) => browser.loadingChanged(request.status, String(request.url),
                                                                      request.errorString)
                onLoadProgressChanged: browser.checkPdf()
                onUrlChanged: console.log("Change URL=" + browser.forLog(url))
            }
        }
    }
}
