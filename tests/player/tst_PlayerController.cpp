/*
 * Drives PlayerController, which keeps an index, a video position and an elapsed time for each of
 * four screens, and counts its signals with QSignalSpy. The tests pin down how the ways of writing
 * differ: single setters signal only a real change, updateScreen signals on each call, and the
 * full reset signals once per list without naming a screen. They also check that a screen index
 * outside 0 to 3 changes nothing and emits nothing.
 */
#include "PlayerController.h"

#include <QSignalSpy>
#include <QtTest>

class tst_PlayerController : public QObject
{
    Q_OBJECT
private slots:
    void startsWithFourZeroedScreens();
    void invalidScreenIndexIsRefused_data();
    void invalidScreenIndexIsRefused();
    void settersNotifyOnlyOnChange();
    void updateScreenNotifiesEveryCall();
    void resetAllScreensEmitsNoScreenData();
    void resetScreenZeroesOneScreen();
};

void tst_PlayerController::startsWithFourZeroedScreens()
{
    PlayerController controller;
    // The parentheses around the list are needed: the preprocessor would otherwise split the
    // macro's arguments at the commas inside the braces.
    QCOMPARE(controller.indexEcrans(), (QList<int> { 0, 0, 0, 0 }));
    QCOMPARE(controller.positionsVideo(), (QList<int> { 0, 0, 0, 0 }));
    QCOMPARE(controller.tempsEcoules(), (QList<int> { 0, 0, 0, 0 }));
    QCOMPARE(controller.metaObject()->className(), "PlayerController");
}

void tst_PlayerController::invalidScreenIndexIsRefused_data()
{
    QTest::addColumn<int>("screen");
    // Valid indexes are 0 to 3, so 4 is the first one past the end.
    QTest::newRow("four") << 4;
    QTest::newRow("negative") << -1;
}

void tst_PlayerController::invalidScreenIndexIsRefused()
{
    QFETCH(int, screen);
    PlayerController controller;
    QSignalSpy screenData(&controller, &PlayerController::screenDataChanged);
    QSignalSpy index(&controller, &PlayerController::indexEcransChanged);

    const QRegularExpression warning(QStringLiteral("^Index écran invalide:"));
    // One expected warning for each refused call below: three getters, three setters, updateScreen
    // and resetScreen. They must be registered before the calls, and the test fails if fewer than
    // eight arrive.
    for (int i = 0; i < 8; ++i)
        QTest::ignoreMessage(QtWarningMsg, warning);
    // A refused getter answers 0, the same value as a fresh screen, so only the warning tells the
    // two apart.
    QCOMPARE(controller.getIndexEcran(screen), 0);
    QCOMPARE(controller.getPositionVideo(screen), 0);
    QCOMPARE(controller.getTempsEcoule(screen), 0);
    controller.setIndexEcran(screen, 5);
    controller.setPositionVideo(screen, 5);
    controller.setTempsEcoule(screen, 5);
    controller.updateScreen(screen, 1, 1, 1);
    controller.resetScreen(screen);

    QCOMPARE(screenData.count(), 0);
    QCOMPARE(index.count(), 0);
    QCOMPARE(controller.indexEcrans(), (QList<int> { 0, 0, 0, 0 }));
}

void tst_PlayerController::settersNotifyOnlyOnChange()
{
    PlayerController controller;
    QSignalSpy index(&controller, &PlayerController::indexEcransChanged);
    QSignalSpy position(&controller, &PlayerController::positionsVideoChanged);
    QSignalSpy temps(&controller, &PlayerController::tempsEcoulesChanged);
    QSignalSpy screenData(&controller, &PlayerController::screenDataChanged);

    // The text must match exactly. It counts screens from 1, so index 0 is printed as 1.
    QTest::ignoreMessage(QtDebugMsg, " setIndexEcran 1 : Index= 5");
    controller.setIndexEcran(0, 5);
    // Each repeated call passes the value already stored and must stay silent, which keeps the
    // counts below at one per list.
    controller.setIndexEcran(0, 5);
    controller.setPositionVideo(2, 700);
    controller.setPositionVideo(2, 700);
    controller.setTempsEcoule(3, 9);
    controller.setTempsEcoule(3, 9);

    QCOMPARE(index.count(), 1);
    QCOMPARE(position.count(), 1);
    QCOMPARE(temps.count(), 1);
    // The three lists share this signal, so three real changes give three emissions, each carrying
    // its zero-based screen index in call order: 0, 2, 3.
    QCOMPARE(screenData.count(), 3);
    QCOMPARE(screenData.at(0).at(0).toInt(), 0);
    QCOMPARE(screenData.at(1).at(0).toInt(), 2);
    QCOMPARE(screenData.at(2).at(0).toInt(), 3);
    QCOMPARE(controller.getIndexEcran(0), 5);
    QCOMPARE(controller.getPositionVideo(2), 700);
    QCOMPARE(controller.getTempsEcoule(3), 9);
}

void tst_PlayerController::updateScreenNotifiesEveryCall()
{
    PlayerController controller;
    QSignalSpy index(&controller, &PlayerController::indexEcransChanged);
    QSignalSpy position(&controller, &PlayerController::positionsVideoChanged);
    QSignalSpy temps(&controller, &PlayerController::tempsEcoulesChanged);
    QSignalSpy screenData(&controller, &PlayerController::screenDataChanged);

    controller.updateScreen(2, 1, 1, 1);
    controller.updateScreen(2, 1, 1, 1);

    // The second call changes no value and still emits all four signals, so a listener cannot take
    // a signal from updateScreen as proof of a change.
    QCOMPARE(index.count(), 2);
    QCOMPARE(position.count(), 2);
    QCOMPARE(temps.count(), 2);
    QCOMPARE(screenData.count(), 2);
    QCOMPARE(screenData.at(1).at(0).toInt(), 2);
    QCOMPARE(controller.indexEcrans(), (QList<int> { 0, 0, 1, 0 }));
}

void tst_PlayerController::resetAllScreensEmitsNoScreenData()
{
    PlayerController controller;
    // Gives the screens distinct values, for example 4, 30 and 300 for screen 3, so that the reset
    // has something to clear.
    for (int s = 0; s < 4; ++s)
        controller.updateScreen(s, s + 1, 10 * s, 100 * s);
    // The spies are created after the filling loop, so they count the signals of the reset alone.
    QSignalSpy index(&controller, &PlayerController::indexEcransChanged);
    QSignalSpy position(&controller, &PlayerController::positionsVideoChanged);
    QSignalSpy temps(&controller, &PlayerController::tempsEcoulesChanged);
    QSignalSpy screenData(&controller, &PlayerController::screenDataChanged);

    controller.resetAllScreens();

    // One signal covers all four screens of a list. A listener that follows only screenDataChanged
    // hears nothing of this reset and must watch the list signals too.
    QCOMPARE(index.count(), 1);
    QCOMPARE(position.count(), 1);
    QCOMPARE(temps.count(), 1);
    QCOMPARE(screenData.count(), 0);
    QCOMPARE(controller.indexEcrans(), (QList<int> { 0, 0, 0, 0 }));
    QCOMPARE(controller.positionsVideo(), (QList<int> { 0, 0, 0, 0 }));
    QCOMPARE(controller.tempsEcoules(), (QList<int> { 0, 0, 0, 0 }));
}

void tst_PlayerController::resetScreenZeroesOneScreen()
{
    PlayerController controller;
    // Screen 0 is filled as a control: its three 4s must survive the reset of screen 1.
    controller.updateScreen(0, 4, 4, 4);
    controller.updateScreen(1, 5, 6, 7);
    QSignalSpy screenData(&controller, &PlayerController::screenDataChanged);
    QSignalSpy index(&controller, &PlayerController::indexEcransChanged);

    controller.resetScreen(1);

    // Three values go to zero, but the screen is reported once, with its index 1.
    QCOMPARE(screenData.count(), 1);
    QCOMPARE(screenData.at(0).at(0).toInt(), 1);
    QCOMPARE(index.count(), 1);
    QCOMPARE(controller.indexEcrans(), (QList<int> { 4, 0, 0, 0 }));
    QCOMPARE(controller.positionsVideo(), (QList<int> { 4, 0, 0, 0 }));
    QCOMPARE(controller.tempsEcoules(), (QList<int> { 4, 0, 0, 0 }));
}

QTEST_GUILESS_MAIN(tst_PlayerController)
#include "tst_PlayerController.moc"
