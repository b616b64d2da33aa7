/*
 * Turns a list of entries into a descriptor and the files it links to, and sets them as routes on
 * the fake server. Entries and settings have no effect until publish() runs, and each run builds
 * the whole descriptor again. The server is held by reference and must outlive the scenario.
 */
#include "UpdateScenario.h"

#include "PathResolver.h"
#include "TagFileStore.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

UpdateScenario::UpdateScenario(FakeMakerServer &server, const QString &folder)
    : m_server(server)
    , m_folder(folder)
{ }

QString UpdateScenario::md5Of(const QByteArray &bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex().toUpper());
}

QByteArray UpdateScenario::path(const QString &name) const
{
    return QByteArray("/") + m_folder.toUtf8() + name.toUtf8();
}

// path() puts the slash before the folder itself, while here it has to come from the end of
// baseUrl(). The folder must end with a slash for both.
QString UpdateScenario::url(const QString &name) const
{
    return m_server.baseUrl() + m_folder + name;
}

void UpdateScenario::publish()
{
    QStringList keys { QStringLiteral("MINDEX") };
    // A negative count, the default, means the real number of entries; a test may set another, 0
    // included, to make the descriptor disagree with its content.
    QStringList values { QString::number(m_indexCount >= 0 ? m_indexCount : int(m_entries.size())) };
    for (int i = 0; i < m_entries.size(); ++i) {
        const Entry &entry = m_entries.at(i);
        // Keys count from 1: the second entry (i = 1) writes MSERIAL2 and its information files
        // start with e2-, which keeps them apart from other entries' files. Package names get no
        // such prefix.
        const QString n = QString::number(i + 1);
        const QString prefix = QStringLiteral("e") + n + QLatin1Char('-');
        auto add = [&](const QString &key, const QString &value) {
            keys << key + n;
            values << value;
        };
        add(QStringLiteral("MSERIAL"), entry.serials);
        add(QStringLiteral("MVERSION"), entry.version);
        if (entry.brand)
            add(QStringLiteral("MBRAND"), *entry.brand);
        // A sum given as empty text is written empty; only nullopt asks for the MD5.
        add(QStringLiteral("MCS"), entry.sum ? *entry.sum : md5Of(entry.package));
        // Without information the key is still written, with an empty value; MBRAND is the one key
        // that can be left out.
        add(QStringLiteral("MLINKINFO"),
            entry.info.isEmpty() ? QString() : url(prefix + QStringLiteral("info.txt")));
        add(QStringLiteral("MLINKINFOTXT"),
            entry.infoText.isEmpty() ? QString() : url(prefix + QStringLiteral("notes.txt")));
        add(QStringLiteral("MLINK"), url(entry.packageName));
        if (!entry.info.isEmpty())
            m_server.setFile(path(prefix + QStringLiteral("info.txt")), entry.info);
        if (!entry.infoText.isEmpty())
            m_server.setFile(path(prefix + QStringLiteral("notes.txt")), entry.infoText);
        if (entry.packageServed)
            m_server.setFile(path(entry.packageName), entry.package);
        else
            m_server.removeRoute("GET", path(entry.packageName));
    }

    QByteArray descriptor;
    if (m_enciphered) {
        // The engine's own writer gives the enciphered form.
        const QString scratch = QStringLiteral("TEMP/scenario-update.lu");
        // The scratch file lies under the data root that resolvePath answers, so a test needs a
        // data root of its own before it publishes the enciphered form.
        QDir().mkpath(resolvePath(QStringLiteral("TEMP/")));
        writeParamsCrypt({ keys, values }, scratch);
        QFile file(resolvePath(scratch));
        file.open(QIODevice::ReadOnly);
        descriptor = file.readAll();
        file.close();
        file.remove();
    } else {
        // Keys and values are parallel lists, and a pair becomes a line such as MVERSION1="V9.00"
        // ended by CR LF.
        for (int i = 0; i < keys.size(); ++i)
            descriptor += keys.at(i).toUtf8() + "=\"" + values.at(i).toUtf8() + "\"\r\n";
        descriptor += "EMPREINTE=\"\"\r\n";
    }
    m_server.setFile(path(QStringLiteral("update.lu")), descriptor);
}
