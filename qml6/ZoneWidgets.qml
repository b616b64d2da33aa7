import QtQuick
import "countdown"

// A zone's widgets over its pictures: the banner, the weather, the news, the clock, the
// countdown and the scrolling text, each shown by its slide and hidden at the next step. The
// attendance widget lies under the zone's second picture, so the zone keeps it and lends it here.
Item {
    id: widgets

    property Item affluence: null
    property int timeRefresh: 1800000
    property alias banner: myBacheImage
    property alias weather: myWeather
    property alias rss: myRss
    property alias clock: myClock
    property alias countdown: myCountdown
    property alias textDefilement: myTextDefilement

    // A widget over a picture or a video leaves its own background out.
    function setBackgrounds(value) {
        myWeather.imageBackgroundOpacity = value
        myRss.imageBackgroundOpacity = value
        myClock.imageBackgroundOpacity = value
        myCountdown.imageBackgroundOpacity = value
    }

    function hideAll(keepBanner) {
        myWeather.opacity = 0
        myRss.opacity = 0
        myRss.runningTime = false
        myClock.opacity = 0
        myCountdown.opacity = 0
        myTextDefilement.opacity = 0
        if (affluence)
            affluence.opacity = 0
        if (!keepBanner)
            myBacheImage.opacity = 0
    }

    // The banner rolls the pictures given, or goes when there are none.
    function showBanner(pictures, delays) {
        if (pictures.length === 0) {
            myBacheImage.opacity = 0
            return
        }
        myBacheImage.playlistImage = pictures
        myBacheImage.playlistDelay = delays
        myBacheImage.opacity = 1
        myBacheImage.startTimer()
    }
    function hideBanner() { myBacheImage.opacity = 0 }

    // Shows the widget of a slide of this type with the slide's values, and says what the zone
    // does for it: which of the platform's resets of the external player it asks for ("clock" or
    // "widget"), whether the slide is timed, for its full delay or what is left of it, and the
    // log lines; null for a type that is no widget of these.
    function play(type, slide) {
        var during = " during " + slide.delay + "s"
        var answer = { reset: "widget", timed: true, fullDelay: false, said: [] }
        switch (type) {
        case "WIDGETHEURE":
            showClock()
            answer.reset = "clock"
            answer.said = [">>Playing Widget HEURE" + during]
            return answer
        case "WIDGETCOUNT":
            showCountdown(slide.dateDebut, slide.timeDebut, slide.dateFin, slide.timeFin)
            answer.reset = "clock"
            answer.said = [">>Playing Widget COUNTDOWN" + during]
            return answer
        case "WIDGETMETEO":
            showWeather(slide.city, slide.zip, slide.langue)
            answer.said = [">>Playing Widget METEO: " + slide.city + "," + slide.zip + "," + slide.langue + during]
            return answer
        case "WIDGETRSS":
            showRss(slide.rssAddress, slide.rssDelay, slide.rssHorizontal)
            // A news slide without a delay runs until the zone moves on.
            answer.timed = slide.delay !== ""
            answer.said = [">>Playing Widget RSS: " + slide.rssAddress + "," + slide.rssDelay + during]
            return answer
        case "WIDGETFLASHCODE":
            answer.said = [">>Playing Widget QRCODE: " + slide.webAddress + during]
            return answer
        case "WIDGETAVALANCHES":
            answer.said = [">>Playing Widget AVALANCHES: " + slide.webAddress + during]
            return answer
        case "WIDGETAFFLUENCE":
            showAffluence(slide.group)
            answer.said = ["Time Start Affluence", ">>Playing Widget Affluence: " + slide.group + during]
            return answer
        case "WIDGETTEXT":
            showText(slide.text, slide.textColor, slide.textBackgroundColor)
            answer.reset = "clock"
            answer.fullDelay = true
            answer.said = ["playlistText[" + slide.index + "]=" + slide.text]
            return answer
        default:
            return null
        }
    }

    function showClock() { myClock.opacity = 1 }
    function showCountdown(dateDebut, heureDebut, dateFin, heureFin) {
        myCountdown.countdown_dateDebut = dateDebut
        myCountdown.countdown_heureDebut = heureDebut
        myCountdown.countdown_dateFin = dateFin
        myCountdown.countdown_heureFin = heureFin
        myCountdown.start()
        myCountdown.opacity = 1
    }
    function showWeather(city, zip, langue) {
        myWeather.villeMeteo = city
        myWeather.codePostaleMeteo = zip + "," + langue
        myRss.runningTime = false
        myWeather.opacity = 1
    }
    // No address, no news: the slide still runs.
    function showRss(address, delay, horizontal) {
        if (address === "")
            return
        myRss.playSourceRss = address
        myRss.playDelayRss = parseInt(delay, 10) || 0
        myRss.playOrientationHorizontal = horizontal
        myRss.runningTime = true
        myRss.opacity = 1
    }
    function showAffluence(group) {
        affluence.affluence_idgroup = group
        affluence.opacity = 1
    }
    function showText(text, textColor, backgroundColor) {
        myTextDefilement.textColor = textColor || "#FFFFFF"
        myTextDefilement.textBackgroundColor = backgroundColor || "#000000"
        myTextDefilement.textDefilement = text
        myTextDefilement.opacity = 1
    }

    BacheImage {
        id: myBacheImage
        anchors.fill: parent
        opacity: 0
    }
    WeatherInfo {
        id: myWeather
        anchors.fill: parent
        opacity: 0
        intervalTimeRefresh: widgets.timeRefresh
    }
    WeatherControl {
        id: myWeatherControl
        onDataReadyChanged: console.log("§§§§§§§§§§§§§§§§§§§§§§§§humiditeMeteo=" + humiditeMeteo)
    }
    RssNews {
        id: myRss
        anchors.fill: parent
        opacity: 0
    }
    Clock {
        id: myClock
        anchors.fill: parent
        opacity: 0
        city: "Paris"
    }
    Countdown {
        id: myCountdown
        anchors.fill: parent
        opacity: 0
    }
    TextDefilement {
        id: myTextDefilement
        anchors.fill: parent
        opacity: 0
    }
}
