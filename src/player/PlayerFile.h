// One player file as the engine reads it: every entry of the tag file, a missing key reading
// "NULL", and the per-slide and field keys split on "|" with empty parts kept. A file that does
// not open reads as a file without keys, whatever was read before.
#pragma once

#include "classParam.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <vector>

class PlayerFile
{
public:
    // Loads a file relative to the data root; false when it does not open.
    bool load(const QString &relativePath);

    QString value(const QString &key) const { return m_param.getValue(key); }
    QStringList split(const QString &key) const;
    // The per-slide values of a key that the filter mask keeps (entries beyond the mask are
    // kept); media file names that would leave LUPLAYER/ are blanked.
    QStringList slideValues(const QString &key, const std::vector<bool> &keep) const;

    // True for the keys whose values name files under LUPLAYER/.
    static bool isMediaKey(const QString &key);
    // The name when it stays inside LUPLAYER/ (cleaned when it holds ".."), an address (a scheme
    // and "://" at its start) unchanged, anything else empty.
    static QString checkedMediaName(const QString &name);
    // True for a name that checkedMediaName surely returns unchanged; a cheap test on a view,
    // false meaning only that the full check must decide.
    static bool isPlainMediaName(QStringView name);

private:
    classParam m_param;
};
