// Makes the media and widget classes known to QML under the module names and versions the
// screens import. Safe to call more than once: the types are registered on the first call.
#pragma once

class MediaTypes
{
public:
    static void registerQmlTypes();
};
