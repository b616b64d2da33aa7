// Hides the user information of every address in a text before it reaches a log line, so a
// camera's or stream's credentials never land in the logs. The addresses themselves are never
// changed where they are used.
#pragma once

#include <QString>

enum class UserInfoMask {
    Whole, // "rtsp://***@host"
    UserAndPassword, // "rtsp://***:***@host" when a password is there, else "rtsp://***@host"
};

// Every "scheme://user[:password]@" in the text is masked; an empty user information
// ("udp://@host") and an "@" after the host are left alone.
QString maskUrlUserInfo(const QString &text, UserInfoMask style);
