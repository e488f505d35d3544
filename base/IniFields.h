#pragma once

#include "base/IniFile.h"

#include <QString>

#include <functional>
#include <initializer_list>
#include <vector>

namespace Orv {

// The ini keys of a settings value, each bound once to the member it keeps, so that
// loading and saving walk one table and cannot drift apart:
//
//     static const Orv::IniFields<TOrvMailGlobalSettings> Fields{
//         {"MailClientID", &TOrvMailGlobalSettings::MailClientID},
//         {"FilterValue", &TOrvMailGlobalSettings::FilterValue, clampFilterValue},
//     };
//     Fields.load(*this, ini, section);
//
// Loading keeps a member's current value when its key is missing, so the value's initial
// members are the defaults. A normalizer runs on the value read and on the value written.
// Text, integers and booleans use the ini file's own readers and writers.
template<typename Settings>
class IniFields
{
public:
    using TextNormalizer = QString (*)(const QString &);
    using IntegerNormalizer = int (*)(int);

    class Field
    {
    public:
        Field(const char *key, QString Settings::*member, TextNormalizer normalize = nullptr)
            : Field(key, member, normalize, normalize)
        {
        }
        Field(const char *key, int Settings::*member, IntegerNormalizer normalize = nullptr)
            : m_key(QLatin1String(key))
            , m_load([member, normalize](Settings &s, const IniFile &ini, const QString &section, const QString &key) {
                const int value = ini.readInteger(section, key, s.*member);
                s.*member = normalize ? normalize(value) : value;
            })
            , m_save([member, normalize](const Settings &s, IniFile &ini, const QString &section, const QString &key) {
                ini.writeInteger(section, key, normalize ? normalize(s.*member) : s.*member);
            })
        {
        }
        Field(const char *key, bool Settings::*member)
            : m_key(QLatin1String(key))
            , m_load([member](Settings &s, const IniFile &ini, const QString &section, const QString &key) {
                s.*member = ini.readBool(section, key, s.*member);
            })
            , m_save([member](const Settings &s, IniFile &ini, const QString &section, const QString &key) {
                ini.writeBool(section, key, s.*member);
            })
        {
        }

        // A switch kept as an integer that counts only when greater than 0 (a stored -1 is
        // off, where the boolean reader would say on); written as 1 or 0.
        static Field positive(const char *key, bool Settings::*member)
        {
            Field field(key, member);
            field.m_load = [member](Settings &s, const IniFile &ini, const QString &section, const QString &key) {
                s.*member = ini.readInteger(section, key, s.*member ? 1 : 0) > 0;
            };
            return field;
        }

        // Text that the file keeps in another form: `encode` on writing, `decode` on reading.
        static Field encoded(const char *key, QString Settings::*member, TextNormalizer decode, TextNormalizer encode)
        {
            return Field(key, member, decode, encode);
        }

        const QString &key() const { return m_key; }
        void load(Settings &settings, const IniFile &ini, const QString &section) const
        {
            m_load(settings, ini, section, m_key);
        }
        void save(const Settings &settings, IniFile &ini, const QString &section) const
        {
            m_save(settings, ini, section, m_key);
        }

    private:
        Field(const char *key, QString Settings::*member, TextNormalizer onRead, TextNormalizer onWrite)
            : m_key(QLatin1String(key))
            , m_load([member, onRead, onWrite](Settings &s, const IniFile &ini, const QString &section,
                                               const QString &key) {
                // The current value, in the file's form, is the default of a missing key.
                const QString current = onWrite ? onWrite(s.*member) : s.*member;
                const QString value = ini.readString(section, key, current);
                s.*member = onRead ? onRead(value) : value;
            })
            , m_save([member, onWrite](const Settings &s, IniFile &ini, const QString &section, const QString &key) {
                ini.writeString(section, key, onWrite ? onWrite(s.*member) : s.*member);
            })
        {
        }

        QString m_key;
        std::function<void(Settings &, const IniFile &, const QString &, const QString &)> m_load;
        std::function<void(const Settings &, IniFile &, const QString &, const QString &)> m_save;
    };

    IniFields(std::initializer_list<Field> fields)
        : m_fields(fields)
    {
    }

    void load(Settings &settings, const IniFile &ini, const QString &section) const
    {
        for (const Field &field : m_fields)
            field.load(settings, ini, section);
    }

    void save(const Settings &settings, IniFile &ini, const QString &section) const
    {
        for (const Field &field : m_fields)
            field.save(settings, ini, section);
    }

    // The keys in table order (the order a new file gets them in).
    QStringList keys() const
    {
        QStringList result;
        for (const Field &field : m_fields)
            result << field.key();
        return result;
    }

private:
    std::vector<Field> m_fields;
};

} // namespace Orv
