import QtQuick

// A zone's picture: decoded off the main thread at the screen's width. Every picture of a zone
// uses these options, so that a picture decoded ahead is found in the cache by the one that shows.
Image {
    fillMode: Image.PreserveAspectFit
    asynchronous: true
    autoTransform: true
    smooth: true
    sourceSize.width: 1920
}
