// The pure rules of the RSS reader: file names made from feed and picture addresses, the
// clean-up of item texts, reading a downloaded feed into item records, keeping the newest
// items, pointing pictures at their local copies and writing the normalised feed file.
// An item record is five texts: title, description, publication date, picture, picture length.
#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

class RssRules
{
public:
    using Item = QStringList;
    using Items = QList<Item>;

    static QString urlToFileName(const QString &url);
    // Never a name that leaves the folder: "/" and "\" cannot survive, "." and ".." give "".
    static QString imageFileName(const QString &url);
    static QString cleanText(QString text);
    // The local-time date of a publication date text; invalid when it reads in neither form.
    static QDateTime itemDate(const QString &pubDate);

    // The items of a downloaded feed; channelImage receives the channel picture's address.
    static Items parseFile(const QString &path, QString *channelImage);
    // At most maximum items, the newest ones, oldest first.
    static Items sortItems(const Items &items, int maximum);
    // Queues the picture addresses to fetch and points the items and the channel picture at
    // their local copies in rssFolder (absolute, ending with "/"). An empty prefix rewrites
    // nothing in the channel picture's address.
    static Items fixImageUrls(const Items &items, QString *channelImage, QStringList *imageQueue,
        const QString &rssFolder, const QString &hostPrefix, const QString &hostReplacement);
    // The normalised feed as text (indentation 4, no XML declaration).
    static QString normalisedXml(const Items &items, const QString &channelImage);
    // Writes <name>.xml, then keeps the raw feed as <name>.original and removes <name>.tmp.
    // False when the normalised file could not be written (the raw feed then stays).
    static bool writeXml(
        const QString &rssFolder, const QString &name, const Items &items, const QString &channelImage);

    static QString localAddress(const QString &path);
};
