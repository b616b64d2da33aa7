// The set-up the Controller tests share: a temporary data root, transfer settings at their
// defaults on an "ubuntu" system, the fake maker server on 127.0.0.1 and the Controller, with
// a log of its status pairs where a test reads them. A test class inherits it beside QObject.
#pragma once

#include "Controller.h"
#include "FakeMakerServer.h"
#include "StatusLog.h"
#include "TempDataRoot.h"
#include "TransferSettings.h"
#include "classVersion.h"

#include <memory>

class ControllerFixture
{
protected:
    // False when the data root or the server could not be set up. A test's own settings go
    // between this and startController, which may read them.
    bool startServer(bool makerRoutes = true)
    {
        m_root = std::make_unique<TempDataRoot>();
        if (!m_root->isValid())
            return false;
        TransferSettings::resetToDefaults();
        classVersion::setSystem("ubuntu");
        m_server = std::make_unique<FakeMakerServer>();
        if (!m_server->listen())
            return false;
        if (makerRoutes)
            m_server->installMakerRoutes();
        return true;
    }

    void startController(bool withLog)
    {
        m_controller = std::make_unique<Controller>();
        if (withLog)
            m_log = std::make_unique<StatusLog>(m_controller.get());
    }

    // The reverse order of the set-up, settings back to their defaults last.
    void stopAll()
    {
        m_log.reset();
        m_controller.reset();
        m_server.reset();
        m_root.reset();
        TransferSettings::resetToDefaults();
    }

    std::unique_ptr<TempDataRoot> m_root;
    std::unique_ptr<FakeMakerServer> m_server;
    std::unique_ptr<Controller> m_controller;
    std::unique_ptr<StatusLog> m_log;
};
