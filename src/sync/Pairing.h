// Pairing with the edition's association account: the box works out its agency code and device
// name (from the Windows registry for two editions), records them as the player's group and name,
// and asks the production server to associate its serial number with the account, again after a
// pause until it succeeds; then it records them in the identity file and restarts the start-up.
// It runs on the pairing timer while the general timer is stopped.
#pragma once

#include "IdentityRules.h"
#include "SyncProcedure.h"

#include <QString>
#include <QStringList>

#include <functional>

class TimerProcess;

class Pairing : public SyncProcedure
{
    Q_OBJECT
public:
    // The values of indice_appairage.
    enum Step : int {
        Send = 0,
        WaitAnswer = 1,
        Judge = 2,
        Retry = 3, // after the pause
        Record = 100,
    };

    // What pairing reads of the Windows registry: a value by key and name, and the values below a
    // key with their paths. The engine's registry reader by default.
    struct Registry
    {
        std::function<QString(const QString &key, const QString &name)> value;
        std::function<QList<IdentityRules::EnrollmentValue>(const QString &key)> valuesBelow;
    };

    Pairing(LUSYNC &engine, SyncContext &context);

    // One tick of the pairing timer.
    void GuideAppairageV2();
    // The worker's association answer.
    void slotAssociationRetourPost(bool success, const QString &message);

    void setRegistry(const Registry &registry) { m_registry = registry; }
    bool associationSucceeded() const { return m_associationReussie; }
    QString associationMessage() const { return m_messageAssociation; }

private:
    void send();
    QString registryAgencyCode() const;
    void writeMakerNames() const;
    void record();

    Registry m_registry;
    bool m_associationReussie = false;
    QString m_messageAssociation;
    TimerProcess *m_retryPause = nullptr;
};
