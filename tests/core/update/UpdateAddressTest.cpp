/*
 * These tests check that UpdateServerAddress reduces a server setting to a scheme, host and
 * optional port. It trims blanks, lowercases the host and drops a trailing slash, and raises an
 * error for anything else. The version file and download addresses are built from that server, and
 * IsPlainFileName accepts only bare file names.
 */
#include "update/UpdateAddress.h"

#include "support/RaisedText.h"

#include <gtest/gtest.h>

using namespace tgx;
using namespace tgx::test;

namespace {

TEST(UpdateAddress, ServerSettingIsSchemeAndHostOnly)
{
    EXPECT_EQ(UpdateServerAddress("http://updates.example.org"), "http://updates.example.org");
    EXPECT_EQ(UpdateServerAddress(" https://Updates.Example.org/ "), "https://updates.example.org");
    EXPECT_EQ(UpdateServerAddress("http://127.0.0.1:8080"), "http://127.0.0.1:8080");
    // The refused inputs lack a scheme, use a scheme other than http or https, have no host, or
    // carry a path, query or user info.
    for (const char* bad :
         {"", "updates.example.org", "file:///etc", "ftp://example.org", "http://", "http://example.org/path",
          "http://example.org?x=1", "http://user:pw@example.org", "javascript:alert(1)"}) {
        EXPECT_TRUE(RaisedText([&] { UpdateServerAddress(bad); }).startsWith("The update server \"")) << bad;
    }
}

TEST(UpdateAddress, VersionFileAndDownloadAddresses)
{
    const QString server = "http://updates.example.org";
    EXPECT_EQ(VersionFolder(server) + "/" + VersionFileName(),
              "http://updates.example.org/downloads/files/tgx_version.txt");
    EXPECT_EQ(DownloadAddress(server, "tgx_setup_0.4.2.exe").toString(QUrl::FullyEncoded),
              "http://updates.example.org/downloads/download.php?datei=tgx_setup_0.4.2.exe&website=update");
    // A name cannot add query keys or cut the address short.
    EXPECT_EQ(
        DownloadAddress(server, "a&website=x#b c.zip").toString(QUrl::FullyEncoded),
        "http://updates.example.org/downloads/download.php?datei=a%26website%3Dx%23b%20c.zip&website=update");
}

TEST(UpdateAddress, OnlyPlainFileNames)
{
    // Leading or inner ".." is allowed. Only exactly "." or "..", slashes, backslashes, drive
    // colons and control characters are refused.
    for (const char* good : {"tgx_setup.exe", "tgx 0.4.2.zip", "..hidden", "a..b"})
        EXPECT_TRUE(IsPlainFileName(good)) << good;
    for (const char* bad :
         {"", ".", "..", "../x.exe", "sub/x.exe", "/etc/passwd", "..\\x.exe", "C:\\x.exe", "x\n.exe", "x\t"})
        EXPECT_FALSE(IsPlainFileName(bad)) << bad;
}

} // namespace
