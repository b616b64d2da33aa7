/*
 * Qt Test checks that feed fixed text to the static functions of WifiScan, ScreenRules,
 * NetworkFiles and DisplayConfigFiles and compare the result with literal expected text. Where a
 * function ends in _data, it fills a table of named rows, and the test of the same name runs once
 * for each row, fetching its columns by name. Around each run init builds a new SettingsSandbox
 * and cleanup destroys it, so files written by one row are not carried to the next. The tests that
 * touch the disk get their paths from that sandbox, from DisplayConfigFiles or from ShellSettings,
 * and write inside it before they read back. The expected strings fix exact bytes, so a change of
 * spacing, line ending or clause order in a writer has to be matched here.
 */
#include "DisplayConfigFiles.h"
#include "NetworkFiles.h"
#include "ScreenRules.h"
#include "SettingsSandbox.h"
#include "ShellSettings.h"
#include "WifiScan.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtTest>

#include <memory>

// The network page's plain rules: the scan parsers, the escapes of network names, the touch
// listing, the values a save accepts, the system files it writes and the display files a
// rotation edits.
class tst_NetworkRules : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this before each test function, and before each row of one that has a table.
    // The sandbox must exist before any path is asked for, since the paths under test are resolved
    // inside it.
    void init() { m_sandbox = std::make_unique<SettingsSandbox>(); }
    // Destroying the sandbox here, not at the next init, means the old one is gone before the next
    // is built; a plain reassignment would construct the new one while the old still exists.
    void cleanup() { m_sandbox.reset(); }

    // The link between a table and its test is the name alone: the _data suffix makes Qt Test run
    // this slot first. Renaming one of the two without the other leaves QFETCH with no row to
    // read.
    void nmcliScan_data();
    void nmcliScan();
    void scriptScan_data();
    void scriptScan();
    void ssidEscapes_data();
    void ssidEscapes();
    void entryNames();

    void slavePointers_data();
    void slavePointers();
    void screenCodes();
    void resolutionMode_data();
    void resolutionMode();

    void masks_data();
    void masks();
    void refusedValues_data();
    void refusedValues();
    void dhcpcdFiles_data();
    void dhcpcdFiles();
    void wpaSupplicantFiles_data();
    void wpaSupplicantFiles();
    void profiles_data();
    void profiles();
    void passwordsMaskedInLog();

    void kanshiEdits_data();
    void kanshiEdits();
    void kanshiTemplateAndUnreadableFile();
    void labwcEdits_data();
    void labwcEdits();
    void labwcStartingText();
    void touchPanelDetection();

private:
    // Valid only between init and cleanup, because m_sandbox is null outside them.
    QString sandbox(const QString &name) const { return m_sandbox->path(name); }
    void writeFile(const QString &path, const QByteArray &bytes) const;
    QByteArray readFile(const QString &path) const;

    // Owned here and replaced for each run; no test keeps a path from one sandbox to use in
    // another.
    std::unique_ptr<SettingsSandbox> m_sandbox;
};

// Creates the missing parent folders, then replaces the whole content. The bytes are flushed when
// the QFile goes out of scope, so a caller can read the file as soon as this returns.
void tst_NetworkRules::writeFile(const QString &path, const QByteArray &bytes) const
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // A failed QVERIFY returns from the function it stands in, which is why this helper is void.
    // The failure is recorded, but the calling test goes on with its next statement.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// A file that does not open gives the same empty array as an empty file. Callers therefore compare
// with text that is not empty, so that a missing file fails the comparison.
QByteArray tst_NetworkRules::readFile(const QString &path) const
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void tst_NetworkRules::nmcliScan_data()
{
    QTest::addColumn<QString>("output");
    QTest::addColumn<QStringList>("entries");
    // The second Atelier line (65) is dropped and the first one (72) kept, so a repeated name
    // keeps its first signal. The name "--" marks a hidden network and gives no entry. In "Bureau
    // 2            30" only the last number is the signal; the 2 stays in the name.
    QTest::newRow("hidden and repeated networks")
        << "SSID                SIGNAL \n"
           "Atelier             72     \n"
           "--                  40     \n"
           "Atelier             65     \n"
           "Bureau 2            30     \n"
        << QStringList { "Atelier (Signal:72%)", "Bureau 2 (Signal:30%)" };
    QTest::newRow("header only") << "SSID  SIGNAL\n" << QStringList {};
    // Two lines that are each half of an entry: "Salle" has a name without a signal and "   55" a
    // signal without a name. Neither may reach the list.
    QTest::newRow("no final number, no name") << "SSID  SIGNAL\nSalle\n   55\n" << QStringList {};
    QTest::newRow("nothing") << "" << QStringList {};
}

void tst_NetworkRules::nmcliScan()
{
    QFETCH(QString, output);
    QFETCH(QStringList, entries);
    QCOMPARE(WifiScan::parseNmcliList(output), entries);
}

void tst_NetworkRules::scriptScan_data()
{
    QTest::addColumn<QString>("output");
    QTest::addColumn<QStringList>("entries");
    // The doubled backslashes put the characters \xC3\xA9 into the text, as the scan tool prints
    // them, and not the two bytes themselves. The entries must come out already decoded, so the
    // parser has to apply the same escapes as decodeSsidEscapes.
    QTest::newRow("indented lines, escaped name last")
        << "wlan0     Scan completed :\n          ESSID:\"Atelier\"\n          ESSID:\"Caf\\xC3\\xA9\"\n"
        << QStringList { "Atelier", "Café" };
    // The output is cut right after the escape, with no closing quote and no newline. The last
    // name must still be complete: the parser may not depend on a terminator to accept it.
    QTest::newRow("escape ends the output") << "          ESSID:\"Atelier\"\n          ESSID:\"Caf\\xC3\\xA9"
                                            << QStringList { "Atelier", "Café" };
    // Here nothing precedes the first ESSID, and that entry is lost: only Bureau remains. The
    // other rows have indentation or a heading line in front, which is why their first network
    // survives.
    QTest::newRow("first piece dropped") << "ESSID:\"Atelier\"\nESSID:\"Bureau\"\n"
                                         << QStringList { "Bureau" };
    // Windows line endings must not end up in the names: with a stray \r left in, the entries
    // would not equal "Atelier" and "Hall".
    QTest::newRow("duplicates") << "  ESSID:\"Atelier\"\r\n  ESSID:\"Atelier\"\r\n  ESSID:\"Hall\"\r\n"
                                << QStringList { "Atelier", "Hall" };
    QTest::newRow("hidden network has no name") << "  ESSID:\"\"\n  ESSID:\"Hall\"\n"
                                                << QStringList { "Hall" };
    QTest::newRow("no entry") << "wlan0     No scan results\n" << QStringList {};
}

void tst_NetworkRules::scriptScan()
{
    QFETCH(QString, output);
    QFETCH(QStringList, entries);
    QCOMPARE(WifiScan::parseScriptOutput(output), entries);
}

void tst_NetworkRules::ssidEscapes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("decoded");
    // C3 A9 is one UTF-8 character: the low bits 3 and 0x29 give 3 * 64 + 41 = 233, which is é.
    // The bytes must be gathered before decoding, as neither means anything alone.
    QTest::newRow("two bytes") << "Caf\\xC3\\xA9" << QStringLiteral("Café");
    QTest::newRow("three bytes") << "Prix \\xE2\\x82\\xAC" << QStringLiteral("Prix €");
    QTest::newRow("four bytes") << "Wifi \\xF0\\x9F\\x98\\x80!" << QStringLiteral("Wifi 😀!");
    QTest::newRow("lower-case digits") << "caf\\xc3\\xa9" << QStringLiteral("café");
    // The backslash of "A\B" starts no escape. It is kept as it is, and the scan goes on, so the é
    // further along is still decoded.
    QTest::newRow("stray backslash keeps later escapes")
        << "A\\B Caf\\xC3\\xA9" << QStringLiteral("A\\B Café");
    QTest::newRow("non-hex pair stays") << "x\\xZZ\\xC3\\xA9" << QStringLiteral("x\\xZZé");
    QTest::newRow("lone escape at the end") << "Caf\\x" << QStringLiteral("Caf\\x");
    // C3 announces a second byte between 80 and BF, and 28 is outside that range. The whole
    // sequence then stays as text, with no replacement character put in the name.
    QTest::newRow("not UTF-8 stays as written") << "a\\xC3\\x28b" << QStringLiteral("a\\xC3\\x28b");
    // 00 and 41 would be valid one-byte characters, yet both escapes stay as written: decoding
    // applies to sequences of two bytes or more. This also keeps a null character out of the name.
    QTest::newRow("a single byte stays") << "a\\x00b\\x41" << QStringLiteral("a\\x00b\\x41");
    // C0 AF would give 0 * 64 + 47, a slash, in two bytes where one is enough. UTF-8 forbids such
    // overlong forms, so the text is left alone.
    QTest::newRow("overlong form stays") << "\\xC0\\xAF" << QStringLiteral("\\xC0\\xAF");
}

void tst_NetworkRules::ssidEscapes()
{
    QFETCH(QString, text);
    QFETCH(QString, decoded);
    QCOMPARE(WifiScan::decodeSsidEscapes(text), decoded);
}

// The flag tells whether the entry carries the signal suffix that parseNmcliList adds. With false
// the entry comes back whole, as entries of parseScriptOutput have no suffix to cut and a name may
// itself end in parentheses.
void tst_NetworkRules::entryNames()
{
    QCOMPARE(
        WifiScan::ssidOfEntry(QStringLiteral("Bureau 2 (Signal:30%)"), true), QStringLiteral("Bureau 2"));
    QCOMPARE(WifiScan::ssidOfEntry(QStringLiteral("Bureau 2 (Signal:30%)"), false),
        QStringLiteral("Bureau 2 (Signal:30%)"));
}

void tst_NetworkRules::slavePointers_data()
{
    QTest::addColumn<QByteArray>("listing");
    QTest::addColumn<QStringList>("entries");
    // xinput's own tree, as bytes.
    const QByteArray xvfb
        = "\xe2\x8e\xa1 Virtual core pointer                    \tid=2\t[master pointer  (3)]\n"
          "\xe2\x8e\x9c   \xe2\x86\xb3 Virtual core XTEST pointer              \tid=4\t[slave  pointer  "
          "(2)]\n"
          "\xe2\x8e\xa3 Virtual core keyboard                   \tid=3\t[master keyboard (2)]\n"
          "    \xe2\x86\xb3 Virtual core XTEST keyboard             \tid=5\t[slave  keyboard (3)]\n";
    // Of the four lines just one is both slave and pointer; the master pointer and the slave
    // keyboard each match half of that. The spaces inside the name are removed, and the number
    // after "id=" is put back in parentheses.
    QTest::newRow("virtual display") << xvfb << QStringList { "VirtualcoreXTESTpointer (id=4)" };
    QTest::newRow("touch panel") << QByteArray(
        "\xe2\x8e\x9c   \xe2\x86\xb3 ILITEK ILITEK-TP                          \tid=9\t[slave  pointer  (2)]")
                                 << QStringList { "ILITEKILITEK-TP (id=9)" };
    QTest::newRow("no slave pointer")
        << QByteArray("\xe2\x8e\xa1 Virtual core pointer\tid=2\t[master pointer  (3)]\n") << QStringList {};
    // The words match but there is no "id=", so the line is skipped: without its number the device
    // could not be addressed.
    QTest::newRow("no id") << QByteArray("slave pointer without number\n") << QStringList {};
}

void tst_NetworkRules::slavePointers()
{
    QFETCH(QByteArray, listing);
    QFETCH(QStringList, entries);
    // fromLatin1 turns each byte of the tree-drawing arrows into a character of its own. The
    // expected names hold none of them, so the parser must strip these leftovers as well as the
    // real symbols.
    QCOMPARE(ScreenRules::getSlavePointers(QString::fromLatin1(listing)), entries);
    // "0" is the answer for an entry that holds no number, as the check on "------" below shows.
    // Each entry that getSlavePointers builds must therefore be readable by touchDeviceNumber.
    for (const QString &entry : entries)
        QVERIFY(ScreenRules::touchDeviceNumber(entry) != QLatin1String("0"));
    QCOMPARE(ScreenRules::touchDeviceNumber(QStringLiteral("------")), QStringLiteral("0"));
}

// Each function gets one code it knows and one out of range. An unknown code must fall back to the
// unrotated setting: "normal" for the two names, the identity matrix for the calibration.
void tst_NetworkRules::screenCodes()
{
    QCOMPARE(ScreenRules::xrandrRotation(1), QStringLiteral("right"));
    QCOMPARE(ScreenRules::xrandrRotation(7), QStringLiteral("normal"));
    // The nine values are a 3 by 3 matrix, row by row: x becomes 1 - y and y becomes x, so the
    // corner (0,0) goes to (1,0). The outer parentheses are needed because the preprocessor would
    // otherwise split the braced list at its commas.
    QCOMPARE(
        ScreenRules::calibrationMatrix(3), (QStringList { "0", "-1", "1", "1", "0", "0", "0", "0", "1" }));
    QCOMPARE(
        ScreenRules::calibrationMatrix(-1), (QStringList { "1", "0", "0", "0", "1", "0", "0", "0", "1" }));
    QCOMPARE(ScreenRules::waylandTransform(3), QStringLiteral("270"));
    QCOMPARE(ScreenRules::waylandTransform(4), QStringLiteral("normal"));
}

void tst_NetworkRules::resolutionMode_data()
{
    QTest::addColumn<QString>("width");
    QTest::addColumn<QString>("height");
    QTest::addColumn<QString>("mode");
    QTest::newRow("set") << "1024"
                         << "768"
                         << "1024x768";
    // One bad side discards both: the valid height 768 is not combined with a default width, and
    // the full 1920x1080 is returned. The next rows show the same for text and for missing values.
    QTest::newRow("zero") << "0"
                          << "768"
                          << "1920x1080";
    QTest::newRow("not a number") << "abc"
                                  << "768"
                                  << "1920x1080";
    QTest::newRow("missing") << ""
                             << ""
                             << "1920x1080";
}

void tst_NetworkRules::resolutionMode()
{
    QFETCH(QString, width);
    QFETCH(QString, height);
    QFETCH(QString, mode);
    QCOMPARE(ScreenRules::resolutionMode(width, height), mode);
}

void tst_NetworkRules::masks_data()
{
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("prefix");
    const char *masks[][2] = { { "255.255.255.0", "/24" }, { "255.255.0.0", "/16" }, { "255.0.0.0", "/8" },
        { "255.255.255.128", "/25" }, { "255.255.255.192", "/26" }, { "255.255.255.224", "/27" },
        { "255.255.255.240", "/28" }, { "255.255.255.248", "/29" }, { "255.255.255.252", "/30" } };
    for (const auto &row : masks)
        QTest::newRow(row[0]) << row[0] << row[1];
    QTest::newRow("outside the table") << "255.255.254.0" << QString();
    QTest::newRow("padded") << " 255.255.255.0" << QString();
}

void tst_NetworkRules::masks()
{
    QFETCH(QString, mask);
    QFETCH(QString, prefix);
    // Starts null and must remain empty on a refusal, so that a caller who ignores the returned
    // bool does not pick up a wrong prefix.
    QString found;
    QCOMPARE(NetworkFiles::maskToPrefix(mask, &found), !prefix.isEmpty());
    QCOMPARE(found, prefix);
}

void tst_NetworkRules::refusedValues_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("refused"); // the field named, or empty
    QTest::newRow("address") << "ip"
                             << "192.168.1.20"
                             << "";
    // The value would go as it stands into a line of the dhcpcd file, and its newline would start
    // a second, working "static routers" line. The match must cover the whole value, not just its
    // beginning.
    QTest::newRow("address with a line") << "ip"
                                         << "10.0.0.2\nstatic routers=6.6.6.6"
                                         << "Adresse IP";
    QTest::newRow("address part over 255") << "ip"
                                           << "10.0.0.256"
                                           << "Adresse IP";
    QTest::newRow("address of three parts") << "ip"
                                            << "10.0.2"
                                            << "Adresse IP";
    QTest::newRow("empty address") << "ip"
                                   << ""
                                   << "";
    QTest::newRow("mask from the file") << "mask"
                                        << "255.255.254.0"
                                        << "Masque";
    // "static routers" takes several addresses separated by spaces, so this value would quietly
    // add a second gateway. One field holds one address.
    QTest::newRow("gateway") << "gateway"
                             << "10.0.0.1 8.8.4.4"
                             << "Passerelle";
    QTest::newRow("dns") << "dns"
                         << "dns.example"
                         << "Dns";
    // The limit of a network name is 32 bytes, not characters. Each é takes two bytes in UTF-8, so
    // 16 of them make exactly 32 and pass, while 17 make 34 and are refused.
    QTest::newRow("name of 32 bytes") << "ssid" << QString(16, QChar(0xe9)) << "";
    QTest::newRow("name over 32 bytes") << "ssid" << QString(17, QChar(0xe9)) << "Réseau Wi-Fi";
    // Written between quotes in the wpa_supplicant file, this name would close its own string and
    // block and open another network block.
    QTest::newRow("name with a line") << "ssid"
                                      << "Hall\"\n}\nnetwork={"
                                      << "Réseau Wi-Fi";
    QTest::newRow("open network") << "password"
                                  << ""
                                  << "";
    // A WPA passphrase has 8 to 63 characters. At 64 the value can only be a raw key, so it must
    // be all hex digits: 64 times "a" passes and 64 times "p" does not. An empty password is the
    // open network and is accepted.
    QTest::newRow("short passphrase") << "password"
                                      << "1234567"
                                      << "Mot de passe";
    QTest::newRow("passphrase of 63") << "password" << QString(63, QLatin1Char('p')) << "";
    QTest::newRow("passphrase of 64, not hex")
        << "password" << QString(64, QLatin1Char('p')) << "Mot de passe";
    QTest::newRow("key of 64 hex digits") << "password" << QString(64, QLatin1Char('a')) << "";
    QTest::newRow("passphrase with a tab") << "password"
                                           << "secret\tsecret"
                                           << "Mot de passe";
}

void tst_NetworkRules::refusedValues()
{
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(QString, refused);
    // All fields start valid and the row changes one of them, so the name returned can only come
    // from that field.
    NetworkFiles::Settings s;
    s.ipAuto = false;
    s.ipAddress = QStringLiteral("192.168.1.20");
    s.maskAddress = QStringLiteral("255.255.255.0");
    s.gatewayAddress = QStringLiteral("192.168.1.1");
    s.dnsAddress = QStringLiteral("192.168.1.1");
    s.ssidName = QStringLiteral("Atelier");
    s.password = QStringLiteral("motdepasse");
    // Any column value not listed here ends on the password, so a new field needs its own branch
    // before its rows mean anything.
    QString *target = field == QLatin1String("ip") ? &s.ipAddress
        : field == QLatin1String("mask")           ? &s.maskAddress
        : field == QLatin1String("gateway")        ? &s.gatewayAddress
        : field == QLatin1String("dns")            ? &s.dnsAddress
        : field == QLatin1String("ssid")           ? &s.ssidName
                                                   : &s.password;
    *target = value;
    QCOMPARE(NetworkFiles::invalidField(s), refused);
    // Automatic addressing writes no address: a stale one does not stop the save.
    s.ipAuto = true;
    if (field != QLatin1String("ssid") && field != QLatin1String("password"))
        QCOMPARE(NetworkFiles::invalidField(s), QString());
}

void tst_NetworkRules::dhcpcdFiles_data()
{
    const QByteArray common = "# DHCP configuration\nhostname\nclientid\npersistent\noption rapid_commit\n"
                              "option domain_name_servers, domain_name, domain_search, host_name\n"
                              "option classless_static_routes\noption ntp_servers\n"
                              "require dhcp_server_identifier\nslaac private\nnohook lookup-hostname\n";
    QTest::addColumn<bool>("ipAuto");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QByteArray>("file");
    // The address and mask are filled in on purpose: automatic addressing must ignore them and
    // produce the common part alone.
    QTest::newRow("automatic") << true << "10.0.0.5"
                               << "255.0.0.0" << common;
    QTest::newRow("fixed, 255.0.0.0")
        << false << "10.0.0.5"
        << "255.0.0.0"
        << "interface eth0\nstatic ip_address=10.0.0.5/8\nstatic routers=10.0.0.1\n"
           "static domain_name_servers=10.0.0.2 8.8.8.8\n\n"
           "interface wlan0\nstatic ip_address=10.0.0.5/8\nstatic routers=10.0.0.1\n"
           "static domain_name_servers=10.0.0.2 8.8.8.8\n\n"
            + common;
    // Without a mask the address is written with no slash at all, not with an empty or guessed
    // prefix.
    QTest::newRow("fixed, no mask")
        << false << "10.0.0.5"
        << ""
        << "interface eth0\nstatic ip_address=10.0.0.5\nstatic routers=10.0.0.1\n"
           "static domain_name_servers=10.0.0.2 8.8.8.8\n\n"
           "interface wlan0\nstatic ip_address=10.0.0.5\nstatic routers=10.0.0.1\n"
           "static domain_name_servers=10.0.0.2 8.8.8.8\n\n"
            + common;
    // An address of three parts produces no interface block: the result is the same file as for
    // automatic addressing, even though ipAuto is false.
    QTest::newRow("fixed, short address") << false << "1.2.3"
                                          << "255.0.0.0" << common;
}

void tst_NetworkRules::dhcpcdFiles()
{
    QFETCH(bool, ipAuto);
    QFETCH(QString, address);
    QFETCH(QString, mask);
    QFETCH(QByteArray, file);
    NetworkFiles::Settings s;
    s.ipAuto = ipAuto;
    s.ipAddress = address;
    s.maskAddress = mask;
    s.gatewayAddress = QStringLiteral("10.0.0.1");
    s.dnsAddress = QStringLiteral("10.0.0.2");
    QCOMPARE(NetworkFiles::dhcpcdConf(s), file);
}

void tst_NetworkRules::wpaSupplicantFiles_data()
{
    // This file uses \r\n on each line, unlike the dhcpcd one. The comparison is byte for byte, so
    // mixing the two endings fails.
    const QByteArray head = "ctrl_interface=DIR=/var/run/wpa_supplicant GROUP=netdev\r\nupdate_config=1\r\n"
                            "country=FR\r\n\r\nnetwork={\r\n";
    QTest::addColumn<QString>("ssid");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("hidden");
    QTest::addColumn<QByteArray>("file");
    QTest::newRow("passphrase") << "Café"
                                << "motdepasse" << false
                                << head + "ssid=\"Caf\xc3\xa9\"\r\npsk=\"motdepasse\"\r\n}\r\n";
    // scan_ssid=1 makes wpa_supplicant probe for the network by name, which a hidden network needs
    // in order to answer.
    QTest::newRow("hidden") << "Atelier"
                            << "motdepasse" << true
                            << head + "ssid=\"Atelier\"\r\nscan_ssid=1\r\npsk=\"motdepasse\"\r\n}\r\n";
    QTest::newRow("open network") << "Hall"
                                  << "" << false << head + "ssid=\"Hall\"\r\nkey_mgmt=NONE\r\n}\r\n";
    const QString key = QStringLiteral("0123456789abcdef0123456789ABCDEF0123456789abcdef0123456789abcdef");
    // In this format a quoted psk is a passphrase to be hashed and an unquoted one is the key
    // itself, so quoting 64 hex digits would change their meaning. The letter case of the digits
    // is kept.
    QTest::newRow("raw key unquoted")
        << "Hall" << key << false << head + "ssid=\"Hall\"\r\npsk=" + key.toLatin1() + "\r\n}\r\n";
}

void tst_NetworkRules::wpaSupplicantFiles()
{
    QFETCH(QString, ssid);
    QFETCH(QString, password);
    QFETCH(bool, hidden);
    QFETCH(QByteArray, file);
    NetworkFiles::Settings s;
    s.ssidName = ssid;
    s.password = password;
    s.ssidHidden = hidden;
    QCOMPARE(NetworkFiles::wpaSupplicantConf(s), file);

    // A new file holds the password: its owner's alone.
    const QString path = sandbox(QStringLiteral("etc/wpa_supplicant/wpa_supplicant.conf"));
    // The permissions asserted below concern a newly created file, so one that may already be
    // there has to go first.
    QFile::remove(path);
    QVERIFY(NetworkFiles::writeSystemFile(path, file, true));
    QCOMPARE(readFile(path), file);
    // Masks out everything but the read bits of group and others; both must be clear.
    QCOMPARE(QFileInfo(path).permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
}

void tst_NetworkRules::profiles_data()
{
    QTest::addColumn<QString>("output");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("types");
    // The order is uuid, type, name. A colon inside a name arrives as \: and must not split the
    // field: "Salle\:A" is one name, "Salle:A". In "Fin\:" the escaped colon comes last and still
    // belongs to the name.
    QTest::newRow("escaped colons") << "1111:802-11-wireless:Salle\\:A\n2222:802-3-ethernet:Wired connection "
                                       "1\n3333:802-11-wireless:Fin\\:\n"
                                    << QStringList { "Salle:A", "Wired connection 1", "Fin:" }
                                    << QStringList { "802-11-wireless", "802-3-ethernet", "802-11-wireless" };
    // A line needs its three fields, even if empty: "4444:802-11-wireless", the blank line and
    // "5555" are dropped, while "6666::" is kept with an empty type and an empty name.
    QTest::newRow("missing fields") << "4444:802-11-wireless\n\n5555\n6666::\n"
                                    << QStringList { "" } << QStringList { "" };
    QTest::newRow("escaped backslash") << "7777:802-11-wireless:a\\\\b\n"
                                       << QStringList { "a\\b" } << QStringList { "802-11-wireless" };
}

void tst_NetworkRules::profiles()
{
    QFETCH(QString, output);
    QFETCH(QStringList, names);
    QFETCH(QStringList, types);
    QStringList gotNames;
    QStringList gotTypes;
    for (const NetworkFiles::Profile &profile : NetworkFiles::parseProfiles(output)) {
        gotNames << profile.name;
        gotTypes << profile.type;
        QVERIFY(!profile.uuid.isEmpty());
    }
    QCOMPARE(gotNames, names);
    QCOMPARE(gotTypes, types);
}

// The argument that follows "password" or "wifi-sec.psk" is replaced, and the words around it stay
// readable in the log. When the keyword is the last argument there is nothing to hide, and the
// lookup must not run past the end of the list.
void tst_NetworkRules::passwordsMaskedInLog()
{
    const QStringList connect { "-n", "nmcli", "dev", "wifi", "connect", "Hall", "password", "s3cr3t!!",
        "hidden", "yes" };
    QCOMPARE(NetworkFiles::maskedForLog(connect).join(QLatin1Char(' ')),
        QStringLiteral("-n nmcli dev wifi connect Hall password ******** hidden yes"));
    const QStringList modify { "con", "modify", "id", "Hall", "wifi-sec.key-mgmt", "wpa-psk", "wifi-sec.psk",
        "s3cr3t!!" };
    QVERIFY(!NetworkFiles::maskedForLog(modify).join(QLatin1Char(' ')).contains(QLatin1String("s3cr3t")));
    QCOMPARE(NetworkFiles::maskedForLog({ "password" }), QStringList { "password" });
}

void tst_NetworkRules::kanshiEdits_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("edited");
    // A clause already present is replaced where it stands, so "position 0,0" keeps its place
    // between the two. The old mode includes its "--custom" option, which must go with it.
    QTest::newRow("clauses replaced in place")
        << "profile {\n\toutput HDMI-A-1 enable mode --custom 1920x1080@60Hz position 0,0 transform 90\n}\n"
        << "1024x768"
        << "profile {\n\toutput HDMI-A-1 enable mode 1024x768 position 0,0 transform 270\n}\n";
    // Missing clauses are added at the end of the line, transform before mode. The text has no
    // final newline and must not gain one.
    QTest::newRow("clauses appended") << "profile {\n  output HDMI-A-1 enable\n}"
                                      << "1024x768"
                                      << "profile {\n  output HDMI-A-1 enable transform 270 mode 1024x768\n}";
    // Each output line is treated by itself: the first lacks a mode and the second a transform, so
    // their clause orders differ afterwards. "flipped-90" is replaced whole, not just its number.
    QTest::newRow("two profiles, empty lines kept")
        << "profile a {\n\toutput HDMI-A-1 transform flipped-90\n}\n\nprofile b {\n\toutput HDMI-A-2 mode "
           "800x600\n}\n"
        << "1280x720"
        << "profile a {\n\toutput HDMI-A-1 transform 270 mode 1280x720\n}\n\nprofile b {\n\toutput HDMI-A-2 "
           "mode "
           "1280x720 transform 270\n}\n";
    QTest::newRow("no mode keeps the mode") << "output HDMI-A-1 mode 800x600 transform normal\n"
                                            << ""
                                            << "output HDMI-A-1 mode 800x600 transform 270\n";
    QTest::newRow("other lines alone") << "# output HDMI-A-1 transform 90\nexec outputs\n"
                                       << "1024x768"
                                       << "# output HDMI-A-1 transform 90\nexec outputs\n";
}

void tst_NetworkRules::kanshiEdits()
{
    QFETCH(QString, text);
    QFETCH(QString, mode);
    QFETCH(QString, edited);
    QCOMPARE(DisplayConfigFiles::editedKanshi(text, QStringLiteral("270"), mode), edited);
}

void tst_NetworkRules::kanshiTemplateAndUnreadableFile()
{
    const QString path = DisplayConfigFiles::kanshiPath();
    QCOMPARE(path, sandbox(QStringLiteral("config/kanshi/config")));
    // The sandbox is new and holds no kanshi file, so this call writes the template, with a
    // profile for each of the two HDMI outputs.
    QVERIFY(DisplayConfigFiles::writeKanshiConfig(QStringLiteral("180"), QStringLiteral("1024x768")));
    QCOMPARE(readFile(path),
        QByteArray("# G\xc3\xa9n\xc3\xa9r\xc3\xa9 par Ko-Box Qt Application\n\n"
                   "profile {\n\toutput HDMI-A-1 enable mode 1024x768 position 0,0 transform 180\n}\n\n"
                   "profile {\n\toutput HDMI-A-2 enable mode 1024x768 position 0,0 transform 180\n}\n"));
    // The file now exists and is edited: the empty mode leaves 1024x768 alone and the transform
    // goes from 180 to 90.
    QVERIFY(DisplayConfigFiles::writeKanshiConfig(QStringLiteral("90"), QString()));
    QVERIFY(readFile(path).contains("mode 1024x768 position 0,0 transform 90\n"));

    // A file that is there but does not read (here a folder in its place) is the user's: kept.
    QVERIFY(QFile::remove(path));
    QVERIFY(QDir().mkpath(path));
    // Has to be set before the call that logs. It also acts as a check, since Qt Test fails the
    // run if the expected warning never comes.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("\\[kanshi\\] Impossible de lire")));
    QVERIFY(!DisplayConfigFiles::writeKanshiConfig(QStringLiteral("normal"), QString()));
    QVERIFY(QFileInfo(path).isDir());
}

void tst_NetworkRules::labwcEdits_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("device");
    QTest::addColumn<QString>("edited");
    // The device name as it must stand inside a double-quoted XML attribute: &, the double quote,
    // < and > are escaped. An apostrophe is harmless there and stays plain, as a later row checks.
    const QString element = QStringLiteral("<touch deviceName=\"Dalle &amp; &quot;Co&quot; &lt;1&gt;\" "
                                           "mapToOutput=\"HDMI-A-2\" mouseEmulation=\"yes\"/>");
    // The closing tag shares its line with other text, so a line break is inserted before the new
    // element. In the apostrophe row the tag already starts a line, and no blank line may appear.
    QTest::newRow("own line after other text")
        << "<?xml version=\"1.0\"?>\n<openbox_config><theme/></openbox_config>"
        << "Dalle & \"Co\" <1>"
        << "<?xml version=\"1.0\"?>\n<openbox_config><theme/>\n  " + element + "\n</openbox_config>";
    // The element is found by its device name, although deviceName is not its first attribute, and
    // is rewritten whole. The one for "Other" keeps its output.
    QTest::newRow("element of the device replaced")
        << "<openbox_config>\n  <touch mouseEmulation=\"no\" deviceName=\"Dalle &amp; &quot;Co&quot; "
           "&lt;1&gt;\" "
           "mapToOutput=\"HDMI-A-1\"/>\n  <touch deviceName=\"Other\" "
           "mapToOutput=\"HDMI-A-1\"/>\n</openbox_config>\n"
        << "Dalle & \"Co\" <1>"
        << "<openbox_config>\n  " + element
            + "\n  <touch deviceName=\"Other\" mapToOutput=\"HDMI-A-1\"/>\n</openbox_config>\n";
    QTest::newRow("apostrophe kept")
        << "<openbox_config>\n</openbox_config>\n"
        << "Pat's panel"
        << "<openbox_config>\n  <touch deviceName=\"Pat's panel\" mapToOutput=\"HDMI-A-2\" "
           "mouseEmulation=\"yes\"/>\n</openbox_config>\n";
    QTest::newRow("no closing tag") << "<openbox_config>"
                                    << "Dalle"
                                    << "";
}

void tst_NetworkRules::labwcEdits()
{
    QFETCH(QString, text);
    QFETCH(QString, device);
    QFETCH(QString, edited);
    // The text is edited in place through the pointer, on the copy QFETCH made for this row. An
    // empty expected text means a refusal, for lack of a closing tag to insert before.
    QCOMPARE(DisplayConfigFiles::editedLabwc(&text, device, QStringLiteral("HDMI-A-2")), !edited.isEmpty());
    if (!edited.isEmpty())
        QCOMPARE(text, edited);
}

void tst_NetworkRules::labwcStartingText()
{
    const QString path = DisplayConfigFiles::labwcPath();
    // Pins the length of the built-in text, so changing that text means changing this number too.
    QCOMPARE(DisplayConfigFiles::labwcFallback().size(), 91);
    // No panel: nothing is written.
    QVERIFY(!DisplayConfigFiles::writeLabwcTouchConfig(QString(), QStringLiteral("HDMI-A-1")));
    QVERIFY(!QFileInfo::exists(path));

    // Neither file: the bare text.
    QVERIFY(DisplayConfigFiles::writeLabwcTouchConfig(QStringLiteral("Dalle"), QStringLiteral("HDMI-A-1")));
    // Only the first two lines are compared, because the touch element is inserted after them.
    QVERIFY(readFile(path).startsWith(
        DisplayConfigFiles::labwcFallback().section(QLatin1Char('\n'), 0, 1).toUtf8()));
    // Without this removal the next call would edit the user's file from the step above and never
    // look at the system-wide one.
    QFile::remove(path);

    // The system-wide file, which stays as it was.
    const QByteArray system = "<?xml version=\"1.0\"?>\n<openbox_config>\n  <theme><name>x</name></theme>\n"
                              "</openbox_config>\n";
    writeFile(ShellSettings::systemLabwcConfig(), system);
    QVERIFY(DisplayConfigFiles::writeLabwcTouchConfig(QStringLiteral("Dalle"), QStringLiteral("HDMI-A-1")));
    QCOMPARE(readFile(path),
        QByteArray("<?xml version=\"1.0\"?>\n<openbox_config>\n  <theme><name>x</name></theme>\n"
                   "  <touch deviceName=\"Dalle\" mapToOutput=\"HDMI-A-1\" mouseEmulation=\"yes\"/>\n"
                   "</openbox_config>\n"));
    QCOMPARE(readFile(ShellSettings::systemLabwcConfig()), system);

    // A user file that does not read is never rebuilt from the system-wide one.
    QVERIFY(QFile::remove(path));
    QVERIFY(QDir().mkpath(path));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("\\[labwc\\] Impossible de lire")));
    // The system-wide file is still present and readable, so falling back to it would be possible;
    // the refusal shows it was not used.
    QVERIFY(!DisplayConfigFiles::writeLabwcTouchConfig(QStringLiteral("Dalle"), QStringLiteral("HDMI-A-2")));
    QVERIFY(QFileInfo(path).isDir());
}

void tst_NetworkRules::touchPanelDetection()
{
    const QString input = ShellSettings::inputDevicesFolder();
    // With no device described yet the answer is an empty string, the same value that makes
    // writeLabwcTouchConfig write nothing.
    QCOMPARE(DisplayConfigFiles::detectTouchPanels(), QString());
    // event0 a keyboard, event1 a touch pad (pointer only), event2 a touch screen without a
    // name, event3 the touch screen, event4 another one after it.
    const struct
    {
        const char *entry;
        const char *properties;
        const char *name;
    } devices[] = { { "event0", "0", "Clavier" }, { "event1", "1", "Pavé" }, { "event2", "2", "" },
        { "event3", "3\n", "ILITEK ILITEK-TP\n" }, { "event4", "2", "Second" }, { "mouse0", "2", "Souris" } };
    for (const auto &device : devices) {
        const QString folder
            = input + QLatin1Char('/') + QLatin1String(device.entry) + QStringLiteral("/device/");
        writeFile(folder + QStringLiteral("properties"), device.properties);
        writeFile(folder + QStringLiteral("name"), device.name);
    }
    // event2 comes first but has no name to write in a configuration, so it is passed over; event4
    // also qualifies and comes too late.
    QCOMPARE(DisplayConfigFiles::detectTouchPanels(), QStringLiteral("ILITEK ILITEK-TP"));
}

// Runs with a QCoreApplication, so no display is needed. The moc output is included below because
// the Q_OBJECT class is defined in this source and not in a header.
QTEST_GUILESS_MAIN(tst_NetworkRules)
#include "tst_NetworkRules.moc"
