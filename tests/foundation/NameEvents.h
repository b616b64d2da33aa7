// Counts how often a file name appears in a folder (created, or renamed into place) while a
// test runs, through inotify: a file put in place once is seen once, a file created empty and
// then rewritten key by key many times.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <sys/inotify.h>
#include <unistd.h>

class NameEvents
{
public:
    explicit NameEvents(const QString &folder)
        : m_fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        if (m_fd >= 0)
            inotify_add_watch(m_fd, QFile::encodeName(folder).constData(), IN_CREATE | IN_MOVED_TO);
    }
    ~NameEvents()
    {
        if (m_fd >= 0)
            close(m_fd);
    }
    NameEvents(const NameEvents &) = delete;
    NameEvents &operator=(const NameEvents &) = delete;

    bool isValid() const { return m_fd >= 0; }

    // The events so far that named the file; the events are read once.
    int count(const QByteArray &name)
    {
        alignas(inotify_event) char buffer[64 * 1024];
        for (;;) {
            const ssize_t n = read(m_fd, buffer, sizeof buffer);
            if (n <= 0)
                break;
            for (ssize_t at = 0; at < n;) {
                const auto *event = reinterpret_cast<const inotify_event *>(buffer + at);
                if (event->len > 0)
                    m_names.append(QByteArray(event->name));
                at += ssize_t(sizeof(inotify_event) + event->len);
            }
        }
        return int(m_names.count(name));
    }

private:
    int m_fd = -1;
    QList<QByteArray> m_names;
};
