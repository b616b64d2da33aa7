// What the screen tests share: a QML engine whose context has a stand-in shell (and engine, for
// the zones' event-playlist questions), the screens created from qrc:/qml6/, and a capture of the
// log lines they write (LogCapture), so that a test can wait for what a screen says it did.
#pragma once

#include "LogCapture.h"
#include "OutsideText.h"
#include "PlatformTable.h"

#include <QQmlAbstractUrlInterceptor>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlProperty>
#include <QQuickItem>
#include <QtTest>

#include <memory>

// The shell as the screens reach it: luBoxBackend.platformFacts, luBoxBackend.outsideText, and
// luBoxBackend.playerInstance with the event-playlist state and a record of the zone's calls to
// leave an event playlist.
inline const char *fakeShellQml()
{
    return "import QtQuick\n"
           "QtObject {\n"
           "  property var platformFacts: ({})\n"
           "  property QtObject outsideText: null\n"
           "  property QtObject playerInstance: QtObject {\n"
           "    property bool afficheEvenementActive: false\n"
           "    property bool evenementLoop: true\n"
           "    property var leaveCalls: []\n"
           "    function slotAffichePlaylistEvent(a, n, l) { leaveCalls = leaveCalls.concat([[a, n, l]]) }\n"
           "  }\n"
           "}\n";
}

// Puts the test fakes of tests/shell/fakes/ in place of the media and widget components, so that a
// zone plays no real video and talks to no service, and its players can be driven by the test;
// the components named real stay themselves.
class FakeComponents : public QQmlAbstractUrlInterceptor
{
public:
    QStringList real;

    QUrl intercept(const QUrl &url, DataType type) override
    {
        if (type != QmlFile && type != UrlString)
            return url;
        static const QStringList faked { QStringLiteral("Etimer.qml"), QStringLiteral("MpvPlayer.qml"),
            QStringLiteral("WeatherInfo.qml"), QStringLiteral("WeatherControl.qml"),
            QStringLiteral("affluence/Affluence.qml"), QStringLiteral("countdown/Countdown.qml"),
            QStringLiteral("kocam/KoCamControl.qml"), QStringLiteral("talveride/Talveride.qml"),
            QStringLiteral("omxPlayer/OmxPlayer.qml") };
        const QString text = url.toString();
        for (const QString &name : faked) {
            if (text == QStringLiteral("qrc:/qml6/") + name && !real.contains(name))
                return QUrl::fromLocalFile(
                    QStringLiteral(LUBOX_TEST_SOURCE_DIR "/fakes/") + name.section('/', -1));
        }
        return url;
    }
};

class ScreenFixture
{
public:
    explicit ScreenFixture(const QStringList &realComponents = {})
    {
        fakes.real = realComponents;
        engine.addUrlInterceptor(&fakes);
        QQmlComponent shell(&engine);
        shell.setData(fakeShellQml(), QUrl());
        fakeShell.reset(shell.create());
        fakeShell->setProperty("outsideText", QVariant::fromValue<QObject *>(&outsideText));
        engine.rootContext()->setContextProperty(QStringLiteral("luBoxBackend"), fakeShell.get());
        setPlatform(QString());
    }

    // The platform whose screen rules the screens created next read; by default one the table
    // does not list.
    void setPlatform(const QString &name)
    {
        fakeShell->setProperty("platformFacts", PlatformTable::screenFacts(PlatformTable::forName(name)));
    }

    // Creates a screen item from qrc:/qml6/ with the given initial properties.
    std::unique_ptr<QObject> create(const QString &file, const QVariantMap &properties = {})
    {
        QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/qml6/") + file));
        std::unique_ptr<QObject> object(component.createWithInitialProperties(properties));
        if (!object)
            qWarning().noquote() << component.errorString();
        return object;
    }

    QObject *fakeEngine() const { return qvariant_cast<QObject *>(fakeShell->property("playerInstance")); }

    static QVariant call(QObject *object, const char *function, const QVariantList &args = {})
    {
        QVariant result;
        QGenericArgument a[4];
        QList<QVariant> copies = args;
        for (int i = 0; i < copies.size() && i < 4; ++i)
            a[i] = Q_ARG(QVariant, copies[i]);
        QMetaObject::invokeMethod(object, function, Q_RETURN_ARG(QVariant, result), a[0], a[1], a[2], a[3]);
        return result;
    }
    // A list property of a screen, whether QML holds it as a JavaScript array or as a list.
    static QStringList strings(const QVariant &value)
    {
        if (value.metaType() == QMetaType::fromType<QJSValue>())
            return value.value<QJSValue>().toVariant().toStringList();
        return value.toStringList();
    }
    static QObject *child(QObject *object, const char *property)
    {
        return qvariant_cast<QObject *>(object->property(property));
    }

    // Before the engine, so that what the engine says while it ends is still caught.
    LogCapture log;
    OutsideText outsideText;
    FakeComponents fakes;
    QQmlEngine engine;
    std::unique_ptr<QObject> fakeShell;
};
