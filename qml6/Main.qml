import QtQuick
import QtQuick.Window

// The root window: one area per page, each creating its page only while the shell's flag for
// it is true, so that a hidden page is destroyed and a shown one starts fresh.
Window {
    id: root

    property QtObject luBox: null

    visible: true
    width: 1920
    height: 1080
    title: "LuBox"
    color: "transparent"
    flags: Qt.Window | Qt.FramelessWindowHint

    function announceSize() {
        if (root.luBox)
            root.luBox.updateScreens(root.width, root.height, 0)
    }

    Component.onCompleted: {
        if (luBoxBackend.platformFacts.fullScreenWindow)
            root.showFullScreen()
        else
            root.showMaximized()
        announceSize()
    }
    onWidthChanged: announceSize()
    onHeightChanged: announceSize()
    onClosing: {
        if (root.luBox)
            root.luBox.slotCloseEvent()
    }

    Connections {
        target: root.luBox
        function onCloseRequested() { Qt.quit() }
        function onShowMaximizeRequested() { root.showMaximized() }
    }

    // A language chosen on the factory page (or applied by its load) reaches every text at once:
    // a new uiLanguage makes the engine read its translations again.
    Connections {
        target: root.luBox ? root.luBox.usineInstance : null
        function onCurrentLanguageChanged() { Qt.uiLanguage = root.luBox.usineInstance.currentLanguage }
    }

    Rectangle {
        id: container
        anchors.fill: parent
        color: "black"

        Item {
            id: synchArea
            objectName: "synchArea"
            anchors.fill: parent
            visible: root.luBox ? root.luBox.synchVisible : false

            Loader {
                id: synchLoader
                objectName: "synchLoader"
                anchors.fill: parent
                source: synchArea.visible ? "/qml6/LuSync.qml" : ""
                onLoaded: {
                    item.syncBackend = root.luBox.syncInstance
                    console.log("=== LuSync Loader onLoaded ===")
                    console.log("✅ luBox.syncInstance:", root.luBox.syncInstance)
                }
            }
            Connections {
                target: synchLoader.item
                ignoreUnknownSignals: true
                function onSignalButton(button) { root.luBox.slotButtons(button) }
                function onSignalStatus(status) { root.luBox.slotStatus(status) }
            }
        }

        Item {
            id: playerArea
            objectName: "playerArea"
            anchors.fill: parent
            visible: root.luBox ? root.luBox.playerVisible : false

            Loader {
                id: playerLoader
                objectName: "playerLoader"
                anchors.fill: parent
                source: playerArea.visible ? "/qml6/EcranPrincipal.qml" : ""
                onLoaded: {
                    item.playerBackend = root.luBox.playerInstance
                    console.log("=== EcranPrincipal Loader onLoaded ===")
                    console.log("✅ luBox.playerInstance:", root.luBox.playerInstance)
                }
            }
            Connections {
                target: playerLoader.item
                ignoreUnknownSignals: true
                function onSignalButton(button) { root.luBox.slotButtons(button) }
            }
        }

        Item {
            id: usineArea
            objectName: "usineArea"
            anchors.fill: parent
            z: 1000
            visible: root.luBox ? root.luBox.usineVisible : false

            Loader {
                id: usineLoader
                objectName: "usineLoader"
                anchors.fill: parent
                source: usineArea.visible ? "Usine.qml" : ""
                onLoaded: {
                    item.usineBackend = root.luBox.usineInstance
                    console.log("=== Usine Loader onLoaded ===")
                    console.log("✅ luBox.usineInstance:", root.luBox.usineInstance)
                }
            }
        }

        Item {
            id: networkArea
            objectName: "networkArea"
            anchors.fill: parent
            z: 1001
            visible: root.luBox ? root.luBox.networkVisible : false

            Loader {
                id: networkLoader
                objectName: "networkLoader"
                anchors.fill: parent
                source: networkArea.visible ? "Network.qml" : ""
                onLoaded: {
                    item.networkBackend = root.luBox.networkInstance
                    console.log("=== Network Loader onLoaded ===")
                    console.log("✅ luBox.networkInstance:", root.luBox.networkInstance)
                }
            }
        }
    }

    // Takes the window's keyboard input for the shell.
    Item {
        id: keyInput
        focus: true
        Component.onCompleted: forceActiveFocus()
        Keys.onPressed: (event) => {
            if (root.luBox)
                root.luBox.handleKeyPress(event.key, event.text)
        }
        // The synchronisation, factory and network pages take the keys for their own controls;
        // once none is shown they come back here, or a bar-code reader on the player page would
        // type into nothing.
        function takeKeysBack() {
            if (!root.luBox.synchVisible && !root.luBox.usineVisible && !root.luBox.networkVisible)
                keyInput.forceActiveFocus()
        }
        Connections {
            target: root.luBox
            function onSynchVisibleChanged() { keyInput.takeKeysBack() }
            function onUsineVisibleChanged() { keyInput.takeKeysBack() }
            function onNetworkVisibleChanged() { keyInput.takeKeysBack() }
        }
    }

    Rectangle {
        id: debugIndicator
        width: 20
        height: 20
        radius: 10
        color: "red"
        opacity: 0
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.margins: 10

        NumberAnimation on opacity {
            id: debugBlink
            from: 0
            to: 1
            duration: 500
            running: false
        }
    }
}
