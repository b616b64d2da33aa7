#include "API_SCREENSHOT_VIEW.h"

API_SCREENSHOT_VIEW::API_SCREENSHOT_VIEW(QObject *parent)
    : QObject(parent)
{ }

void API_SCREENSHOT_VIEW::setScreenSize(int width, int height)
{
    m_width = width;
    m_height = height;
}

void API_SCREENSHOT_VIEW::startScreenShot(int mode)
{
    Q_UNUSED(mode)
}
