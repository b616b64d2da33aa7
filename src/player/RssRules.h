// The pure rules of the RSS reader: file names made from feed and picture addresses, the
// clean-up of item texts, reading a downloaded feed into item records, keeping the newest
// items, pointing pictures at their local copies and writing the normalised feed file.
// An item record is five texts: title, description, publication date, picture, picture length.
#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace RssRules {

using Item = QStringList;
using Items = QList<Item>;

QString urlToFileName(const QString &url);
// Never a name that leaves the folder: "/" and "\" cannot survive, "." and ".." give "".
QString imageFileName(const QString &url);
QString cleanText(QString text);
// The local-time date of a publication date text; invalid when it reads in neither form.
QDateTime itemDate(const QString &pubDate);

// The items of a downloaded feed; channelImage receives the channel picture's address.
Items parseFile(const QString &path, QString *channelImage);
// At most maximum items, the newest ones, oldest first.
Items sortItems(const Items &items, int maximum);
// Queues the picture addresses to fetch and points the items and the channel picture at
// their local copies in rssFolder (absolute, ending with "/"). An empty prefix rewrites
// nothing in the channel picture's address.
Items fixImageUrls(const Items &items, QString *channelImage, QStringList *imageQueue,
    const QString &rssFolder, const QString &hostPrefix, const QString &hostReplacement);
// The normalised feed as text (indentation 4, no XML declaration).
QString normalisedXml(const Items &items, const QString &channelImage);
// Writes <name>.xml, then keeps the raw feed as <name>.original and removes <name>.tmp.
// False when the normalised file could not be written (the raw feed then stays).
bool writeXml(const QString &rssFolder, const QString &name, const Items &items, const QString &channelImage);

QString localAddress(const QString &path);

} // namespace RssRules
