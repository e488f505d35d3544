/*
 * Maps ContactInfo to and from the "Main" section of an INI file through Orv::IniFile, one key per
 * member. The overloads without an argument use the file that fileName() places in the program
 * directory. read starts from a default-constructed ContactInfo and passes each integer member's
 * default to readInteger, so a missing file or key leaves that member as declared. write puts
 * every member back under the same keys and ends with save().
 */
#include "hostapi/ContactInfo.h"

#include "base/IniFile.h"
#include "base/Paths.h"

#include <QDir>

namespace Host {

namespace {

// These key names are shared with the other programs that read the file, so renaming one breaks
// them.
constexpr char Section[] = "Main";
constexpr char SubjectIdKey[] = "SubjectID";
constexpr char CpcxKey[] = "CPCX";
constexpr char CxKey[] = "CX";
constexpr char SubjectNameKey[] = "SubjectName";
constexpr char ProfilIdKey[] = "ProfilID";
constexpr char ProfilNameKey[] = "ProfilName";
constexpr char ProfilPathKey[] = "ProfilPath";
constexpr char UserNameKey[] = "UserName";
constexpr char DomNameKey[] = "DomName";

} // namespace

QString ContactInfo::fileName()
{
    return Orv::programFile(QStringLiteral("ContactInfo.ini"));
}

ContactInfo ContactInfo::read()
{
    return read(fileName());
}

ContactInfo ContactInfo::read(const QString &filePath)
{
    ContactInfo info;
    const Orv::IniFile ini(filePath);
    const QString section = QLatin1String(Section);
    const auto integer = [&](const char *key, int defaultValue) {
        return ini.readInteger(section, QLatin1String(key), defaultValue);
    };
    const auto string = [&](const char *key) { return ini.readString(section, QLatin1String(key)); };
    // The kind and both key parts fall back separately: a file holding only SubjectID=1 reads as
    // kind 1 with key {-1, -1}.
    info.subject = {integer(SubjectIdKey, info.subject.kind),
                    {integer(CpcxKey, info.subject.key.cpc), integer(CxKey, info.subject.key.c)}};
    info.subjectName = string(SubjectNameKey);
    info.site = integer(ProfilIdKey, info.site);
    info.profileName = string(ProfilNameKey);
    info.profilePath = string(ProfilPathKey);
    info.userName = string(UserNameKey);
    info.domName = string(DomNameKey);
    return info;
}

void ContactInfo::write() const
{
    write(fileName());
}

void ContactInfo::write(const QString &filePath) const
{
    Orv::IniFile ini(filePath);
    const QString section = QLatin1String(Section);
    ini.writeInteger(section, QLatin1String(SubjectIdKey), subject.kind);
    ini.writeInteger(section, QLatin1String(CpcxKey), subject.key.cpc);
    ini.writeInteger(section, QLatin1String(CxKey), subject.key.c);
    ini.writeString(section, QLatin1String(SubjectNameKey), subjectName);
    ini.writeInteger(section, QLatin1String(ProfilIdKey), site);
    ini.writeString(section, QLatin1String(ProfilNameKey), profileName);
    // Readers open the profile by this path from another working directory.
    ini.writeString(section, QLatin1String(ProfilPathKey),
                    profilePath.isEmpty() ? QString() : QDir(profilePath).absolutePath());
    ini.writeString(section, QLatin1String(UserNameKey), userName);
    ini.writeString(section, QLatin1String(DomNameKey), domName);
    ini.save();
}

} // namespace Host
