<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>AnimationStrip</name>
    <message>
        <source>the strip&apos;s height (%1) is not a multiple of its width (%2), so it cannot be cut into square frames</source>
        <translation>the strip&apos;s height (%1) is not a multiple of its width (%2), so it cannot be cut into square frames</translation>
    </message>
    <message>
        <source>%1=%2 is not a number from %3 to %4</source>
        <translation>%1=%2 is not a number from %3 to %4</translation>
    </message>
</context>
<context>
    <name>BiomeTint</name>
    <message>
        <source>%1, line %2: %3</source>
        <translation>%1, line %2: %3</translation>
    </message>
    <message>
        <source>a tint line needs an image path, a tile number and a colour RRGGBB</source>
        <translation>a tint line needs an image path, a tile number and a colour RRGGBB</translation>
    </message>
    <message>
        <source>Cannot read %1: %2</source>
        <translation>Cannot read %1: %2</translation>
    </message>
</context>
<context>
    <name>CatalogueFile</name>
    <message>
        <source>imagelist.dat, line %1: &apos;%2&apos; is not a valid integer value</source>
        <translation>imagelist.dat, line %1: &apos;%2&apos; is not a valid integer value</translation>
    </message>
    <message>
        <source>imagelist.dat, line %1: %2 record needs %3 fields, it has %4</source>
        <translation>imagelist.dat, line %1: %2 record needs %3 fields, it has %4</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>The texturepack &quot;%1&quot; could not be found.</source>
        <translation>The texture pack &quot;%1&quot; could not be found.</translation>
    </message>
</context>
<context>
    <name>Config</name>
    <message>
        <source>The settings folder &quot;%1&quot; could not be created or is not writable.<byte value="xd"/>
Settings and working files cannot be saved there.</source>
        <translation>The settings folder &quot;%1&quot; could not be created or is not writable.<byte value="xd"/>
Settings and working files cannot be saved there.</translation>
    </message>
    <message>
        <source>Path to the minecraft-directory could not be found.<byte value="xd"/>
Please enter the Path manualy under Options.</source>
        <translation>The Minecraft folder could not be found.<byte value="xd"/>
Please enter its path manually under Options.</translation>
    </message>
    <message>
        <source>No main window to open the texturepack in.</source>
        <translation>There is no main window to open the texture pack in.</translation>
    </message>
    <message>
        <source>Error writing to configuration-file:<byte value="xd"/>
</source>
        <translation>Error writing to the configuration file:<byte value="xd"/>
</translation>
    </message>
</context>
<context>
    <name>ConvertTables</name>
    <message>
        <source>The table &quot;%1&quot; cannot be read at line %2: &quot;%3&quot;.</source>
        <translation>The table &quot;%1&quot; cannot be read at line %2: &quot;%3&quot;.</translation>
    </message>
</context>
<context>
    <name>DownloadFile</name>
    <message>
        <source>Could not create the file &quot;</source>
        <translation>Could not create the file &quot;</translation>
    </message>
    <message>
        <source>The file &quot;</source>
        <translation>The file &quot;</translation>
    </message>
    <message>
        <source>Not enough room on the disk for</source>
        <translation>Not enough room on the disk for</translation>
    </message>
    <message>
        <source>Could not write the file</source>
        <translation>Could not write the file</translation>
    </message>
    <message>
        <source>Could not write the file &quot;</source>
        <translation>Could not write the file &quot;</translation>
    </message>
</context>
<context>
    <name>ExternalEditWait</name>
    <message>
        <source>The edit was dropped, but the image file could not be put back as it was: </source>
        <translation>The edit was dropped, but the image file could not be restored: </translation>
    </message>
</context>
<context>
    <name>FileUtil</name>
    <message>
        <source>Cannot write &quot;%1&quot;: %2</source>
        <translation>Cannot write &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>Cannot read &quot;%1&quot;: %2</source>
        <translation>Cannot read &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>refusing to remove this folder</source>
        <translation>refusing to remove this folder</translation>
    </message>
    <message>
        <source>Error trying to delete directory <byte value="xd"/>
&quot;%1&quot;.<byte value="xd"/>
Message: %2</source>
        <translation>Error trying to delete directory <byte value="xd"/>
&quot;%1&quot;.<byte value="xd"/>
Message: %2</translation>
    </message>
</context>
<context>
    <name>GameOptions</name>
    <message>
        <source>Cannot write %1: the folder %2 does not exist.</source>
        <translation>Cannot write %1: the folder %2 does not exist.</translation>
    </message>
    <message>
        <source>The file %1 is read-only.</source>
        <translation>The file %1 is read-only.</translation>
    </message>
</context>
<context>
    <name>GameStart</name>
    <message>
        <source>%1 is TGX&apos;s demo game folder: there is no game in it to start.<byte value="xd"/>
Choose the folder of your game under 设置 (Options) -&gt; 杂项 -&gt; &quot;您的MINECRAFT文件夹:&quot;, then start it again.</source>
        <translation>%1 is TGX&apos;s demo game folder: there is no game in it to start.<byte value="xd"/>
Choose the folder of your game under Options -&gt; Miscellaneous -&gt; &quot;Your Minecraft folder:&quot;, then start it again.</translation>
    </message>
</context>
<context>
    <name>Group</name>
    <message>
        <source>Group &quot;%1&quot;: entry index out of bounds (%2)</source>
        <translation>Group &quot;%1&quot;: entry index out of bounds (%2)</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid integer value</source>
        <translation>&apos;%1&apos; is not a valid integer value</translation>
    </message>
</context>
<context>
    <name>GroupsFile</name>
    <message>
        <source>groups.dat, line %1: a group line needs a name, &quot;,&quot; and the tile numbers: &quot;%2&quot;</source>
        <translation>groups.dat, line %1: a group line needs a name, &quot;,&quot; and the tile numbers: &quot;%2&quot;</translation>
    </message>
</context>
<context>
    <name>IcoIo</name>
    <message>
        <source>Could not read the icon &quot;%1&quot;: %2</source>
        <translation>Could not read the icon &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>the icon entry is truncated</source>
        <translation>the icon entry is truncated</translation>
    </message>
    <message>
        <source>only 32-bit and PNG icon entries can be read</source>
        <translation>only 32-bit and PNG icon entries can be read</translation>
    </message>
    <message>
        <source>the icon entry has an invalid size</source>
        <translation>the icon entry has an invalid size</translation>
    </message>
    <message>
        <source>the file is not an icon</source>
        <translation>the file is not an icon</translation>
    </message>
    <message>
        <source>the icon directory is damaged</source>
        <translation>the icon directory is damaged</translation>
    </message>
    <message>
        <source>the icon entry lies outside the file</source>
        <translation>the icon entry lies outside the file</translation>
    </message>
</context>
<context>
    <name>ImageItem</name>
    <message>
        <source>%1: tile index out of bounds (%2)</source>
        <translation>%1: tile index out of bounds (%2)</translation>
    </message>
    <message>
        <source>%1: group index out of bounds (%2)</source>
        <translation>%1: group index out of bounds (%2)</translation>
    </message>
</context>
<context>
    <name>McModel</name>
    <message>
        <source>List index out of bounds (%1)</source>
        <translation>List index out of bounds (%1)</translation>
    </message>
</context>
<context>
    <name>NewPack</name>
    <message>
        <source>A texturepack named &quot;</source>
        <translation>A texture pack named &quot;</translation>
    </message>
    <message>
        <source>.zip&quot; already exists.<byte value="xd"/>
</source>
        <translation>.zip&quot; already exists.<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>Please choose another name.</source>
        <translation>Please choose another name.</translation>
    </message>
    <message>
        <source>The minecraft-directory is not set.<byte value="xd"/>
Please enter the Path under Options.</source>
        <translation>The Minecraft folder is not set.<byte value="xd"/>
Please enter it under Options.</translation>
    </message>
    <message>
        <source>The game archive &quot;</source>
        <translation>The game archive &quot;</translation>
    </message>
    <message>
        <source>&quot; could not be found.<byte value="xd"/>
Please check the minecraft-directory under Options.</source>
        <translation>&quot; could not be found.<byte value="xd"/>
Please check the Minecraft folder under Options.</translation>
    </message>
    <message>
        <source>The folder &quot;</source>
        <translation>The folder &quot;</translation>
    </message>
    <message>
        <source>&quot; could not be created.</source>
        <translation>&quot; could not be created.</translation>
    </message>
    <message>
        <source>The textures could not be taken out of the game archive.<byte value="xd"/>
</source>
        <translation>The textures could not be taken out of the game archive.<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>The texturepack &quot;</source>
        <translation>The texture pack &quot;</translation>
    </message>
    <message>
        <source>&quot; could not be written.<byte value="xd"/>
</source>
        <translation>&quot; could not be written.<byte value="xd"/>
</translation>
    </message>
</context>
<context>
    <name>PackBackup</name>
    <message>
        <source>Could not rename the backup &quot;%1&quot; to &quot;%2&quot;.</source>
        <translation>Could not rename the backup &quot;%1&quot; to &quot;%2&quot;.</translation>
    </message>
    <message>
        <source>The backup folder &quot;%1&quot; cannot be read.</source>
        <translation>The backup folder &quot;%1&quot; cannot be read.</translation>
    </message>
    <message>
        <source>Error during backup-operation: <byte value="xd"/>
</source>
        <translation>Error during the backup:<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>Could not remove the oldest backup &quot;%1&quot;.</source>
        <translation>Could not remove the oldest backup &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>The texturepack was not opened completely, so it is not saved over &quot;%1&quot;.</source>
        <translation>The texture pack was not opened completely, so it is not saved over &quot;%1&quot;.</translation>
    </message>
</context>
<context>
    <name>PackConvert</name>
    <message>
        <source>Could not create the folder &quot;%1&quot;.</source>
        <translation>Could not create the folder &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Could not put &quot;%1&quot; into the new pack: %2</source>
        <translation>Could not put &quot;%1&quot; into the new pack: %2</translation>
    </message>
    <message>
        <source>The pack &quot;%1&quot; would be written over itself; choose another name for the converted pack.</source>
        <translation>The pack &quot;%1&quot; would be written over itself; choose another name for the converted pack.</translation>
    </message>
    <message>
        <source>Could not create a working folder: %1</source>
        <translation>Could not create a working folder: %1</translation>
    </message>
    <message>
        <source>Nothing of &quot;%1&quot; could be carried over; no pack was written.</source>
        <translation>Nothing of &quot;%1&quot; could be carried over; no pack was written.</translation>
    </message>
</context>
<context>
    <name>PackConvertCommands</name>
    <message>
        <source>正在转换 %1...</source>
        <translation>Converting %1...</translation>
    </message>
    <message>
        <source>-----材质-----</source>
        <translation>----- Pack -----</translation>
    </message>
    <message>
        <source>导出材质为</source>
        <translation>E&amp;xport Pack As</translation>
    </message>
    <message>
        <source>1.5 格式...</source>
        <translation>&amp;1.5 Texture Pack...</translation>
    </message>
    <message>
        <source>1.6 资源包...</source>
        <translation>1.&amp;6 Resource Pack...</translation>
    </message>
    <message>
        <source>导出材质</source>
        <translation>Export Pack</translation>
    </message>
    <message>
        <source>The texturepack could not be exported: </source>
        <translation>The texture pack could not be exported: </translation>
    </message>
    <message>
        <source>&quot;%1&quot; is a resource pack of the newer game (1.6 and later), which TGX does not edit.<byte value="xd"/>
Bring it back to the old layout in a new texturepack &quot;%2&quot; beside it, and open that?</source>
        <translation>&quot;%1&quot; is a resource pack for newer versions of the game (1.6 and later), which TGX does not edit.<byte value="xd"/>
Convert it back to the old layout as a new texture pack &quot;%2&quot; next to it, and open that?</translation>
    </message>
    <message>
        <source>&quot;%1&quot; exists already. Replace it with the new import?</source>
        <translation>&quot;%1&quot; already exists. Replace it with the new import?</translation>
    </message>
</context>
<context>
    <name>PackCopy</name>
    <message>
        <source>The image %1 would lie outside the working folder %2; nothing was copied.</source>
        <translation>The image %1 would lie outside the working folder %2; nothing was copied.</translation>
    </message>
    <message>
        <source>The image file %1 does not exist; nothing was copied.</source>
        <translation>The image file %1 does not exist; nothing was copied.</translation>
    </message>
    <message>
        <source>Could not create the folder %1 for %2; nothing was copied.</source>
        <translation>Could not create the folder %1 for %2; nothing was copied.</translation>
    </message>
</context>
<context>
    <name>PackList</name>
    <message>
        <source>The folder &quot;</source>
        <translation>The folder &quot;</translation>
    </message>
    <message>
        <source>&quot; could not be created.</source>
        <translation>&quot; could not be created.</translation>
    </message>
    <message>
        <source>The icon of &quot;</source>
        <translation>The icon of &quot;</translation>
    </message>
    <message>
        <source>&quot; could not be renamed to &quot;</source>
        <translation>&quot; could not be renamed to &quot;</translation>
    </message>
    <message>
        <source>The pack.png of &quot;</source>
        <translation>The pack.png of &quot;</translation>
    </message>
    <message>
        <source>&quot; is too large for an icon (%1 x %2).</source>
        <translation>&quot; is too large for an icon (%1 x %2).</translation>
    </message>
</context>
<context>
    <name>PackWorkspace</name>
    <message>
        <source>Could not create the folder </source>
        <translation>Could not create the folder </translation>
    </message>
    <message>
        <source>Could not lock &quot;%1&quot;: %2</source>
        <translation>Could not lock &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>There are too many texturepacks named &quot;%1&quot;.</source>
        <translation>There are too many texture packs named &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Could not create the lock file </source>
        <translation>Could not create the lock file </translation>
    </message>
</context>
<context>
    <name>PictureFile</name>
    <message>
        <source>Could not read the image &quot;%1&quot;: the picture is %2 x %3 pixels, more than %4 on a side</source>
        <translation>Could not read the image &quot;%1&quot;: the picture is %2 x %3 pixels, more than %4 on a side.</translation>
    </message>
    <message>
        <source>Could not read the image &quot;%1&quot;: %2</source>
        <translation>Could not read the image &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>Could not write the image &quot;%1&quot;: %2</source>
        <translation>Could not write the image &quot;%1&quot;: %2</translation>
    </message>
</context>
<context>
    <name>PngIo</name>
    <message>
        <source>Could not read the PNG image &quot;%1&quot;: %2</source>
        <translation>Could not read the PNG image &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>the picture has no pixels</source>
        <translation>the picture has no pixels</translation>
    </message>
    <message>
        <source>the picture is %1 x %2 pixels, more than %3 on a side</source>
        <translation>the picture is %1 x %2 pixels, more than %3 on a side</translation>
    </message>
    <message>
        <source>out of memory</source>
        <translation>out of memory</translation>
    </message>
    <message>
        <source>the image data is too short for %1 x %2 pixels</source>
        <translation>the image data is too short for %1 x %2 pixels</translation>
    </message>
    <message>
        <source>not enough memory for %1 x %2 pixels</source>
        <translation>not enough memory for %1 x %2 pixels</translation>
    </message>
    <message>
        <source>the file is not a PNG image</source>
        <translation>the file is not a PNG image</translation>
    </message>
    <message>
        <source>the file is truncated</source>
        <translation>the file is truncated</translation>
    </message>
    <message>
        <source>the header chunk is missing</source>
        <translation>the header chunk is missing</translation>
    </message>
    <message>
        <source>the header is damaged</source>
        <translation>the header is damaged</translation>
    </message>
    <message>
        <source>Cannot read &quot;%1&quot;: %2</source>
        <translation>Cannot read &quot;%1&quot;: %2</translation>
    </message>
</context>
<context>
    <name>PngWrite</name>
    <message>
        <source>the picture</source>
        <translation>the picture</translation>
    </message>
    <message>
        <source>Could not write the PNG image &quot;%1&quot;: the picture is empty</source>
        <translation>Could not write the PNG image &quot;%1&quot;: the picture is empty</translation>
    </message>
    <message>
        <source>Could not write the PNG image &quot;%1&quot;: out of memory</source>
        <translation>Could not write the PNG image &quot;%1&quot;: out of memory</translation>
    </message>
    <message>
        <source>Could not write the PNG image &quot;%1&quot;: %2</source>
        <translation>Could not write the PNG image &quot;%1&quot;: %2</translation>
    </message>
</context>
<context>
    <name>TexturePack</name>
    <message>
        <source>Error opening the texturepack.<byte value="xd"/>
Message: </source>
        <translation>Error opening the texture pack.<byte value="xd"/>
Message: </translation>
    </message>
    <message>
        <source>This texturepack has already been opened.</source>
        <translation>This texture pack has already been opened.</translation>
    </message>
    <message>
        <source>Could not create the folder </source>
        <translation>Could not create the folder </translation>
    </message>
    <message>
        <source>Image index out of bounds (%1)</source>
        <translation>Image index out of bounds (%1)</translation>
    </message>
</context>
<context>
    <name>UpdateAddress</name>
    <message>
        <source>The update server &quot;</source>
        <translation>The update server &quot;</translation>
    </message>
</context>
<context>
    <name>VersionFile</name>
    <message>
        <source>The version file is larger than %1 KB.</source>
        <translation>The version file is larger than %1 KB.</translation>
    </message>
    <message>
        <source>The version file is not a text file.</source>
        <translation>The version file is not a text file.</translation>
    </message>
    <message>
        <source>The version file names no valid version: </source>
        <translation>The version file names no valid version: </translation>
    </message>
</context>
<context>
    <name>ZipArchive</name>
    <message>
        <source>Could not open the archive &quot;%1&quot;: %2</source>
        <translation>Could not open the archive &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>Could not read the archive &quot;%1&quot;: %2</source>
        <translation>Could not read the archive &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>The archive entry &quot;%1&quot; would be written outside the pack&apos;s folder.</source>
        <translation>The archive entry &quot;%1&quot; would be written outside the pack&apos;s folder.</translation>
    </message>
    <message>
        <source>Could not remove the link &quot;%1&quot; that stands where the archive writes.</source>
        <translation>Could not remove the link &quot;%1&quot; that stands where the archive writes.</translation>
    </message>
    <message>
        <source>Could not create the folder &quot;%1&quot;.</source>
        <translation>Could not create the folder &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Could not write &quot;%1&quot;: %2</source>
        <translation>Could not write &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>Could not read &quot;%1&quot; from the archive &quot;%2&quot;: %3</source>
        <translation>Could not read &quot;%1&quot; from the archive &quot;%2&quot;: %3</translation>
    </message>
    <message>
        <source>The archive &quot;%1&quot; is damaged: &quot;%2&quot; unpacks to more than the %3 bytes it states.</source>
        <translation>The archive &quot;%1&quot; is damaged: &quot;%2&quot; unpacks to more than the %3 bytes it states.</translation>
    </message>
    <message>
        <source>Could not add &quot;%1&quot; to the archive: %2</source>
        <translation>Could not add &quot;%1&quot; to the archive: %2</translation>
    </message>
    <message>
        <source>The archive &quot;%1&quot; unpacks to far more than a texture pack holds (%2 MiB); it is not opened.</source>
        <translation>The archive &quot;%1&quot; unpacks to far more than a texture pack holds (%2 MiB); it is not opened.</translation>
    </message>
    <message>
        <source>Could not write the archive &quot;%1&quot;: %2</source>
        <translation>Could not write the archive &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>There is no file in &quot;%1&quot; to put into the archive &quot;%2&quot;.</source>
        <translation>There is no file in &quot;%1&quot; to put into the archive &quot;%2&quot;.</translation>
    </message>
</context>
<context>
    <name>tgx::HttpTransfer</name>
    <message>
        <source>The server sent nothing for %1 seconds.</source>
        <translation>The server sent nothing for %1 seconds.</translation>
    </message>
    <message>
        <source>The server sent more than %1 KB for &quot;%2&quot;.</source>
        <translation>The server sent more than %1 KB for &quot;%2&quot;.</translation>
    </message>
    <message>
        <source>The transfer of &quot;%1&quot; broke off after %2 of %3 bytes.</source>
        <translation>The transfer of &quot;%1&quot; broke off after %2 of %3 bytes.</translation>
    </message>
    <message>
        <source>The server answered %1%2 for &quot;%3&quot;.</source>
        <translation>The server answered %1%2 for &quot;%3&quot;.</translation>
    </message>
    <message>
        <source>Could not fetch &quot;%1&quot;: %2</source>
        <translation>Could not fetch &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>The downloaded file does not have the expected SHA-256 digest.</source>
        <translation>The downloaded file does not have the expected SHA-256 digest.</translation>
    </message>
    <message>
        <source>The transfer was cancelled.</source>
        <translation>The transfer was cancelled.</translation>
    </message>
</context>
<context>
    <name>tgx::PackDocument</name>
    <message>
        <source>No image is shown, so there is nothing to change.</source>
        <translation>No image is shown, so there is nothing to change.</translation>
    </message>
    <message>
        <source>Texturepack %1 has no image number %2.</source>
        <translation>Texture pack %1 has no image number %2.</translation>
    </message>
    <message>
        <source>Texturepack %1 has no image %2 to paste into. Copy the whole image first.</source>
        <translation>Texture pack %1 has no image %2 to paste into. Copy the whole image first.</translation>
    </message>
    <message>
        <source>The image %1 of texturepack %2 has no tile %3 to paste into.</source>
        <translation>The image %1 of texture pack %2 has no tile %3 to paste into.</translation>
    </message>
    <message>
        <source>The image %1 of texturepack %2 has no group %3 to paste into.</source>
        <translation>The image %1 of texture pack %2 has no group %3 to paste into.</translation>
    </message>
    <message>
        <source>The group %1 of texturepack %2 has no pixels to paste into.</source>
        <translation>The group %1 of texture pack %2 has no pixels to paste into.</translation>
    </message>
    <message>
        <source>The picture shown is not an image of the catalogue, so it has no place in another texturepack.</source>
        <translation>The picture shown is not an image of the catalogue, so it has no place in another texture pack.</translation>
    </message>
</context>
<context>
    <name>tgx::PackWindowManager</name>
    <message>
        <source>There is no other texturepack open to link with.</source>
        <translation>There is no other texture pack open to link with.</translation>
    </message>
    <message>
        <source>This window shows no texturepack to copy from.</source>
        <translation>This window shows no texture pack to copy from.</translation>
    </message>
    <message>
        <source>There is no other texturepack open at place %1.</source>
        <translation>There is no other texture pack open at position %1.</translation>
    </message>
    <message>
        <source>Texturepack %1 is waiting for an external editor. Finish that edit first.</source>
        <translation>Texture pack %1 is waiting for an external editor. Finish that edit first.</translation>
    </message>
</context>
<context>
    <name>tgx::PreviewPanel</name>
    <message>
        <source>Information:</source>
        <translation>Information: </translation>
    </message>
    <message>
        <source>Dieser PNG-Typ in der Datei:<byte value="xd"/>
&quot;%1&quot;<byte value="xd"/>
wird nicht unterstützt.</source>
        <translation>This PNG type in the file:<byte value="xd"/>
&quot;%1&quot;<byte value="xd"/>
is not supported.</translation>
    </message>
</context>
<context>
    <name>tgx::PreviewViews</name>
    <message>
        <source>播放动画</source>
        <translation>Animate</translation>
    </message>
    <message>
        <source>Play the pack&apos;s animation strip of the picked tile</source>
        <translation>Play the pack&apos;s animation strip of the picked tile</translation>
    </message>
    <message>
        <source>墙面</source>
        <translation>Wall</translation>
    </message>
    <message>
        <source>A 3 x 3 wall of the block, and the tile 3 x 3, to show the seams</source>
        <translation>A 3 x 3 wall of the block, and the tile 3 x 3, to show the seams</translation>
    </message>
    <message>
        <source>生物群系颜色</source>
        <translation>Biome Tint</translation>
    </message>
    <message>
        <source>Colour grass, leaves and the like as the game does in plains</source>
        <translation>Colour grass, leaves and the like as the game does in plains</translation>
    </message>
    <message>
        <source>The animation strip cannot be played.<byte value="xd"/>
</source>
        <translation>The animation strip cannot be played.<byte value="xd"/>
</translation>
    </message>
</context>
<context>
    <name>tgx::TUpdate</name>
    <message>
        <source>This program&apos;s own version: </source>
        <translation>This program&apos;s own version: </translation>
    </message>
</context>
<context>
    <name>tgx::TfAbout</name>
    <message>
        <source>TGX - 关于</source>
        <translation>TGX - About</translation>
    </message>
    <message>
        <source>作者: </source>
        <translation>Authors: </translation>
    </message>
    <message>
        <source>TGX 开发组</source>
        <translation>The TGX developers</translation>
    </message>
    <message>
        <source>语言:</source>
        <translation>Language:</translation>
    </message>
    <message>
        <source>C++17 / Qt 6，界面中文</source>
        <translation>C++17 / Qt 6, English interface</translation>
    </message>
    <message>
        <source>网址:</source>
        <translation>Website:</translation>
    </message>
    <message>
        <source>随源代码发布 (README.md)</source>
        <translation>Published with the source code (README.md)</translation>
    </message>
    <message>
        <source>好的</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>tgx::TfConvertReport</name>
    <message>
        <source>转换报告</source>
        <translation>Conversion Report</translation>
    </message>
    <message>
        <source>保存...</source>
        <translation>Save...</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>The report could not be saved: </source>
        <translation>The report could not be saved: </translation>
    </message>
</context>
<context>
    <name>tgx::TfEditor</name>
    <message>
        <source>TGX - 编辑</source>
        <translation>TGX - Editor</translation>
    </message>
    <message>
        <source>Colour strip: a click takes the colour under the pointer for the pen</source>
        <translation>Colour strip: click to take the colour under the pointer for the pen</translation>
    </message>
    <message>
        <source>Canvas</source>
        <translation>Canvas</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>Move</source>
        <translation>Move</translation>
    </message>
    <message>
        <source>Pen</source>
        <translation>Pen</translation>
    </message>
    <message>
        <source>Erasor</source>
        <translation>Eraser</translation>
    </message>
    <message>
        <source>Wand</source>
        <translation>Wand</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Update</translation>
    </message>
    <message>
        <source>Zoom (Z): a click zooms in, a right click zooms out, a drag down or up zooms in or out</source>
        <translation>Zoom (Z): click to zoom in, right-click to zoom out, drag down or up to zoom in or out</translation>
    </message>
    <message>
        <source>Move: drag the picture (hold Space for it in any tool)</source>
        <translation>Move: drag the picture (hold Space to do this with any tool)</translation>
    </message>
    <message>
        <source>Pen: paints in the pen colour inside the selection</source>
        <translation>Pen: paints in the pen colour inside the selection</translation>
    </message>
    <message>
        <source>Eraser: makes pixels transparent inside the selection</source>
        <translation>Eraser: makes pixels transparent inside the selection</translation>
    </message>
    <message>
        <source>Wand (W): selects the area of similar colour; a right click or Esc removes the selection, Delete clears what it holds</source>
        <translation>Wand (W): selects an area of similar colour; right-click or Esc removes the selection, Delete clears its contents</translation>
    </message>
    <message>
        <source>Put the picture back into the pack</source>
        <translation>Put the picture back into the pack</translation>
    </message>
    <message>
        <source>Drawing colour</source>
        <translation>Drawing colour</translation>
    </message>
    <message>
        <source>Colour under the pointer</source>
        <translation>Colour under the pointer</translation>
    </message>
    <message>
        <source>Picker</source>
        <translation>Picker</translation>
    </message>
    <message>
        <source>Picker: a click on a pixel or on the colour strip takes its colour for the pen</source>
        <translation>Picker: click a pixel or the colour strip to take its colour for the pen</translation>
    </message>
    <message>
        <source>Navigator: a click shows that part, a double click fits the picture</source>
        <translation>Navigator: click to show that part, double-click to fit the picture</translation>
    </message>
    <message>
        <source>Pos: </source>
        <translation>Position: </translation>
    </message>
    <message>
        <source>PenColor:</source>
        <translation>Pen colour:</translation>
    </message>
    <message>
        <source>Pen colour (click to choose one)</source>
        <translation>Pen colour (click to choose one)</translation>
    </message>
    <message>
        <source>Zoom:</source>
        <translation>Zoom:</translation>
    </message>
    <message>
        <source>显示网格</source>
        <translation>Show Grid</translation>
    </message>
    <message>
        <source>Fit Window</source>
        <translation>&amp;Fit to Window</translation>
    </message>
    <message>
        <source>原始尺寸</source>
        <translation>&amp;Actual Size</translation>
    </message>
</context>
<context>
    <name>tgx::TfEditorOptions</name>
    <message>
        <source>完成</source>
        <translation>Done</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>编辑器名字:</source>
        <translation>Editor name:</translation>
    </message>
    <message>
        <source>Editor-Exe的路径:</source>
        <translation>Path to the editor program:</translation>
    </message>
    <message>
        <source>TGX - Options - Add Editor</source>
        <translation>TGX - Options - Add Editor</translation>
    </message>
    <message>
        <source>TGX - Options - Edit Editor </source>
        <translation>TGX - Options - Edit Editor </translation>
    </message>
</context>
<context>
    <name>tgx::TfMain</name>
    <message>
        <source>TGX - Tegula</source>
        <translation>TGX - Tegula</translation>
    </message>
    <message>
        <source>文件</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>转到</source>
        <translation>&amp;Windows</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>&amp;Options</translation>
    </message>
    <message>
        <source>关于</source>
        <translation>&amp;About</translation>
    </message>
    <message>
        <source>打开材质...</source>
        <translation>&amp;Open Pack...</translation>
    </message>
    <message>
        <source>创建新材质...</source>
        <translation>&amp;New Pack...</translation>
    </message>
    <message>
        <source>关闭程序</source>
        <translation>&amp;Quit</translation>
    </message>
    <message>
        <source>版本 </source>
        <translation>Version </translation>
    </message>
    <message>
        <source>测试</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>升级可用的</source>
        <translation>Update available</translation>
    </message>
    <message>
        <source>Version </source>
        <translation>Version </translation>
    </message>
    <message>
        <source>No update server is set.<byte value="xd"/>
Enter its address as &quot;updateserver&quot; under [Options] in %1, for example updateserver=http://updates.example.org</source>
        <translation>No update server is set.<byte value="xd"/>
Enter its address as &quot;updateserver&quot; under [Options] in %1, for example updateserver=http://updates.example.org</translation>
    </message>
    <message>
        <source>The update check failed:<byte value="xd"/>
</source>
        <translation>The update check failed:<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>Update %1 available!</source>
        <translation>Update %1 available!</translation>
    </message>
    <message>
        <source>There is a new version available.<byte value="xd"/>
Your version : %1<byte value="xd"/>
New version : %2<byte value="xd"/>
Do you want to proceed to the update-window now?</source>
        <translation>A new version is available.<byte value="xd"/>
Your version: %1<byte value="xd"/>
New version: %2<byte value="xd"/>
Do you want to open the update window now?</translation>
    </message>
    <message>
        <source>No update found.</source>
        <translation>No update found.</translation>
    </message>
    <message>
        <source>Create Texturepack</source>
        <translation>New Texture Pack</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>Your modifications to texturepack &quot;%1&quot; have not been saved.<byte value="xd"/>
Please check for them.</source>
        <translation>Your changes to texture pack &quot;%1&quot; have not been saved.<byte value="xd"/>
Please check them.</translation>
    </message>
    <message>
        <source>Texturepack &quot;%1&quot; has an unsaved image.<byte value="xd"/>
Please check for it.</source>
        <translation>Texture pack &quot;%1&quot; has an unsaved image.<byte value="xd"/>
Please check it.</translation>
    </message>
</context>
<context>
    <name>tgx::TfOpen</name>
    <message>
        <source>TGX - 打开材质</source>
        <translation>TGX - Open Pack</translation>
    </message>
    <message>
        <source>好的</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>浏览...</source>
        <translation>Browse...</translation>
    </message>
    <message>
        <source>Open a texturepack archive from any folder</source>
        <translation>Open a texture pack archive from any folder</translation>
    </message>
    <message>
        <source>尚未设置MINECRAFT文件夹 (设置 &gt; 杂项)。</source>
        <translation>The Minecraft folder has not been set yet (Options &gt; Miscellaneous).</translation>
    </message>
    <message>
        <source>没有找到材质包文件夹: </source>
        <translation>Texture pack folder not found: </translation>
    </message>
    <message>
        <source>此文件夹中没有材质包 (*.zip): </source>
        <translation>There are no texture packs (*.zip) in this folder: </translation>
    </message>
    <message>
        <source>Some texturepacks could not be read; they are listed without their icon:<byte value="xd"/>
</source>
        <translation>Some texture packs could not be read; they are listed without their icons:<byte value="xd"/>
</translation>
    </message>
</context>
<context>
    <name>tgx::TfOptions</name>
    <message>
        <source>TGX - 设置</source>
        <translation>TGX - Options</translation>
    </message>
    <message>
        <source>杂项</source>
        <translation>Miscellaneous</translation>
    </message>
    <message>
        <source>图像编辑</source>
        <translation>Image Editors</translation>
    </message>
    <message>
        <source>升级</source>
        <translation>Updates</translation>
    </message>
    <message>
        <source>好的</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>您的MINECRAFT文件夹:</source>
        <translation>Your Minecraft folder:</translation>
    </message>
    <message>
        <source>内置像素编辑器</source>
        <translation>Built-in pixel editor</translation>
    </message>
    <message>
        <source>Shows &quot;Internal Editor&quot; in the image menu of the pack windows</source>
        <translation>Shows &quot;Internal Editor&quot; in the image menu of the pack windows</translation>
    </message>
    <message>
        <source>自动</source>
        <translation>Automatic</translation>
    </message>
    <message>
        <source>English</source>
        <translation>English</translation>
    </message>
    <message>
        <source>中文</source>
        <translation>Chinese</translation>
    </message>
    <message>
        <source>界面语言:</source>
        <translation>Interface language:</translation>
    </message>
    <message>
        <source>(下次启动时生效)</source>
        <translation>(takes effect at the next start)</translation>
    </message>
    <message>
        <source>激活</source>
        <translation>Active</translation>
    </message>
    <message>
        <source>名字</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>路径</source>
        <translation>Path</translation>
    </message>
    <message>
        <source>增加</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>编辑</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>切换可用</source>
        <translation>Toggle Active</translation>
    </message>
    <message>
        <source>清除</source>
        <translation>Remove</translation>
    </message>
    <message>
        <source>图像编辑器</source>
        <translation>Image editors</translation>
    </message>
    <message>
        <source>在启动时检查更新</source>
        <translation>Check for updates at startup</translation>
    </message>
    <message>
        <source>立即检查更新</source>
        <translation>Check for Updates Now</translation>
    </message>
</context>
<context>
    <name>tgx::TfSearch</name>
    <message>
        <source>TGX - 搜索</source>
        <translation>TGX - Search</translation>
    </message>
    <message>
        <source>好的</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>tgx::TfTexturePack</name>
    <message>
        <source>Image view</source>
        <translation>Image view</translation>
    </message>
    <message>
        <source>Tile preview</source>
        <translation>Tile preview</translation>
    </message>
    <message>
        <source>3D preview</source>
        <translation>3D preview</translation>
    </message>
    <message>
        <source>Tile list</source>
        <translation>Tile list</translation>
    </message>
    <message>
        <source>Tile filter</source>
        <translation>Tile filter</translation>
    </message>
    <message>
        <source>Image list</source>
        <translation>Image list</translation>
    </message>
    <message>
        <source>图像:</source>
        <translation>Image:</translation>
    </message>
    <message>
        <source>选择群组</source>
        <translation>Select Group</translation>
    </message>
    <message>
        <source>搜索</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>激活链接</source>
        <translation>Link</translation>
    </message>
    <message>
        <source>开始Minecraft</source>
        <translation>Start Minecraft</translation>
    </message>
    <message>
        <source>保存图像</source>
        <translation>Save Image</translation>
    </message>
    <message>
        <source>保存材质</source>
        <translation>Save Pack</translation>
    </message>
    <message>
        <source>  图像:  </source>
        <translation>  Image:  </translation>
    </message>
    <message>
        <source>更改分辨率</source>
        <translation>Change Resolution</translation>
    </message>
    <message>
        <source>背景</source>
        <translation>Background</translation>
    </message>
    <message>
        <source>  方块:  </source>
        <translation>  Tile:  </translation>
    </message>
    <message>
        <source>方块ID:</source>
        <translation>Tile ID:</translation>
    </message>
    <message>
        <source>Wx H:</source>
        <translation>W x H:</translation>
    </message>
    <message>
        <source>X x Y :</source>
        <translation>X x Y:</translation>
    </message>
    <message>
        <source>Background</source>
        <translation>Background</translation>
    </message>
    <message>
        <source>图片大小: </source>
        <translation>Image size: </translation>
    </message>
    <message>
        <source>砖块大小: </source>
        <translation>Tile size: </translation>
    </message>
    <message>
        <source>Image has been modified. Close texturepack anyway and loose modifications?</source>
        <translation>The image has been modified. Close the texture pack anyway and lose the changes?</translation>
    </message>
    <message>
        <source>Texturepack has been modified. Close texturepack anyway and loose modifications?</source>
        <translation>The texture pack has been modified. Close it anyway and lose the changes?</translation>
    </message>
    <message>
        <source>Could not create the folder %1</source>
        <translation>Could not create the folder %1</translation>
    </message>
    <message>
        <source>-----选择-----</source>
        <translation>----- Selection -----</translation>
    </message>
    <message>
        <source>将选中内容复制到</source>
        <translation>&amp;Copy Selection To</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>-----图像-----</source>
        <translation>----- Image -----</translation>
    </message>
    <message>
        <source>复制图像到</source>
        <translation>Copy &amp;Image To</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>O&amp;ptions</translation>
    </message>
    <message>
        <source>标记以外区域</source>
        <translation>&amp;Mark Outside Selection</translation>
    </message>
    <message>
        <source>动画选择屏蔽</source>
        <translation>&amp;Animate Selection</translation>
    </message>
    <message>
        <source>Internal Editor</source>
        <translation>Internal Edi&amp;tor</translation>
    </message>
    <message>
        <source>Error opening the file.<byte value="xd"/>
Message: </source>
        <translation>Error opening the file.<byte value="xd"/>
Message: </translation>
    </message>
    <message>
        <source>Not possible while in group-mode.</source>
        <translation>Not possible in group mode.</translation>
    </message>
    <message>
        <source>如果你完成编辑
点击&quot;更新图片&quot;保存改动
或
点击&quot;取消更新&quot;丢弃改动</source>
        <translation>When you have finished editing,
click &quot;Update Image&quot; to keep the changes
or
&quot;Cancel Update&quot; to discard them</translation>
    </message>
    <message>
        <source>更新图片</source>
        <translation>Update Image</translation>
    </message>
    <message>
        <source>取消更新</source>
        <translation>Cancel Update</translation>
    </message>
    <message>
        <source>The image editor could not be started: </source>
        <translation>The image editor could not be started: </translation>
    </message>
    <message>
        <source>Path to image-editor not found.<byte value="xd"/>
Path the program was looking for: </source>
        <translation>Image editor not found.<byte value="xd"/>
The program looked for: </translation>
    </message>
    <message>
        <source><byte value="xd"/>
You can view/change editors under options.</source>
        <translation><byte value="xd"/>
You can view and change the editors under Options.</translation>
    </message>
    <message>
        <source>Path to image-editor not found.<byte value="xd"/>
Path the program was looking for was: </source>
        <translation>Image editor not found.<byte value="xd"/>
The program looked for: </translation>
    </message>
    <message>
        <source><byte value="xd"/>
You can view/change these settings under options.</source>
        <translation><byte value="xd"/>
You can view and change these settings under Options.</translation>
    </message>
    <message>
        <source>The image %1 is not shown any more, so the edit was not taken back. The edited picture is in %2</source>
        <translation>The image %1 is no longer shown, so the edit was not taken back. The edited picture is in %2</translation>
    </message>
    <message>
        <source>The image is being edited in an external editor. Finish that edit first (&quot;更新图片&quot; or &quot;取消更新&quot;).</source>
        <translation>The image is being edited in an external editor. Finish that edit first (&quot;Update Image&quot; or &quot;Cancel Update&quot;).</translation>
    </message>
    <message>
        <source>Minecraft is already running!</source>
        <translation>Minecraft is already running!</translation>
    </message>
    <message>
        <source>There are unsaved modifications.<byte value="xd"/>
Continue anyway?</source>
        <translation>There are unsaved changes.<byte value="xd"/>
Continue anyway?</translation>
    </message>
    <message>
        <source>Could not start the game: </source>
        <translation>Could not start the game: </translation>
    </message>
    <message>
        <source>Could not copy into %1.<byte value="xd"/>
Error: </source>
        <translation>Could not copy into %1.<byte value="xd"/>
Error: </translation>
    </message>
    <message>
        <source>The texturepack is not open any more.</source>
        <translation>The texture pack is no longer open.</translation>
    </message>
    <message>
        <source>There is no other texturepack open to link with.</source>
        <translation>There is no other texture pack open to link with.</translation>
    </message>
    <message>
        <source>There is no other texturepack open at place %1.</source>
        <translation>There is no other texture pack open at position %1.</translation>
    </message>
    <message>
        <source>The display gave no OpenGL context for the 3D preview.</source>
        <translation>The display provided no OpenGL context for the 3D preview.</translation>
    </message>
    <message>
        <source>显示3D预览</source>
        <translation>Show 3D Preview</translation>
    </message>
    <message>
        <source>环绕</source>
        <translation>Rotate</translation>
    </message>
    <message>
        <source>Background of the 3D preview</source>
        <translation>Background of the 3D preview</translation>
    </message>
    <message>
        <source>No OpenGL context can be made on this display.</source>
        <translation>No OpenGL context can be created on this display.</translation>
    </message>
    <message>
        <source>OpenGl initialization failed.<byte value="xd"/>
Message: </source>
        <translation>OpenGL initialization failed.<byte value="xd"/>
Message: </translation>
    </message>
    <message>
        <source> ( Tilesize = %1 x %1 )</source>
        <translation> (tile size %1 x %1)</translation>
    </message>
    <message>
        <source>The image has been changed. <byte value="xd"/>
Altering the resolution resolves in loosing these changes.<byte value="xd"/>
Do you want to continue and loosing changes?</source>
        <translation>The image has been changed.<byte value="xd"/>
Changing the resolution will lose these changes.<byte value="xd"/>
Do you want to continue and lose the changes?</translation>
    </message>
    <message>
        <source>Image-resolution has been changed to [%1 x %2].</source>
        <translation>The image resolution has been changed to %1 x %2.</translation>
    </message>
    <message>
        <source>Nothing to save.</source>
        <translation>Nothing to save.</translation>
    </message>
    <message>
        <source>The texturepack &quot;%1&quot; was changed by another program since it was opened or last saved.<byte value="xd"/>
Overwrite it anyway? The changed archive is kept among the backups.</source>
        <translation>The texture pack &quot;%1&quot; has been changed by another program since it was opened or last saved.<byte value="xd"/>
Overwrite it anyway? The changed archive is kept among the backups.</translation>
    </message>
    <message>
        <source>Could not save the pack.<byte value="xd"/>
Error: </source>
        <translation>Could not save the pack.<byte value="xd"/>
Error: </translation>
    </message>
    <message>
        <source><byte value="xd"/>
Please be shure that minecraft is NOT running.</source>
        <translation><byte value="xd"/>
Please be sure that Minecraft is NOT running.</translation>
    </message>
    <message>
        <source>... and %1 more</source>
        <translation>... and %1 more</translation>
    </message>
    <message>
        <source>The last time this texturepack was open, these files were saved but never packed into the archive (the program did not end normally):<byte value="xd"/>
%1<byte value="xd"/>
<byte value="xd"/>
Keep them?<byte value="xd"/>
Yes = Keep them as unsaved changes of the texturepack<byte value="xd"/>
No = Throw them away</source>
        <translation>The last time this texture pack was open, these files were saved but never packed into the archive (the program did not exit normally):<byte value="xd"/>
%1<byte value="xd"/>
<byte value="xd"/>
Keep them?<byte value="xd"/>
Yes = Keep them as unsaved changes to the texture pack<byte value="xd"/>
No = Discard them</translation>
    </message>
    <message>
        <source>Image has been modified.<byte value="xd"/>
Ok = Save image and go on.<byte value="xd"/>
Ignore = Go on without saving<byte value="xd"/>
Abort = Stop loading image</source>
        <translation>The image has been modified.<byte value="xd"/>
OK = Save the image and continue<byte value="xd"/>
Ignore = Continue without saving<byte value="xd"/>
Abort = Stop loading the image</translation>
    </message>
    <message>
        <source>在编辑器中打开</source>
        <comment>selection</comment>
        <translation>&amp;Open in Editor</translation>
    </message>
    <message>
        <source>更换图像文件...</source>
        <comment>selection</comment>
        <translation>&amp;Replace with File...</translation>
    </message>
    <message>
        <source>在编辑器中打开</source>
        <comment>image</comment>
        <translation>Open Image in &amp;Editor</translation>
    </message>
    <message>
        <source>更换图像文件...</source>
        <comment>image</comment>
        <translation>Replace Image with &amp;File...</translation>
    </message>
    <message>
        <source>更换图像文件...</source>
        <comment>file dialog</comment>
        <translation>Replace with File</translation>
    </message>
    <message>
        <source>Saved %1 (保存材质 puts it into the archive)</source>
        <translation>Saved %1 (Save Pack puts it into the archive)</translation>
    </message>
    <message>
        <source>Saved %1: the archive already held every change</source>
        <translation>Saved %1: the archive already held every change</translation>
    </message>
    <message>
        <source>Saved %1: %2 entries</source>
        <translation>Saved %1: %2 entries</translation>
    </message>
    <message>
        <source>, the previous archive kept as %1</source>
        <translation>, the previous archive kept as %1</translation>
    </message>
    <message>
        <source>Save the image into the pack&apos;s working folder (%1)</source>
        <translation>Save the image into the pack&apos;s working folder (%1)</translation>
    </message>
    <message>
        <source>Save the pack into its archive, keeping a backup (%1)</source>
        <translation>Save the pack into its archive, keeping a backup (%1)</translation>
    </message>
    <message>
        <source>Find a tile by name in every image (%1)</source>
        <translation>Find a tile by name in every image (%1)</translation>
    </message>
    <message>
        <source>Choose the image to show (%1 opens another pack; %2 undoes a change)</source>
        <translation>Choose the image to show (%1 opens another pack; %2 undoes a change)</translation>
    </message>
    <message>
        <source>Select a group of tiles that belong together</source>
        <translation>Select a group of tiles that belong together</translation>
    </message>
    <message>
        <source>Link the open packs: a tile picked here is picked in the others</source>
        <translation>Link the open packs: a tile picked here is picked in the others</translation>
    </message>
    <message>
        <source>Start the game with this pack chosen</source>
        <translation>Start the game with this pack chosen</translation>
    </message>
    <message>
        <source>Change the tile size of the shown image</source>
        <translation>Change the tile size of the shown image</translation>
    </message>
    <message>
        <source>Show the image on a background colour</source>
        <translation>Show the image on a background colour</translation>
    </message>
    <message>
        <source>Background colour of the image (click to choose)</source>
        <translation>Background colour of the image (click to choose)</translation>
    </message>
    <message>
        <source>Show the tile on a background colour</source>
        <translation>Show the tile on a background colour</translation>
    </message>
    <message>
        <source>Background colour of the tile (click to choose)</source>
        <translation>Background colour of the tile (click to choose)</translation>
    </message>
    <message>
        <source>Show the picked tile as a block in 3D</source>
        <translation>Show the picked tile as a block in 3D</translation>
    </message>
    <message>
        <source>Turn the block (or drag it with the mouse)</source>
        <translation>Turn the block (or drag it with the mouse)</translation>
    </message>
    <message>
        <source>Background colour of the 3D view (click to choose)</source>
        <translation>Background colour of the 3D view (click to choose)</translation>
    </message>
    <message>
        <source>筛选</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source>Show only the tiles whose names hold this text</source>
        <translation>Show only the tiles whose names hold this text</translation>
    </message>
    <message>
        <source>材质文件已被其他程序更改</source>
        <translation>Another program changed the pack file</translation>
    </message>
    <message>
        <source>Another program changed the archive since it was opened or saved here</source>
        <translation>Another program changed the archive since it was opened or saved here</translation>
    </message>
    <message>
        <source>重新打开</source>
        <translation>Reopen</translation>
    </message>
    <message>
        <source>Close this window and open the archive as it is now</source>
        <translation>Close this window and open the archive as it is now</translation>
    </message>
    <message>
        <source>Hide this bar (saving still asks before it overwrites the archive)</source>
        <translation>Hide this bar (saving still asks before it overwrites the archive)</translation>
    </message>
    <message>
        <source>%1 was changed by another program, and the image has unsaved changes here.<byte value="xd"/>
Yes = Keep the picture shown here (the other version is kept as %2)<byte value="xd"/>
No = Show the other program&apos;s version</source>
        <translation>%1 was changed by another program, and the image has unsaved changes here.<byte value="xd"/>
Yes = Keep the picture shown here (the other version is kept as %2)<byte value="xd"/>
No = Show the other program&apos;s version</translation>
    </message>
</context>
<context>
    <name>tgx::TfUpdate</name>
    <message>
        <source>TGX - 升级</source>
        <translation>TGX - Update</translation>
    </message>
    <message>
        <source>下载安装器</source>
        <translation>Download Installer</translation>
    </message>
    <message>
        <source>下载Zip</source>
        <translation>Download ZIP</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>你的版本:</source>
        <translation>Your version:</translation>
    </message>
    <message>
        <source>升级版本:</source>
        <translation>New version:</translation>
    </message>
    <message>
        <source>信息:</source>
        <translation>Information:</translation>
    </message>
    <message>
        <source>The update server names no installer to download.</source>
        <translation>The update server names no installer to download.</translation>
    </message>
    <message>
        <source>The update server names the installer &quot;%1&quot;, which is not a plain file name. Nothing was downloaded.</source>
        <translation>The update server names the installer &quot;%1&quot;, which is not a plain file name. Nothing was downloaded.</translation>
    </message>
    <message>
        <source>The installer &quot;%1&quot; cannot be verified: the update server gives no SHA-256 digest for it. Nothing was downloaded.</source>
        <translation>The installer &quot;%1&quot; cannot be verified: the update server gives no SHA-256 digest for it. Nothing was downloaded.</translation>
    </message>
    <message>
        <source>Install update now?</source>
        <translation>Install the update now?</translation>
    </message>
    <message>
        <source>The installer &quot;%1&quot; could not be started.</source>
        <translation>The installer &quot;%1&quot; could not be started.</translation>
    </message>
    <message>
        <source>The update server names no ZIP archive to download.</source>
        <translation>The update server names no ZIP archive to download.</translation>
    </message>
    <message>
        <source>The update server names the ZIP archive &quot;%1&quot;, which is not a plain file name. Nothing was downloaded.</source>
        <translation>The update server names the ZIP archive &quot;%1&quot;, which is not a plain file name. Nothing was downloaded.</translation>
    </message>
    <message>
        <source>Zipfile saved to &quot;%1&quot;. Open the file now?</source>
        <translation>ZIP file saved to &quot;%1&quot;. Open the file now?</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; could not be opened.</source>
        <translation>The file &quot;%1&quot; could not be opened.</translation>
    </message>
    <message>
        <source>The downloaded installer could not be verified.</source>
        <translation>The downloaded installer could not be verified.</translation>
    </message>
    <message>
        <source>The download of &quot;%1&quot; was cancelled. Nothing was saved.</source>
        <translation>The download of &quot;%1&quot; was cancelled. Nothing was saved.</translation>
    </message>
    <message>
        <source>The download of &quot;%1&quot; failed: %2 Nothing was saved.</source>
        <translation>The download of &quot;%1&quot; failed: %2 Nothing was saved.</translation>
    </message>
</context>
</TS>
