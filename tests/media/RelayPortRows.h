// The relay port of each video instance name, shared by the rule's test and the relay's own, so
// that the stub's fixed ports and the rule cannot drift apart.
#pragma once

#include <QTest>

inline void addRelayPortRows()
{
    QTest::addColumn<QString>("instance");
    QTest::addColumn<int>("port");
    QTest::newRow("2") << "2" << 9002;
    QTest::newRow("1") << "1" << 9001;
    QTest::newRow("02") << "02" << 9001;
    QTest::newRow("MPV") << "MPV" << 9001;
}
