/*
 * Turns a list of key and value pairs into a tag file under a test's data root. write() formats
 * the plain form itself and hands the enciphered one to the engine's writer through table();
 * writePlayer() only adds the path of the player file.
 */
#include "PlayerFileWriter.h"

#include "TagFileStore.h"
#include "TempDataRoot.h"

#include <QDir>
#include <QFileInfo>

QString PlayerFileWriter::playerPath(const QString &folder)
{
    return folder.isEmpty() ? QStringLiteral("LUPLAYER/DATA/PLAYER.lupub")
                            : QStringLiteral("LUPLAYER/DATA/") + folder + QStringLiteral("/PLAYER.lupub");
}

QList<QStringList> PlayerFileWriter::table(const Entries &entries)
{
    // Both rows always have the same length; duplicate keys are kept, in their order.
    QList<QStringList> rows { QStringList(), QStringList() };
    for (const Entry &entry : entries) {
        rows[0].append(entry.first);
        rows[1].append(entry.second);
    }
    return rows;
}

bool PlayerFileWriter::write(
    const TempDataRoot &root, const QString &name, const Entries &entries, bool enciphered)
{
    if (enciphered) {
        // Creates the parent folder first. The writer then gets the name relative to the data
        // root, not the full path.
        QDir().mkpath(QFileInfo(root.path(name)).absolutePath());
        return writeParamsCrypt(table(entries), name);
    }
    QByteArray text;
    for (const Entry &entry : entries)
        text += entry.first.toUtf8() + "=\"" + entry.second.toUtf8() + "\"\r\n";
    // The footprint line has no quotes, no value and no line end here.
    return root.write(name, text + "EMPREINTE=");
}

bool PlayerFileWriter::writePlayer(
    const TempDataRoot &root, const QString &folder, const Entries &entries, bool enciphered)
{
    return write(root, playerPath(folder), entries, enciphered);
}
