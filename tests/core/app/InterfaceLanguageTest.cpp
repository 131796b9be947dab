/*
 * Tests how the interface language is chosen. Automatic gives English only when the first desktop
 * language is neither a Chinese tag (in any case, with - or _) nor C, POSIX, C.UTF-8 or empty. An
 * explicit English or Chinese choice ignores the desktop list. Keys round-trip, and unrecognised
 * key text falls back to Automatic.
 */
#include "app/InterfaceLanguage.h"

#include <gtest/gtest.h>

using namespace tgx;

TEST(InterfaceLanguageTest, AutomaticFollowsTheDesktopsFirstLanguage)
{
    const struct
    {
        QStringList desktop;
        bool english;
    } cases[] = {
        {{"en-US", "zh-CN"}, true}, {{"de-DE"}, true},    {{"en"}, true},  {{"zh-CN", "en-US"}, false},
        {{"zh-Hans-CN"}, false},    {{"zh_TW"}, false},   {{"ZH"}, false}, {{"C"}, false},
        {{"POSIX"}, false},         {{"C.UTF-8"}, false}, {{}, false},     {{""}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UsesEnglishInterface(InterfaceLanguage::Automatic, c.desktop), c.english)
            << c.desktop.join(',').toStdString();
}

TEST(InterfaceLanguageTest, AChoiceOverridesTheDesktop)
{
    EXPECT_TRUE(UsesEnglishInterface(InterfaceLanguage::English, {"zh-CN"}));
    EXPECT_TRUE(UsesEnglishInterface(InterfaceLanguage::English, {"C"}));
    EXPECT_FALSE(UsesEnglishInterface(InterfaceLanguage::Chinese, {"en-US"}));
}

TEST(InterfaceLanguageTest, KeysReadBackAndUnknownTextsAreAutomatic)
{
    for (const InterfaceLanguage l :
         {InterfaceLanguage::Automatic, InterfaceLanguage::English, InterfaceLanguage::Chinese})
        EXPECT_EQ(InterfaceLanguageFromKey(InterfaceLanguageKey(l)), l);
    // Keys are matched after trimming spaces and without regard to case.
    EXPECT_EQ(InterfaceLanguageFromKey(" EN "), InterfaceLanguage::English);
    EXPECT_EQ(InterfaceLanguageFromKey("fr"), InterfaceLanguage::Automatic);
    EXPECT_EQ(InterfaceLanguageFromKey(""), InterfaceLanguage::Automatic);
}
