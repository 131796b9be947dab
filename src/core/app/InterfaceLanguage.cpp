/*
 * Maps the interface-language choice to and from its stored key, and decides from that choice and
 * the desktop's language list whether the English interface is used. English and Chinese
 * round-trip through their keys; every other key falls back to Automatic, which is written as
 * "auto".
 */
#include "app/InterfaceLanguage.h"

#include <QRegularExpression>

namespace tgx {

QString InterfaceLanguageKey(InterfaceLanguage language)
{
    switch (language) {
    case InterfaceLanguage::English:
        return QStringLiteral("en");
    case InterfaceLanguage::Chinese:
        return QStringLiteral("zh");
    case InterfaceLanguage::Automatic:
        break;
    }
    return QStringLiteral("auto");
}

InterfaceLanguage InterfaceLanguageFromKey(const QString& key)
{
    // Trimmed and lower-cased first, so " ZH " reads as Chinese.
    const QString k = key.trimmed().toLower();
    if (k == QLatin1String("en"))
        return InterfaceLanguage::English;
    if (k == QLatin1String("zh"))
        return InterfaceLanguage::Chinese;
    return InterfaceLanguage::Automatic;
}

bool UsesEnglishInterface(InterfaceLanguage choice, const QStringList& desktopLanguages)
{
    if (choice != InterfaceLanguage::Automatic)
        return choice == InterfaceLanguage::English;
    if (desktopLanguages.isEmpty())
        return false;
    // "zh", "zh-CN", "zh_TW", "zh-Hans-CN"; "C", "POSIX", "C.UTF-8".
    const QString first = desktopLanguages.first().trimmed();
    // Only the part before the first '-', '_', '.' or '@' counts: "zh-Hans-CN" gives "zh",
    // "C.UTF-8" gives "c", "en_US" gives "en".
    const QString language = first.section(QRegularExpression(QStringLiteral("[-_.@]")), 0, 0).toLower();
    return !(language.isEmpty() || language == QLatin1String("zh") || language == QLatin1String("c") ||
             language == QLatin1String("posix"));
}

} // namespace tgx
