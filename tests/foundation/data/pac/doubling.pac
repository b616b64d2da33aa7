// Doubles a string until memory runs out: each round is native string work that no script
// interrupt reaches, and the string grows without end.
function FindProxyForURL(url, host) {
    var s = "0123456789abcdef";
    for (;;) {
        s = s + s;
        if (s.indexOf("PROXY") >= 0)
            return "PROXY never:1";
    }
}
