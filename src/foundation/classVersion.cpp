#include "classVersion.h"

#include "StartupValues.h"

namespace {
QString g_marque;
QString g_model;
QString g_nomCompteAssociation;
} // namespace

QString classVersion::Marque() { return g_marque; }
void classVersion::setMarque(const QString &value) { g_marque = value; }
QString classVersion::Model() { return g_model; }
void classVersion::setModel(const QString &value) { g_model = value; }
QString classVersion::NomCompteAssociation() { return g_nomCompteAssociation; }
void classVersion::setNomCompteAssociation(const QString &value) { g_nomCompteAssociation = value; }
QString classVersion::System() { return StartupValues::platformName(); }
void classVersion::setSystem(const QString &value) { StartupValues::setPlatformName(value); }
