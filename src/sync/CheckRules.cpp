#include "CheckRules.h"

#include "PathResolver.h"
#include "SyncLog.h"
#include "TagFileStore.h"

#include <QDebug>
#include <QSet>

namespace CheckRules {

const QList<IdleCommand> &idleCommandTable()
{
    static const QList<IdleCommand> table {
        { "RESEARCHSYST", true, IdleCommand::ResearchSystem, 0 },
        { "BACKUPSYST", false, IdleCommand::Backup, 0 },
        { "RESEARCH", true, IdleCommand::Research, 0 },
        { "UPLOADLOGLUSYNC", true, IdleCommand::Upload, 3 },
        { "UPLOADEVENTS", true, IdleCommand::Upload, 1 },
        { "UPLOADFILE", true, IdleCommand::Upload, 5 },
        { "UPLOADPLAYINGLIVE", true, IdleCommand::Upload, 4 },
        { "UPLOAD_QDEBUG", true, IdleCommand::Upload, 7 },
        { "RESET", true, IdleCommand::Reset, 0 },
        { "RESETACCOUNT", true, IdleCommand::ResetAccount, 0 },
        { "UPDATE", true, IdleCommand::Update, 0 },
        { "BACKUP", false, IdleCommand::Backup, 0 },
        { "STOPHDMI", false, IdleCommand::StopDisplay, 0 },
        { "REBOOT", false, IdleCommand::Reboot, 0 },
        { "CHECKPLAYLIST", false, IdleCommand::CheckPlaylist, 0 },
        { "STARTVPN", false, IdleCommand::StartVpn, 0 },
        { "STARTSCREENSHOT", false, IdleCommand::StartScreenshot, 0 },
    };
    return table;
}

const IdleCommand *matchIdleCommand(const QString &text)
{
    if (text.isEmpty())
        return nullptr;
    for (const IdleCommand &row : idleCommandTable()) {
        const QLatin1String word(row.word);
        if (row.whole ? text == word : text.contains(word))
            return &row;
    }
    return nullptr;
}

bool isSafePlaylistName(const QString &name)
{
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\'))
        || name.contains(QLatin1String("..")))
        return false;
    for (const QChar c : name) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return false;
    }
    return true;
}

bool isSafeMediaName(const QString &name)
{
    static const char *const folders[] = { "IMAGE/", "VIDEO/", "TEXT/", "DATA/" };
    for (const char *folder : folders) {
        const QLatin1String prefix(folder);
        if (!name.startsWith(prefix))
            continue;
        const QString file = name.mid(prefix.size());
        return isSafePlaylistName(file) && isSafeRelativeName(file);
    }
    return false;
}

QString playlistDifference(const QStringList &currentNames, const QStringList &downloadNames,
    const QStringList &serverSums, const QStringList &localSums)
{
    QStringList newNames;
    if (!currentNames.isEmpty())
        newNames << currentNames.first();
    newNames << downloadNames;
    const QSet<QString> current(currentNames.cbegin(), currentNames.cend());
    const QSet<QString> next(newNames.cbegin(), newNames.cend());

    QString text;
    for (const QString &name : current) {
        if (!next.contains(name))
            text += QStringLiteral("REMOVE Playlist: ") + name + QLatin1Char('\n');
    }
    for (const QString &name : next) {
        if (!current.contains(name))
            text += QStringLiteral("ADD Playlist: ") + name + QLatin1Char('\n');
    }
    for (int i = 0; i < newNames.size(); ++i) {
        for (int j = 0; j < currentNames.size(); ++j) {
            if (newNames[i] == currentNames[j] && i < serverSums.size() && j < localSums.size()
                && serverSums[i] != localSums[j])
                text += QStringLiteral("UPDATE Playlist: ") + newNames[i] + QLatin1Char('\n');
        }
    }
    return text;
}

void mergePlaylistTable(QList<QStringList> &own, const QList<QStringList> &playlist)
{
    if (own.size() < 2 || playlist.size() < 2)
        return;
    QStringList &keys = own[0];
    QStringList &values = own[1];
    const QLatin1String chk("CHK");
    for (int p = 0; p < playlist[0].size() && p < playlist[1].size(); ++p) {
        const QString &key = playlist[0][p];
        int target = keys.indexOf(key);
        if (target < 0) {
            for (int k = 0; k < keys.size(); ++k) {
                // Names never go into a list of sums.
                if (keys[k].contains(key) && !(keys[k].endsWith(chk) && !key.endsWith(chk))) {
                    target = k;
                    break;
                }
            }
        }
        if (target >= 0 && target < values.size())
            values[target] += QLatin1Char('|') + playlist[1][p];
    }
}

namespace {
QString beforeLastDot(const QString &name)
{
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? name : name.left(dot);
}
} // namespace

MediaPlan compareMedia(const QStringList &names, const QStringList &sums, const QStringList &localNames,
    const QStringList &localSums, bool vanto)
{
    const QString any = QStringLiteral("00");
    QHash<QString, QString> local;
    for (int i = 0; i < localNames.size(); ++i)
        local.insert(localNames[i], localSums.value(i));

    MediaPlan plan;
    QHash<QString, QString> named; // name -> the sum named for it (the first naming wins)
    QSet<QString> queued;
    for (int i = 0; i < names.size(); ++i) {
        const QString &name = names[i];
        if (!isSafeMediaName(name)) {
            qCWarning(lcSync).noquote() << "Media name refused:" << name;
            continue;
        }
        if (i >= sums.size())
            qCWarning(lcSync).noquote() << "Media without a sum, taken as 00:" << name;
        const QString sum = i < sums.size() ? sums[i] : any;
        if (named.contains(name))
            continue;
        named.insert(name, sum);
        const auto found = local.constFind(name);
        if (sum != any && found != local.constEnd() && found.value() == sum)
            continue;
        if (queued.contains(name))
            continue;
        queued.insert(name);
        plan.download << name;
        plan.downloadSums << sum;
        plan.text += QStringLiteral("Media to download:") + name + QStringLiteral("\r\n");
        qCDebug(lcSync).noquote() << "Media to download:" + name;
        if (vanto && name.contains(QLatin1String(".mp4"))) {
            const QString companion = beforeLastDot(name) + QStringLiteral(".pngvanto");
            if (!queued.contains(companion)) {
                queued.insert(companion);
                plan.download << companion;
                plan.downloadSums << any;
                qCDebug(lcSync).noquote() << "Media png to download:" << companion;
            }
            plan.scripts << fileBaseName(name);
            qCDebug(lcSync).noquote() << "Python to download:" << fileBaseName(name);
        }
    }

    for (int i = 0; i < localNames.size(); ++i) {
        const QString &file = localNames[i];
        const auto found = named.constFind(file);
        if (found != named.constEnd() && (found.value() == any || found.value() == localSums.value(i)))
            continue;
        if (found == named.constEnd() && file.contains(QLatin1String("VIDEO"))
            && file.contains(QLatin1String(".png")))
            continue;
        plan.remove << file;
        plan.text += QStringLiteral("Media to delete:") + file + QStringLiteral("\r\n");
        qCDebug(lcSync).noquote() << "Media to delete:" + file;
        if (vanto && file.contains(QLatin1String(".mp4")))
            plan.remove << beforeLastDot(file) + QStringLiteral(".png");
    }
    return plan;
}

QString md5sumDigits(const QString &output)
{
    QString text = output.trimmed();
    if (text.startsWith(QLatin1Char('\\')))
        text.remove(0, 1);
    if (text.size() < 32)
        return QString();
    for (int i = 0; i < 32; ++i) {
        const QChar c = text[i];
        const bool hex = (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            || (c >= QLatin1Char('a') && c <= QLatin1Char('f'))
            || (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
        if (!hex)
            return QString();
    }
    if (text.size() > 32 && !text[32].isSpace())
        return QString();
    return text.left(32).toUpper();
}

QStringList parseFileList(const QByteArray &data)
{
    QString text = QString::fromUtf8(data);
    text.remove(QLatin1Char('"'));
    text.remove(QLatin1Char('}'));
    text.remove(QLatin1Char(']'));
    QStringList list = text.split(QLatin1Char(','));
    list.erase(list.begin(), list.begin() + qMin<qsizetype>(2, list.size()));
    return list;
}

} // namespace CheckRules
