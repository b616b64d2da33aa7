/*
 * Builds and saves the two desktop configuration files that keep a screen rotation, and finds the
 * touch panel to map. The text functions work on strings alone; the two writers wrap them in the
 * same sequence: make the folder, read the user's file, edit or build the text, then write it
 * through AtomicFile. An absent file is created, but one that exists and cannot be opened stops
 * the writer. A name found by detectTouchPanels can serve as the device of writeLabwcTouchConfig,
 * which refuses an empty one.
 */
#include "DisplayConfigFiles.h"

#include "AtomicFile.h"
#include "OutsideText.h"
#include "ShellLog.h"
#include "ShellSettings.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

// Absent and Unreadable are kept apart because the writers may create a missing file but must not
// replace one they could not open.
enum class Read { Done, Absent, Unreadable };

// The text is set only with Done; the other results leave it as the caller had it.
Read readUtf8(const QString &path, QString *text)
{
    QFile file(path);
    if (!file.exists())
        return Read::Absent;
    if (!file.open(QIODevice::ReadOnly))
        return Read::Unreadable;
    *text = QString::fromUtf8(file.readAll());
    return Read::Done;
}

} // namespace

namespace DisplayConfigFiles {

QString xmlEscape(const QString &text)
{
    QString escaped = text;
    // The ampersand has to come first: replaced after "<", it would turn the new "&lt;" into
    // "&amp;lt;".
    escaped.replace(QLatin1Char('&'), QStringLiteral("&amp;"));
    escaped.replace(QLatin1Char('<'), QStringLiteral("&lt;"));
    escaped.replace(QLatin1Char('>'), QStringLiteral("&gt;"));
    escaped.replace(QLatin1Char('"'), QStringLiteral("&quot;"));
    return escaped;
}

QString kanshiPath()
{
    return ShellSettings::displayConfigFolder() + QStringLiteral("/kanshi/config");
}

QString labwcPath()
{
    return ShellSettings::displayConfigFolder() + QStringLiteral("/labwc/rc.xml");
}

QString editedKanshi(const QString &text, const QString &transform, const QString &mode)
{
    static const QRegularExpression transformClause(
        QStringLiteral("\\btransform\\s+(?:normal|90|180|270|flipped(?:-(?:90|180|270))?)\\b"));
    // Matches a whole clause such as "mode 1920x1080", "mode 1920x1080@60Hz" or "mode --custom
    // 1920x1080@60", so no part of the old rate is left behind the new mode.
    static const QRegularExpression modeClause(
        QStringLiteral("\\bmode\\s+(?:--custom\\s+)?\\d+x\\d+(?:@[\\d.]+(?:Hz)?)?"));
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString &line : lines) {
        // Indented lines count too, while a commented line starts with "#" and is passed over.
        // With transform 90 and no mode, "output HDMI-A-1 mode 1920x1080 transform normal" becomes
        // "output HDMI-A-1 mode 1920x1080 transform 90".
        if (!line.trimmed().startsWith(QLatin1String("output ")))
            continue;
        if (line.contains(transformClause))
            line.replace(transformClause, QStringLiteral("transform ") + transform);
        else
            line += QStringLiteral(" transform ") + transform;
        if (mode.isEmpty())
            continue;
        if (line.contains(modeClause))
            line.replace(modeClause, QStringLiteral("mode ") + mode);
        else
            line += QStringLiteral(" mode ") + mode;
    }
    return lines.join(QLatin1Char('\n'));
}

QString kanshiTemplate(const QString &transform, const QString &mode)
{
    const QString modeClause = mode.isEmpty() ? QString() : QStringLiteral(" mode ") + mode;
    QString text = QStringLiteral("# Généré par Ko-Box Qt Application\n\n");
    // Each output gets a profile of its own, because kanshi applies a profile only when the
    // connected screens match it.
    for (const char *output : { "HDMI-A-1", "HDMI-A-2" }) {
        // True from the second profile on, which puts one blank line between two profiles; the
        // heading already ends with its own.
        if (text.endsWith(QLatin1String("}\n")))
            text += QLatin1Char('\n');
        text += QStringLiteral("profile {\n\toutput ") + QLatin1String(output) + QStringLiteral(" enable")
            + modeClause + QStringLiteral(" position 0,0 transform ") + transform + QStringLiteral("\n}\n");
    }
    return text;
}

bool writeKanshiConfig(const QString &transform, const QString &mode)
{
    const QString path = kanshiPath();
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder)) {
        qCWarning(lcShell).noquote() << "[kanshi] Impossible de créer le dossier :" << folder;
        return false;
    }
    QString text;
    switch (readUtf8(path, &text)) {
    case Read::Done:
        text = editedKanshi(text, transform, mode);
        break;
    case Read::Absent:
        text = kanshiTemplate(transform, mode);
        break;
    case Read::Unreadable:
        // Its profiles are the user's: a file we cannot read is not ours to replace.
        qCWarning(lcShell).noquote() << "[kanshi] Impossible de lire :" << path;
        return false;
    }
    if (!AtomicFile::write(path, text.toUtf8())) {
        qCWarning(lcShell).noquote() << "[kanshi] Échec de l'écriture de :" << path;
        return false;
    }
    qCInfo(lcShell).noquote() << "[kanshi] transform" << transform << "mode"
                              << (mode.isEmpty() ? QStringLiteral("(inchangé)") : mode) << "écrit dans"
                              << path;
    return true;
}

QString detectTouchPanels()
{
    const QString folder = ShellSettings::inputDevicesFolder();
    // Sorted by name as text, so event10 comes before event2 when both are touch screens.
    const QStringList entries = QDir(folder).entryList(
        { QStringLiteral("event*") }, QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &entry : entries) {
        const QString device = folder + QLatin1Char('/') + entry + QStringLiteral("/device/");
        QFile properties(device + QStringLiteral("properties"));
        if (!properties.open(QIODevice::ReadOnly))
            continue;
        bool ok = false;
        // The property bits are read as one hexadecimal number: "2" and "3" have the tested bit,
        // "1" does not. Text that does not parse skips the device.
        const qulonglong bits = QString::fromLatin1(properties.read(64)).trimmed().toULongLong(&ok, 16);
        // INPUT_PROP_DIRECT: a touch screen, not a touch pad.
        if (!ok || !(bits & 0x2))
            continue;
        QFile nameFile(device + QStringLiteral("name"));
        if (!nameFile.open(QIODevice::ReadOnly))
            continue;
        const QString name = QString::fromUtf8(nameFile.read(256)).trimmed();
        if (name.isEmpty())
            continue;
        qCInfo(lcShell).noquote() << "[labwc] Dalle tactile détectée :" << OutsideText::forLog(name, 256)
                                  << "sur" << entry;
        return name;
    }
    qCInfo(lcShell).noquote() << "[labwc] Aucune dalle tactile détectée (INPUT_PROP_DIRECT absent).";
    return QString();
}

bool editedLabwc(QString *text, const QString &device, const QString &output)
{
    const QString element
        = QStringLiteral("<touch deviceName=\"%1\" mapToOutput=\"%2\" mouseEmulation=\"yes\"/>")
              .arg(xmlEscape(device), xmlEscape(output));
    // The name is escaped twice: for XML, as it stands in the file, then for the pattern, so that
    // parentheses or dots in it match literally. The [^>]* parts keep a match inside one tag.
    const QRegularExpression existing(QStringLiteral("<touch\\b[^>]*deviceName=\"")
        + QRegularExpression::escape(xmlEscape(device)) + QStringLiteral("\"[^>]*/>"));
    if (text->contains(existing)) {
        text->replace(existing, element);
        return true;
    }
    // The last closing tag is taken, so the element lands at the end of the document's content
    // even if the same text occurs earlier.
    const qsizetype closing = text->lastIndexOf(QLatin1String("</openbox_config>"));
    if (closing < 0)
        return false;
    QString insertion = QStringLiteral("  ") + element + QLatin1Char('\n');
    // When the closing tag shares its line with other content, the element is first moved to a
    // line of its own.
    if (closing > 0 && text->at(closing - 1) != QLatin1Char('\n'))
        insertion.prepend(QLatin1Char('\n'));
    text->insert(closing, insertion);
    return true;
}

QString labwcFallback()
{
    return QStringLiteral("<?xml version=\"1.0\"?>\n"
                          "<openbox_config xmlns=\"http://openbox.org/3.4/rc\">\n"
                          "</openbox_config>\n");
}

bool writeLabwcTouchConfig(const QString &device, const QString &output)
{
    if (device.isEmpty())
        return false;
    const QString path = labwcPath();
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder)) {
        qCWarning(lcShell).noquote() << "[labwc] Impossible de créer le dossier :" << folder;
        return false;
    }
    QString text;
    switch (readUtf8(path, &text)) {
    case Read::Done:
        break;
    case Read::Unreadable:
        // The user's own settings are in it: never rebuilt from the system-wide file.
        qCWarning(lcShell).noquote() << "[labwc] Impossible de lire :" << path;
        return false;
    case Read::Absent:
        // The system-wide file is only a starting point for the user's copy, so here a file that
        // cannot be opened is treated like a missing one and the minimal text is used.
        if (readUtf8(ShellSettings::systemLabwcConfig(), &text) != Read::Done)
            text = labwcFallback();
        break;
    }
    // The minimal text has the closing tag, so this can fail only for a text that was read from a
    // file.
    if (!editedLabwc(&text, device, output)) {
        qCWarning(lcShell).noquote() << "[labwc] Balise </openbox_config> introuvable dans" << path;
        return false;
    }
    if (!AtomicFile::write(path, text.toUtf8())) {
        qCWarning(lcShell).noquote() << "[labwc] Échec de l'écriture de :" << path;
        return false;
    }
    return true;
}

} // namespace DisplayConfigFiles
