#include "LanguageTable.h"

#include <array>

namespace {

struct Language
{
    const char *setting;
    const char *code;
};

constexpr std::array<Language, 7> kLanguages { {
    { "GER", "de" },
    { "ELL", "el" },
    { "ESP", "es" },
    { "FRA", "fr" },
    { "ITL", "it" },
    { "DUT", "nl" },
    { "US", "en" },
} };

} // namespace

namespace LanguageTable {

QString codeForSetting(const QString &setting)
{
    for (const Language &language : kLanguages) {
        if (setting == QLatin1String(language.setting))
            return QString::fromLatin1(language.code);
    }
    return QStringLiteral("fr");
}

QString settingForCode(const QString &code)
{
    for (const Language &language : kLanguages) {
        if (code == QLatin1String(language.code))
            return QString::fromLatin1(language.setting);
    }
    return QStringLiteral("FRA");
}

} // namespace LanguageTable
