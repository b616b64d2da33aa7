// Start-up loading of the edition presets: the preset of the brand word, then MAKER.lupub over
// it (created from the preset when missing, its WEBSOCKET completed), then four of the values
// copied into the plain MAKER.txt that other programs read.
#pragma once

#include <QString>
#include <QStringList>

// Where MAKER.lupub is read and created on this platform.
QString makerLupubPath();

// The keys a new MAKER.lupub receives, in order.
QStringList makerKeys();

// Fills the statics of classVersion; runs once, before the message handler is installed.
void initMaker();
