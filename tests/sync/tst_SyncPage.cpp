#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QtTest>

// The synchronisation page with a stand-in engine: what it shows without one, the keyboard
// navigation and its wrap-around, the quit confirmation, the code boxes of the short-code view.
class MockBackend : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool configButtonVisible MEMBER configButtonVisible NOTIFY configButtonVisibleChanged)
    Q_PROPERTY(bool quitButtonVisible MEMBER quitButtonVisible NOTIFY quitButtonVisibleChanged)
    Q_PROPERTY(bool diagnosticVisible MEMBER diagnosticVisible NOTIFY changed)
    Q_PROPERTY(bool shortCodeViewVisible MEMBER shortCodeViewVisible NOTIFY changed)
    Q_PROPERTY(QString shortCode MEMBER shortCode NOTIFY changed)
    Q_PROPERTY(QString serialNumber MEMBER serialNumber NOTIFY changed)
    Q_PROPERTY(QString dateTime MEMBER dateTime NOTIFY changed)
    Q_PROPERTY(int loadingProgress MEMBER loadingProgress NOTIFY changed)
    Q_PROPERTY(QString version MEMBER version NOTIFY changed)
    Q_PROPERTY(bool windowFocus MEMBER windowFocus NOTIFY windowFocusChanged)
    Q_PROPERTY(QString backgroundImage MEMBER backgroundImage NOTIFY changed)
    Q_PROPERTY(QString accountButtonText MEMBER accountButtonText NOTIFY changed)
    Q_PROPERTY(QString ipButtonText MEMBER ipButtonText NOTIFY changed)

public:
    bool configButtonVisible = true;
    bool quitButtonVisible = true;
    bool diagnosticVisible = true;
    bool shortCodeViewVisible = false;
    QString shortCode;
    QString serialNumber = QStringLiteral("00042");
    QString dateTime = QStringLiteral("26/12/2026 21:00:00");
    int loadingProgress = 50;
    QString version = QStringLiteral("V1.00");
    bool windowFocus = false;
    QString backgroundImage = QStringLiteral("qrc:/images/NewBackground.jpg");
    QString accountButtonText = QStringLiteral("75001_A");
    QString ipButtonText = QStringLiteral("10.0.0.5");
    QStringList calls;

public slots:
    void slotUsineButton() { calls << QStringLiteral("usine"); }
    void slotConfigurationButton() { calls << QStringLiteral("configuration"); }
    void slotQuitButton() { calls << QStringLiteral("quit"); }

signals:
    void changed();
    void configButtonVisibleChanged();
    void quitButtonVisibleChanged();
    void windowFocusChanged();
    void signalButton(int);
    void signalStatus(int);
};

namespace {
// Repeater delegates are items of the scene, not QObject children.
QQuickItem *inScene(QQuickItem *root, const QString &name)
{
    if (root->objectName() == name)
        return root;
    for (QQuickItem *child : root->childItems()) {
        if (QQuickItem *found = inScene(child, name))
            return found;
    }
    return nullptr;
}
} // namespace

class tst_SyncPage : public QObject
{
    Q_OBJECT
private slots:
    void withoutAnEngine();
    void navigationWrapsAround();
    void onlyTheFactoryButton();
    void keyThreeWithQuitHidden();
    void codeBoxes_data();
    void codeBoxes();
    void doesNotRelayTheEngineSignals();
    void grabForALook();

private:
    std::unique_ptr<QQuickView> show(MockBackend *backend);
    QQuickItem *named(QQuickView *view, const char *name) const;
    QObject *framed(QQuickView *view) const;
};

std::unique_ptr<QQuickView> tst_SyncPage::show(MockBackend *backend)
{
    auto view = std::make_unique<QQuickView>();
    view->setResizeMode(QQuickView::SizeRootObjectToView);
    view->resize(1280, 720);
    view->setSource(QUrl(QStringLiteral("qrc:/qml6/LuSync.qml")));
    if (!view->rootObject()) {
        qWarning() << view->errors();
        return nullptr;
    }
    if (backend)
        view->rootObject()->setProperty("syncBackend", QVariant::fromValue<QObject *>(backend));
    view->show();
    view->requestActivate();
    if (!QTest::qWaitForWindowExposed(view.get()))
        return nullptr;
    QMetaObject::invokeMethod(view->rootObject(), "rebuildNavigation");
    return view;
}

QQuickItem *tst_SyncPage::named(QQuickView *view, const char *name) const
{
    return view->rootObject()->findChild<QQuickItem *>(QLatin1String(name));
}

QObject *tst_SyncPage::framed(QQuickView *view) const
{
    return view->rootObject()->property("framedButton").value<QObject *>();
}

void tst_SyncPage::withoutAnEngine()
{
    auto view = show(nullptr);
    QVERIFY(view);
    QVERIFY(named(view.get(), "diagnosticPanel")->isVisible());
    QCOMPARE(named(view.get(), "dateLine")->property("text").toString(), QString());
    QCOMPARE(named(view.get(), "progressText")->property("text").toString(), QStringLiteral("0%"));
    QVERIFY(named(view.get(), "usineButton")->isVisible());
    QVERIFY(!named(view.get(), "settingsButton")->isVisible());
    QVERIFY(!named(view.get(), "quitButton")->isVisible());
}

void tst_SyncPage::navigationWrapsAround()
{
    MockBackend backend;
    auto view = show(&backend);
    QVERIFY(view);
    QCOMPARE(named(view.get(), "progressText")->property("text").toString(), QStringLiteral("50%"));
    QObject *usine = named(view.get(), "usineButton");
    QObject *settings = named(view.get(), "settingsButton");
    QObject *quit = named(view.get(), "quitButton");
    QTest::keyClick(view.get(), Qt::Key_Right);
    QCOMPARE(framed(view.get()), settings);
    QTest::keyClick(view.get(), Qt::Key_S);
    QCOMPARE(framed(view.get()), quit);
    QTest::keyClick(view.get(), Qt::Key_Down);
    QCOMPARE(framed(view.get()), usine);
    QTest::keyClick(view.get(), Qt::Key_Left);
    QCOMPARE(framed(view.get()), quit);

    // Return on the quit button asks first; Validate quits.
    QObject *dialog = view->rootObject()->findChild<QObject *>(QStringLiteral("quitConfirmation"));
    QVERIFY(dialog);
    QTest::keyClick(view.get(), Qt::Key_Return);
    QTRY_VERIFY(dialog->property("opened").toBool());
    QCOMPARE(dialog->property("title").toString(), QStringLiteral("Attention"));
    QVERIFY(backend.calls.isEmpty());
    // Cancel is selected first; Right goes to Validate.
    QTest::keyClick(view.get(), Qt::Key_Right);
    QTest::keyClick(view.get(), Qt::Key_Return);
    QCOMPARE(backend.calls, QStringList { QStringLiteral("quit") });
    QTRY_VERIFY(!dialog->property("visible").toBool());

    QTest::keyClick(view.get(), Qt::Key_2);
    QCOMPARE(backend.calls.last(), QStringLiteral("configuration"));
}

void tst_SyncPage::grabForALook()
{
    MockBackend backend;
    auto view = show(&backend);
    QVERIFY(view);
    // Once the fades are over.
    QTest::qWait(3200);
    const QImage picture = view->grabWindow();
    QVERIFY(!picture.isNull());
    QVERIFY(picture.pixelColor(5, 5) != QColor(Qt::white));
    picture.save(QDir::currentPath() + QStringLiteral("/tst_SyncPage.png"));
}

void tst_SyncPage::onlyTheFactoryButton()
{
    MockBackend backend;
    backend.configButtonVisible = false;
    backend.quitButtonVisible = false;
    auto view = show(&backend);
    QVERIFY(view);
    QCOMPARE(view->rootObject()->property("navButtons").toList().size(), 1);
    QTest::keyClick(view.get(), Qt::Key_Right);
    QCOMPARE(framed(view.get()), named(view.get(), "usineButton"));
    QTest::keyClick(view.get(), Qt::Key_Return);
    QCOMPARE(backend.calls, QStringList { QStringLiteral("usine") });
}

void tst_SyncPage::keyThreeWithQuitHidden()
{
    MockBackend backend;
    backend.quitButtonVisible = false;
    auto view = show(&backend);
    QVERIFY(view);
    QObject *dialog = view->rootObject()->findChild<QObject *>(QStringLiteral("quitConfirmation"));
    QTest::keyClick(view.get(), Qt::Key_3);
    QTest::qWait(50);
    QVERIFY(!dialog->property("visible").toBool());
    QTest::keyClick(view.get(), Qt::Key_Escape);
    QTRY_VERIFY(dialog->property("opened").toBool());
    QTest::keyClick(view.get(), Qt::Key_Escape);
    QTRY_VERIFY(!dialog->property("visible").toBool());
    QVERIFY(backend.calls.isEmpty());
}

void tst_SyncPage::codeBoxes_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QStringList>("boxes");
    QTest::newRow("short") << "12" << QStringList { "1", "2", "", "" };
    QTest::newRow("long") << "ABCDEF" << QStringList { "A", "B", "C", "D" };
}

void tst_SyncPage::codeBoxes()
{
    QFETCH(QString, code);
    QFETCH(QStringList, boxes);
    MockBackend backend;
    backend.shortCodeViewVisible = true;
    backend.shortCode = code;
    auto view = show(&backend);
    QVERIFY(view);
    QVERIFY(named(view.get(), "shortCodeView")->isVisible());
    QStringList got;
    for (int i = 0; i < 4; ++i) {
        QQuickItem *box = inScene(view->rootObject(), QStringLiteral("codeBox%1").arg(i));
        QVERIFY(box);
        got << box->property("text").toString();
    }
    QCOMPARE(got, boxes);
}

// The shell hears the engine itself; a relay by the page would run each code twice.
void tst_SyncPage::doesNotRelayTheEngineSignals()
{
    MockBackend backend;
    auto view = show(&backend);
    QVERIFY(view);
    QSignalSpy buttons(view->rootObject(), SIGNAL(signalButton(int)));
    QSignalSpy statuses(view->rootObject(), SIGNAL(signalStatus(int)));
    emit backend.signalButton(1);
    emit backend.signalStatus(100);
    QCoreApplication::processEvents();
    QCOMPARE(buttons.size(), 0);
    QCOMPARE(statuses.size(), 0);
}

QTEST_MAIN(tst_SyncPage)
#include "tst_SyncPage.moc"
