#include "WebPageData.h"

WebPageData::WebPageData(QObject *parent)
    : QObject(parent)
{ }

WebPageData::~WebPageData() = default;

void WebPageData::setType(const QStringList &value)
{
    if (m_type == value)
        return;
    m_type = value;
    emit typeChanged();
}

void WebPageData::setAdress(const QStringList &value)
{
    if (m_adress == value)
        return;
    m_adress = value;
    emit adressChanged();
}

void WebPageData::setRefresh(const QStringList &value)
{
    if (m_refresh == value)
        return;
    m_refresh = value;
    emit refreshChanged();
}

void WebPageData::setJsScript(const QStringList &value)
{
    if (m_jsScript == value)
        return;
    m_jsScript = value;
    emit jsScriptChanged();
}
