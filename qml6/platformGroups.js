.pragma library

// Every platform-name rule of the screens, so that the names live in one place.

function isExternalPlayer(p) {
    return ["raspbian", "raspberry3", "raspberry4", "veduzirer-stft-hawk"].indexOf(p) !== -1
}

function isMpv(p) {
    return ["macos", "ubuntu", "ubuntu-20.04", "raspberry5", "windows"].indexOf(p) !== -1
}

function isAndroid(p) {
    return p === "android"
}

function isQtMultimedia(p) {
    return !isExternalPlayer(p) && !isMpv(p) && !isAndroid(p)
}

// A video slide on these keeps the previous picture on screen while its video starts.
function keepsPictureUnderVideo(p) {
    return ["raspberry4", "raspberry3", "raspbian", "ubuntu", "windows", "veduzirer-stft-hawk"].indexOf(p) !== -1
}

// Two video slides in a row start their second video 10 ms after the step, except on these.
function slowVideoChain(p) {
    return p === "raspbian" || p === "raspberry3"
}

// Where the slide end stops the external player item.
function stopsExternalAtSlideEnd(p) {
    return ["raspbian", "raspberry4", "raspberry3", "raspberry5", "windows", "osx"].indexOf(p) !== -1
}

// Where each widget branch resets the external player item first.
function resetsForWebPage(p) {
    return ["raspbian", "raspberry4", "raspberry3", "raspberry5", "windows", "osx", "veduzirer-stft-hawk"].indexOf(p) !== -1
}

function resetsForClock(p) {
    return ["raspbian", "raspberry4", "raspberry3", "veduzirer-stft-hawk"].indexOf(p) !== -1
}

function resetsForWidget(p) {
    return ["raspbian", "raspberry4", "raspberry3", "raspberry5", "veduzirer-stft-hawk"].indexOf(p) !== -1
}

// The video black cover is not put up on these.
function noVideoCover(p) {
    return p === "android" || p === "veduzirer-stft-hawk" || p === "macos"
}

// Where leaving a web slide also unloads its page.
function unloadsWebPage(p) {
    return isMpv(p) || isAndroid(p) || p === "veduzirer-stft-hawk"
}

// Where the next web page is loaded in the background before its slide.
function preloadsWebPage(p) {
    return ["raspberry4", "raspberry3", "ubuntu-20.04", "ubuntu", "raspberry5", "android", "windows", "osx",
            "macos", "veduzirer-stft-hawk"].indexOf(p) !== -1
}

// The page is see-through on these, so that a player drawing under the scene shows.
function transparentPage(p) {
    return p === "ubuntu" || p === "veduzirer-stft-hawk"
}

function seeksBeforeStart(p) {
    return p === "veduzirer-stft-hawk"
}
