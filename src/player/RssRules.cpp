#include "RssRules.h"

#include "OutsideText.h"
#include "PlayerLog.h"

#include <QDebug>
#include <QDomDocument>
#include <QFile>
#include <QLocale>
#include <QSaveFile>
#include <QUrl>
#include <QXmlStreamReader>

#include <algorithm>
#include <numeric>

QString RssRules::urlToFileName(const QString &url)
{
    QString name = url;
    name.remove(QStringLiteral("http://"));
    name.remove(QStringLiteral("https://"));
    name.remove(QStringLiteral("www."));
    name.remove(QLatin1Char('.'));
    name.replace(QLatin1Char('/'), QLatin1Char('-'));
    name.replace(QLatin1Char(':'), QLatin1Char('-'));
    name.remove(QLatin1Char('&'));
    name.remove(QLatin1Char('?'));
    name.remove(QLatin1Char('='));
    return name;
}

QString RssRules::imageFileName(const QString &url)
{
    const QStringList parts = url.split(QLatin1Char('/'));
    QString name = parts.size() > 2 ? parts.mid(parts.size() - 3).join(QString()) : parts.last();
    name.remove(QLatin1Char(','));
    name.remove(QLatin1Char(':'));
    name.remove(QLatin1Char('\\'));
    if (name == QLatin1String(".") || name == QLatin1String(".."))
        return QString();
    return name;
}

QString RssRules::cleanText(QString text)
{
    text.replace(QStringLiteral("https://"), QString());
    text.replace(QStringLiteral("http://"), QString());
    text.replace(QStringLiteral("&nbsp;"), QStringLiteral("  "));
    text.replace(QStringLiteral("&rsquo;"), QStringLiteral("'"));
    text.replace(QStringLiteral("&egrave;"), QStringLiteral("è"));
    text.replace(QStringLiteral("&eacute;"), QStringLiteral("é"));
    text.replace(QStringLiteral("&ecirc;"), QStringLiteral("ê"));
    return text;
}

namespace {
int digits(const QString &text, int from, int count)
{
    int value = 0;
    for (int i = from; i < from + count; ++i) {
        const QChar c = text.at(i);
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return -1;
        value = value * 10 + (c.unicode() - '0');
    }
    return value;
}

// The usual feed form "ddd, dd MMM yyyy hh:mm:ss" read without the locale's general parser,
// which costs most of a feed's normalisation; anything else is left to that parser.
bool readCommonDate(const QString &text, QDateTime *date)
{
    static const char days[] = "MonTueWedThuFriSatSun";
    static const char months[] = "JanFebMarAprMayJunJulAugSepOctNovDec";
    if (text.size() != 25 || text.at(3) != QLatin1Char(',') || text.at(4) != QLatin1Char(' ')
        || text.at(7) != QLatin1Char(' ') || text.at(11) != QLatin1Char(' ')
        || text.at(16) != QLatin1Char(' ') || text.at(19) != QLatin1Char(':')
        || text.at(22) != QLatin1Char(':'))
        return false;
    const auto find = [&text](const char *names, int count, int at) {
        for (int i = 0; i < count; ++i) {
            if (text.at(at) == QLatin1Char(names[3 * i]) && text.at(at + 1) == QLatin1Char(names[3 * i + 1])
                && text.at(at + 2) == QLatin1Char(names[3 * i + 2]))
                return i + 1;
        }
        return 0;
    };
    const int dayOfWeek = find(days, 7, 0);
    const int month = find(months, 12, 8);
    const int day = digits(text, 5, 2);
    const int year = digits(text, 12, 4);
    const int hour = digits(text, 17, 2);
    const int minute = digits(text, 20, 2);
    const int second = digits(text, 23, 2);
    if (!dayOfWeek || !month || day < 0 || year < 0 || hour < 0 || minute < 0 || second < 0)
        return false;
    const QDate d(year, month, day);
    const QTime t(hour, minute, second);
    // A day name that does not match the date makes the text no date at all.
    *date = d.isValid() && t.isValid() && d.dayOfWeek() == dayOfWeek ? QDateTime(d, t) : QDateTime();
    return true;
}
} // namespace

QDateTime RssRules::itemDate(const QString &pubDate)
{
    static const QLocale english(QLocale::English);
    QString text = pubDate;
    text.remove(QStringLiteral(" +0100"));
    QDateTime date;
    if (!readCommonDate(text, &date))
        date = english.toDateTime(text, QStringLiteral("ddd, dd MMM yyyy hh:mm:ss"));
    if (!date.isValid())
        date = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd hh:mm"));
    return date;
}

namespace {
// Nesting deeper than any feed's: the tree parser's time grows with the square of the depth.
constexpr int kMaxDepth = 256;

QString firstChildText(const QDomElement &element)
{
    return element.firstChild().nodeValue();
}

// True when the elements nest deeper than kMaxDepth; read in one linear pass.
bool nestsTooDeep(QIODevice &device)
{
    QXmlStreamReader reader(&device);
    int depth = 0;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::StartElement && ++depth > kMaxDepth)
            return true;
        if (token == QXmlStreamReader::EndElement)
            --depth;
    }
    return false;
}

void dropped(const QString &path, const QString &reason)
{
    qCWarning(lcPlayer).noquote() << "Flux RSS ignoré, 0 article:" << path
                                  << OutsideText::forLog(reason, 300);
}
} // namespace

RssRules::Items RssRules::parseFile(const QString &path, QString *channelImage)
{
    QDomDocument document;
    QFile file(path);
    QString error;
    int line = 0;
    int column = 0;
    if (!file.open(QIODevice::ReadOnly)) {
        qCDebug(lcPlayer).noquote() << "Error while loading XML file" << path;
    } else if (nestsTooDeep(file)) {
        dropped(path, QStringLiteral("plus de %1 niveaux d'éléments imbriqués").arg(kMaxDepth));
        return {};
    } else if (!file.seek(0) || !document.setContent(&file, false, &error, &line, &column)) {
        // A feed that is not well-formed gives no items.
        dropped(path, QStringLiteral("ligne %1, colonne %2: %3").arg(line).arg(column).arg(error));
        document.clear();
    }

    Items items;
    const QDomElement root = document.documentElement();
    if (root.tagName() != QLatin1String("rss")) {
        if (!root.isNull())
            dropped(path, QStringLiteral("l'élément racine est ") + root.tagName());
        return items;
    }
    for (QDomElement channel = root.firstChildElement(QStringLiteral("channel")); !channel.isNull();
         channel = channel.nextSiblingElement(QStringLiteral("channel"))) {
        for (QDomElement child = channel.firstChildElement(); !child.isNull();
             child = child.nextSiblingElement()) {
            const QString tag = child.tagName();
            if (tag == QLatin1String("image")) {
                for (QDomElement url = child.firstChildElement(QStringLiteral("url")); !url.isNull();
                     url = url.nextSiblingElement(QStringLiteral("url")))
                    *channelImage = firstChildText(url);
                continue;
            }
            if (tag != QLatin1String("item"))
                continue;
            Item item(5);
            for (QDomElement field = child.firstChildElement(); !field.isNull();
                 field = field.nextSiblingElement()) {
                const QString name = field.tagName();
                if (name == QLatin1String("title")) {
                    item[0] = cleanText(firstChildText(field));
                } else if (name == QLatin1String("description")) {
                    QString text = firstChildText(field);
                    if (text.size() > 400)
                        text = text.left(400) + QStringLiteral("...");
                    item[1] = cleanText(text);
                } else if (name == QLatin1String("pubDate")) {
                    item[2] = firstChildText(field);
                } else if (name == QLatin1String("enclosure") || name == QLatin1String("media:content")) {
                    item[3] = field.attribute(QStringLiteral("url"));
                    item[4] = field.attribute(QStringLiteral("length"));
                } else if (name == QLatin1String("image")) {
                    for (QDomElement url = field.firstChildElement(QStringLiteral("url")); !url.isNull();
                         url = url.nextSiblingElement(QStringLiteral("url")))
                        item[3] = firstChildText(url);
                }
            }
            items.append(item);
        }
    }
    qCDebug(lcPlayer).noquote() << "Flux RSS:" << path << items.size() << "articles";
    return items;
}

RssRules::Items RssRules::sortItems(const Items &items, int maximum)
{
    const int n = int(items.size());
    if (maximum <= 0 || n == 0)
        return {};
    // Each date is read once; an invalid date sorts before every valid one.
    std::vector<qint64> keys(n);
    std::vector<QDateTime> dates(n);
    for (int i = 0; i < n; ++i) {
        dates[i] = itemDate(items.at(i).value(2));
        keys[i] = dates[i].isValid() ? dates[i].toMSecsSinceEpoch() : std::numeric_limits<qint64>::min();
    }
    std::vector<int> order(n);
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return keys[a] < keys[b]; });

    // The kept dates are the last ones; for each of them the first unused item of that date in
    // input order is taken, so among equal dates cut at the boundary the earlier items win.
    const int first = std::max(0, n - maximum);
    int groupStart = first;
    while (groupStart > 0 && keys[order[groupStart - 1]] == keys[order[first]])
        --groupStart;
    Items result;
    result.reserve(n - first);
    // The boundary group: positions [groupStart, groupEnd) share the date of position first.
    int groupEnd = first;
    while (groupEnd < n && keys[order[groupEnd]] == keys[order[first]])
        ++groupEnd;
    const int keptOfGroup = groupEnd - first;
    for (int i = 0; i < keptOfGroup; ++i)
        result.append(items.at(order[groupStart + i]));
    for (int i = groupEnd; i < n; ++i)
        result.append(items.at(order[i]));
    for (int i = first; i < n; ++i) {
        const int index = i < groupEnd ? order[groupStart + (i - first)] : order[i];
        qCDebug(lcPlayer).noquote() << dates[index].toString(QStringLiteral("ddd, dd MMM yyyy hh:mm:ss"));
    }
    return result;
}

namespace {
// A feed's picture address is fetched only from the web: a local file or another scheme named
// by a feed would be copied into RSS/ and shown. Any other address reads as no picture.
QString webPicture(const QString &address)
{
    if (address.isEmpty())
        return address;
    const QUrl url(address);
    const QString scheme = url.scheme().toLower();
    if (url.isValid() && !url.host().isEmpty()
        && (scheme == QLatin1String("http") || scheme == QLatin1String("https")))
        return address;
    qCWarning(lcPlayer).noquote() << "Image RSS ignorée, ni http ni https:"
                                  << OutsideText::forLog(address, 300);
    return QString();
}
} // namespace

RssRules::Items RssRules::fixImageUrls(const Items &items, QString *channelImage, QStringList *imageQueue,
    const QString &rssFolder, const QString &hostPrefix, const QString &hostReplacement)
{
    *channelImage = webPicture(*channelImage);
    if (!channelImage->isEmpty()) {
        QString address = *channelImage;
        if (!hostPrefix.isEmpty())
            address.replace(hostPrefix, hostReplacement);
        imageQueue->append(address);
        *channelImage = localAddress(rssFolder + imageFileName(address));
    }
    Items result = items;
    for (Item &item : result) {
        while (item.size() < 5)
            item.append(QString());
        item[3] = webPicture(item.at(3));
        imageQueue->append(item.at(3));
        item[3] = localAddress(rssFolder + imageFileName(item.at(3)));
    }
    return result;
}

QString RssRules::normalisedXml(const Items &items, const QString &channelImage)
{
    QDomDocument document;
    QDomElement rss = document.createElement(QStringLiteral("rss"));
    rss.setAttribute(QStringLiteral("version"), QStringLiteral("2.0"));
    document.appendChild(rss);
    QDomElement channel = document.createElement(QStringLiteral("channel"));
    rss.appendChild(channel);
    QDomElement image = document.createElement(QStringLiteral("image"));
    channel.appendChild(image);
    QDomElement url = document.createElement(QStringLiteral("url"));
    image.appendChild(url);
    if (!channelImage.isEmpty())
        url.appendChild(document.createTextNode(channelImage));

    const auto textElement = [&document](const QString &tag, const QString &text) {
        QDomElement element = document.createElement(tag);
        if (!text.isEmpty())
            element.appendChild(document.createTextNode(text));
        return element;
    };
    for (const Item &item : items) {
        QDomElement element = document.createElement(QStringLiteral("item"));
        element.appendChild(textElement(QStringLiteral("title"), item.value(0)));
        element.appendChild(textElement(QStringLiteral("description"), item.value(1)));
        element.appendChild(textElement(QStringLiteral("pubDate"), item.value(2)));
        QDomElement enclosure = document.createElement(QStringLiteral("enclosure"));
        enclosure.setAttribute(QStringLiteral("url"), item.value(3));
        element.appendChild(enclosure);
        channel.appendChild(element);
    }
    return document.toString(4);
}

bool RssRules::writeXml(
    const QString &rssFolder, const QString &name, const Items &items, const QString &channelImage)
{
    QSaveFile file(rssFolder + name + QStringLiteral(".xml"));
    if (!file.open(QIODevice::WriteOnly)) {
        qCWarning(lcPlayer).noquote() << "Cannot write" << file.fileName() << file.errorString();
        return false;
    }
    file.write(normalisedXml(items, channelImage).toUtf8());
    if (!file.commit()) {
        qCWarning(lcPlayer).noquote() << "Cannot write" << file.fileName() << file.errorString();
        return false;
    }
    const QString raw = rssFolder + name + QStringLiteral(".tmp");
    const QString original = rssFolder + name + QStringLiteral(".original");
    if (QFile::exists(original))
        QFile::remove(original);
    QFile::copy(raw, original);
    QFile::remove(raw);
    return true;
}

QString RssRules::localAddress(const QString &path)
{
    return QUrl::fromLocalFile(path).toString();
}
