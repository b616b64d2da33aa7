// A data root in a temporary folder for one test: resolvePath answers inside it, whatever
// the host is. The product type is set to a Linux one so the per-screen rule applies.
#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

class TempDataRoot
{
public:
    explicit TempDataRoot(const QString &productType = QStringLiteral("debian"));
    ~TempDataRoot();

    bool isValid() const { return m_dir.isValid(); }
    // The root as resolvePath sees it for target screen 0 or 1, ending with "/".
    QString root() const;
    QString path(const QString &relativeName) const { return root() + relativeName; }

    // Fixture helpers: raw bytes in and out of files under the root (folders created).
    bool write(const QString &relativeName, const QByteArray &bytes) const;
    QByteArray read(const QString &relativeName) const;
    bool exists(const QString &relativeName) const;

private:
    QTemporaryDir m_dir;
};
