// The slide list of one screen zone (switches, types, durations, media addresses, opacities,
// text files, names), aligned entry by entry. The media feeding fills it and then emits
// dataUpdated, the screens' cue to copy the zone's lists out of every model.
#pragma once

#include <QObject>
#include <QStringList>

class MediaScreenData : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QStringList enableList READ enableList WRITE setEnableList NOTIFY enableListChanged)
    Q_PROPERTY(QStringList typeList READ typeList WRITE setTypeList NOTIFY typeListChanged)
    Q_PROPERTY(QStringList delayList READ delayList WRITE setDelayList NOTIFY delayListChanged)
    Q_PROPERTY(QStringList videoList READ videoList WRITE setVideoList NOTIFY videoListChanged)
    Q_PROPERTY(QStringList imageList READ imageList WRITE setImageList NOTIFY imageListChanged)
    Q_PROPERTY(QStringList opacityList READ opacityList WRITE setOpacityList NOTIFY opacityListChanged)
    Q_PROPERTY(QStringList txtList READ txtList WRITE setTxtList NOTIFY txtListChanged)
    Q_PROPERTY(QStringList nomList READ nomList WRITE setNomList NOTIFY nomListChanged)
    Q_PROPERTY(bool hasData READ hasData NOTIFY hasDataChanged)

public:
    explicit MediaScreenData(QObject *parent = nullptr);
    ~MediaScreenData() override;

    QStringList enableList() const { return m_enableList; }
    QStringList typeList() const { return m_typeList; }
    QStringList delayList() const { return m_delayList; }
    QStringList videoList() const { return m_videoList; }
    QStringList imageList() const { return m_imageList; }
    QStringList opacityList() const { return m_opacityList; }
    QStringList txtList() const { return m_txtList; }
    QStringList nomList() const { return m_nomList; }
    bool hasData() const { return !m_delayList.isEmpty(); }

    void setEnableList(const QStringList &value);
    void setTypeList(const QStringList &value);
    void setDelayList(const QStringList &value);
    void setVideoList(const QStringList &value);
    void setImageList(const QStringList &value);
    void setOpacityList(const QStringList &value);
    void setTxtList(const QStringList &value);
    void setNomList(const QStringList &value);

    // Empties the eight lists without their notifiers, then notifies hasDataChanged once.
    void clear();

signals:
    void enableListChanged();
    void typeListChanged();
    void delayListChanged();
    void videoListChanged();
    void imageListChanged();
    void opacityListChanged();
    void txtListChanged();
    void nomListChanged();
    void hasDataChanged();
    void dataUpdated();

private:
    QStringList m_enableList;
    QStringList m_typeList;
    QStringList m_delayList;
    QStringList m_videoList;
    QStringList m_imageList;
    QStringList m_opacityList;
    QStringList m_txtList;
    QStringList m_nomList;
};
