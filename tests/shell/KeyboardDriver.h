// What the keyboard and page tests share: finding an item in a window's scene (popups draw in
// the window's overlay), clicking it, and typing on an open on-screen keyboard with the arrows
// and Enter of a remote control.
#pragma once

#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QtTest>

#include <functional>

namespace KeyboardDriver {

inline QQuickItem *inScene(QQuickWindow *window, const QString &name)
{
    std::function<QQuickItem *(QQuickItem *)> find = [&](QQuickItem *item) -> QQuickItem * {
        if (item->objectName() == name)
            return item;
        for (QQuickItem *child : item->childItems()) {
            if (QQuickItem *found = find(child))
                return found;
        }
        return nullptr;
    };
    return find(window->contentItem());
}

// Clicks where the item is drawn: a frame first, so that a popup just opened has laid out its keys.
inline void click(QQuickWindow *window, QQuickItem *item)
{
    QVERIFY(item);
    QSignalSpy drawn(window, &QQuickWindow::frameSwapped);
    window->update();
    QVERIFY(drawn.wait(10000));
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(window, Qt::LeftButton, {}, centre.toPoint());
}

inline int selection(QObject *keyboard)
{
    return keyboard->property("currentKeyIndex").toInt();
}

// Walks the keyboard's selection to a key or a control (998 to 1001) with the arrows.
inline void goTo(QQuickWindow *window, QObject *keyboard, int target)
{
    static const QList<int> controls { 998, 999, 1000, 1001 };
    const int columns = keyboard->property("columns").toInt();
    for (int presses = 0; presses < 60 && selection(keyboard) != target; ++presses) {
        const int at = selection(keyboard);
        Qt::Key key;
        if (target >= 998) {
            if (at < 998)
                key = Qt::Key_Down;
            else
                key = controls.indexOf(target) > controls.indexOf(at) ? Qt::Key_Right : Qt::Key_Left;
        } else if (at >= 998) {
            key = Qt::Key_Up;
        } else if (at / columns != target / columns) {
            key = target / columns > at / columns ? Qt::Key_Down : Qt::Key_Up;
        } else {
            key = target > at ? Qt::Key_Right : Qt::Key_Left;
        }
        QTest::keyClick(window, key);
    }
    QCOMPARE(selection(keyboard), target);
}

inline void press(QQuickWindow *window, QObject *keyboard, int target)
{
    goTo(window, keyboard, target);
    QTest::keyClick(window, Qt::Key_Return);
}

// Types text whose characters are on the keyboard as it stands (no shift or symbol switch).
inline void type(QQuickWindow *window, QObject *keyboard, const QString &text)
{
    for (const QChar c : text) {
        const int index = keyboard->property("keyLabels").toStringList().indexOf(QString(c));
        QVERIFY2(index >= 0, qPrintable(QStringLiteral("no key %1").arg(c)));
        press(window, keyboard, index);
    }
}

} // namespace KeyboardDriver
