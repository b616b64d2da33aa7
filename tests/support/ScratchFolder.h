// The Windows and Android data roots lie outside a test's data root: relative to the current
// folder, or under the application-data folder. While a ScratchFolder lives, both are inside a
// temporary folder of its own; the current folder and XDG_DATA_HOME come back when it ends.
#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

class ScratchFolder
{
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder &) = delete;
    ScratchFolder &operator=(const ScratchFolder &) = delete;

    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    QString m_oldCurrent;
    QByteArray m_oldDataHome;
    bool m_hadDataHome = false;
};
