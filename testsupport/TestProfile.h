#pragma once

#include "contactdb/Connection.h"

#include <QTemporaryDir>

namespace Orv::Test {

// A new profile directory with a contact database of the real schema (the programs' own
// migrations), removed again with the object. Its own connection serves to set up and to
// inspect; the code under test may open the profile by path as the programs do.
// Throws EOrvError when the profile cannot be made.
class TestProfile
{
public:
    enum class Content {
        Empty,
        Demo, // the demo firms, persons and connections
    };
    static constexpr int Site = 7; // the site number a profile writes with by default

    explicit TestProfile(int site = Site, Content content = Content::Empty);
    TestProfile(const TestProfile &) = delete;
    TestProfile &operator=(const TestProfile &) = delete;

    QString path() const { return m_dir.path(); }
    int site() const { return m_site; }
    Db::Connection &connection() { return m_connection; }

    qint64 rowCount(const QString &table);
    qint64 counter(const QString &column); // a SITESET counter
    // The largest C of the table's rows written by this profile's site (0 without rows).
    qint64 maxKey(const QString &table, const QString &cpcColumn, const QString &cColumn);

private:
    QTemporaryDir m_dir;
    Db::Connection m_connection;
    int m_site;
};

} // namespace Orv::Test
