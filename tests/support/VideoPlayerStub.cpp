/*
 * Imitates the players with one shell script, installed as stdbuf or mpv.exe. Test and script talk
 * through files in the kit's folder: setKnob() writes a knob file, which the script reads once as
 * it starts, and the script appends to video.pids and video.keys, which pids() and keys() parse. A
 * knob must therefore be set before its player starts. Sources are told apart by their last path
 * piece alone, so clips used together need different file names.
 */
#include "VideoPlayerStub.h"

#include <QFile>

namespace {
// Argument positions matter: the fifth selects omxplayer and the sixth is its -i. The output loop
// is a background subshell, where $$ still means the main shell, so kill -0 ends the loop soon
// after the player dies, even by SIGKILL. A pause is a file, as the subshell cannot see later
// changes to the main shell's variables. Input is read bytewise as hex: 70 is p, 71 is q, and
// nothing means the input was closed, which ends the script with 0.
const QByteArray kBody = R"SH(
# The source is the last argument that is no option.
last=""; for a in "$@"; do case "$a" in -*) ;; *) last="$a" ;; esac; done
name="${last##*/}"
mode=mpv
[ "$5" = "/usr/bin/omxplayer" ] && mode=omx
case "$0" in *mpv.exe) mode=mpv ;; esac
echo "$$ $name" >> "$STUB_DIR/video.pids"
knob=""
[ -f "$STUB_DIR/knob.$name" ] && knob=$(cat "$STUB_DIR/knob.$name")
if [ "$mode" = omx ] && [ "$6" = "-i" ]; then
  printf 'Duration: 00:01:23.45, start: 0.000000\n'
  exit 0
fi
case "$knob" in
  refused) printf 'Connection refused\n'; exit 1 ;;
  exit\ *) exit "${knob#exit }" ;;
  nosound) printf '[ao/alsa] Playback open error: No such file or directory\nFailed to initialize audio driver\n'; exit 2 ;;
  echo) printf 'Playing: %s\n' "$last" ;;
esac
pf="$STUB_DIR/paused.$$"
if [ "$knob" != silent ]; then
  if [ "$mode" = omx ]; then
    printf 'V:PortSettingsChanged: 1920x1080@25.00 interlace:0 deinterlace:0 anaglyph:0 par:1.00 display:0 layer:0 alpha:255 aspectMode:0\n'
    ( t=0; while kill -0 $$ 2>/dev/null; do
        if [ ! -f "$pf" ]; then printf 'M: %d V:  6 Cached  Cached  0.0fps\n' "$t"; t=$((t+100000)); fi
        sleep 0.1; done ) &
  else
    v=V; [ "$knob" = audio ] && v=AV
    ( n=0; while kill -0 $$ 2>/dev/null; do
        printf '\r\033[K%s: 00:00:%02d / 00:00:03 (33%%)' "$v" $(( (n / 25) % 60 )); n=$((n+1))
        sleep 0.04; done ) &
  fi
  echo "$! $name" >> "$STUB_DIR/video.pids"
fi
while :; do
  h=$(dd bs=1 count=1 2>/dev/null | od -An -tx1 | tr -d ' \n')
  [ -z "$h" ] && break
  echo "$$ $name $h" >> "$STUB_DIR/video.keys"
  if [ "$mode" = omx ]; then
    case "$h" in
      70) [ "$knob" = refusedwhenpaused ] && { printf 'Connection refused\n'; exit 1; }
          if [ -f "$pf" ]; then rm -f "$pf"; else : > "$pf"; fi ;;
      71) exit 0 ;;
    esac
  fi
done
exit 0
)SH";

// A file not yet written reads as empty, so the queries work before the first start.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

void VideoPlayerStub::install(StubKit &kit)
{
    // The kit's constructor makes no stub of this name, so until this call a lookup goes on to the
    // rest of PATH.
    kit.addScript(QStringLiteral("stdbuf"), kBody);
}

void VideoPlayerStub::installMpvExe(StubKit &kit)
{
    kit.addScript(QStringLiteral("mpv.exe"), kBody);
}

void VideoPlayerStub::setKnob(const StubKit &kit, const QString &sourceName, const QString &knob)
{
    const QString path = kit.binDir() + QStringLiteral("/knob.") + sourceName;
    if (knob.isEmpty()) {
        QFile::remove(path);
        return;
    }
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(knob.toUtf8());
}

QList<VideoPlayerStub::Key> VideoPlayerStub::keys(const StubKit &kit)
{
    QList<Key> result;
    const QList<QByteArray> lines = readAll(kit.binDir() + QStringLiteral("/video.keys")).split('\n');
    for (const QByteArray &line : lines) {
        const QList<QByteArray> parts = line.split(' ');
        // "4711 a.mp4 70" gives pid 4711, source a.mp4 and the byte p. The fields are split at
        // spaces, so source names must hold none. The empty piece after the last newline is
        // skipped here as well.
        if (parts.size() != 3)
            continue;
        Key key;
        key.pid = parts.at(0).toLongLong();
        key.source = QString::fromUtf8(parts.at(1));
        key.bytes = QByteArray::fromHex(parts.at(2));
        result.append(key);
    }
    return result;
}

QString VideoPlayerStub::keyText(const StubKit &kit)
{
    QStringList words;
    for (const Key &key : keys(kit)) {
        // Keys are single bytes, so an arrow key sent as ESC [ C becomes three words: a.mp4:\e
        // a.mp4:[ a.mp4:C.
        const QString k = key.bytes == "\x1b" ? QStringLiteral("\\e") : QString::fromLatin1(key.bytes);
        words.append(key.source + QLatin1Char(':') + k);
    }
    return words.join(QLatin1Char(' '));
}

void VideoPlayerStub::clearKeys(const StubKit &kit)
{
    QFile::remove(kit.binDir() + QStringLiteral("/video.keys"));
}

QList<qint64> VideoPlayerStub::pids(const StubKit &kit, const QString &sourceName)
{
    QList<qint64> result;
    const QList<QByteArray> lines = readAll(kit.binDir() + QStringLiteral("/video.pids")).split('\n');
    for (const QByteArray &line : lines) {
        const QList<QByteArray> parts = line.split(' ');
        if (parts.size() != 2)
            continue;
        // A start that prints regularly logs two pids, one that is silent or exits at once only
        // its own.
        if (sourceName.isEmpty() || QString::fromUtf8(parts.at(1)) == sourceName)
            result.append(parts.at(0).toLongLong());
    }
    return result;
}

bool VideoPlayerStub::isAlive(qint64 pid)
{
    const QByteArray stat = readAll(QStringLiteral("/proc/%1/stat").arg(pid));
    if (stat.isEmpty())
        return false;
    // "pid (comm) S ...": the state follows the command's closing parenthesis.
    const qsizetype close = stat.lastIndexOf(')');
    // In "812 (sh) S 1" the state stands two places after the parenthesis. The last one is
    // searched for because a command name may contain parentheses itself.
    return close >= 0 && close + 2 < stat.size() && stat.at(close + 2) != 'Z';
}

// The output loops count too, and a loop notices its player's end only at its next turn, so after
// a kill the count reaches 0 with a short delay.
int VideoPlayerStub::aliveCount(const StubKit &kit)
{
    int alive = 0;
    for (qint64 pid : pids(kit)) {
        if (isAlive(pid))
            ++alive;
    }
    return alive;
}
