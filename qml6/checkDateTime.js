.pragma library

// The date, hour and weekday gate of a zone's slides. Plain functions of "now", so that the
// zone and the tests share one rule and a test can set the time it wants.

function pad(n) {
    return (n < 10 ? "0" : "") + n
}

function dateText(d) {
    return pad(d.getDate()) + "/" + pad(d.getMonth() + 1) + "/" + d.getFullYear()
}

function timeText(d) {
    return pad(d.getHours()) + ":" + pad(d.getMinutes()) + ":" + pad(d.getSeconds())
}

function entry(list, index) {
    if (!list || index >= list.length || list[index] === undefined || list[index] === null)
        return ""
    return String(list[index])
}

function integer(text) {
    var t = String(text).trim()
    if (!/^-?\d+$/.test(t))
        return NaN
    return parseInt(t, 10)
}

// "yyyy,MM,dd" at the given time of day, in local time; null when unset or malformed.
function parseDate(text, hours, minutes) {
    if (text === "NULL")
        return null
    var parts = String(text).split(",")
    if (parts.length !== 3)
        return null
    var y = integer(parts[0]), m = integer(parts[1]), d = integer(parts[2])
    if (isNaN(y) || isNaN(m) || isNaN(d) || m < 1 || m > 12 || d < 1 || d > 31)
        return null
    var date = new Date(y, m - 1, d, hours, minutes, 0, 0)
    if (date.getFullYear() !== y || date.getMonth() !== m - 1 || date.getDate() !== d)
        return null
    return date
}

// "h,m" on the day of now, seconds 0; null when unset or malformed.
function parseTime(text, now) {
    if (text === "NULL")
        return null
    var parts = String(text).split(",")
    if (parts.length !== 2)
        return null
    var h = integer(parts[0]), m = integer(parts[1])
    if (isNaN(h) || isNaN(m) || h < 0 || h > 23 || m < 0 || m > 59)
        return null
    return new Date(now.getFullYear(), now.getMonth(), now.getDate(), h, m, 0, 0)
}

// A start that is missing or empty counts as unset, like "NULL".
function startEntry(list, index) {
    var text = entry(list, index)
    return text === "" ? "NULL" : text
}

function dayAccepted(days, today) {
    if (days === "" || days === "NULL")
        return true
    return String(today) !== "" && days.indexOf(String(today)) !== -1
}

function dateWindowMatches(startText, endText, now, logs) {
    var start = parseDate(startText, 0, 0)
    var end = parseDate(endText, 23, 59)
    logs.push("DEBUT DATE--->" + (start ? dateText(start) + " " + timeText(start) : startText))
    logs.push("FIN DATE--->" + (end ? dateText(end) + " " + timeText(end) : endText))
    if (!start || !end)
        return false
    return start.getTime() <= now.getTime() && now.getTime() <= end.getTime()
}

function timeWindowMatches(startText, endText, now, logs) {
    var start = parseTime(startText, now)
    var end = parseTime(endText, now)
    if (!start || !end) {
        logs.push("DEBUT HEURE--->" + startText + " FIN HEURE--->" + endText)
        return false
    }
    // A window that runs over midnight ends tomorrow once today's end has passed.
    if (start.getTime() > end.getTime() && now.getTime() > end.getTime())
        end = new Date(end.getTime() + 24 * 3600 * 1000)
    logs.push("DEBUT HEURE--->" + timeText(start))
    logs.push("FIN HEURE--->" + dateText(end) + " " + timeText(end))
    logs.push("COURANT HEURE-->" + timeText(now))
    return (start.getTime() <= now.getTime() || end.getTime() < start.getTime())
        && end.getTime() >= now.getTime()
}

// lists: the zone's per-slide lists (playlistDateDebut ... playlistDayOfWeek2 under their short
// names dateDebut ... dayOfWeek2, and type). Returns { pass, useDateTime, validationDate,
// validationTime, logs }; validation values: 0 not tested, 1 passed, 2 failed.
function checkDateTime(lists, index, now, today) {
    var result = { pass: true, useDateTime: 1, validationDate: 0, validationTime: 0, logs: [] }
    var logs = result.logs
    if (!lists.dateDebut || index >= lists.dateDebut.length) {
        logs.push("-->NOTUSE<--")
        return result
    }
    if (startEntry(lists.dateDebut, index) !== "NULL") {
        var inDate = dateWindowMatches(entry(lists.dateDebut, index), entry(lists.dateFin, index), now, logs)
            || dateWindowMatches(entry(lists.dateDebut2, index), entry(lists.dateFin2, index), now, logs)
        result.validationDate = inDate ? 1 : 2
        logs.push(inDate ? "-->DATE OK<--" : "-->DATE FAIL<--")
    }
    if (startEntry(lists.timeDebut, index) !== "NULL") {
        var days1 = entry(lists.dayOfWeek, index)
        var days2 = entry(lists.dayOfWeek2, index)
        var w1 = timeWindowMatches(entry(lists.timeDebut, index), entry(lists.timeFin, index), now, logs)
        var w2 = timeWindowMatches(entry(lists.timeDebut2, index), entry(lists.timeFin2, index), now, logs)
        if (w1 && dayAccepted(days1, today)) {
            result.validationTime = 1
            logs.push("-->TIME OK<--")
        } else if (w2 && dayAccepted(days1, today)) {
            result.validationTime = 1
            logs.push("-->TIME OK(2)<--")
        } else if (w2 && dayAccepted(days2, today)) {
            result.validationTime = 1
            logs.push("-->TIME OK(4)<--")
        } else {
            result.validationTime = 2
            logs.push("-->TIME FAIL<--")
        }
    }
    var d = result.validationDate, t = result.validationTime
    if (d !== 0 && t !== 0) {
        // A countdown's hours are its target, not a window.
        if (entry(lists.type, index) === "WIDGETCOUNT" && d === 1 && t === 2)
            result.pass = true
        else
            result.pass = d !== 2 && t !== 2
    } else if (d !== 0 || t !== 0) {
        result.pass = d !== 2 && t !== 2
    } else {
        logs.push("-->NOTUSE<--")
    }
    result.useDateTime = result.pass ? 1 : 0
    return result
}
