/*
 * Reads and writes ContactInfo as an INI file in a temporary directory. The tests check the
 * defaults for a missing file, the keys the host writes, that writing keeps keys ContactInfo does
 * not know and makes the profile path absolute, and which subject kinds count as a subject. init
 * deletes the file before every test, so each test starts without one.
 */
#include "hostapi/ContactInfo.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using Host::ContactInfo;

class tst_ContactInfo : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void missingFileReadsAsDefaults();
    void readsTheFileAsTheHostWritesIt();
    void writeReadsBackAndKeepsOtherKeys();
    void onlyFirmsAndPersonsAreSubjects_data();
    void onlyFirmsAndPersonsAreSubjects();

private:
    // The file lives in m_dir, which exists for the life of the test object.
    QString filePath() const { return m_dir.filePath(u"ContactInfo.ini"_s); }
    QTemporaryDir m_dir;
};

void tst_ContactInfo::init()
{
    QFile::remove(filePath());
}

void tst_ContactInfo::missingFileReadsAsDefaults()
{
    const ContactInfo missing = ContactInfo::read(filePath());
    QCOMPARE(missing, ContactInfo());
    QCOMPARE(missing.subject.kind, -1);
    QCOMPARE(missing.subject.key, (Host::TRecordKey{-1, -1}));
    QCOMPARE(missing.site, -1);
    QVERIFY(!missing.hasSubject());
}

void tst_ContactInfo::readsTheFileAsTheHostWritesIt()
{
    // The keys as the programs on both ends know them; CR LF as written on Windows.
    QFile file(filePath());
    QVERIFY(file.open(QIODevice::WriteOnly));
    // SubjectID 2 reads as a person, CPCX and CX form its key, and ProfilID becomes site. No user
    // or profile name is written, so both read empty.
    file.write("[Main]\r\nSubjectID=2\r\nCPCX=7\r\nCX=15\r\nSubjectName=Ing. Jana Nováková\r\n"
               "ProfilID=7\r\nProfilPath=/home/jana/profil\r\nDomName=FIRMA\\jana\r\n");
    file.close();
    const ContactInfo info = ContactInfo::read(filePath());
    QVERIFY(info.hasSubject());
    QCOMPARE(info.subject, (Host::TContactObject{Host::skPerson, {7, 15}}));
    QCOMPARE(info.subjectName, u"Ing. Jana Nováková"_s);
    QCOMPARE(info.site, 7);
    QCOMPARE(info.profilePath, u"/home/jana/profil"_s);
    QCOMPARE(info.domName, u"FIRMA\\jana"_s);
    QCOMPARE(info.userName, QString());
    QCOMPARE(info.profileName, QString());
}

void tst_ContactInfo::writeReadsBackAndKeepsOtherKeys()
{
    QFile file(filePath());
    QVERIFY(file.open(QIODevice::WriteOnly));
    // LastCaller is not a ContactInfo field, but it must still be in the file after write.
    file.write("[Main]\nSubjectID=1\nLastCaller=7\n");
    file.close();

    ContactInfo info;
    info.subject = {Host::skFirm, {7, 3}};
    // The surrounding spaces must come back as written.
    info.subjectName = u" Alfa s.r.o. "_s;
    info.site = 7;
    info.profileName = u"Kancelář"_s;
    info.profilePath = u"relative/profil"_s;
    info.userName = u"Jana Nováková"_s;
    info.domName = u"jana"_s;
    info.write(filePath());

    ContactInfo expected = info;
    // A relative profile path reads back as absolute against the current directory.
    expected.profilePath = QDir(u"relative/profil"_s).absolutePath();
    QCOMPARE(ContactInfo::read(filePath()), expected);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().contains("LastCaller=7"));
}

void tst_ContactInfo::onlyFirmsAndPersonsAreSubjects_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("subject");
    QTest::newRow("firm") << 1 << true;
    QTest::newRow("person") << 2 << true;
    // 0 is what the host writes for no subject; only kinds 1 and 2 count as subjects.
    QTest::newRow("none, as the host writes it") << 0 << false;
    QTest::newRow("missing") << -1 << false;
    QTest::newRow("diary event") << 3 << false;
    QTest::newRow("note") << 4 << false;
}

void tst_ContactInfo::onlyFirmsAndPersonsAreSubjects()
{
    QFETCH(int, kind);
    QFETCH(bool, subject);
    ContactInfo info;
    // Only the kind varies between rows; the key stays {7, 1}.
    info.subject = {kind, {7, 1}};
    info.write(filePath());
    QCOMPARE(ContactInfo::read(filePath()).hasSubject(), subject);
}

QTEST_GUILESS_MAIN(tst_ContactInfo)
#include "tst_ContactInfo.moc"
