import QtQuick

// The short-code view: the code a user enters on the web manager to add this screen to an
// account, with the box's address and serial number.
Rectangle {
    id: view

    property string urlQrCode: "qrc:/images/cadena.png"
    property string code: "----"
    property string informations: "ADRESSE IP: 0.0.0.0"
    property string serial: "NUMERO DE SERIE: XXXXX"
    property string webManagerAddress: ""
    readonly property real s: Math.min(width, height)

    width: 540
    height: 960
    color: "white"
    clip: true

    onCodeChanged: console.log("ShortCode Change...")

    Image {
        anchors.fill: parent
        source: "qrc:/images/NewBackground.jpg"
        fillMode: Image.PreserveAspectCrop
    }

    Image {
        anchors.top: parent.top
        anchors.horizontalCenter: parent.horizontalCenter
        width: view.s * 0.37
        height: view.s * 0.25
        source: "qrc:/images/logo_norva_quadri_blanc.png"
        fillMode: Image.PreserveAspectFit
    }

    Column {
        anchors.centerIn: parent
        spacing: 0

        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            width: view.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: qsTr("Veuillez entrer le code ci-dessous pour ajouter cet écran à votre compte.")
            color: "white"
            font.pixelSize: Math.max(1, view.s * 0.025)
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: view.webManagerAddress
            color: "white"
            font.pixelSize: Math.max(1, view.s * 0.015)
        }
        Row {
            objectName: "codeBoxes"
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: view.s * 0.05
            opacity: 0.8

            Repeater {
                model: 4
                Rectangle {
                    required property int index
                    width: view.s * 0.13
                    height: view.s * 0.18
                    radius: 10
                    color: "white"
                    Text {
                        objectName: "codeBox" + parent.index
                        anchors.centerIn: parent
                        text: view.code.length > parent.index ? view.code.charAt(parent.index) : ""
                        font.pixelSize: Math.max(1, parent.width * 1.5)
                    }
                }
            }
        }
        Item { width: 1; height: view.s * 0.045 }
        Text {
            visible: false
            font.pixelSize: Math.max(1, view.s * 0.015)
        }
        Item { width: 1; height: view.s * 0.045 }
        Image {
            anchors.horizontalCenter: parent.horizontalCenter
            width: view.s * 0.2
            height: view.s * 0.2
            source: view.urlQrCode
            fillMode: Image.PreserveAspectFit
        }
    }

    Text {
        anchors.left: parent.left
        anchors.bottom: parent.bottom
        anchors.margins: 10
        text: view.informations
        color: "white"
        font.pixelSize: Math.max(1, view.s * 0.015)
    }
    Text {
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 10
        text: "Ko-Box n°" + view.serial
        color: "white"
        font.pixelSize: Math.max(1, view.s * 0.015)
    }
}
