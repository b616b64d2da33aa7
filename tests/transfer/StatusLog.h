// Records the status pairs a Controller relays, in order, and waits for a given pair.
#pragma once

#include "Controller.h"

#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QtTest>

class StatusLog : public QObject
{
public:
    explicit StatusLog(Controller *controller)
    {
        connect(controller, &Controller::signalHTTPStatus, this, [this](const QString &key, int value) {
            pairs.append({ key, value });
        });
    }

    // Waits until key is reported with one of the values; the value reported, or 0.
    int waitFor(const QString &key, const QList<int> &values, int timeoutMs = 15000)
    {
        int found = 0;
        const bool reported = QTest::qWaitFor(
            [&] {
                for (int i = m_seen; i < pairs.size(); ++i) {
                    if (pairs.at(i).first == key && values.contains(pairs.at(i).second)) {
                        found = pairs.at(i).second;
                        m_seen = i + 1;
                        return true;
                    }
                }
                return false;
            },
            timeoutMs);
        return reported ? found : 0;
    }

    QList<int> valuesOf(const QString &key) const
    {
        QList<int> values;
        for (const auto &pair : pairs) {
            if (pair.first == key)
                values.append(pair.second);
        }
        return values;
    }

    QStringList keys() const
    {
        QStringList list;
        for (const auto &pair : pairs)
            list.append(pair.first);
        return list;
    }

    void clear()
    {
        pairs.clear();
        m_seen = 0;
    }

    QList<QPair<QString, int>> pairs;

private:
    int m_seen = 0;
};
