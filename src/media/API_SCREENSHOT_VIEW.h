// The screen capture for the server or the remote-control channel: the owner gives the page
// size and asks for a capture; a capture for the channel comes back by signalFileImage. Until
// the capturing side is built, a request takes no picture and nothing comes back.
#pragma once

#include <QObject>
#include <QString>

class API_SCREENSHOT_VIEW : public QObject
{
    Q_OBJECT
public:
    explicit API_SCREENSHOT_VIEW(QObject *parent = nullptr);

    void setScreenSize(int width, int height);
    // Mode 0 uploads the picture to the box's server folder; mode 1 hands it over instead.
    void startScreenShot(int mode);

signals:
    void signalFileImage(QString pathImage);
    // Android: the user-interface side takes the picture.
    void signalScreenShot(QString FileName);

private:
    int m_width = 0;
    int m_height = 0;
};
