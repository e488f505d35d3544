/*
 * Writes firms, persons and their connections as rows into a test profile's database through the
 * profile's own connection, and reads subjects back by key. addFirm and addPerson take their key
 * from the profile's site and from one above the largest firm or person key of that site, then
 * insert the row under that key. addConnection takes its key from a counter instead, and points at
 * its owner through the owner's site and key pair. firstSubjects reads firm keys and then person
 * keys until it has the requested number.
 */
#include "testsupport/ContactBuilders.h"

#include "testsupport/TestProfile.h"

#include "contactdb/RowSet.h"

namespace Orv::Test {

namespace {

// Firms and persons share one sequence of keys, so that a key names one subject.
qint32 nextSubjectKey(TestProfile &profile)
{
    // Only rows of this profile's site are counted, because maxKey filters on the site column. An
    // empty table gives 0.
    const qint64 firms = profile.maxKey(QStringLiteral("FIRM"), QStringLiteral("CPCF"), QStringLiteral("CF"));
    const qint64 persons = profile.maxKey(QStringLiteral("PERSON"), QStringLiteral("CPCO"), QStringLiteral("CO"));
    // Example: firms up to 3 and persons up to 5 give key 6. An empty profile gives key 1 for its
    // first subject. The key is not reserved, so each insert must happen before the next call.
    return qint32(std::max(firms, persons) + 1);
}

} // namespace

Host::TContactObject addFirm(TestProfile &profile, const QString &firma, const QString &pforma, const QString &ulice,
                             const QString &misto, const QString &psc)
{
    // The key is computed before the INSERT runs. That INSERT is what raises the maximum for the
    // next call.
    const Host::TContactObject firm{Host::skFirm, {qint32(profile.site()), nextSubjectKey(profile)}};
    profile.connection().execute(QStringLiteral("INSERT INTO \"FIRM\" (\"CPCF\", \"CF\", \"FIRMA\", \"PFORMA\", "
                                                "\"ULICE\", \"MISTO\", \"PSC\") VALUES (?, ?, ?, ?, ?, ?, ?)"),
                                 {firm.key.cpc, firm.key.c, firma, pforma, ulice, misto, psc});
    return firm;
}

Host::TContactObject addPerson(TestProfile &profile, const QString &fname, const QString &sname, const QString &ftitul,
                               const QString &stitul)
{
    const Host::TContactObject person{Host::skPerson, {qint32(profile.site()), nextSubjectKey(profile)}};
    profile.connection().execute(QStringLiteral("INSERT INTO \"PERSON\" (\"CPCO\", \"CO\", \"FNAME\", \"SNAME\", "
                                                "\"FTITUL\", \"STITUL\") VALUES (?, ?, ?, ?, ?, ?)"),
                                 {person.key.cpc, person.key.c, fname, sname, ftitul, stitul});
    return person;
}

void addConnection(TestProfile &profile, const Host::TContactObject &owner, int spojtyp, int typ,
                   const QString &volacka, const QString &telefon)
{
    Db::Connection &db = profile.connection();
    // CS comes from its own counter and not from maxKey, so connection keys do not share the
    // sequence of subject keys.
    const qint64 cs = db.nextCounter(QStringLiteral("LASTCS"));
    // ID is derived from the owner's kind, so it differs between a firm's and a person's
    // connection. CPCS is the profile's site, and CPCX with CX is the owner's key.
    db.execute(QStringLiteral("INSERT INTO \"CONNECT\" (\"ID\", \"CPCS\", \"CS\", \"CPCX\", \"CX\", \"SPOJTYP\", "
                              "\"TYP\", \"VOLACKA\", \"TELEFON\") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               {Host::recordKind(Host::TKindRange::Connect, owner.kind), profile.site(), cs, owner.key.cpc, owner.key.c,
                spojtyp, typ, volacka, telefon});
}

void addAddress(TestProfile &profile, const Host::TContactObject &owner, const QString &address)
{
    // VOLACKA gets the fixed "mailto:" and TELEFON gets the address.
    addConnection(profile, owner, 1, 1, QStringLiteral("mailto:"), address);
}

Host::TContactObjectList firstSubjects(TestProfile &profile, int count)
{
    Host::TContactObjectList records;
    // Firms come first, and count is shared across both queries. With count 3 and two firms in the
    // profile, the result holds those two firms and then the first person.
    for (const auto &[kind, sql] :
         {std::pair{int(Host::skFirm), "SELECT \"CPCF\", \"CF\" FROM \"FIRM\" ORDER BY \"CF\""},
          std::pair{int(Host::skPerson), "SELECT \"CPCO\", \"CO\" FROM \"PERSON\" ORDER BY \"CO\""}}) {
        Db::RowSet rows = profile.connection().query(QLatin1String(sql));
        // The size test ends each loop as soon as count records are held. When the firms already
        // fill count, the person query still runs but adds nothing. A count of 0 or less gives an
        // empty list.
        for (rows.first(); !rows.eof() && records.size() < count; rows.next())
            records.append(Host::TContactObject{kind,
                                                {qint32(rows.value(rows.currentIndex(), 0).toInt()),
                                                 qint32(rows.value(rows.currentIndex(), 1).toInt())}});
    }
    return records;
}

} // namespace Orv::Test
