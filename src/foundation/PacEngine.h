// Evaluates a proxy auto-configuration script, which comes from outside the box, in a bare
// script engine that holds only the PAC helper functions: no QML, no network, no file access.
// Each run of the script is interrupted after a time limit. The program runs it only inside the
// PAC helper process (see PacLookup), where native work past the limit and memory that grows
// without end are stopped too; an engine keeps its file loaded until the file changes.
#pragma once

#include <QDateTime>
#include <QJSValue>
#include <QString>

#include <memory>

class QJSEngine;

class PacEngine
{
public:
    static constexpr int defaultTimeLimitMs = 2000;

    explicit PacEngine(int timeLimitMs = defaultTimeLimitMs);
    ~PacEngine();
    PacEngine(const PacEngine &) = delete;
    PacEngine &operator=(const PacEngine &) = delete;

    // Loads the file unless it is the one already loaded and unchanged since. False when it
    // cannot be read or its script fails; a failing file is not run again until it changes.
    bool loadFile(const QString &path);
    // Runs a script in a fresh engine; false (and logged) when it fails or overruns.
    bool loadScript(const QString &script, const QString &fileName = QString());

    // FindProxyForURL(url, host) of the loaded script as text; empty when nothing is loaded,
    // when the function is missing, throws, overruns or answers nothing. failed, when given,
    // tells a failure from an empty answer.
    QString findProxyForUrl(const QString &url, const QString &host, bool *failed = nullptr);

private:
    bool isLoaded(const QString &path) const;

    int m_timeLimitMs;
    std::unique_ptr<QJSEngine> m_engine;
    // Declared after the engine so that it goes first.
    QJSValue m_invoke;
    bool m_ready = false;
    QString m_fileName;
    QDateTime m_modified;
    QDateTime m_changed;
    qint64 m_size = -1;
};
