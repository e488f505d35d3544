/*
 * Tests TContactRegistry, which keeps registry-style keys and values in an INI-like file named in
 * its constructor. lookup tells a found value apart from a key without that value and from a
 * missing key. openKey opens absolute or relative keys and creates a key only when asked, and
 * written values are read back by a later instance on the same file. Each test writes its file
 * through writeRegistry into a temporary folder that lives as long as the test object.
 */
#include "hostapi/TContactRegistry.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using Host::TContactRegistry;

class tst_TContactRegistry : public QObject
{
    Q_OBJECT

private slots:
    void lookupTellsKeyFromValue_data();
    void lookupTellsKeyFromValue();
    void openKeyCreatesOnlyWhenAsked();
    void writesSurviveReopening();
    void relativeKeysFollowTheOpenKey();

private:
    // Truncate makes each call replace whatever an earlier test wrote to the same file name. The
    // QFile is closed by its destructor before the caller uses the returned name, so the text is
    // on disk first.
    QString writeRegistry(const QByteArray &text)
    {
        const QString fileName = m_dir.filePath(u"registry.ini"_s);
        QFile file(fileName);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(text);
        return fileName;
    }

    // One temporary folder serves every test of the object and is removed when the object is
    // destroyed.
    QTemporaryDir m_dir;
};

void tst_TContactRegistry::lookupTellsKeyFromValue_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("name");
    QTest::addColumn<TContactRegistry::Lookup>("expected");
    const QString software = u"HKEY_CURRENT_USER\\Software\\Velmora"_s;
    QTest::newRow("value present") << software + u"\\Contact\\Fax"_s << u"Prefix"_s << TContactRegistry::Lookup::Found;
    QTest::newRow("empty value is present")
        << software + u"\\Contact\\Fax"_s << u"Empty"_s << TContactRegistry::Lookup::Found;
    QTest::newRow("value missing") << software + u"\\Contact\\Fax"_s << u"Suffix"_s
                                   << TContactRegistry::Lookup::ValueMissing;
    // Key path and value name are both matched regardless of case.
    QTest::newRow("key differs in case") << software.toLower() + u"\\contact\\FAX"_s << u"prefix"_s
                                         << TContactRegistry::Lookup::Found;
    // A key that only exists as the parent of a written section still counts as a key, so the
    // result is ValueMissing rather than KeyMissing.
    QTest::newRow("parent of a key exists")
        << software + u"\\Contact"_s << u"Prefix"_s << TContactRegistry::Lookup::ValueMissing;
    QTest::newRow("key missing") << software + u"\\Contact\\Mail"_s << u"Prefix"_s
                                 << TContactRegistry::Lookup::KeyMissing;
    // Fa is only a prefix of the segment Fax, so parents are matched on whole key segments.
    QTest::newRow("prefix of a name is no parent")
        << software + u"\\Contact\\Fa"_s << u"Prefix"_s << TContactRegistry::Lookup::KeyMissing;
    // A section header with no values under it still counts as an existing key.
    QTest::newRow("empty key kept") << software + u"\\Empty"_s << u"Prefix"_s << TContactRegistry::Lookup::ValueMissing;
}

void tst_TContactRegistry::lookupTellsKeyFromValue()
{
    QFETCH(QString, key);
    QFETCH(QString, name);
    QFETCH(TContactRegistry::Lookup, expected);
    // The file uses CRLF line ends, and Empty= gives a value that is present but empty.
    TContactRegistry registry(writeRegistry("[HKEY_CURRENT_USER\\Software\\Velmora\\Contact\\Fax]\r\n"
                                            "Prefix=0\r\nEmpty=\r\n"
                                            "[HKEY_CURRENT_USER\\Software\\Velmora\\Empty]\r\n"));
    QCOMPARE(registry.lookup(key, name), expected);
}

void tst_TContactRegistry::openKeyCreatesOnlyWhenAsked()
{
    const QString fileName = writeRegistry("[HKEY_CURRENT_USER\\Software\\Velmora\\Contact]\r\nA=1\r\n");
    const QString key = u"HKEY_CURRENT_USER\\Software\\Velmora\\Contact\\New"_s;
    {
        TContactRegistry registry(fileName);
        QVERIFY(registry.openKey(u"HKEY_CURRENT_USER\\Software\\Velmora\\Contact"_s, false));
        // A failed open without create returns false and leaves the previously opened key current,
        // as the next line checks.
        QVERIFY(!registry.openKey(key, false));
        QCOMPARE(registry.currentKey(), u"HKEY_CURRENT_USER\\Software\\Velmora\\Contact"_s);
        QVERIFY(registry.openKey(key, true));
        // The new key does not inherit its parent's value A.
        QVERIFY(!registry.valueExists(u"A"_s));
        // The key is closed and the registry destroyed at the end of the block before the file is
        // read again.
        registry.CloseKey();
    }
    // A created key without values is still there for the next reader.
    TContactRegistry reread(fileName);
    // ValueMissing rather than KeyMissing shows the created key was written to the file even
    // though it holds no values.
    QCOMPARE(reread.lookup(key, u"A"_s), TContactRegistry::Lookup::ValueMissing);
}

void tst_TContactRegistry::writesSurviveReopening()
{
    // An empty byte array starts from an empty file.
    const QString fileName = writeRegistry({});
    {
        TContactRegistry registry(fileName);
        QVERIFY(registry.openKey(QLatin1String(Host::RegistryContact) + u"\\Plugins\\GroupFax"_s, true));
        // Non-ASCII letters and a slash inside the value must survive a write and a reread.
        registry.writeString(u"Folder"_s, u"Doručené/Příští týden"_s);
        registry.writeInteger(u"Count"_s, -12);
        registry.CloseKey();
    }
    TContactRegistry registry(fileName);
    QVERIFY(registry.openKey(QLatin1String(Host::RegistryContact) + u"\\Plugins\\GroupFax"_s, false));
    QCOMPARE(registry.readString(u"Folder"_s), u"Doručené/Příští týden"_s);
    QCOMPARE(registry.readInteger(u"Count"_s), -12);
    // readInteger returns the given default when the value is missing.
    QCOMPARE(registry.readInteger(u"Missing"_s, 5), 5);
}

void tst_TContactRegistry::relativeKeysFollowTheOpenKey()
{
    TContactRegistry registry(writeRegistry("[HKEY_CURRENT_USER\\Software\\Velmora\\Contact\\Fax]\r\nPrefix=0\r\n"));
    QVERIFY(registry.openKey(u"HKEY_CURRENT_USER\\Software\\Velmora"_s, false));
    // A key without a leading root is taken as relative to the open key, and the trailing
    // backslash is dropped, as the next line shows.
    QVERIFY(registry.openKey(u"Contact\\Fax\\"_s, false));
    QCOMPARE(registry.currentKey(), u"HKEY_CURRENT_USER\\Software\\Velmora\\Contact\\Fax"_s);
    QVERIFY(registry.valueExists(u"Prefix"_s));
}

QTEST_GUILESS_MAIN(tst_TContactRegistry)
#include "tst_TContactRegistry.moc"
