// The languages of the compiled translations, both ways: the LANGUAGE word that MAKER.lupub stores
// (which also names the translation file) and the two-letter code the factory page shows.
#pragma once

#include <QString>

namespace LanguageTable {

// "GER" → "de", ...; any other word gives "fr".
QString codeForSetting(const QString &setting);
// "de" → "GER", ...; any other code gives "FRA".
QString settingForCode(const QString &code);

} // namespace LanguageTable
