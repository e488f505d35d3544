/*
 * Tests THolder, a base that loads one range of a table's records into memory, tracks edits,
 * additions and deletions, and stores them all together with Post. ConnectHolder ties it to one
 * firm's CONNECT rows through the index, range and new-record values it overrides. The helpers
 * read stored state afresh through a second holder, count CONNECT rows and read the LASTCS
 * counter, which the tests expect to grow by one for each new record stored. The tests cover
 * loading only one firm's rows, posting and reloading, refusing changes another writer made first,
 * and a failure at every step through FaultLoop.
 */
#include "hostapi/THolder.h"

#include "hostapi/TContactObject.h"
#include "hostapi/TDataProfil.h"
#include "hostapi/TProfil.h"

#include "testsupport/FaultLoop.h"
#include "testsupport/OpenedProfile.h"

#include "contactdb/Table.h"

#include "base/Errors.h"

#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;
using Orv::Test::OpenedProfile;

namespace {

// The connections of one firm, the way the detail views hold them.
class ConnectHolder : public Host::THolder
{
public:
    // The same 61 passed to the base appears as the ID in holderRange and newRecordValues, so
    // records added here fall inside the range this holder loads.
    ConnectHolder(Db::Connection &connection, Host::TRecordKey firm)
        : THolder(connection, u"CONNECT"_s, 61)
        , m_firm(firm)
    {
    }

    int DisplayListAdd(const QString &address)
    {
        // addRecord returns the index of the new record in records(); after one of two records is
        // deleted, the next addition gets index 1.
        return addRecord({{u"SPOJTYP"_s, 1}, {u"TYP"_s, 1}, {u"VOLACKA"_s, u"mailto:"_s}, {u"TELEFON"_s, address}});
    }
    void DisplayListEdit(int index, const QString &address) { editRecord(index, {{u"TELEFON"_s, address}}); }
    void DisplayListDel(int index) { deleteRecord(index); }

    QStringList addresses() const
    {
        QStringList result;
        for (const Host::THolderRecord &record : records())
            result.append(record.value(u"TELEFON"_s).toString());
        return result;
    }

protected:
    QString holderIndex() const override { return u"iSUBJEKT_SPOJENI"_s; }
    // These three values match the ID, CPCX and CX set on new records, so only this firm's
    // connections are loaded.
    QVariantList holderRange() const override { return {61, m_firm.cpc, m_firm.c}; }
    // Supplies the columns every added record needs so that, once stored, it falls inside
    // holderRange.
    QVariantMap newRecordValues() const override
    {
        return {{u"ID"_s, 61}, {u"CPCX"_s, m_firm.cpc}, {u"CX"_s, m_firm.c}};
    }

private:
    Host::TRecordKey m_firm;
};

Db::Connection &database(const OpenedProfile &profile)
{
    return profile.profile().Data().connection();
}

QStringList storedAddresses(Db::Connection &db, Host::TRecordKey firm)
{
    // A new holder reads what is stored in the database, not the in-memory state of the holder
    // under test.
    ConnectHolder holder(db, firm);
    holder.Load();
    QStringList addresses = holder.addresses();
    // Sorting makes comparisons independent of the order in which rows load.
    addresses.sort();
    return addresses;
}

qint64 connectRows(Db::Connection &db)
{
    return db.scalar(u"SELECT count(*) FROM \"CONNECT\""_s).toLongLong();
}

qint64 connectCounter(Db::Connection &db)
{
    return db.scalar(u"SELECT \"LASTCS\" FROM \"SITESET\""_s).toLongLong();
}

// A firm with two stored addresses, loaded into a holder.
struct LoadedFirm
{
    Host::TRecordKey firm;
    std::unique_ptr<ConnectHolder> holder;
};

LoadedFirm loadedFirm(OpenedProfile &profile, int index)
{
    // subjects(index + 1) must return at least index + 1 subjects, so the one at index exists.
    const Host::TRecordKey firm = profile.subjects(index + 1).at(index).key;
    auto holder = std::make_unique<ConnectHolder>(database(profile), firm);
    holder->Load();
    // Any existing connections are deleted so each firm starts with exactly the two known
    // addresses.
    while (!holder->records().isEmpty())
        holder->DisplayListDel(0);
    holder->DisplayListAdd(u"alfa@firma.cz"_s);
    holder->DisplayListAdd(u"beta@firma.cz"_s);
    holder->Post();
    return {firm, std::move(holder)};
}

} // namespace

class tst_THolder : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void loadsOnlyItsCardsRecords();
    void postStoresEveryChangeAndReloads();
    void postWithoutChangesStoresNothing();
    void refusesWhatAnotherWriterChanged_data();
    void refusesWhatAnotherWriterChanged();
    void failedPostStoresNothing();
};

void tst_THolder::loadsOnlyItsCardsRecords()
{
    OpenedProfile profile;
    const LoadedFirm first = loadedFirm(profile, 0);
    const LoadedFirm second = loadedFirm(profile, 1);
    // The extra address belongs to the second firm only, giving it three stored rows against the
    // first firm's two.
    second.holder->DisplayListAdd(u"gama@jinde.cz"_s);
    QVERIFY(second.holder->Post());

    // Load must emit afterLoad exactly once.
    QSignalSpy loaded(first.holder.get(), &Host::THolder::afterLoad);
    first.holder->Load();
    QCOMPARE(loaded.count(), 1);
    QCOMPARE(first.holder->addresses(), (QStringList{u"alfa@firma.cz"_s, u"beta@firma.cz"_s}));
    QCOMPARE(second.holder->addresses().size(), 3);
    // Right after a load, nothing counts as modified and no record counts as new.
    QVERIFY(!first.holder->isModified());
    for (const Host::THolderRecord &record : first.holder->records())
        QVERIFY(!record.isNew());
}

void tst_THolder::postStoresEveryChangeAndReloads()
{
    OpenedProfile profile;
    Db::Connection &db = database(profile);
    const LoadedFirm loaded = loadedFirm(profile, 0);
    // The row count and counter are taken after loadedFirm has posted, so they are the baseline
    // for this test's changes.
    const qint64 rows = connectRows(db);
    const qint64 counter = connectCounter(db);

    ConnectHolder &holder = *loaded.holder;
    holder.DisplayListEdit(0, u"alfa.nova@firma.cz"_s);
    holder.DisplayListDel(1);
    // After deleting index 1 only one record is left, so the added one gets index 1.
    const int added = holder.DisplayListAdd(u"delta@firma.cz"_s);
    QCOMPARE(added, 1);
    QVERIFY(holder.isModified());
    QVERIFY(holder.records().at(added).isNew());

    QVERIFY(holder.Post());
    QVERIFY(!holder.isModified());
    QCOMPARE(storedAddresses(db, loaded.firm), (QStringList{u"alfa.nova@firma.cz"_s, u"delta@firma.cz"_s}));
    // One edit, one delete and one add: 2 - 1 + 1 leaves the row count unchanged.
    QCOMPARE(connectRows(db), rows);
    QCOMPARE(connectCounter(db), counter + 1); // one key for the one new record
    // Post reloads, so the record that was added no longer counts as new.
    for (const Host::THolderRecord &record : holder.records())
        QVERIFY(!record.isNew());
}

void tst_THolder::postWithoutChangesStoresNothing()
{
    OpenedProfile profile;
    const LoadedFirm loaded = loadedFirm(profile, 0);
    const qint64 counter = connectCounter(database(profile));
    // Post returns false when nothing changed, and the counter shows no key was taken.
    QVERIFY(!loaded.holder->Post());
    QCOMPARE(connectCounter(database(profile)), counter);
}

void tst_THolder::refusesWhatAnotherWriterChanged_data()
{
    QTest::addColumn<bool>("othersDelete"); // the other writer deletes instead of editing
    QTest::addColumn<bool>("weDelete");     // the holder deletes instead of editing
    QTest::newRow("edited meanwhile, we edit") << false << false;
    QTest::newRow("edited meanwhile, we delete") << false << true;
    QTest::newRow("deleted meanwhile, we edit") << true << false;
    QTest::newRow("deleted meanwhile, we delete") << true << true;
}

void tst_THolder::refusesWhatAnotherWriterChanged()
{
    QFETCH(bool, othersDelete);
    QFETCH(bool, weDelete);
    OpenedProfile profile;
    Db::Connection &db = database(profile);
    const LoadedFirm loaded = loadedFirm(profile, 0);
    ConnectHolder &holder = *loaded.holder;

    // A second holder on the same firm plays the other writer and stores its change first.
    ConnectHolder other(db, loaded.firm);
    other.Load();
    if (othersDelete)
        other.DisplayListDel(0);
    else
        other.DisplayListEdit(0, u"cizi@firma.cz"_s);
    QVERIFY(other.Post());
    const QStringList afterOther = storedAddresses(db, loaded.firm);
    // The counter is read after the other writer's post, so only this holder's attempt is
    // measured.
    const qint64 counter = connectCounter(db);

    if (weDelete)
        holder.DisplayListDel(0);
    else
        holder.DisplayListEdit(0, u"nase@firma.cz"_s);
    // Adding a record as well means the refused post must also discard an insert, not only the
    // colliding change.
    holder.DisplayListAdd(u"nova@firma.cz"_s);
    // The colliding post throws EOrvDatabaseError instead of returning false.
    QVERIFY_THROWS_EXCEPTION(EOrvDatabaseError, holder.Post());

    QCOMPARE(storedAddresses(db, loaded.firm), afterOther); // the other's change stands, ours is not half-stored
    QCOMPARE(connectCounter(db), counter);
    // The holder keeps its pending changes after the refusal.
    QVERIFY(holder.isModified());
    // No transaction may be left open after the failure.
    QCOMPARE(db.transactionDepth(), 0);
}

void tst_THolder::failedPostStoresNothing()
{
    const QStringList changed{u"alfa.nova@firma.cz"_s, u"delta@firma.cz"_s};
    std::unique_ptr<OpenedProfile> profile;
    LoadedFirm loaded;
    QStringList before;
    qint64 counter = 0;
    // The first lambda builds a fresh profile with pending changes and returns the connection
    // whose steps fail in turn; the second posts; the third checks the outcome of each run.
    QVERIFY(Orv::Test::failEveryStep(
        [&]() -> Db::Connection & {
            // The holder is released before the profile, because it holds the connection that the
            // profile owns.
            loaded = {};
            profile.reset();
            profile = std::make_unique<OpenedProfile>();
            Db::Connection &db = database(*profile);
            loaded = loadedFirm(*profile, 0);
            before = storedAddresses(db, loaded.firm);
            counter = connectCounter(db);
            loaded.holder->DisplayListEdit(0, u"alfa.nova@firma.cz"_s);
            loaded.holder->DisplayListDel(1);
            loaded.holder->DisplayListAdd(u"delta@firma.cz"_s);
            return db;
        },
        [&] { loaded.holder->Post(); },
        [&](const Orv::Test::FaultRun &run) {
            // Each run must either throw or complete; a failed step that still let Post return
            // quietly would pass neither.
            QVERIFY2(run.threw || run.completed, "a failed step was swallowed");
            Db::Connection &db = database(*profile);
            QCOMPARE(db.transactionDepth(), 0);
            // A completed run must have stored exactly the changed addresses.
            if (run.completed) {
                QCOMPARE(storedAddresses(db, loaded.firm), changed);
            } else if (loaded.holder->isModified()) { // storing failed: nothing stored, changes kept
                QCOMPARE(storedAddresses(db, loaded.firm), before);
                QCOMPARE(connectCounter(db), counter);
                QCOMPARE(loaded.holder->addresses(), changed);
            } else { // stored, then the reload failed: no change left to store twice
                QCOMPARE(storedAddresses(db, loaded.firm), changed);
                QCOMPARE(connectCounter(db), counter + 1);
            }
        }));
}

// QTEST_GUILESS_MAIN runs the tests under a QCoreApplication without a GUI.
QTEST_GUILESS_MAIN(tst_THolder)
#include "tst_THolder.moc"
