/*
 * Copies the static presets, the given serial and the program's folder into one context, leaving
 * its clock at the default; the folder needs a live QCoreApplication.
 */
#include "PlayerLoadContext.h"

#include "classVersion.h"

#include <QCoreApplication>

PlayerLoadContext PlayerLoadContext::fromPresets(const QString &numeroSerie)
{
    PlayerLoadContext context;
    context.system = classVersion::System();
    context.marque = classVersion::Marque();
    context.version = classVersion::Version();
    context.nomCompteAssociation = classVersion::NomCompteAssociation();
    context.numeroSerie = numeroSerie;
    context.applicationDir = QCoreApplication::applicationDirPath();
    return context;
}
