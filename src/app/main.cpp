/*
 * Brings the player up in a fixed order: settings and logging, the choice of screen, the
 * translation, the shell object, then the QML scene. The screen choice is stored in StartupValues
 * before the language is read, and its geometry travels in a placement record to the handler that
 * receives the root window. That handler is queued, so it runs once the event loop turns, after
 * load() has returned. The shell reaches QML twice, as the context property luBoxBackend during
 * loading and as the root object's luBox property afterwards.
 */
#include "LuBox.h"
#include "MakerFiles.h"
#include "MessageHandler.h"
#include "PlatformInfo.h"
#include "Startup.h"
#include "StartupEnvironment.h"
#include "StartupValues.h"
#include "TagFileStore.h"
#include "classSpotify.h"
#include "classVersion.h"

#include <QDebug>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QNetworkProxyFactory>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickWindow>
#include <QScreen>
#include <QTranslator>
#include <QUrl>
#include <QtQml>

Q_LOGGING_CATEGORY(lcApp, "lubox.app")

namespace {

// Copied whole into the objectCreated handler, so it does not depend on main's local variable. The
// shell pointer is borrowed. A width or height of 0 means that the window keeps the geometry its
// QML gave it.
struct RootWindowPlacement
{
    QUrl url;
    LuBox *shell = nullptr;
    int screenIndex = 0;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// The object is null when the root component could not be created. A root that is not a window
// still receives the shell but is neither moved nor reported to updateScreens.
void onRootObjectCreated(const RootWindowPlacement &placement, QObject *object, const QUrl &objectUrl)
{
    Q_UNUSED(objectUrl)
    if (!object)
        return;
    object->setProperty("luBox", QVariant::fromValue<QObject *>(placement.shell));
    auto *window = qobject_cast<QQuickWindow *>(object);
    if (!window)
        return;
    const QList<QScreen *> screens = QGuiApplication::screens();
    // An index past the end, such as 2 with two screens connected, leaves the window on the screen
    // it already has.
    if (placement.screenIndex < screens.size()) {
        QScreen *screen = screens.at(placement.screenIndex);
        window->setScreen(screen);
        qCDebug(lcApp).noquote() << ">> setScreen:" << screen->name();
    }
    // Follows setScreen, so that the explicit position and size have the last word.
    if (placement.width > 0 && placement.height > 0) {
        window->setGeometry(placement.x, placement.y, placement.width, placement.height);
        qCDebug(lcApp).noquote() << QStringLiteral(">> setGeometry: (%1,%2) %3x%4")
                                        .arg(placement.x)
                                        .arg(placement.y)
                                        .arg(placement.width)
                                        .arg(placement.height);
    }
    // Reports the size the window has now, whether it came from the placement or from the QML.
    placement.shell->updateScreens(window->width(), window->height(), 0);
}

// Keeps the order of QGuiApplication::screens(), the list that onRootObjectCreated indexes with
// the chosen screen's number.
QList<StartupScreen> applicationScreens()
{
    QList<StartupScreen> list;
    for (const QScreen *screen : QGuiApplication::screens())
        list.append({ screen->name(), screen->geometry() });
    return list;
}

// The translation of the LANGUAGE setting (French without one), read from the chosen screen's
// data root.
void installTranslation(QGuiApplication &app)
{
    const QString languageSetting = getParamCrypt(QStringLiteral("LANGUAGE"), QStringLiteral("MAKER.lupub"));
    const QString language = startupLanguage(languageSetting);
    if (languageSetting == QLatin1String("NULL") || languageSetting.isEmpty())
        qCDebug(lcApp).noquote() << "📖 Aucune langue sauvegardée, utilisation du français";
    else
        qCDebug(lcApp).noquote() << "📖 Langue chargée depuis config:" << language;

    // Static because installTranslator takes no ownership: a translator local to this call would
    // be destroyed on return and its texts would go with it.
    static QTranslator translator;
    const QString translationPath = translationResource(language);
    // When loading fails nothing is installed, and the start goes on with the source texts.
    if (translator.load(translationPath)) {
        app.installTranslator(&translator);
        qCDebug(lcApp).noquote() << "✅ Traduction chargée:" << translationPath;
    } else {
        qCWarning(lcApp).noquote() << "❌ Échec du chargement de la traduction:" << translationPath;
    }
}

// The shell, with the log switches it drives.
LuBox *createShell(QGuiApplication &app)
{
    // The application is the parent and deletes the shell. The engine in main is a later local,
    // destroyed before the application, so the shell outlives the QML that uses it.
    auto *shell = new LuBox(&app);
    MessageHandler::setShellAction(shell, [shell] { shell->onStopServer(); });
    // Direct connections run the log switch inside the emit, in the emitting thread, so it has
    // been carried out before the emitter's next statement.
    QObject::connect(
        shell, &LuBox::signalActiveDebug, shell, &MessageHandler::activeDebug, Qt::DirectConnection);
    QObject::connect(
        shell, &LuBox::signaldesActiveDebug, shell, &MessageHandler::desActiveDebug, Qt::DirectConnection);
    QObject::connect(
        shell, &LuBox::signalActiveDebugLive, shell, &MessageHandler::activeDebugLive, Qt::DirectConnection);
    QObject::connect(shell, &LuBox::signaldesActiveDebugLive, shell, &MessageHandler::desActiveDebugLive,
        Qt::DirectConnection);
    return shell;
}

} // namespace

int main(int argc, char *argv[])
{
    StartupEnvironment::beforeApplication();
    QGuiApplication app(argc, argv);
    StartupEnvironment::afterApplication();
    const QStringList arguments = QCoreApplication::arguments();

    const QString platform = detectPlatform();
    classVersion::setSystem(platform);
    initMaker();
    // Qt's network classes then ignore the proxy settings of the system.
    QNetworkProxyFactory::setUseSystemConfiguration(false);

    MessageHandler::install();
    if (checkDebugActif())
        MessageHandler::setFileLogging(true);

    qCDebug(lcApp).noquote() << "\n# START KO-BOX QML VERSION";
    qCDebug(lcApp).noquote() << "System:" << platform;

    const QList<StartupScreen> screens = applicationScreens();
    for (const QString &line : screenReportLines(screens))
        qCDebug(lcApp).noquote() << line;

    // SCREENINDEX is read while the target screen number is still 0, from the first screen's
    // data root; LANGUAGE below is read from the chosen screen's.
    const QString screenIndexSetting = screenFromSetting(platform, arguments)
        ? getParamCrypt(QStringLiteral("SCREENINDEX"), QStringLiteral("MAKER.lupub"))
        : QString();
    const ScreenChoice choice = chooseTargetScreen(platform, arguments, screens, screenIndexSetting);
    StartupValues::setTargetScreenNumber(choice.targetScreenNumber);
    StartupValues::setTargetScreenX(choice.targetScreenX);
    if (!choice.logLine.isEmpty())
        qCDebug(lcApp).noquote() << choice.logLine;

    // Comes before the engine loads: qsTr() texts evaluated without the translator would stay
    // untranslated until a retranslation.
    installTranslation(app);

    const QScreen *primary = QGuiApplication::primaryScreen();
    qCDebug(lcApp).noquote() << "Font Ratio:" << fontRatio(primary ? primary->logicalDotsPerInch() : 0);
    qCDebug(lcApp).noquote() << "System:" << PlatformInfo::productType();

    LuBox *shell = createShell(app);

    QQmlApplicationEngine engine;
    qmlRegisterType<LuBox>("LuBoxInfo", 1, 0, "LuBox");
    // Known by name to the meta-object system; nothing makes one.
    classSpotify::registerType();
    // Must precede load(), because bindings look the name up while the objects are being created.
    engine.rootContext()->setContextProperty(QStringLiteral("luBoxBackend"), shell);

    RootWindowPlacement placement;
    placement.url = QUrl(QStringLiteral("qrc:/qml6/Main.qml"));
    placement.shell = shell;
    placement.screenIndex = choice.screenIndex;
    placement.x = choice.x;
    placement.y = choice.y;
    placement.width = choice.width;
    placement.height = choice.height;
    // Connected before load(), which emits the signal. Being queued, the handler waits for
    // app.exec(); when loading fails, main returns first and it does not run.
    QObject::connect(
        &engine, &QQmlApplicationEngine::objectCreated, &app,
        [placement](
            QObject *object, const QUrl &objectUrl) { onRootObjectCreated(placement, object, objectUrl); },
        Qt::QueuedConnection);

    engine.load(placement.url);
    if (engine.rootObjects().isEmpty())
        return -1;

    // Emitted before the event loop starts, thus ahead of the queued placement of the window.
    if (fastStartRequested(arguments))
        emit shell->signalFastPass(2);

    return app.exec();
}
