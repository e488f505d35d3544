/*
 * Tests host services against temporary opened profiles: queued delivery of refresh notifications,
 * profile switches that the profile manager queues or holds back, user rights per access area, the
 * supervisor of a new profile, display texts of current records, and tree folder membership. init
 * installs a scripted message service that answers Ok and records every request, so tests can
 * check what would have been shown. Most tests build OpenedProfile objects and then let the Qt
 * event loop run through QTRY_COMPARE or qWait, because the code under test defers its work to
 * that loop.
 */
#include "hostapi/TApplicationInfo.h"
#include "hostapi/TContactObject.h"
#include "hostapi/TDataProfil.h"
#include "hostapi/TProfil.h"
#include "hostapi/TProfileManager.h"
#include "hostapi/TTreeServer.h"
#include "hostapi/TUserInfo.h"

#include "testsupport/OpenedProfile.h"

#include "base/Errors.h"
#include "base/MessageService.h"

#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;
using Host::TAccessArea;
using Orv::Test::OpenedProfile;

class tst_HostServices : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void refreshBusDeliversAfterTheHandler();
    void profileSwitchFromHandlerIsQueued();
    void profileSwitchWaitsForPluginRun();
    void failedSwitchKeepsTheOpenProfile();
    void userRights_data();
    void userRights();
    void supervisorOfNewProfile();
    void currentRecordDisplayText();
    void treeMembersInFolderOrder();

private:
    // Non-owning pointer into the service handed to MessageService::install; it is taken again in
    // each init, so it only refers to the service of the current test.
    Orv::ScriptedMessageService *m_messages = nullptr;
};

void tst_HostServices::init()
{
    // Ok is the answer every recorded message request receives in these tests.
    auto messages = std::make_unique<Orv::ScriptedMessageService>(Orv::MsgButton::Ok);
    // The raw pointer is taken before the move, because after std::move the unique_ptr is empty.
    m_messages = messages.get();
    Orv::MessageService::install(std::move(messages));
}

void tst_HostServices::refreshBusDeliversAfterTheHandler()
{
    QSignalSpy refreshed(&Host::ApplicationInfo(), &Host::TApplicationInfo::refreshed);
    // Two calls in a row show both that delivery is deferred and that the order of queued
    // notifications is kept.
    Host::ApplicationInfo().Refresh(210, 0, 0);
    Host::ApplicationInfo().Refresh(7, 1, 2);
    // Zero right after the calls proves the signal is not emitted inside Refresh but queued to the
    // event loop.
    QCOMPARE(refreshed.count(), 0);
    // QTRY_COMPARE spins the event loop until both queued emissions have arrived.
    QTRY_COMPARE(refreshed.count(), 2);
    QCOMPARE(refreshed.at(0), (QList<QVariant>{210, 0, 0}));
    QCOMPARE(refreshed.at(1), (QList<QVariant>{7, 1, 2}));
}

void tst_HostServices::profileSwitchFromHandlerIsQueued()
{
    OpenedProfile first;
    OpenedProfile second; // now open
    // The current profile pointer is kept so the handler can check it still stands on the same
    // object after asking for a switch.
    Host::TProfil *before = Host::PM().currentProfile();
    QSignalSpy changed(&Host::PM(), &Host::TProfileManager::AfterChangeProfil);

    // A button's handler asks for the switch and goes on using the profile it stands on.
    bool stillOnOldProfile = false;
    // A zero-delay single shot runs the lambda from the event loop, the way a button handler would
    // run.
    QTimer::singleShot(0, [&] {
        Host::PM().requestOpenProfile(first.path());
        // The lambda reads the current profile straight after the request, which only passes if
        // requestOpenProfile does not switch synchronously.
        stillOnOldProfile = Host::PM().currentProfile() == before;
    });
    QTRY_COMPARE(changed.count(), 1);
    QVERIFY(stillOnOldProfile);
    QCOMPARE(Host::PM().profil().profilPath(), first.path());
}

void tst_HostServices::profileSwitchWaitsForPluginRun()
{
    OpenedProfile first;
    OpenedProfile second;
    QSignalSpy changed(&Host::PM(), &Host::TProfileManager::AfterChangeProfil);
    // While a plug-in run is marked, a requested switch is expected to wait rather than happen or
    // be dropped.
    Host::PM().beginPluginRun();
    Host::PM().requestOpenProfile(first.path());
    // Twenty milliseconds of event loop give a queued switch time to happen; the count of zero
    // then shows it was held back.
    QTest::qWait(20);
    QCOMPARE(changed.count(), 0);
    // Ending the run releases the held request, which then completes exactly once.
    Host::PM().endPluginRun();
    QTRY_COMPARE(changed.count(), 1);
    QCOMPARE(Host::PM().profil().profilPath(), first.path());
}

void tst_HostServices::failedSwitchKeepsTheOpenProfile()
{
    OpenedProfile profile;
    QSignalSpy failed(&Host::PM(), &Host::TProfileManager::openFailed);
    // A path below the open profile's folder that does not exist makes the switch fail.
    Host::PM().requestOpenProfile(profile.path() + u"/does-not-exist"_s);
    // The failure is reported asynchronously through openFailed rather than thrown to the caller.
    QTRY_COMPARE(failed.count(), 1);
    QCOMPARE(Host::PM().profil().profilPath(), profile.path());
    // Exactly one message box is expected for the failure, and its text must contain the expected
    // part.
    QCOMPARE(m_messages->requests().size(), 1);
    QVERIFY(m_messages->requests().first().text.contains(u"neexistuje"_s));
}

void tst_HostServices::userRights_data()
{
    // level is the value passed to setLevel, stored is what level() must return afterwards, and
    // the three flags are the expected rights.
    QTest::addColumn<TAccessArea>("area");
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("stored");
    QTest::addColumn<bool>("canRead");
    QTest::addColumn<bool>("canEdit");
    QTest::addColumn<bool>("canDelete");
    QTest::newRow("firms, no access") << TAccessArea::Firm << 0 << 0 << false << false << false;
    QTest::newRow("firms, read only") << TAccessArea::Firm << 1 << 1 << true << false << false;
    QTest::newRow("links, edit and add") << TAccessArea::Common << 2 << 2 << true << true << false;
    QTest::newRow("tree, full") << TAccessArea::Tree << 3 << 3 << true << true << true;
    // Levels outside 0 to 3 are clamped: 7 is stored as 3 and -1 as 0, as the next row shows.
    QTest::newRow("persons, above range") << TAccessArea::Person << 7 << 3 << true << true << true;
    QTest::newRow("persons, below range") << TAccessArea::Person << -1 << 0 << false << false << false;
    QTest::newRow("diary, level 1 is full") << TAccessArea::Diar << 1 << 1 << true << true << true;
    // For notes, level 1 already gives every right, and 3 is clamped down to 1.
    QTest::newRow("notes, 3 clamps to 1") << TAccessArea::Note << 3 << 1 << true << true << true;
}

void tst_HostServices::userRights()
{
    QFETCH(TAccessArea, area);
    QFETCH(int, level);
    QFETCH(int, stored);
    QFETCH(bool, canRead);
    QFETCH(bool, canEdit);
    QFETCH(bool, canDelete);
    Host::TUserInfo user;
    // accessTotal is set first so the per-area level is what level() reports.
    user.accessTotal = true;
    user.setLevel(area, level);
    QCOMPARE(user.level(area), stored);
    QCOMPARE(user.canRead(area), canRead);
    QCOMPARE(user.canEdit(area), canEdit);
    QCOMPARE(user.canDelete(area), canDelete);
    user.accessTotal = false; // no access to the profile overrides every level
    QCOMPARE(user.level(area), 0);
}

void tst_HostServices::supervisorOfNewProfile()
{
    OpenedProfile profile;
    // A newly created profile is expected to contain one user named SUPERVISOR with every right.
    const Host::TUserInfo user = profile.profile().GetUserInProfil();
    QCOMPARE(user.domName, u"SUPERVISOR"_s);
    QVERIFY(user.supervisor);
    QVERIFY(user.canDelete(TAccessArea::Firm));
    QVERIFY(user.canDelete(TAccessArea::Diar));
    // The new profile's site number is 7, the value used as the first key part in the later
    // inserts.
    QCOMPARE(profile.profile().site(), 7);
    QVERIFY(Host::FirmInProfil() && Host::PersonInProfil() && Host::NoteInProfil());
    // Loading an unknown user name throws EOrvUserError instead of returning an empty user.
    QVERIFY_THROWS_EXCEPTION(EOrvUserError, Host::TUserInfo::load(profile.profile().Data().connection(), u"NOBODY"_s));
    // The unique name compares as the users table's column does: ignoring case.
    QCOMPARE(Host::TUserInfo::load(profile.profile().Data().connection(), u"supervisor"_s).domName, u"SUPERVISOR"_s);
}

void tst_HostServices::currentRecordDisplayText()
{
    OpenedProfile profile;
    Host::TDataProfil &data = profile.profile().Data();
    Db::Connection &db = data.connection();
    // Both rows use key (7, 900), so the person and the firm can be made current with the same key
    // pair.
    db.execute(
        u"INSERT INTO PERSON (CPCO, CO, FTITUL, FNAME, SNAME, STITUL) VALUES (7, 900, '', 'Jana', 'Malá', 'Ph.D.')"_s);
    db.execute(u"INSERT INTO FIRM (CPCF, CF, FIRMA, PFORMA) VALUES (7, 900, 'Alfa', 's.r.o.')"_s);

    // setCurrentRecord returns true when a row with that kind and key exists.
    QVERIFY(data.setCurrentRecord({Host::skPerson, {7, 900}}));
    QVERIFY(data.setCurrentRecord({Host::skFirm, {7, 900}}));
    QCOMPARE(data.GetPerson(), u" Jana Malá Ph.D."_s); // an empty title keeps its blank
    QCOMPARE(data.GetFirm(), u"Alfa s.r.o."_s);
    // Key 901 has no row, so the call returns false and the firm made current before stays
    // current.
    QVERIFY(!data.setCurrentRecord({Host::skFirm, {7, 901}}));
    QCOMPARE(data.GetFirm(), u"Alfa s.r.o."_s);
}

void tst_HostServices::treeMembersInFolderOrder()
{
    OpenedProfile profile;
    Db::Connection &db = profile.profile().Data().connection();
    // Folder 1 is inserted before folder 2, yet the test expects folder 2 to come first, so folder
    // order does not follow the key.
    db.execute(u"INSERT INTO TREEFOLDER (CPCOB, COB, NAZEV) VALUES (7, 1, 'Zákazníci'), (7, 2, 'Dodavatelé')"_s);
    // Kind, CX, folder and sort text, in an insertion order unlike the expected one.
    const QList<QVariantList> members = {{81, 5, 1, u"b"_s}, {81, 9, 1, u"a"_s}, {82, 1, 1, u"a"_s},
                                         {81, 2, 1, u"a"_s}, {83, 1, 1, u"a"_s}, {81, 4, 2, u"a"_s}};
    // Each member's four values bind in order to ID, CX, COB and SORTSTRING; CPCX and CPCOB are
    // fixed at 7.
    for (const QVariantList &member : members)
        db.execute(u"INSERT INTO TREEMEMBER (ID, CPCX, CX, CPCOB, COB, SORTSTRING) VALUES (?, 7, ?, 7, ?, ?)"_s,
                   member);
    Host::TTreeServer &tree = profile.profile().treeServer();
    // ReloadTable is needed because the rows were inserted straight into the database. Of folder
    // 1's kind-81 rows, CX 2 and 9 share sort text a and go by key, and CX 5 with b comes after;
    // the kind-82 row follows as the person.
    tree.ReloadTable();

    QCOMPARE(tree.folders().size(), 2);
    QCOMPARE(tree.folders().first().name, u"Dodavatelé"_s);
    // By kind, then sort text, then key; the diary event and the other folder's firm stay out.
    QCOMPARE(tree.records({7, 1}),
             (Host::TContactObjectList{
                 {Host::skFirm, {7, 2}}, {Host::skFirm, {7, 9}}, {Host::skFirm, {7, 5}}, {Host::skPerson, {7, 1}}}));
}

// QTEST_GUILESS_MAIN runs the tests under a QCoreApplication, so the event loop exists without any
// GUI.
QTEST_GUILESS_MAIN(tst_HostServices)
#include "tst_HostServices.moc"
