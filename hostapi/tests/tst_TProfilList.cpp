/*
 * Tests how the host numbers its known profile folders and keeps that list in the registry file,
 * including taking over the older Profiles list and leaving out damaged entries. It also drives
 * the profile manager: logging in as a named user, rights per application, switches and closes
 * that wait for the event loop, and a login prompt that may refuse. init creates a new temporary
 * folder for each test and points XDG_CONFIG_HOME inside it. cleanup clears the prompt and closes
 * the profile before that folder is deleted.
 */
#include "hostapi/TApplicationInfo.h"
#include "hostapi/TContactRegistry.h"
#include "hostapi/TProfil.h"
#include "hostapi/TProfilList.h"
#include "hostapi/TProfileManager.h"

#include "contactdb/Connection.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using Host::PM;

// The host's profile list in the registry stand-in and the profile manager's logins,
// switches and closes that the profile bar and folder drive.
class tst_TProfilList : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void numbersAreGivenOnce();
    void takesOverTheShellsFormerList();
    void damagedEntriesAreLeftOut();
    void notPersistentWritesNothing();
    void rightsPerApplication_data();
    void rightsPerApplication();
    void loggedProfilesAndQueuedSwitches();
    void loginPromptMayCancel();

private:
    // Builds each test's paths inside the temporary folder, so profiles never touch real folders.
    QString path(const QString &name) const { return m_dir->filePath(name); }
    QString registryFile() const { return Host::TContactRegistry::defaultFileName(); }
    // Creates a profile folder with the given name; the later lookups expect that name to appear
    // in the list.
    void createProfile(const QString &name) { Host::TProfileManager::createProfile(path(name), name, 3, false); }

    // Held by pointer so init can make a new folder for each test and cleanup can delete it.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void tst_TProfilList::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    // The variable is set before any registry or profile is touched in the test.
    qputenv("XDG_CONFIG_HOME", m_dir->filePath(u"config"_s).toUtf8());
}

void tst_TProfilList::cleanup()
{
    PM().setLoginPrompt({});
    // The profile is closed before m_dir is reset, because its files live inside that folder.
    PM().closeProfile();
    m_dir.reset();
}

void tst_TProfilList::numbersAreGivenOnce()
{
    Host::TProfilList list;
    list.load();
    // Numbers start at 1 and rise in the order folders are registered.
    QCOMPARE(list.registerProfile(path(u"a"_s), u"Alfa"_s).number, 1);
    QCOMPARE(list.registerProfile(path(u"b"_s), u"Beta"_s).number, 2);
    // The same folder, written differently, keeps its number and takes a new name.
    const Host::TProfilItem again = list.registerProfile(path(u"x/../a/"_s), u"Alfa 2"_s);
    QCOMPARE(again.number, 1);
    QCOMPARE(again.name, u"Alfa 2"_s);
    // Hides profile number 2 from the bar; the fourth field of the reread item shows the flag was
    // stored.
    list.setShownInBar(2, false);

    Host::TProfilList reread;
    reread.load();
    QCOMPARE(reread.Count(), 2);
    QCOMPARE(*reread.GetProfil(0), (Host::TProfilItem{1, u"Alfa 2"_s, path(u"a"_s), true}));
    QCOMPARE(*reread.GetProfil(1), (Host::TProfilItem{2, u"Beta"_s, path(u"b"_s), false}));
    // GetProfil takes a position, and one past the end returns a null pointer.
    QVERIFY(!reread.GetProfil(2));
    // A new folder after a removed one never gets an old number back.
    Host::TContactRegistry registry(registryFile());
    registry.openKey(QLatin1String(Host::RegistryContact) + u"\\ProfilList"_s, false);
    // Writing Count 1 cuts the stored list to its first entry, as the reload below shows.
    registry.writeInteger(u"Count"_s, 1);
    registry.CloseKey();
    reread.load();
    QCOMPARE(reread.Count(), 1);
    // Gama gets 3 although only number 1 is still listed, so a number once given is not handed out
    // again.
    QCOMPARE(reread.registerProfile(path(u"c"_s), u"Gama"_s).number, 3);
}

void tst_TProfilList::takesOverTheShellsFormerList()
{
    {
        Host::TContactRegistry registry(registryFile());
        // The older list stores only a count and PathN values, with no numbers or names.
        registry.openKey(QLatin1String(Host::RegistryContact) + u"\\Profiles"_s, true);
        registry.writeInteger(u"Count"_s, 2);
        registry.writeString(u"Path1"_s, path(u"kancelar"_s));
        registry.writeString(u"Path2"_s, path(u"doma"_s));
        registry.CloseKey();
    }
    Host::TProfilList list;
    list.load();
    QCOMPARE(list.Count(), 2);
    // With no stored name, the folder's last path part becomes the name, and numbers follow the
    // old order.
    QCOMPARE(list.GetProfil(0)->name, u"kancelar"_s);
    QCOMPARE(list.GetProfil(1)->number, 2);
    // Taken over once: the list is written and read from then on.
    Host::TContactRegistry registry(registryFile());
    QVERIFY(registry.keyExists(QLatin1String(Host::RegistryContact) + u"\\ProfilList"_s));
}

void tst_TProfilList::damagedEntriesAreLeftOut()
{
    {
        Host::TContactRegistry registry(registryFile());
        registry.openKey(QLatin1String(Host::RegistryContact) + u"\\ProfilList"_s, true);
        // Of the four entries only the first is valid: entry 2's number is not an integer, entry 3
        // repeats 5, and entry 4 has no path.
        registry.writeInteger(u"Count"_s, 4);
        registry.writeInteger(u"Number1"_s, 5);
        registry.writeString(u"Path1"_s, path(u"a"_s));
        registry.writeString(u"Number2"_s, u"x"_s); // not a number
        registry.writeString(u"Path2"_s, path(u"b"_s));
        registry.writeInteger(u"Number3"_s, 5); // a number taken already
        registry.writeString(u"Path3"_s, path(u"c"_s));
        registry.writeInteger(u"Number4"_s, 6); // no folder
        registry.CloseKey();
    }
    Host::TProfilList list;
    list.load();
    QCOMPARE(list.Count(), 1);
    QCOMPARE(list.byPath(path(u"a"_s))->number, 5);
    // The new folder gets 6, one above the highest valid number 5, so the dropped entry's 6 is not
    // kept as taken.
    QCOMPARE(list.registerProfile(path(u"d"_s), u"D"_s).number, 6);
}

void tst_TProfilList::notPersistentWritesNothing()
{
    Host::TProfilList list;
    // setPersistent(false) is called before load, so neither loading nor registering writes the
    // registry file.
    list.setPersistent(false);
    list.load();
    list.registerProfile(path(u"a"_s), u"Alfa"_s);
    QCOMPARE(list.Count(), 1);
    QVERIFY(!QFile::exists(registryFile()));
}

void tst_TProfilList::rightsPerApplication_data()
{
    // Applications 1 to 4 read the ACCESS_FIRM, ACCESS_PERSON, ACCESS_DIAR and ACCESS_NOTE values
    // of the inserted row: 3, 0, 1 and 2.
    QTest::addColumn<int>("application");
    QTest::addColumn<int>("level");
    QTest::newRow("firms") << 1 << 3;
    QTest::newRow("persons") << 2 << 0;
    QTest::newRow("diary") << 3 << 1;
    // The stored note level 2 is reported as 1, since notes have only two levels, and application
    // 5 reports 0.
    QTest::newRow("notes, two levels only") << 4 << 1;
    QTest::newRow("unknown") << 5 << 0;
}

void tst_TProfilList::rightsPerApplication()
{
    QFETCH(int, application);
    QFETCH(int, level);
    createProfile(u"a"_s);
    {
        // The connection is scoped so it is closed before the profile manager opens the same
        // profile.
        Db::Connection db;
        db.openProfile(path(u"a"_s));
        db.execute(u"INSERT INTO \"USERS\" (\"CPCU\", \"CU\", \"DOMNAME\", \"FULLNAME\", \"ACCESS_TOTAL\","
                   " \"ACCESS_FIRM\", \"ACCESS_PERSON\", \"ACCESS_DIAR\", \"ACCESS_NOTE\")"
                   " VALUES (3, 9, 'EVA', 'Eva', 1, 3, 0, 1, 2)"_s);
    }
    // The profile is opened as EVA, so the rights come from the inserted row.
    PM().openProfile(path(u"a"_s), u"EVA"_s);
    QCOMPARE(PM().profil().RightToSubject(application), level);
}

void tst_TProfilList::loggedProfilesAndQueuedSwitches()
{
    createProfile(u"a"_s);
    createProfile(u"b"_s);
    PM().openProfile(path(u"a"_s));
    const int a = PM().profil().number();
    PM().openProfile(path(u"b"_s));
    const int b = PM().profil().number();
    QCOMPARE(PM().profilList().byPath(path(u"b"_s))->number, b);
    // Both profiles stay logged in, listed in the order they were opened.
    QCOMPARE(PM().loggedProfiles(), (QList<int>{a, b}));

    QSignalSpy changes(&PM(), &Host::TProfileManager::AfterChangeProfil);
    // SwitchToProfil takes a profile number and only queues the switch, as the next two checks
    // show.
    Host::ApplicationInfo().SwitchToProfil(a);
    QCOMPARE(changes.count(), 0); // from the event loop only
    QTRY_COMPARE(changes.count(), 1);
    QCOMPARE(PM().profil().number(), a);
    // Switching to the open profile or to a number not in the list queues nothing, so the count
    // stays at 1 after the wait.
    Host::ApplicationInfo().SwitchToProfil(a);  // the open one: nothing
    Host::ApplicationInfo().SwitchToProfil(99); // not listed: nothing
    QTest::qWait(20);
    QCOMPARE(changes.count(), 1);

    // Closing a profile that is not the open one only logs out of it.
    PM().CloseProfil(b);
    // The logout of the other profile is also deferred: it is still listed right after the call.
    QCOMPARE(PM().loggedProfiles(), (QList<int>{a, b}));
    QTRY_COMPARE(PM().loggedProfiles(), QList<int>{a});
    QCOMPARE(PM().profil().number(), a);
    PM().CloseProfil(a);
    // Closing the open profile leaves no current profile.
    QTRY_VERIFY(!PM().currentProfile());
    QVERIFY(PM().loggedProfiles().isEmpty());

    QSignalSpy jumps(&PM(), &Host::TProfileManager::applicationChanged);
    // JumpToSubject is deferred like the switches and announces the new application through
    // applicationChanged.
    Host::ApplicationInfo().JumpToSubject(2);
    QCOMPARE(jumps.count(), 0);
    QTRY_COMPARE(jumps.count(), 1);
    QCOMPARE(PM().currentApplication(), 2);
}

void tst_TProfilList::loginPromptMayCancel()
{
    createProfile(u"a"_s);
    createProfile(u"b"_s);
    PM().openProfile(path(u"b"_s));
    PM().openProfile(path(u"a"_s));
    const int b = PM().profilList().byPath(path(u"b"_s))->number;
    QString asked;
    bool accept = false;
    // The prompt receives the profile's item, fills in the user and may change the unnamed
    // password; its return value decides whether the login goes ahead.
    PM().setLoginPrompt([&](const Host::TProfilItem &profile, QString &user, QString &) {
        asked = profile.name;
        user = u"SUPERVISOR"_s;
        return accept;
    });
    // The first attempt is refused by the prompt, so a stays open after the wait while the prompt
    // still saw profile b.
    PM().Login(true, b, {}, PM().loginText());
    QTest::qWait(20);
    QCOMPARE(asked, u"b"_s);
    QCOMPARE(PM().profil().name(), u"a"_s);
    accept = true;
    // With the prompt accepting, the same login now switches to b through the event loop.
    PM().Login(true, b, {}, PM().loginText());
    QTRY_COMPARE(PM().profil().name(), u"b"_s);
}

// QTEST_GUILESS_MAIN runs the tests under a QCoreApplication, which the queued switches need for
// their event loop.
QTEST_GUILESS_MAIN(tst_TProfilList)
#include "tst_TProfilList.moc"
