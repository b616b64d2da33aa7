// The one handler every log line of the program passes through, on whichever thread logs:
// it prefixes the line by level, appends it to the dated debug log and to the live-debug
// buffer when those are switched on, and reacts to the few display errors the box cannot
// recover from. MessageHandler holds its switches, the live-debug buffer and the hooks
// through which it reaches the shell and the application.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <functional>

// Installed with qInstallMessageHandler; uses the type and the text only.
void messageHandler(QtMsgType type, const QMessageLogContext &context, const QString &message);
// Whether file logging starts on, from the date in DebugActif.txt (created when missing).
bool checkDebugActif();

class MessageHandler
{
public:
    // Installs messageHandler, and a category filter that switches debug-level lines off while
    // neither the file nor the live buffer takes them, so they are not even built.
    static void install();

    // The line as written: the level prefix and the text, or empty for an unknown type.
    static QString formatLine(QtMsgType type, const QString &message);

    static bool fileLogging();
    static void setFileLogging(bool on);
    static bool liveDebug();
    static void setLiveDebug(bool on);

    // The remote switches, connected directly to the shell's relay signals. Their order of
    // logging and switching decides which of their own lines reach the file and the buffer.
    static void activeDebug();
    static void desActiveDebug();
    static void activeDebugLive();
    static void desActiveDebugLive();

    // The whole waiting live-debug text, emptied in the same step; empty when nothing waits.
    static QString takeLiveDebug();
    // The buffer keeps at most this many characters, dropping its oldest lines past it, so
    // that a consumer that stops taking cannot use up the memory.
    static constexpr qsizetype liveDebugCapacity = 512 * 1024;

    // The image-decoding action: run on the shell's thread through a queued call for each
    // line that reports an undecodable image. Nothing happens until start-up sets it.
    static void setShellAction(QObject *shell, std::function<void()> action);
    // The fatal display rule: the service request (by default the "#200#" entry of
    // DATA/KOSERVICE.txt) and then the quit (by default the application's), both run on
    // the main thread. Start-up keeps the defaults; tests replace them.
    static void setServiceRequestWriter(std::function<bool()> writer);
    static void setQuitAction(std::function<void()> quit);

    // The phrases the handler reacts to, as they stand in a message (the XCB one without its
    // "Warning: " prefix): an image that cannot be decoded, memory exhausted, the display
    // errors that ask for a restart.
    static const QStringList &triggerPhrases();

    // Back to the start-up state: both switches off, an empty buffer, the default actions.
    static void reset();
};
