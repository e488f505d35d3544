/*
 * Reads and writes the browser settings in one section of an ini file, through a table that binds
 * each key to a member of DataInfoSettings. load starts from a default-constructed struct and lets
 * the table fill it from the file. save writes every field and then saves the file once. The
 * directory and both URLs go through functions that turn an empty value into its default; the
 * directory also gets a trailing slash.
 */
#include "infobrowser/DataInfoSettings.h"

#include "base/IniFields.h"
#include "base/Paths.h"

namespace InfoBrowser {

namespace {

const QString Section = QStringLiteral("OrvantaPlus");

QString withSlash(const QString &directory)
{
    // Adds at most one slash: "Plus" becomes "Plus/", and "Plus/" stays as it is.
    return directory.endsWith(u'/') ? directory : directory + u'/';
}

QString directoryOrDefault(const QString &directory)
{
    // An empty directory becomes the default, which already ends in a slash; any other value only
    // gets the slash.
    return directory.isEmpty() ? DataInfoSettings::defaultDirectory() : withSlash(directory);
}

QString urlOnlineOrDefault(const QString &url)
{
    return url.isEmpty() ? DataInfoSettings::defaultUrlOnline() : url;
}

QString urlUpdateOrDefault(const QString &url)
{
    return url.isEmpty() ? DataInfoSettings::defaultUrlUpdate() : url;
}

using Settings = DataInfoSettings;
using Field = Orv::IniFields<Settings>::Field;

const Orv::IniFields<Settings> Fields{
    {"TreeWidth", &Settings::treeWidth},
    Field::positive("Online", &Settings::online),
    {"Directory", &Settings::directory, directoryOrDefault},
    {"UrlOnline", &Settings::urlOnline, urlOnlineOrDefault},
    {"UrlUpdate", &Settings::urlUpdate, urlUpdateOrDefault},
    Field::positive("DblClickOpen", &Settings::dblClickOpen),
    {"TreeColor", &Settings::treeColor},
};

} // namespace

QString DataInfoSettings::defaultFileName()
{
    return Orv::programFile(QStringLiteral("OrvantaPlus.ini"));
}

QString DataInfoSettings::defaultDirectory()
{
    // The default directory carries the trailing slash, like any directory taken from the file.
    return withSlash(Orv::programFile(QStringLiteral("Plus")));
}

QString DataInfoSettings::defaultUrlOnline()
{
    return QStringLiteral("http://www.orvanta.cz/plus/index.htm");
}

QString DataInfoSettings::defaultUrlUpdate()
{
    return QStringLiteral("http://www.orvanta.cz/plus/orvantaplus.ini");
}

DataInfoSettings DataInfoSettings::load(const QString &fileName)
{
    const Orv::IniFile ini(fileName);
    DataInfoSettings settings;
    // Keys absent from the file leave the struct's initial values, for example treeWidth 150.
    Fields.load(settings, ini, Section);
    return settings;
}

void DataInfoSettings::save(const QString &fileName) const
{
    Orv::IniFile ini(fileName);
    Fields.save(*this, ini, Section);
    ini.save();
}

} // namespace InfoBrowser
