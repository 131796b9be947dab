/*
 * Turns the bytes fetched from the update server into a VersionFile. The data is first checked for
 * size and for UTF-8 text, then split into lines whose "|"-separated fields fill the record
 * members. A separate lookup compares a download's digest with the recorded one. ReadVersionFile
 * must see the whole file at once, since later records overwrite earlier ones.
 */
#include "update/VersionFile.h"

#include "app/DataLines.h"
#include "app/Utils.h"
#include "platform/Error.h"

#include <QCoreApplication>
#include <QStringDecoder>

namespace tgx {

namespace {

// 32 bytes from 64 hex digits; empty for anything else.
QByteArray DigestFromHex(const QString& hex)
{
    // The length is checked first, so fromHex only ever sees exactly 64 characters that are all
    // hex digits; anything else, including a blank or a stray letter, gives an empty array.
    if (hex.size() != 64)
        return {};
    for (const QChar c : hex) {
        if (!((c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
              (c >= QLatin1Char('a') && c <= QLatin1Char('f')) ||
              (c >= QLatin1Char('A') && c <= QLatin1Char('F'))))
            return {};
    }
    return QByteArray::fromHex(hex.toLatin1());
}

void CheckIsText(const QByteArray& data)
{
    if (data.size() > kVersionFileLimit)
        throw Error(QCoreApplication::translate("VersionFile", "The version file is larger than %1 KB.")
                        .arg(kVersionFileLimit / 1024));
    // A NUL byte marks binary data at once; otherwise the whole buffer must decode as UTF-8
    // without an error.
    bool text = !data.contains('\0');
    if (text) {
        QStringDecoder decoder(QStringDecoder::Utf8);
        const QString decoded = decoder.decode(data);
        text = !decoder.hasError();
    }
    if (!text)
        throw Error(QCoreApplication::translate("VersionFile", "The version file is not a text file."));
}

} // namespace

VersionFile ReadVersionFile(const QByteArray& data)
{
    CheckIsText(data);
    VersionFile file;
    file.Lines = SplitDataLines(data);
    QStringList fields;
    for (const QString& line : file.Lines) {
        SplitString(line, QLatin1Char('|'), fields);
        if (fields.size() < 2)
            continue;
        const QString& kind = fields[0];
        if (kind == QLatin1String("version")) {
            file.Version = RaiseWithPrefix(
                QCoreApplication::translate("VersionFile", "The version file names no valid version: "),
                [&] { return ParseVersionNumbers(fields[1]); });
            file.HasVersion = true;
        } else if (kind == QLatin1String("setup")) {
            file.SetupFile = fields[1];
            file.HasSetup = true;
        } else if (kind == QLatin1String("zip")) {
            file.ZipFile = fields[1];
            file.HasZip = true;
        } else if (kind == QLatin1String("t")) {
            file.InfoLines.append(fields[1]);
        } else if (kind == QLatin1String("sha256") && fields.size() >= 3) {
            const QByteArray digest = DigestFromHex(fields[2]);
            // A bad digest also drops any valid one that an earlier line gave for the same file,
            // so the last sha256 line for a name decides.
            if (digest.isEmpty())
                file.Sha256.remove(fields[1]);
            else
                file.Sha256.insert(fields[1], digest);
        }
    }
    return file;
}

bool DigestMatches(const QHash<QString, QByteArray>& records, const QString& fileName,
                   const QByteArray& digest)
{
    const auto it = records.constFind(fileName);
    // A name without a record gives false, and so does an empty digest to check.
    return it != records.constEnd() && !digest.isEmpty() && *it == digest;
}

} // namespace tgx
