#include "Startup.h"

#include "PlatformInfo.h"
#include "PlatformTable.h"

#include <QFile>

QString detectPlatform()
{
    return PlatformTable::detect(PlatformInfo::productType(), PlatformInfo::productVersion(), [] {
        QFile model(PlatformInfo::modelFilePath());
        if (!model.open(QIODevice::ReadOnly))
            return QString();
        return QString::fromUtf8(model.readAll());
    });
}

bool screenFromArguments(const QString &platform, const QStringList &arguments)
{
    return PlatformTable::forName(platform).has(PlatformFact::ChoosesTargetScreen) && arguments.size() >= 7;
}

bool screenFromSetting(const QString &platform, const QStringList &arguments)
{
    return PlatformTable::forName(platform).has(PlatformFact::ChoosesTargetScreen) && arguments.size() < 7;
}

ScreenChoice chooseTargetScreen(const QString &platform, const QStringList &arguments,
    const QList<StartupScreen> &screens, const QString &screenIndexSetting)
{
    ScreenChoice choice;
    if (!PlatformTable::forName(platform).has(PlatformFact::ChoosesTargetScreen))
        return choice;

    if (screenFromArguments(platform, arguments)) {
        choice.x = arguments.at(2).toInt();
        choice.y = arguments.at(3).toInt();
        choice.width = arguments.at(4).toInt();
        choice.height = arguments.at(5).toInt();
        choice.targetScreenNumber = QString(arguments.at(6)).remove(QLatin1String("ECRAN")).toInt();
        choice.targetScreenX = choice.x;
        for (int i = 0; i < screens.size(); ++i) {
            if (screens.at(i).geometry.topLeft() == QPoint(choice.x, choice.y)) {
                choice.screenIndex = i;
                break;
            }
        }
        choice.logLine = QStringLiteral(">> Écran cible (args): ECRAN%1 index Qt=%2 pos=(%3,%4) taille=%5x%6")
                             .arg(choice.targetScreenNumber)
                             .arg(choice.screenIndex)
                             .arg(choice.x)
                             .arg(choice.y)
                             .arg(choice.width)
                             .arg(choice.height);
        return choice;
    }

    const int n = (screenIndexSetting == QLatin1String("NULL") || screenIndexSetting.isEmpty())
        ? 1
        : screenIndexSetting.toInt();
    int index = qMin(n - 1, int(screens.size()) - 1);
    index = qMax(index, 0);
    choice.screenIndex = index;
    QString name;
    if (index < screens.size()) {
        const QRect g = screens.at(index).geometry;
        name = screens.at(index).name;
        choice.x = g.x();
        choice.y = g.y();
        choice.width = g.width();
        choice.height = g.height();
    }
    // Without any screen the geometry stays 0 rather than being read past an empty list.
    choice.targetScreenX = choice.x;
    choice.targetScreenNumber = index + 1;
    choice.logLine = QStringLiteral(">> Écran cible (auto): ECRAN%1 '%2' pos=(%3,%4) taille=%5x%6")
                         .arg(choice.targetScreenNumber)
                         .arg(name)
                         .arg(choice.x)
                         .arg(choice.y)
                         .arg(choice.width)
                         .arg(choice.height);
    return choice;
}

QStringList screenReportLines(const QList<StartupScreen> &screens)
{
    QStringList lines;
    lines << QStringLiteral("╔══ Détection écrans ") + QString(34, QChar(0x2550));
    lines << QStringLiteral("║  Nombre d'écrans détectés: ") + QString::number(screens.size());
    for (int i = 0; i < screens.size(); ++i) {
        const QRect g = screens.at(i).geometry;
        lines << QStringLiteral("║  Écran %1: %2  |  %3x%4  @  (%5,%6)")
                     .arg(i + 1)
                     .arg(screens.at(i).name)
                     .arg(g.width())
                     .arg(g.height())
                     .arg(g.x())
                     .arg(g.y());
    }
    lines << QStringLiteral("╚") + QString(54, QChar(0x2550));
    return lines;
}

QString startupLanguage(const QString &languageSetting)
{
    if (languageSetting == QLatin1String("NULL") || languageSetting.isEmpty())
        return QStringLiteral("FRA");
    return languageSetting;
}

QString translationResource(const QString &language)
{
    return QStringLiteral(":/translations/%1.qm").arg(language);
}

bool fastStartRequested(const QStringList &arguments)
{
    return arguments.size() >= 2 && arguments.at(1) == QLatin1String("2");
}

double fontRatio(double logicalDpi)
{
    const int dpi = int(logicalDpi);
    if (dpi <= 72)
        return 1.7;
    if (dpi <= 108)
        return 1.0;
    if (dpi <= 120)
        return 1.1;
    if (dpi <= 144)
        return 1.2;
    return 1.0;
}
