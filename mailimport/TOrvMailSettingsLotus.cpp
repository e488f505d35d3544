/*
 * Adds the Notes password to the shared client settings in section "notes7". Load and save run the
 * base class part first, then the one-field table. That table's encoded field pairs
 * unscramblePassword for reading with scramblePassword for writing. clone copies the concrete
 * type, so a downloader keeps the password.
 */
#include "mailimport/TOrvMailSettingsLotus.h"

#include "base/IniFields.h"

namespace Mail {

namespace {

int hexValue(QChar c)
{
    // Maps a hex digit of either case to 0..15. Anything else gives -1, which stops
    // unscramblePassword.
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    return -1;
}

using Settings = TOrvMailSettingsLotus;

const Orv::IniFields<Settings> Fields{
    Orv::IniFields<Settings>::Field::encoded("Password", &Settings::Password, Settings::unscramblePassword,
                                             Settings::scramblePassword),
};

} // namespace

QString TOrvMailSettingsLotus::GetSection() const
{
    return QStringLiteral("notes7");
}

std::unique_ptr<TOrvMailClientSettings> TOrvMailSettingsLotus::clone() const
{
    return std::make_unique<TOrvMailSettingsLotus>(*this);
}

bool TOrvMailSettingsLotus::LoadFromIni(const Orv::IniFile &ini)
{
    TOrvMailClientSettings::LoadFromIni(ini);
    Fields.load(*this, ini, GetSection());
    return true;
}

bool TOrvMailSettingsLotus::SaveToIni(Orv::IniFile &ini) const
{
    TOrvMailClientSettings::SaveToIni(ini);
    Fields.save(*this, ini, GetSection());
    return true;
}

QString TOrvMailSettingsLotus::scramblePassword(const QString &password)
{
    QByteArray bytes = password.toUtf8();
    // The cast to quint8 before the XOR keeps bytes above 0x7F from being sign-extended where char
    // is signed.
    for (char &byte : bytes)
        byte = char(quint8(byte) ^ ScrambleKey);
    // Two digits per byte, so a 5-byte UTF-8 password is stored as 10 characters.
    return QString::fromLatin1(bytes.toHex().toUpper());
}

QString TOrvMailSettingsLotus::unscramblePassword(const QString &text)
{
    QByteArray bytes;
    // Reads only whole pairs. For "ABC" one pair is read and the lone "C" is ignored. For "AB4G"
    // reading stops at "4G", so only the first byte is kept.
    for (qsizetype i = 0; i + 1 < text.size(); i += 2) {
        const int high = hexValue(text.at(i));
        const int low = hexValue(text.at(i + 1));
        if (high < 0 || low < 0)
            break;
        bytes.append(char(quint8(high * 16 + low) ^ ScrambleKey));
    }
    // When reading stops partway through a multi-byte character, fromUtf8 turns the broken
    // sequence into replacement characters.
    return QString::fromUtf8(bytes);
}

} // namespace Mail
