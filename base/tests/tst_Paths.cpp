/*
 * Tests the file path helpers. The per-user program directory is resolved from XDG_CONFIG_HOME or
 * else from HOME/.config, and is created on the way. safeFileName reduces any name to one harmless
 * file name, and freeFileName finds an unused name by adding a number. writeFileAtomically
 * replaces a file's content without leaving temporary files, and reports failure as an
 * EOrvIoError. The tests change process environment variables and build their files in temporary
 * directories.
 */
#include "base/Errors.h"
#include "base/Paths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class tst_Paths : public QObject
{
    Q_OBJECT

private slots:
    void programDirectoryFollowsXdgConfigHome();
    void safeFileName_data();
    void safeFileName();
    void safeFileNameFitsTheFileSystem();
    void freeFileName_data();
    void freeFileName();
    void freeFileNameReusesSameContentAndSkipsLinks();
    void writesAtomically();
    void failedWriteThrowsWithCzechText();
};

// First resolves through XDG_CONFIG_HOME, then through HOME once that variable is unset; each
// resolved directory must exist afterwards.
void tst_Paths::programDirectoryFollowsXdgConfigHome()
{
    QTemporaryDir config;
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    QCOMPARE(Orv::programDirectory(), config.filePath(u"orvanta"_s));
    QVERIFY(QFileInfo(config.filePath(u"orvanta"_s)).isDir());
    QCOMPARE(Orv::programFile(u"ContactInfo.ini"_s), config.filePath(u"orvanta/ContactInfo.ini"_s));

    const QByteArray oldHome = qgetenv("HOME");
    qputenv("HOME", home.path().toUtf8());
    qunsetenv("XDG_CONFIG_HOME");
    const QString expected = home.filePath(u".config/orvanta"_s);
    const QString actual = Orv::programDirectory();
    // HOME is restored before comparing, because a failing QCOMPARE returns from the function at
    // once and would leave the temporary HOME set.
    qputenv("HOME", oldHome);
    QCOMPARE(actual, expected);
    QVERIFY(QFileInfo(expected).isDir());
}

// Rows covering the sanitizing rules. Only the last component after a slash or backslash is kept.
// The characters <>:"|?*, C0 and C1 controls, DEL, bidi, zero-width, soft hyphen and tag
// characters are removed, and blanks are trimmed at the start and dots and blanks at the end. Any
// result that is empty, dot or dot dot becomes the fallback priloha. Leading dots are kept.
void tst_Paths::safeFileName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");
    QTest::newRow("plain") << u"faktura.pdf"_s << u"faktura.pdf"_s;
    QTest::newRow("czech") << u"Příloha č. 1.pdf"_s << u"Příloha č. 1.pdf"_s;
    QTest::newRow("unix parents") << u"../../etc/passwd"_s << u"passwd"_s;
    QTest::newRow("windows parents") << u"..\\..\\win.ini"_s << u"win.ini"_s;
    QTest::newRow("windows path") << u"C:\\Users\\x\\dopis.doc"_s << u"dopis.doc"_s;
    QTest::newRow("dot dot") << u".."_s << u"priloha"_s;
    QTest::newRow("dot") << u"."_s << u"priloha"_s;
    QTest::newRow("empty") << QString() << u"priloha"_s;
    QTest::newRow("blanks") << u"   "_s << u"priloha"_s;
    QTest::newRow("directory only") << u"dir/"_s << u"priloha"_s;
    QTest::newRow("forbidden characters") << u"a<b>c:d\"e|f?g*h.txt"_s << u"abcdefgh.txt"_s;
    QTest::newRow("control characters") << u"ta\tb\n\u007F.txt"_s << u"tab.txt"_s;
    QTest::newRow("c1 controls") << u"a\u0085b\u009B31m.txt"_s << u"ab31m.txt"_s;
    QTest::newRow("right-to-left override") << u"\u202Etxt.exe"_s << u"txt.exe"_s;
    QTest::newRow("bidi embeddings and isolates")
        << u"fa\u202Aktu\u202Bra\u202C\u202D\u2066\u2067\u2068\u2069.pdf"_s << u"faktura.pdf"_s;
    QTest::newRow("zero-width marks") << u"\u200Bfak\u200Ctu\u200D\u200E\u200Fra\u2060\uFEFF.pdf"_s << u"faktura.pdf"_s;
    QTest::newRow("soft hyphen") << u"fak\u00ADtura.pdf"_s << u"faktura.pdf"_s;
    QTest::newRow("tag characters outside the bmp") << u"a\U000E0001\U000E0041b.txt"_s << u"ab.txt"_s;
    // The zero-width space is removed first, leaving dot dot, which then takes the fallback.
    QTest::newRow("format characters hiding dots") << u".\u200B."_s << u"priloha"_s;
    QTest::newRow("emoji outside the bmp kept") << u"\U0001F600.txt"_s << u"\U0001F600.txt"_s;
    QTest::newRow("trailing dots and blanks") << u"  jméno. . "_s << u"jméno"_s;
    // Removing the angle brackets leaves only dots; trimming them leaves nothing, so the fallback
    // is used.
    QTest::newRow("dots left after stripping") << u"<.>."_s << u"priloha"_s;
    QTest::newRow("leading dots kept") << u"..skryty"_s << u"..skryty"_s;
}

void tst_Paths::safeFileName()
{
    QFETCH(QString, name);
    QFETCH(QString, expected);
    QCOMPARE(Orv::safeFileName(name), expected);
    // The second argument replaces priloha as the fallback, so every fallback row must now give
    // jiny.
    QCOMPARE(Orv::safeFileName(name, u"jiny"_s), expected == u"priloha"_s ? u"jiny"_s : expected);
}

void tst_Paths::safeFileNameFitsTheFileSystem()
{
    // 200 copies of ž are 400 UTF-8 bytes plus 4 for .pdf. The result must be cut within 255
    // bytes, keeping the start and the extension.
    const QString name = Orv::safeFileName(QString(200, u'ž') + u".pdf"_s);
    QVERIFY(name.toUtf8().size() <= 255);
    QVERIFY(name.startsWith(u"žžž"_s));
    QVERIFY(name.endsWith(u".pdf"_s));
}

// Rows for naming by suffix. The first free name gets the number 2, placed before the last dot. A
// name whose only dot is the leading one counts as having no extension. Percent signs must pass
// through unchanged.
void tst_Paths::freeFileName_data()
{
    QTest::addColumn<QStringList>("existing");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");
    QTest::newRow("free") << QStringList() << u"faktura.pdf"_s << u"faktura.pdf"_s;
    QTest::newRow("taken") << QStringList{u"faktura.pdf"_s} << u"faktura.pdf"_s << u"faktura (2).pdf"_s;
    QTest::newRow("two taken") << QStringList{u"faktura.pdf"_s, u"faktura (2).pdf"_s} << u"faktura.pdf"_s
                               << u"faktura (3).pdf"_s;
    QTest::newRow("last dot") << QStringList{u"a.tar.gz"_s} << u"a.tar.gz"_s << u"a.tar (2).gz"_s;
    QTest::newRow("no extension") << QStringList{u"README"_s} << u"README"_s << u"README (2)"_s;
    QTest::newRow("leading dot") << QStringList{u".profile"_s} << u".profile"_s << u".profile (2)"_s;
    QTest::newRow("percent signs") << QStringList{u"%1%2.txt"_s} << u"%1%2.txt"_s << u"%1%2 (2).txt"_s;
}

void tst_Paths::freeFileName()
{
    QFETCH(QStringList, existing);
    QFETCH(QString, name);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    for (const QString &file : std::as_const(existing))
        Orv::writeFileAtomically(dir.filePath(file), "x");
    QCOMPARE(Orv::freeFileName(dir.path(), name), expected);
}

// With the predicate, faktura (2).pdf holds matching content and is returned instead of a new
// name. Without it, numbers 2 and 3 are both taken, even though 3 is a link to a file that does
// not exist, so 4 is returned.
void tst_Paths::freeFileNameReusesSameContentAndSkipsLinks()
{
    QTemporaryDir dir;
    Orv::writeFileAtomically(dir.filePath(u"faktura.pdf"_s), "jina");
    Orv::writeFileAtomically(dir.filePath(u"faktura (2).pdf"_s), "stejna");
    // QFile::link makes faktura (3).pdf a link pointing at nikam, which is never created.
    QVERIFY(QFile::link(dir.filePath(u"nikam"_s), dir.filePath(u"faktura (3).pdf"_s))); // dangling
    const auto sameContent = [](const QString &path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) && file.readAll() == "stejna";
    };
    QCOMPARE(Orv::freeFileName(dir.path(), u"faktura.pdf"_s, sameContent), u"faktura (2).pdf"_s);
    QCOMPARE(Orv::freeFileName(dir.path(), u"faktura.pdf"_s), u"faktura (4).pdf"_s);
}

void tst_Paths::writesAtomically()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"data.bin"_s);
    Orv::writeFileAtomically(path, "first");
    Orv::writeFileAtomically(path, "second");
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), "second"_ba);
    // Listing hidden files as well shows that no temporary or backup file remains beside the
    // target.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{u"data.bin"_s});
}

void tst_Paths::failedWriteThrowsWithCzechText()
{
    QTemporaryDir dir;
    // The parent directory chybí does not exist, so the write must fail.
    const QString path = dir.filePath(u"chybí/data.bin"_s);
    try {
        Orv::writeFileAtomically(path, "x");
        QFAIL("no exception");
    } catch (const EOrvIoError &error) {
        QCOMPARE(error.userText(), u"Soubor \"%1\" nelze zapsat."_s.arg(path));
        // The detail is the path, a colon and a space, then a reason that must not be empty.
        QVERIFY(error.detail().startsWith(path + u": "_s));
        QVERIFY(error.detail().size() > path.size() + 2);
    }
    // A failed write leaves no file at the target path.
    QVERIFY(!QFile::exists(path));
}

QTEST_GUILESS_MAIN(tst_Paths)
#include "tst_Paths.moc"
