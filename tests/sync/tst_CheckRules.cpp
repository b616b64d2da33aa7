#include "CheckRules.h"

#include <QtTest>

using namespace CheckRules;

// The check cycle's table-driven rules: the command table, the names the server may give, the
// playlist difference, the merge of players, the media comparison and the md5sum output.
class tst_CheckRules : public QObject
{
    Q_OBJECT
private slots:
    void commands_data();
    void commands();
    void names_data();
    void names();
    void difference_data();
    void difference();
    void merge_data();
    void merge();
    void media_data();
    void media();
    void md5sumOutput_data();
    void md5sumOutput();
    void fileList_data();
    void fileList();
};

void tst_CheckRules::commands_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("action"); // -1: no row
    QTest::addColumn<int>("uploadCode");
    QTest::newRow("empty") << "" << -1 << 0;
    QTest::newRow("zero") << "0" << -1 << 0;
    QTest::newRow("REBOOTxyz") << "REBOOTxyz" << int(IdleCommand::Reboot) << 0;
    QTest::newRow("RESET with a space") << "RESET " << -1 << 0;
    QTest::newRow("RESET") << "RESET" << int(IdleCommand::Reset) << 0;
    QTest::newRow("RESETACCOUNT") << "RESETACCOUNT" << int(IdleCommand::ResetAccount) << 0;
    QTest::newRow("BACKUPSYST before RESEARCH") << "BACKUPSYST" << int(IdleCommand::Backup) << 0;
    QTest::newRow("BACKUP inside") << "xxBACKUPyy" << int(IdleCommand::Backup) << 0;
    QTest::newRow("RESEARCHSYST") << "RESEARCHSYST" << int(IdleCommand::ResearchSystem) << 0;
    QTest::newRow("RESEARCH") << "RESEARCH" << int(IdleCommand::Research) << 0;
    QTest::newRow("RESEARCH needs equality") << "RESEARCH2" << -1 << 0;
    QTest::newRow("UPLOADFILE") << "UPLOADFILE" << int(IdleCommand::Upload) << 5;
    QTest::newRow("UPLOADEVENTS") << "UPLOADEVENTS" << int(IdleCommand::Upload) << 1;
    QTest::newRow("UPLOADLOGLUSYNC") << "UPLOADLOGLUSYNC" << int(IdleCommand::Upload) << 3;
    QTest::newRow("UPLOADPLAYINGLIVE") << "UPLOADPLAYINGLIVE" << int(IdleCommand::Upload) << 4;
    QTest::newRow("UPLOAD_QDEBUG") << "UPLOAD_QDEBUG" << int(IdleCommand::Upload) << 7;
    QTest::newRow("UPDATE") << "UPDATE" << int(IdleCommand::Update) << 0;
    QTest::newRow("CHECKPLAYLIST") << "CHECKPLAYLIST now" << int(IdleCommand::CheckPlaylist) << 0;
    QTest::newRow("STOPHDMI") << "STOPHDMI" << int(IdleCommand::StopDisplay) << 0;
    QTest::newRow("STARTVPN") << "STARTVPN" << int(IdleCommand::StartVpn) << 0;
    QTest::newRow("STARTSCREENSHOT") << "STARTSCREENSHOT" << int(IdleCommand::StartScreenshot) << 0;
    QTest::newRow("lower case") << "reboot" << -1 << 0;
}

void tst_CheckRules::commands()
{
    QFETCH(QString, text);
    QFETCH(int, action);
    QFETCH(int, uploadCode);
    const IdleCommand *row = matchIdleCommand(text);
    QCOMPARE(row ? int(row->action) : -1, action);
    if (row)
        QCOMPARE(row->uploadCode, uploadCode);
}

void tst_CheckRules::names_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("playlist");
    QTest::addColumn<bool>("media");
    QTest::newRow("plain") << "Accueil" << true << false;
    QTest::newRow("image") << "IMAGE/a.jpg" << false << true;
    QTest::newRow("data") << "DATA/logo.png" << false << true;
    QTest::newRow("dot dot") << "IMAGE/../x" << false << false;
    QTest::newRow("two levels") << "VIDEO/a/b.mp4" << false << false;
    QTest::newRow("backslash") << "a\\b" << false << false;
    QTest::newRow("other folder") << "LUSYNC/x" << false << false;
    QTest::newRow("control") << QString("a\tb") << false << false;
    QTest::newRow("nul") << QString(QChar(0)) + "a" << false << false;
    QTest::newRow("empty file") << "TEXT/" << false << false;
}

void tst_CheckRules::names()
{
    QFETCH(QString, name);
    QFETCH(bool, playlist);
    QFETCH(bool, media);
    QCOMPARE(isSafePlaylistName(name), playlist);
    QCOMPARE(isSafeMediaName(name), media);
}

void tst_CheckRules::difference_data()
{
    QTest::addColumn<QStringList>("current");
    QTest::addColumn<QStringList>("download");
    QTest::addColumn<QStringList>("server");
    QTest::addColumn<QStringList>("local");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("same") << QStringList { "S", "A" } << QStringList { "A" } << QStringList { "1", "2" }
                          << QStringList { "1", "2" } << QStringList {};
    QTest::newRow("added") << QStringList { "S", "A" } << QStringList { "A", "B" }
                           << QStringList { "1", "2", "3" } << QStringList { "1", "2", " " }
                           << QStringList { "ADD Playlist: B" };
    QTest::newRow("removed and updated")
        << QStringList { "S", "A", "B" } << QStringList { "B" } << QStringList { "1", "9" }
        << QStringList { "1", "2", "3" } << QStringList { "REMOVE Playlist: A", "UPDATE Playlist: B" };
    QTest::newRow("from a single player") << QStringList {} << QStringList { "A" } << QStringList { "1", "2" }
                                          << QStringList { " ", " " } << QStringList { "ADD Playlist: A" };
}

void tst_CheckRules::difference()
{
    QFETCH(QStringList, current);
    QFETCH(QStringList, download);
    QFETCH(QStringList, server);
    QFETCH(QStringList, local);
    QFETCH(QStringList, lines);
    QStringList got = playlistDifference(current, download, server, local).split('\n', Qt::SkipEmptyParts);
    got.sort();
    lines.sort();
    QCOMPARE(got, lines);
}

void tst_CheckRules::merge_data()
{
    QTest::addColumn<QStringList>("ownKeys");
    QTest::addColumn<QStringList>("ownValues");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QStringList>("merged");
    QTest::newRow("same keys") << QStringList { "SLIDENAMEVIDEO", "SLIDENAMEVIDEOCHK" }
                               << QStringList { "a", "1" }
                               << QStringList { "SLIDENAMEVIDEO", "SLIDENAMEVIDEOCHK" }
                               << QStringList { "b", "2" } << QStringList { "a|b", "1|2" };
    QTest::newRow("exact before containment")
        << QStringList { "SLIDENAMEVIDEOCHK", "SLIDENAMEVIDEO" } << QStringList { "1", "a" }
        << QStringList { "SLIDENAMEVIDEO" } << QStringList { "b" } << QStringList { "1", "a|b" };
    QTest::newRow("names never into sums")
        << QStringList { "SLIDENAMEVIDEOCHK" } << QStringList { "1" } << QStringList { "SLIDENAMEVIDEO" }
        << QStringList { "b" } << QStringList { "1" };
    QTest::newRow("containment, first in order")
        << QStringList { "XDELAYX", "YDELAY" } << QStringList { "1", "2" } << QStringList { "DELAY" }
        << QStringList { "9" } << QStringList { "1|9", "2" };
    QTest::newRow("unmatched dropped") << QStringList { "A" } << QStringList { "1" } << QStringList { "B" }
                                       << QStringList { "2" } << QStringList { "1" };
}

void tst_CheckRules::merge()
{
    QFETCH(QStringList, ownKeys);
    QFETCH(QStringList, ownValues);
    QFETCH(QStringList, keys);
    QFETCH(QStringList, values);
    QFETCH(QStringList, merged);
    QList<QStringList> own { ownKeys, ownValues };
    mergePlaylistTable(own, { keys, values });
    QCOMPARE(own[0], ownKeys);
    QCOMPARE(own[1], merged);
}

void tst_CheckRules::media_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("sums");
    QTest::addColumn<QStringList>("localNames");
    QTest::addColumn<QStringList>("localSums");
    QTest::addColumn<bool>("vanto");
    QTest::addColumn<QStringList>("download");
    QTest::addColumn<QStringList>("remove");
    QTest::addColumn<QStringList>("scripts");

    const QString a(32, 'A'), b(32, 'B'), c(32, 'C');
    QTest::newRow("same") << QStringList { "IMAGE/a.jpg" } << QStringList { a }
                          << QStringList { "IMAGE/a.jpg" } << QStringList { a } << false << QStringList {}
                          << QStringList {} << QStringList {};
    QTest::newRow("changed") << QStringList { "IMAGE/a.jpg" } << QStringList { b }
                             << QStringList { "IMAGE/a.jpg" } << QStringList { a } << false
                             << QStringList { "IMAGE/a.jpg" } << QStringList { "IMAGE/a.jpg" }
                             << QStringList {};
    QTest::newRow("swapped") << QStringList { "IMAGE/a.jpg", "IMAGE/b.jpg" } << QStringList { b, a }
                             << QStringList { "IMAGE/a.jpg", "IMAGE/b.jpg" } << QStringList { a, b } << false
                             << QStringList { "IMAGE/a.jpg", "IMAGE/b.jpg" }
                             << QStringList { "IMAGE/a.jpg", "IMAGE/b.jpg" } << QStringList {};
    QTest::newRow("content taking another's")
        << QStringList { "IMAGE/a.jpg", "IMAGE/b.jpg" } << QStringList { b, c }
        << QStringList { "IMAGE/a.jpg", "IMAGE/b.jpg" } << QStringList { a, b } << false
        << QStringList { "IMAGE/a.jpg", "IMAGE/b.jpg" } << QStringList { "IMAGE/a.jpg", "IMAGE/b.jpg" }
        << QStringList {};
    QTest::newRow("unnamed, same sum as a named one")
        << QStringList { "IMAGE/a.jpg" } << QStringList { a }
        << QStringList { "IMAGE/a.jpg", "IMAGE/old.jpg" } << QStringList { a, a } << false << QStringList {}
        << QStringList { "IMAGE/old.jpg" } << QStringList {};
    QTest::newRow("VIDEO png kept") << QStringList {} << QStringList {} << QStringList { "VIDEO/x.png" }
                                    << QStringList { a } << false << QStringList {} << QStringList {}
                                    << QStringList {};
    QTest::newRow("several 00") << QStringList { "TEXT/a.txt", "TEXT/b.txt" } << QStringList { "00", "00" }
                                << QStringList { "TEXT/a.txt" } << QStringList { a } << false
                                << QStringList { "TEXT/a.txt", "TEXT/b.txt" } << QStringList {}
                                << QStringList {};
    QTest::newRow("short list") << QStringList { "IMAGE/a.jpg", "IMAGE/b.jpg" } << QStringList { a }
                                << QStringList { "IMAGE/a.jpg", "IMAGE/b.jpg" } << QStringList { a, b }
                                << false << QStringList { "IMAGE/b.jpg" } << QStringList {} << QStringList {};
    QTest::newRow("unsafe name skipped")
        << QStringList { "IMAGE/../x", "LUSYNC/y" } << QStringList { a, a } << QStringList {}
        << QStringList {} << false << QStringList {} << QStringList {} << QStringList {};
    QTest::newRow("named twice") << QStringList { "IMAGE/a.jpg", "IMAGE/a.jpg" } << QStringList { a, a }
                                 << QStringList {} << QStringList {} << false << QStringList { "IMAGE/a.jpg" }
                                 << QStringList {} << QStringList {};
    // The first naming's sum holds: the local copy of it stays.
    QTest::newRow("named twice, two sums")
        << QStringList { "IMAGE/a.jpg", "IMAGE/a.jpg" } << QStringList { a, b }
        << QStringList { "IMAGE/a.jpg" } << QStringList { a } << false << QStringList {} << QStringList {}
        << QStringList {};
    QTest::newRow("VANTO companions and scripts")
        << QStringList { "VIDEO/v.mp4" } << QStringList { a } << QStringList { "VIDEO/old.mp4" }
        << QStringList { b } << true << QStringList { "VIDEO/v.mp4", "VIDEO/v.pngvanto" }
        << QStringList { "VIDEO/old.mp4", "VIDEO/old.png" } << QStringList { "v" };
}

void tst_CheckRules::media()
{
    QFETCH(QStringList, names);
    QFETCH(QStringList, sums);
    QFETCH(QStringList, localNames);
    QFETCH(QStringList, localSums);
    QFETCH(bool, vanto);
    QFETCH(QStringList, download);
    QFETCH(QStringList, remove);
    QFETCH(QStringList, scripts);
    const MediaPlan plan = compareMedia(names, sums, localNames, localSums, vanto);
    QCOMPARE(plan.download, download);
    QCOMPARE(plan.downloadSums.size(), download.size());
    QCOMPARE(plan.remove, remove);
    QCOMPARE(plan.scripts, scripts);
}

void tst_CheckRules::md5sumOutput_data()
{
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("sum");
    QTest::newRow("plain") << "d41d8cd98f00b204e9800998ecf8427e  /a/b\n"
                           << "D41D8CD98F00B204E9800998ECF8427E";
    QTest::newRow("escaped") << "\\d41d8cd98f00b204e9800998ecf8427e  /a\\\\b\n"
                             << "D41D8CD98F00B204E9800998ECF8427E";
    QTest::newRow("nothing") << ""
                             << "";
    QTest::newRow("error") << "md5sum: /a: No such file or directory\n"
                           << "";
    QTest::newRow("too long") << "d41d8cd98f00b204e9800998ecf8427e0  /a\n"
                              << "";
    QTest::newRow("backslash line") << "\\\n"
                                    << "";
}

void tst_CheckRules::md5sumOutput()
{
    QFETCH(QString, output);
    QFETCH(QString, sum);
    QCOMPARE(md5sumDigits(output), sum);
}

void tst_CheckRules::fileList_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QStringList>("list");
    QTest::newRow("objects") << QByteArray(
        R"([{"name":"."},{"name":".."},{"name":"a.jpg"},{"name":"b.mp4"}])")
                             << QStringList { "name:a.jpg", "name:b.mp4" };
    QTest::newRow("empty array") << QByteArray("[]") << QStringList {};
    QTest::newRow("one entry") << QByteArray("[\"a\"]") << QStringList {};
}

void tst_CheckRules::fileList()
{
    QFETCH(QByteArray, answer);
    QFETCH(QStringList, list);
    QStringList got = parseFileList(answer);
    for (QString &entry : got)
        entry.remove('{');
    QCOMPARE(got, list);
}

QTEST_MAIN(tst_CheckRules)
#include "tst_CheckRules.moc"
