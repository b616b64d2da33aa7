#include "PathResolver.h"

#include "PlatformInfo.h"
#include "ScratchFolder.h"
#include "StartupValues.h"
#include "TempDataRoot.h"
#include "classVersion.h"

#include <QtTest>

class tst_PathResolver : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void linuxRoots_data();
    void linuxRoots();
    void linuxRootFollowsEnvironmentBase();
    void windowsRoots_data();
    void windowsRoots();
    void otherSystemsUseDocumentsWithBrandAndModel();
    void safeNames_data();
    void safeNames();
};

void tst_PathResolver::init()
{
    PlatformInfo::reset();
    StartupValues::setTargetScreenNumber(0);
    classVersion::setMarque(QStringLiteral("NORVA"));
    classVersion::setModel(QStringLiteral("KoBox"));
    classVersion::setNomCompteAssociation(QString());
}

void tst_PathResolver::cleanup()
{
    PlatformInfo::reset();
    StartupValues::setTargetScreenNumber(0);
}

void tst_PathResolver::linuxRoots_data()
{
    QTest::addColumn<QString>("productType");
    QTest::addColumn<int>("screen");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");

    QTest::newRow("screen 1") << "debian" << 1 << "DATA/BOX.lupub"
                              << "/base/LUBOX/DATA/BOX.lupub";
    QTest::newRow("screen 0") << "ubuntu" << 0 << "DATA/BOX.lupub"
                              << "/base/LUBOX/DATA/BOX.lupub";
    QTest::newRow("screen 2") << "raspbian" << 2 << "DATA/BOX.lupub"
                              << "/base/LUBOX2/DATA/BOX.lupub";
    QTest::newRow("empty name") << "debian" << 1 << ""
                                << "/base/LUBOX/";
    QTest::newRow("up one") << "debian" << 1 << "../LUSYNC/a"
                            << "/base/LUSYNC/a";
    QTest::newRow("up twice is one level") << "debian" << 1 << "../../a"
                                           << "/base/a";
    QTest::newRow("inner up") << "debian" << 1 << "x/../a"
                              << "/base/x/a";
    QTest::newRow("up from screen 2") << "debian" << 2 << "../LUSYNC/a"
                                      << "/base/LUSYNC/a";
    QTest::newRow("hawk") << "veduzirer-stft-hawk" << 3 << "DATA/x"
                          << "/mnt/hos-data/LUBOX/DATA/x";
}

void tst_PathResolver::linuxRoots()
{
    QFETCH(QString, productType);
    QFETCH(int, screen);
    QFETCH(QString, name);
    QFETCH(QString, expected);
    PlatformInfo::setProductType(productType);
    PlatformInfo::setLinuxDataRootBase(QStringLiteral("/base/LUBOX"));
    StartupValues::setTargetScreenNumber(screen);
    QCOMPARE(resolvePath(name), expected);
}

void tst_PathResolver::linuxRootFollowsEnvironmentBase()
{
    PlatformInfo::setProductType(QStringLiteral("debian"));
    const QByteArray old = qgetenv("LUBOX_DATA_ROOT");
    qputenv("LUBOX_DATA_ROOT", "/srv/demo/");
    StartupValues::setTargetScreenNumber(2);
    QCOMPARE(resolvePath(QStringLiteral("MAKER.lupub")), QStringLiteral("/srv/demo2/MAKER.lupub"));
    qputenv("LUBOX_DATA_ROOT", old);
}

void tst_PathResolver::windowsRoots_data()
{
    QTest::addColumn<QString>("account");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");
    const QString appDir = QCoreApplication::applicationDirPath();
    QTest::newRow("data") << ""
                          << "DATA/BOX.lupub"
                          << "C:/ProgramData/NORVA/KoBox/DATA/BOX.lupub";
    QTest::newRow("maker in program folder") << ""
                                             << "MAKER.lupub" << appDir + "/MAKER.lupub";
    QTest::newRow("maker below the program folder") << ""
                                                    << "BACKUP/MAKER.lupub" << appDir + "/BACKUP/MAKER.lupub";
    QTest::newRow("maker.txt in data root") << ""
                                            << "MAKER.txt"
                                            << "C:/ProgramData/NORVA/KoBox/MAKER.txt";
    QTest::newRow("talveride") << "34130_TALVERIDE"
                               << "DATA/BOX.lupub"
                               << "C:/NORVA/KoBox/DATA/BOX.lupub";
    QTest::newRow("windows up") << ""
                                << "../x"
                                << "C:/ProgramData/NORVA/x";
}

void tst_PathResolver::windowsRoots()
{
    QFETCH(QString, account);
    QFETCH(QString, name);
    QFETCH(QString, expected);
    // Folder creation is attempted relative to a scratch folder and fails harmlessly here.
    const ScratchFolder scratch;
    PlatformInfo::setProductType(QStringLiteral("windows"));
    classVersion::setNomCompteAssociation(account);
    QCOMPARE(resolvePath(name), expected);
}

void tst_PathResolver::otherSystemsUseDocumentsWithBrandAndModel()
{
    QStandardPaths::setTestModeEnabled(true);
    PlatformInfo::setProductType(QStringLiteral("macos"));
    const QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QDir(docs + "/NORVA/KoBox").removeRecursively();
    QCOMPARE(resolvePath(QStringLiteral("DATA/x")), docs + QStringLiteral("/NORVA/KoBox/DATA/x"));
    QVERIFY(QFileInfo(docs + "/NORVA/KoBox").isDir());
    QDir(docs + "/NORVA").removeRecursively();
    QStandardPaths::setTestModeEnabled(false);
}

void tst_PathResolver::safeNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("safe");
    QTest::newRow("plain") << "LUPLAYER/VIDEO/a.mp4" << true;
    QTest::newRow("dotted file") << "a..b.mp4" << true;
    QTest::newRow("empty") << "" << true;
    QTest::newRow("parent") << "../etc/passwd" << false;
    QTest::newRow("inner parent") << "LUPLAYER/../../x" << false;
    QTest::newRow("bare parent") << ".." << false;
    QTest::newRow("parent marker inside a part") << "x../y" << false;
    QTest::newRow("dots that leave a parent behind") << "....//etc/passwd" << false;
    QTest::newRow("dots ending a part") << "LUPLAYER/a../b" << false;
    QTest::newRow("absolute") << "/etc/passwd" << false;
    QTest::newRow("backslash") << "..\\x" << false;
    QTest::newRow("drive letter") << "C:/x" << false;
    QTest::newRow("nul") << QString("a") + QChar(0) + "b" << false;
}

void tst_PathResolver::safeNames()
{
    QFETCH(QString, name);
    QFETCH(bool, safe);
    QCOMPARE(isSafeRelativeName(name), safe);
    if (safe) {
        // What the helper lets through stays inside the data root once resolved.
        PlatformInfo::setProductType(QStringLiteral("debian"));
        PlatformInfo::setLinuxDataRootBase(QStringLiteral("/base/LUBOX"));
        const QString resolved = QDir::cleanPath(resolvePath(name));
        QVERIFY2(
            resolved == QLatin1String("/base/LUBOX") || resolved.startsWith(QLatin1String("/base/LUBOX/")),
            qPrintable(resolved));
    }
}

QTEST_GUILESS_MAIN(tst_PathResolver)
#include "tst_PathResolver.moc"
