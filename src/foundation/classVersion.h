// The edition presets: process-wide texts read from the MAKER file at start-up and
// answered by static getters everywhere.
#pragma once

#include <QString>

class classVersion
{
public:
    static QString Marque();
    static void setMarque(const QString &value);
    static QString Model();
    static void setModel(const QString &value);
    static QString NomCompteAssociation();
    static void setNomCompteAssociation(const QString &value);

    // The platform name settled by start-up.
    static QString System();
    static void setSystem(const QString &value);
};
