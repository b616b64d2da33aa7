#include "MediaTypes.h"

#include "API_AFFLUENCE.h"
#include "API_COUNTDOWN.h"
#include "API_KOCAM.h"
#include "API_OMXPLAYER.h"
#include "API_TALVERIDE.h"
#include "API_TIMER.h"
#include "AppModel.h"
#include "MpvObject.h"
#include "VideoPlayerHardware.h"
#include "WeatherData.h"

#include <QtQml>

void MediaTypes::registerQmlTypes()
{
    static const bool registered = [] {
        qmlRegisterType<WeatherData>("WeatherInfo", 1, 0, "WeatherData");
        qmlRegisterType<AppModel>("WeatherInfo", 1, 0, "AppModel");
        qRegisterMetaType<WeatherData>();
        qmlRegisterType<API_TIMER>("TimerInfo", 1, 1, "API_TIMER");
        qmlRegisterType<API_OMXPLAYER>("OmxPlayerInfo", 1, 0, "API_OMXPLAYER");
        qmlRegisterType<API_AFFLUENCE>("AffluenceInfo", 1, 0, "API_AFFLUENCE");
        qmlRegisterType<API_COUNTDOWN>("CountDownInfo", 1, 0, "API_COUNTDOWN");
        qmlRegisterType<API_KOCAM>("KoCamInfo", 1, 0, "API_KOCAM");
        qmlRegisterType<API_TALVERIDE>("TalverideInfo", 1, 0, "API_TALVERIDE");
        qmlRegisterType<VideoPlayerHardware>("VLCPlayerHard", 1, 0, "VideoPlayerHardware");
        qmlRegisterType<MpvObject>("MpvQmlPlayer", 1, 0, "MpvObject");
        return true;
    }();
    Q_UNUSED(registered);
}
