/*
 * Swaps two pieces of process-wide state, the current folder and XDG_DATA_HOME, for ones inside a
 * temporary folder and puts them back on destruction.
 */
#include "ScratchFolder.h"

#include <QDir>

ScratchFolder::ScratchFolder()
    : m_oldCurrent(QDir::currentPath())
    , m_oldDataHome(qgetenv("XDG_DATA_HOME"))
    , m_hadDataHome(qEnvironmentVariableIsSet("XDG_DATA_HOME"))
{
    QDir::setCurrent(m_dir.path());
    qputenv("XDG_DATA_HOME", QDir(m_dir.path()).filePath(QStringLiteral("share")).toLocal8Bit());
}

ScratchFolder::~ScratchFolder()
{
    QDir::setCurrent(m_oldCurrent);
    // qgetenv answers an empty array both for an unset and for an empty variable, so the flag
    // decides.
    if (m_hadDataHome)
        qputenv("XDG_DATA_HOME", m_oldDataHome);
    else
        qunsetenv("XDG_DATA_HOME");
}
