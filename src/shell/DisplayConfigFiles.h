// The Wayland desktop's configuration files that a rotation rewrites so that it lasts: kanshi's
// output profiles (mode and transform of every output line) and labwc's rc.xml (the element
// that maps the touch panel to the rotated output); and the search for the touch panel among
// the kernel's input devices. Each file has a builder (text in, text out) and a writer.
#pragma once

#include <QString>

namespace DisplayConfigFiles {

// "&", "<", ">" and the double quote as XML entities; apostrophes stay.
QString xmlEscape(const QString &text);

QString kanshiPath();
QString labwcPath();

// Every "output" line given transform T and, when M is not empty, mode M: in place of its own
// clauses, else appended. Other lines, empty lines and the final line end stay.
QString editedKanshi(const QString &text, const QString &transform, const QString &mode);
// Both HDMI outputs of a new file.
QString kanshiTemplate(const QString &transform, const QString &mode);
// Edits the user's file, or writes the template where there is none; an existing file that
// does not read is left alone. False (with a warning) when nothing was written.
bool writeKanshiConfig(const QString &transform, const QString &mode);

// The name of the first input device (event*, by name) with the direct-input property, or an
// empty text.
QString detectTouchPanels();
// The text with the touch element of device on output: in place of the device's elements, else
// before the last </openbox_config>. False when the text has no such tag.
bool editedLabwc(QString *text, const QString &device, const QString &output);
// labwc's text with no file at all.
QString labwcFallback();
// Writes the user's rc.xml (from the system-wide file where the user has none) with the
// touch element of device on output. False (with a warning) when nothing was written.
bool writeLabwcTouchConfig(const QString &device, const QString &output);

} // namespace DisplayConfigFiles
