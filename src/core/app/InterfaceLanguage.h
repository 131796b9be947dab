#pragma once

#include <QString>
#include <QStringList>

namespace tgx {

// The language of the interface as the user chose it in the options; Automatic follows the desktop.
enum class InterfaceLanguage { Automatic, English, Chinese };

// The choice as TGX.cfg keeps it ("auto", "en", "zh"); an unknown text reads as Automatic.
QString InterfaceLanguageKey(InterfaceLanguage language);
InterfaceLanguage InterfaceLanguageFromKey(const QString& key);

// Whether the interface is shown in English rather than in its own texts. Automatic looks at the
// desktop's first UI language ("en-US", "zh-Hans-CN", "C"): English unless it is Chinese, or the
// C/POSIX locale (scripted runs and tests), or the desktop names none.
bool UsesEnglishInterface(InterfaceLanguage choice, const QStringList& desktopLanguages);

} // namespace tgx
