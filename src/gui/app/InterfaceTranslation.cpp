/*
 * Switches the interface to English by installing one application-wide translator that is loaded
 * on first use and kept for the program's life.
 */
#include "app/InterfaceTranslation.h"

#include "platform/ProgramInfo.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

namespace tgx {

namespace {

QTranslator& EnglishTranslator()
{
    static QTranslator translator;
    return translator;
}

} // namespace

QStringList DesktopLanguages()
{
    const QLocale system = QLocale::system();
    // Language C means the desktop names no language, so only "C" is reported.
    if (system.language() == QLocale::C)
        return {QStringLiteral("C")};
    return system.uiLanguages();
}

bool InstallEnglishInterface()
{
    QTranslator& translator = EnglishTranslator();
    // The file is loaded only while the translator is still empty, so a second install reuses what
    // the first one loaded.
    if (translator.isEmpty() &&
        !translator.load(QStringLiteral("tgx_en"), ProgramDir() + QStringLiteral("translations")))
        return false;
    return QCoreApplication::installTranslator(&translator);
}

void RemoveEnglishInterface()
{
    QCoreApplication::removeTranslator(&EnglishTranslator());
}

bool InstallInterfaceLanguage(InterfaceLanguage choice)
{
    return UsesEnglishInterface(choice, DesktopLanguages()) && InstallEnglishInterface();
}

} // namespace tgx
