// The start-up of the step machine: the box's identity file and its reconciliation with the
// presets, the network addresses and the device code, the start-up summary, the hand-over to
// the serial, player-information and pairing guides, the connection check, then the first
// page and the pause before the idle state.
#pragma once

#include "SyncProcedure.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>

class StartupStates : public SyncProcedure
{
    Q_OBJECT
public:
    StartupStates(LUSYNC &engine, SyncContext &context);

    QList<int> steps() const override;
    void runStep(int step) override;

signals:
    // At each tick of the wait for an account while the box has none.
    void shortCodeGuideDue();
    // The scent diffuser's program is to be started.
    void diffuserDue();

private:
    using State = void (StartupStates::*)();
    using Banner = QList<QPair<QString, QString>>;
    // Each state it runs and what it does there.
    static const QHash<int, State> &states();

    void readIdentity();
    void reconcileBoxFile();
    void readBoxFile();
    Banner identityBanner() const;
    void writeInfoFile(const Banner &banner);
    void readNetwork();
    void checkProxy();
    void handOverToGuides();
    void showIdentity(const QString &width, const QString &height);
    void startConnectionCheck();
    void checkConnection();
    void waitForAccount();
    void startDiffuser();
    void planSystemUpdate();
    void beforeFirstPage();
    void requestFirstPage();
    void firstPagePause();
};
