/*
 * Loads RssNews.qml and the script NewsTime.js in a real QML engine and checks them from C++. The
 * page tests write a feed file with RssRules::writeXml(), hand its address to the page through
 * playSourceRss and read properties and model back; loading is not immediate, so these checks poll
 * with QTRY. The script functions are reached through callJs(), which wraps them in a small QML
 * object. Each test row gets its own engine and folder, and cleanup() removes the page and the
 * wrapper before the engine they live in.
 */
#include "RssRules.h"
#include "TempDataRoot.h"

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QDateTime>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QTimeZone>
#include <QTranslator>
#include <QtTest>

#include <memory>

// Records the list's current index at each change.
class IndexRecorder : public QObject
{
    Q_OBJECT
public:
    // Uses the string form of connect because the list is a QML object without a C++ class to name
    // here. The recorder does not own it.
    explicit IndexRecorder(QObject *list)
        : m_list(list)
    {
        connect(list, SIGNAL(currentIndexChanged()), this, SLOT(record()));
    }
    QList<int> indices;
public slots:
    void record() { indices << m_list->property("currentIndex").toInt(); }

private:
    QObject *m_list;
};

class tst_RssNewsQml : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void rolesComeFromTheStoredFeed();
    void scrollGoesForwardBackThenReloads();
    void missingFileIsRetriedAfterAPause();
    void relativeDate_data();
    void relativeDate();
    void relativeDateIsTranslated();
    void layoutByShape_data();
    void layoutByShape();
    void scrollBarHandle_data();
    void scrollBarHandle();

private:
    // Returns a pointer that m_ticker keeps owning, or null when the page cannot be created; the
    // callers check it.
    QObject *createTicker();
    // Takes at most three arguments, the size of the array handed to invokeMethod().
    QVariant callJs(const char *function, const QVariantList &arguments);
    void writeFeed(const QString &name, int items);

    std::unique_ptr<TempDataRoot> m_root;
    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<QObject> m_ticker;
    std::unique_ptr<QObject> m_helper;
};

void tst_RssNewsQml::init()
{
    m_root = std::make_unique<TempDataRoot>();
    m_engine = std::make_unique<QQmlEngine>();
}

void tst_RssNewsQml::cleanup()
{
    m_ticker.reset();
    m_helper.reset();
    m_engine.reset();
    m_root.reset();
}

void tst_RssNewsQml::writeFeed(const QString &name, int items)
{
    RssRules::Items list;
    // Two links with a word between them, and picture addresses that lead nowhere, so the tests
    // need no network or image.
    for (int i = 0; i < items; ++i)
        list << RssRules::Item { "Titre " + QString::number(i),
            "Avant <a href=\"x\">lien</a> et <a href=\"y\">autre</a> après",
            "Mon, 16 Dec 2024 10:00:00 +0100", "file:///nowhere/p" + QString::number(i) + ".jpg", QString() };
    QVERIFY(QDir().mkpath(m_root->path("RSS")));
    QVERIFY(RssRules::writeXml(m_root->path("RSS/"), name, list, "file:///nowhere/logo.png"));
}

QObject *tst_RssNewsQml::createTicker()
{
    QQmlComponent component(
        m_engine.get(), QUrl::fromLocalFile(QStringLiteral(LUBOX_QML_DIR "/RssNews.qml")));
    m_ticker.reset(component.create());
    // The component goes away on return, so its errors are printed here.
    if (!m_ticker)
        qWarning() << component.errors();
    return m_ticker.get();
}

QVariant tst_RssNewsQml::callJs(const char *function, const QVariantList &arguments)
{
    if (!m_helper) {
        QQmlComponent component(m_engine.get());
        // An imported script offers C++ no object to invoke, but the functions of a QML object can
        // be called by name. This text has no address of its own, so the import must be absolute.
        component.setData("import QtQml\nimport \""
                + QUrl::fromLocalFile(QStringLiteral(LUBOX_QML_DIR "/content/")).toString().toUtf8()
                + "NewsTime.js\" as T\nQtObject {\n"
                  "function relativeDate(p, n) { return T.relativeDate(p, n) }\n"
                  "function layout(w, h) { return T.layout(w, h) }\n"
                  "function handle(p, s, h) { return T.handle(p, s, h) }\n"
                  "function removeLinks(d) { return T.removeLinks(d) }\n}\n",
            QUrl());
        m_helper.reset(component.create());
        if (!m_helper)
            qWarning() << component.errors();
    }
    QVariant result;
    // Entries left unset have no name and invokeMethod() ignores them. The filled ones point into
    // arguments, which lives until the call is done.
    QGenericArgument args[3];
    for (int i = 0; i < arguments.size(); ++i)
        args[i] = Q_ARG(QVariant, arguments.at(i));
    QMetaObject::invokeMethod(
        m_helper.get(), function, Q_RETURN_ARG(QVariant, result), args[0], args[1], args[2]);
    return result;
}

void tst_RssNewsQml::rolesComeFromTheStoredFeed()
{
    writeFeed("f", 2);
    QObject *ticker = createTicker();
    QVERIFY(ticker);
    ticker->setProperty("playSourceRss", QUrl::fromLocalFile(m_root->path("RSS/f.xml")).toString());
    auto *model = qobject_cast<QAbstractItemModel *>(ticker->property("feedModel").value<QObject *>());
    QVERIFY(model);
    QTRY_COMPARE(model->rowCount(), 2);
    QCOMPARE(ticker->property("tailleModel").toInt(), 2);
    // roleNames() goes from number to name; the reverse is built because the model picks the
    // numbers itself.
    QHash<QByteArray, int> roles;
    const QHash<int, QByteArray> names = model->roleNames();
    for (auto it = names.cbegin(); it != names.cend(); ++it)
        roles.insert(it.value(), it.key());
    const QModelIndex second = model->index(1, 0);
    QCOMPARE(model->data(second, roles.value("title")).toString(), QStringLiteral("Titre 1"));
    QCOMPARE(model->data(second, roles.value("image")).toString(), QStringLiteral("file:///nowhere/p1.jpg"));
    QCOMPARE(model->data(second, roles.value("pubDate")).toString(),
        QStringLiteral("Mon, 16 Dec 2024 10:00:00 +0100"));
    // The stored text still has both links. Cutting them as one stretch also takes the "et"
    // between them, which leaves two spaces.
    const QString description = model->data(second, roles.value("description")).toString();
    // The page shows it without its links, from the first opening to the last closing one.
    QCOMPARE(callJs("removeLinks", { description }).toString(), QStringLiteral("Avant  après"));
}

void tst_RssNewsQml::scrollGoesForwardBackThenReloads()
{
    writeFeed("f", 3);
    QObject *ticker = createTicker();
    QVERIFY(ticker);
    ticker->setProperty("playDelayRss", 60);
    QSignalSpy loading(ticker, SIGNAL(loadingChanged()));
    ticker->setProperty("playSourceRss", QUrl::fromLocalFile(m_root->path("RSS/f.xml")).toString());
    QTRY_COMPARE(ticker->property("tailleModel").toInt(), 3);
    QObject *list = ticker->property("list").value<QObject *>();
    QCOMPARE(list->property("currentIndex").toInt(), 0);
    // loadingChanged is expected twice for one load, at its start and at its end, hence the + 2
    // below.
    const qsizetype loads = loading.size();
    IndexRecorder recorder(list);
    // One more load after the way back to the first item.
    QTRY_VERIFY_WITH_TIMEOUT(loading.size() >= loads + 2, 10000);
    // With three items the list goes to 1 and 2, then back to 1 and 0. Just the first four steps
    // are compared, since a new round may already have begun.
    QCOMPARE(recorder.indices.mid(0, 4), QList<int>({ 1, 2, 1, 0 }));
    QTRY_COMPARE(ticker->property("increnement").toInt(), 0);
}

void tst_RssNewsQml::missingFileIsRetriedAfterAPause()
{
    QObject *ticker = createTicker();
    QVERIFY(ticker);
    ticker->setProperty("reloadDelayOnError", 100);
    QObject *retry = ticker->findChild<QObject *>(QStringLiteral("retryTimer"));
    QVERIFY(retry);
    ticker->setProperty("playSourceRss", QUrl::fromLocalFile(m_root->path("RSS/late.xml")).toString());
    // Waits until the first attempt has failed and the pause runs; a file written earlier could be
    // loaded at once and the retry would go untested.
    QTRY_VERIFY(retry->property("running").toBool());
    writeFeed("late", 2);
    QTRY_COMPARE_WITH_TIMEOUT(ticker->property("tailleModel").toInt(), 2, 10000);
}

void tst_RssNewsQml::relativeDate_data()
{
    QTest::addColumn<QString>("pubDate");
    QTest::addColumn<int>("minutesLater");
    QTest::addColumn<QString>("shown");
    // 10:00 at +0100 is 09:00 UTC, the time from which relativeDate() counts minutesLater.
    const QString date = QStringLiteral("Mon, 16 Dec 2024 10:00:00 +0100");
    QTest::newRow("one minute") << date << 1 << "Maintenant";
    QTest::newRow("30 minutes") << date << 30 << "il y a 30 minutes";
    // Hours are rounded down: 90 minutes give 1.
    QTest::newRow("90 minutes") << date << 90 << "Il y a 1 heure";
    QTest::newRow("3 hours") << date << 180 << "Il y a 3 heures";
    QTest::newRow("two days") << date << 2 * 1440 << "Mon Dec 16 2024";
    // The usual date has six parts between spaces. Seven parts, or five without a zone, come back
    // unchanged.
    QTest::newRow("more than six parts") << date + " extra" << 30 << date + " extra";
    QTest::newRow("no zone") << "Mon, 16 Dec 2024 10:00:00" << 30 << "Mon, 16 Dec 2024 10:00:00";
}

void tst_RssNewsQml::relativeDate()
{
    QFETCH(QString, pubDate);
    QFETCH(int, minutesLater);
    const QDateTime published(QDate(2024, 12, 16), QTime(9, 0), QTimeZone::utc());
    QTEST(callJs("relativeDate", { pubDate, published.addSecs(minutesLater * 60) }).toString(), "shown");
}

void tst_RssNewsQml::relativeDateIsTranslated()
{
    QTranslator translator;
    QVERIFY(translator.load(QStringLiteral(LUBOX_QM_DIR "/GER.qm")));
    QCoreApplication::installTranslator(&translator);
    const QDateTime published(QDate(2024, 12, 16), QTime(9, 0), QTimeZone::utc());
    const QString shown = callJs(
        "relativeDate", { QStringLiteral("Mon, 16 Dec 2024 10:00:00 +0100"), published.addSecs(30 * 60) })
                              .toString();
    // Removed before the comparison, because a failing QCOMPARE leaves the function at once.
    QCoreApplication::removeTranslator(&translator);
    QCOMPARE(shown, QStringLiteral("vor 30 Minuten"));
}

void tst_RssNewsQml::layoutByShape_data()
{
    QTest::addColumn<int>("w");
    QTest::addColumn<int>("h");
    QTest::addColumn<bool>("banner");
    QTest::addColumn<int>("title");
    QTest::addColumn<int>("description");
    QTest::addColumn<int>("date");
    QTest::addColumn<double>("pictureHeight");
    // The picture takes the full height of a banner, 200 of 200, and half the height of the other
    // shapes: 540 of 1080 and 960 of 1920.
    QTest::newRow("banner 1920x200") << 1920 << 200 << true << 40 << 20 << 10 << 200.0;
    QTest::newRow("landscape 1920x1080") << 1920 << 1080 << false << 54 << 36 << 24 << 540.0;
    QTest::newRow("portrait 1080x1920") << 1080 << 1920 << false << 64 << 48 << 34 << 960.0;
}

void tst_RssNewsQml::layoutByShape()
{
    QFETCH(int, w);
    QFETCH(int, h);
    const QVariantMap shape = callJs("layout", { w, h }).toMap();
    QTEST(shape.value("banner").toBool(), "banner");
    QTEST(shape.value("title").toInt(), "title");
    QTEST(shape.value("description").toInt(), "description");
    QTEST(shape.value("date").toInt(), "date");
    QTEST(shape.value("pictureHeight").toDouble(), "pictureHeight");
}

void tst_RssNewsQml::scrollBarHandle_data()
{
    QTest::addColumn<double>("position");
    QTest::addColumn<double>("size");
    QTest::addColumn<double>("handlePosition");
    QTest::addColumn<double>("handleSize");
    QTest::newRow("at the top") << 0.0 << 0.5 << 2.0 << 50.0;
    // The track is 100 long. The position is held at 2 near the top, and there the offset is added
    // to the size: 50 + 2 = 52.
    QTest::newRow("near the top") << 0.02 << 0.5 << 2.0 << 52.0;
    QTest::newRow("middle") << 0.25 << 0.5 << 25.0 << 50.0;
    // From 60 a handle of 50 would pass the end of the track, so it is cut to 37 and stops at 97.
    QTest::newRow("past the end") << 0.6 << 0.5 << 60.0 << 37.0;
}

void tst_RssNewsQml::scrollBarHandle()
{
    QFETCH(double, position);
    QFETCH(double, size);
    const QVariantMap handle = callJs("handle", { position, size, 100 }).toMap();
    QTEST(handle.value("position").toDouble(), "handlePosition");
    QTEST(handle.value("size").toDouble(), "handleSize");
}

QTEST_MAIN(tst_RssNewsQml)
#include "tst_RssNewsQml.moc"
