import QtQuick

// A progress ring: a full circle with an arc over it running clockwise from startAngle, and
// the value in the centre.
Item {
    id: ring

    property real progress: 0
    property color backgroundColor: "#2C3E50"
    property color progressColor: "#3498DB"
    property real lineWidth: 20
    property real startAngle: -90
    property bool autoResize: true
    property real minSize: 100
    property real maxSize: 400
    property real sizeRatio: 0.3

    readonly property real computedSize: {
        if (!autoResize)
            return 200
        const base = parent ? Math.min(parent.width, parent.height) : Math.min(Screen.width, Screen.height)
        return Math.max(minSize, Math.min(maxSize, base * sizeRatio))
    }
    readonly property real strokeWidth: autoResize ? computedSize * 0.1 : lineWidth

    implicitWidth: computedSize
    implicitHeight: computedSize

    onProgressChanged: canvas.requestPaint()
    onBackgroundColorChanged: canvas.requestPaint()
    onProgressColorChanged: canvas.requestPaint()

    Canvas {
        id: canvas
        anchors.fill: parent
        onWidthChanged: requestPaint()
        onHeightChanged: requestPaint()
        onPaint: {
            const ctx = getContext("2d")
            ctx.reset()
            const radius = Math.min(width, height) / 2 - ring.strokeWidth / 2
            if (radius <= 0)
                return
            ctx.lineWidth = ring.strokeWidth
            ctx.strokeStyle = ring.backgroundColor
            ctx.beginPath()
            ctx.arc(width / 2, height / 2, radius, 0, 2 * Math.PI)
            ctx.stroke()
            const start = ring.startAngle * Math.PI / 180
            const sweep = Math.max(0, Math.min(ring.progress, 100)) / 100 * 2 * Math.PI
            if (sweep > 0) {
                ctx.lineCap = "round"
                ctx.strokeStyle = ring.progressColor
                ctx.beginPath()
                ctx.arc(width / 2, height / 2, radius, start, start + sweep)
                ctx.stroke()
            }
        }
    }

    Text {
        objectName: "progressText"
        anchors.centerIn: parent
        text: Math.round(ring.progress) + "%"
        color: "white"
        font.bold: true
        font.pixelSize: Math.max(1, (ring.autoResize ? ring.computedSize : ring.height) * 0.15)
    }
}
