// Writes player files and other tag files into a test's data root: entries in the order given,
// either plain (key="value" lines and the footprint line) or enciphered as the server sends them.
#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class TempDataRoot;

class PlayerFileWriter
{
public:
    using Entry = QPair<QString, QString>;
    using Entries = QList<Entry>;

    // The player file of a folder of LUPLAYER/DATA/; an empty folder names the box-level file
    // that lies directly in LUPLAYER/DATA/.
    static QString playerPath(const QString &folder);
    // The two rows (keys, values) of an enciphered tag file.
    static QList<QStringList> table(const Entries &entries);

    // A tag file at name, relative to the data root; false when it cannot be written.
    static bool write(
        const TempDataRoot &root, const QString &name, const Entries &entries, bool enciphered = false);
    static bool writePlayer(
        const TempDataRoot &root, const QString &folder, const Entries &entries, bool enciphered = false);
};
