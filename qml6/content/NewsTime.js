.pragma library

// The ticker's texts: a feed date as an age relative to "now", and a description without its links.

function relativeDate(pubDate, now) {
    var text = String(pubDate);
    var d = text.replace(",", "").split(" ");
    if (d.length > 6)
        return text;
    var date = new Date(d[0] + " " + d[2] + " " + d[1] + " " + d[3] + " " + d[4] + " GMT" + d[5]);
    if (isNaN(date.getTime()))
        return text;
    var minutes = Math.floor((now.getTime() - date.getTime()) / 60000);
    if (minutes < 2)
        return qsTranslate("NewsDelegate", "Maintenant");
    if (minutes < 60)
        return qsTranslate("NewsDelegate", "il y a ") + minutes + " " + qsTranslate("NewsDelegate", "minutes");
    if (minutes < 120)
        return qsTranslate("NewsDelegate", "Il y a 1 heure");
    if (minutes < 1440)
        return qsTranslate("NewsDelegate", "Il y a ") + Math.floor(minutes / 60) + " "
            + qsTranslate("NewsDelegate", "heures");
    return date.toDateString();
}

// From the first opening link through the last closing one.
function removeLinks(description) {
    return String(description).replace(/<a\s[^>]*href[^>]*>[\s\S]*<\/a>/i, "");
}

// The layout of a page of w x h: font sizes, picture box and whether it is a two-column banner.
function layout(w, h) {
    if (w > h && w > 6 * h)
        return { banner: true, title: Math.floor(h / 5), description: Math.floor(h / 10),
                 date: Math.floor(h / 20), pictureWidth: w / 2, pictureHeight: h };
    if (w > h)
        return { banner: false, title: Math.floor(h / 20), description: Math.floor(h / 30),
                 date: Math.floor(h / 45), pictureWidth: w / 2, pictureHeight: h / 2 };
    return { banner: false, title: Math.floor(h / 30), description: Math.floor(h / 40),
             date: Math.floor(h / 55), pictureWidth: w, pictureHeight: h / 2 };
}

// The scroll bar's handle along a bar of length H: position and size from the view's visible
// area (position ratio p, size ratio s).
function handle(p, s, H) {
    var position = Math.max(2, p * H);
    var size = p * H > 3 ? Math.min(s * H, Math.ceil(H - 3 - p * H)) : s * H + p * H;
    return { position: position, size: size };
}
