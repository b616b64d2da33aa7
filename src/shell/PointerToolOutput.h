// What the pointer tool ("xdotool getmouselocation") writes, read as the pointer poll needs it:
// "x:960 y:540 screen:0 window:77".
#pragma once

#include <QByteArray>

namespace PointerToolOutput {

struct Location
{
    int x = 0;
    int y = 0;
    int window = 0;
};

// The text up to the first zero byte, as Latin-1. x and y: the digits right after the first "x:"
// and "y:", at most four characters looked at; window: the rest after the first "window:" as a
// number. A missing label or a value that is not a number gives 0.
Location parse(const QByteArray &output);

} // namespace PointerToolOutput
