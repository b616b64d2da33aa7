#include "PacEngine.h"

#include "FoundationLog.h"
#include "PacHelpers.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QJSEngine>
#include <QJSValueIterator>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

// The functions a PAC script may call. The factory gets the native helpers as an argument so
// that no global name exposes them; "invoke" stays on the C++ side and turns anything thrown,
// Error or not, into a failure.
const char pacLibrary[] = R"JS(
(function (native) {
    return {
        globals: {
            include: function (path) {
                throw new Error("include(" + path + ") : aucun accès aux fichiers");
            },
            ProxyForURL: function (url, host) { return FindProxyForURL(url, host); },
            shExpMatch: function (url, pattern) { return native.shExpMatch(String(url), String(pattern)); },
            isPlainHostName: function (host) { return String(host).indexOf(".") < 0; },
            dnsDomainIs: function (host, domain) { return String(host).endsWith(String(domain)); },
            localHostOrDomainIs: function (host, exactMatch) { return String(host) === String(exactMatch); },
            dnsDomainLevels: function (host) { return String(host).split(".").length - 1; },
            dnsResolve: function (host) { return ""; },
            myIpAddress: function () { return "0.0.0.0"; },
            isResolvable: function (host) { return false; },
            isInNet: function (hostOrIp, pattern, mask) { return native.isInNet(String(pattern)); },
            weekdayRange: function (startDay, endDay) {
                return native.weekdayRange(String(startDay), String(endDay));
            },
            dateRange: function (startMonth, endMonth) {
                return native.dateRange(String(startMonth), String(endMonth));
            },
            log: function (msg) {}
        },
        invoke: function (url, host) {
            try {
                if (typeof FindProxyForURL !== "function")
                    return { ok: false, error: "FindProxyForURL absente" };
                return { ok: true, value: FindProxyForURL(url, host) };
            } catch (e) {
                var where = (e && e.lineNumber) ? " ligne " + e.lineNumber : "";
                return { ok: false, error: String(e) + where };
            }
        }
    };
})
)JS";

// Runs work on the calling thread while a watchdog interrupts the engine once the limit has
// passed. The flag is cleared only after the watchdog has stopped, so a late interrupt can
// never hit the next run.
template <typename Work>
auto runWithTimeLimit(QJSEngine &engine, int limitMs, bool *overran, Work work) -> decltype(work())
{
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    bool fired = false;
    std::thread watchdog([&] {
        std::unique_lock<std::mutex> lock(mutex);
        if (!done.wait_for(lock, std::chrono::milliseconds(limitMs), [&] { return finished; })) {
            engine.setInterrupted(true);
            fired = true;
        }
    });
    auto result = work();
    {
        std::lock_guard<std::mutex> lock(mutex);
        finished = true;
    }
    done.notify_one();
    watchdog.join();
    engine.setInterrupted(false);
    *overran = fired;
    return result;
}

QString errorText(const QJSValue &error)
{
    const QJSValue line = error.property(QStringLiteral("lineNumber"));
    return line.isNumber() ? error.toString() + QStringLiteral(" ligne ") + line.toString()
                           : error.toString();
}

// What a run of the script gave, already as text: turning a script value into text may call
// the script's own toString, so it happens inside the time limit.
struct RunOutcome
{
    bool failed = false;
    QString text;
};

} // namespace

PacEngine::PacEngine(int timeLimitMs)
    : m_timeLimitMs(timeLimitMs)
{ }

PacEngine::~PacEngine() = default;

bool PacEngine::isLoaded(const QString &path) const
{
    const QFileInfo info(path);
    // Size and both times together, so a rewrite within the same millisecond is still seen
    // unless it keeps the size too.
    return !m_fileName.isEmpty() && path == m_fileName && info.size() == m_size
        && info.lastModified() == m_modified && info.metadataChangeTime() == m_changed;
}

bool PacEngine::loadFile(const QString &path)
{
    if (isLoaded(path))
        return m_ready;
    m_fileName.clear();
    const QFileInfo info(path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcFoundation).noquote()
            << QStringLiteral("qERROR: fichier PAC illisible:") << path << file.errorString();
        m_invoke = QJSValue();
        m_engine.reset();
        m_ready = false;
        return false;
    }
    const QString script = QString::fromUtf8(file.readAll());
    loadScript(script, path);
    m_fileName = path;
    m_size = info.size();
    m_modified = info.lastModified();
    m_changed = info.metadataChangeTime();
    return m_ready;
}

bool PacEngine::loadScript(const QString &script, const QString &fileName)
{
    m_fileName.clear();
    m_ready = false;
    m_invoke = QJSValue();
    m_engine = std::make_unique<QJSEngine>();
    // A child of the engine, so the script's garbage collector never owns it.
    auto *helpers = new PacHelpers(m_engine.get());
    const QJSValue library = m_engine->evaluate(QString::fromUtf8(pacLibrary))
                                 .call(QJSValueList { m_engine->newQObject(helpers) });
    if (library.isError()) {
        qCWarning(lcFoundation).noquote()
            << QStringLiteral("qERROR: bibliothèque PAC:") << errorText(library);
        return false;
    }
    QJSValue global = m_engine->globalObject();
    QJSValueIterator it(library.property(QStringLiteral("globals")));
    while (it.next())
        global.setProperty(it.name(), it.value());

    bool overran = false;
    const RunOutcome loaded = runWithTimeLimit(*m_engine, m_timeLimitMs, &overran, [&] {
        const QJSValue value = m_engine->evaluate(script, fileName);
        return value.isError() ? RunOutcome { true, errorText(value) } : RunOutcome {};
    });
    if (overran) {
        qCWarning(lcFoundation).noquote()
            << QStringLiteral("qERROR: fichier PAC interrompu après %1 ms:").arg(m_timeLimitMs) << fileName;
        return false;
    }
    if (loaded.failed) {
        qCWarning(lcFoundation).noquote()
            << QStringLiteral("qERROR: fichier PAC en erreur:") << fileName << loaded.text;
        return false;
    }
    m_invoke = library.property(QStringLiteral("invoke"));
    m_ready = true;
    return true;
}

QString PacEngine::findProxyForUrl(const QString &url, const QString &host, bool *failed)
{
    if (failed)
        *failed = true;
    if (!m_ready)
        return QString();
    bool overran = false;
    const RunOutcome outcome = runWithTimeLimit(*m_engine, m_timeLimitMs, &overran, [&] {
        const QJSValue result = m_invoke.call(QJSValueList { url, host });
        if (result.isError())
            return RunOutcome { true, errorText(result) };
        if (!result.property(QStringLiteral("ok")).toBool())
            return RunOutcome { true, result.property(QStringLiteral("error")).toString() };
        const QJSValue value = result.property(QStringLiteral("value"));
        return RunOutcome { false, value.isUndefined() || value.isNull() ? QString() : value.toString() };
    });
    if (overran) {
        qCWarning(lcFoundation).noquote()
            << QStringLiteral("qERROR: FindProxyForURL interrompue après %1 ms:").arg(m_timeLimitMs)
            << m_fileName;
        return QString();
    }
    if (outcome.failed) {
        qCWarning(lcFoundation).noquote()
            << QStringLiteral("qERROR: FindProxyForURL en erreur:") << m_fileName << outcome.text;
        return QString();
    }
    if (failed)
        *failed = false;
    return outcome.text;
}
