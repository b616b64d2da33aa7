// Keeps a megabyte more in a global on every call, and says how many it holds.
var kept = [];
function FindProxyForURL(url, host) {
    kept.push(new Array(1024 * 1024 + 1).join("x"));
    return "PROXY kept" + kept.length + ":3128";
}
