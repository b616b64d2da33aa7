// The screen settings' rules: what a rotation code (0 normal, 1 90° clockwise, 2 180°, 3 90°
// anticlockwise) means to xrandr, to the touch calibration and to wlr-randr; the fixed
// resolution's mode; the touch devices of an xinput listing and the device number of an entry.
#pragma once

#include <QString>
#include <QStringList>

namespace ScreenRules {

// "right", "inverted", "left"; "normal" for any other code.
QString xrandrRotation(int code);
// The nine numbers of xinput's "Coordinate Transformation Matrix", row by row.
QStringList calibrationMatrix(int code);
// "90", "180", "270"; "normal" for any other code.
QString waylandTransform(int code);
// "WIDTHxHEIGHT" when both are whole numbers of at least 1, else "1920x1080".
QString resolutionMode(const QString &width, const QString &height);
// "Name (id=N)" for each slave pointer of "xinput list", the name without its tree prefix and
// blanks. The listing is read byte for byte (Latin-1); names come back decoded as UTF-8.
QStringList getSlavePointers(const QString &listing);
// The number after the first "id=" of an entry, or "0".
QString touchDeviceNumber(const QString &entry);

} // namespace ScreenRules
