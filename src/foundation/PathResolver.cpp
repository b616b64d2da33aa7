/*
 * Turns relative names into full paths under a root picked from the host's platform row, creating
 * brand and model folders on the platforms that use them. No path is cached here: each call of
 * resolvePath works out the root again and may touch the disk. resolvePath itself rejects nothing,
 * so a name from outside has to go through isSafeRelativeName first.
 */
#include "PathResolver.h"

#include "PlatformInfo.h"
#include "PlatformTable.h"
#include "StartupValues.h"
#include "classVersion.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <QStringList>

namespace {
// The parent must already exist, because mkdir does not create it; this is why brandModelRoot
// works from the base downwards. The path is returned even when the folder could not be made.
QString ensureLevel(const QString &path)
{
    QDir dir;
    if (!dir.exists(path))
        dir.mkdir(path); // one level; an error is harmless here
    return path;
}

// base + "/" + brand + "/" + model + "/", creating each level that is missing.
QString brandModelRoot(const QString &base)
{
    QString root = ensureLevel(base);
    root = ensureLevel(root + QLatin1Char('/') + classVersion::Marque());
    root = ensureLevel(root + QLatin1Char('/') + classVersion::Model());
    return root + QLatin1Char('/');
}
} // namespace

QString dataRoot()
{
    switch (PlatformTable::host().dataRoot) {
    case PlatformRow::DataRoot::ApplicationData:
        return brandModelRoot(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    case PlatformRow::DataRoot::LinuxHome: {
        const int screen = StartupValues::targetScreenNumber();
        QString root = PlatformInfo::linuxDataRootBase();
        // Screens 0 and 1 share the plain base; with the base "/home/LUBOX", screen 2 gets
        // "/home/LUBOX2/".
        if (screen != 0 && screen != 1)
            root += QString::number(screen);
        return root + QLatin1Char('/');
    }
    case PlatformRow::DataRoot::HosData:
        return QStringLiteral("/mnt/hos-data/LUBOX/");
    case PlatformRow::DataRoot::ProgramData: {
        const bool talveride = classVersion::NomCompteAssociation() == QLatin1String("34130_TALVERIDE");
        // "C:/" itself exists; only the brand and model levels are created.
        return brandModelRoot(talveride ? QStringLiteral("C:") : QStringLiteral("C:/ProgramData"));
    }
    case PlatformRow::DataRoot::Documents:
        break;
    }
    return brandModelRoot(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
}

QString resolvePath(QString relativeName)
{
    QString root = dataRoot();
    if (PlatformTable::host().has(PlatformFact::FilesBesideProgram)
        && relativeName.contains(QLatin1String("MAKER.lupub")))
        root = QCoreApplication::applicationDirPath() + QLatin1Char('/');

    if (!relativeName.contains(QLatin1String("../")))
        return root + relativeName;

    // With the root "/home/LUBOX/", the final slash leaves an empty last part. Dropping it and
    // then "LUBOX" leaves "/home", so "../a.txt" becomes "/home/a.txt".
    QStringList parts = root.split(QLatin1Char('/'));
    if (parts.size() > 1) {
        if (parts.last().isEmpty())
            parts.removeLast();
        parts.removeLast();
    }
    relativeName.remove(QLatin1String("../"));
    return parts.join(QLatin1Char('/')) + QLatin1Char('/') + relativeName;
}

bool isSafeRelativeName(const QString &name)
{
    // Windows also takes a backslash as a separator, which the slash tests below would not see.
    if (name.contains(QLatin1Char('\\')) || name.contains(QChar(0)))
        return false;
    if (name.startsWith(QLatin1Char('/')))
        return false;
    // resolvePath climbs on "../" anywhere, also inside a part such as "x../" or "....//".
    if (name.contains(QLatin1String("../")))
        return false;
    if (name.size() >= 2 && name.at(1) == QLatin1Char(':') && name.at(0).isLetter())
        return false;
    const QStringList parts = name.split(QLatin1Char('/'));
    for (const QString &part : parts) {
        // Catches a last part with no slash after it, as in "a/..", which the "../" test lets
        // through.
        if (part == QLatin1String(".."))
            return false;
    }
    return true;
}
