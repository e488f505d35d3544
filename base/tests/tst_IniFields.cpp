/*
 * Checks IniFields, a table that binds the keys of one INI section to members of a struct. The
 * table loads those members from an IniFile and saves them in table order. Rows cover plain
 * fields, a normalizer that runs on both load and save, a positive switch, and a field encoded
 * through a pair of conversion functions. A missing or unreadable value leaves its member
 * untouched.
 */
#include "base/IniFields.h"
#include "base/IniFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// The defaults act as the current values that a load must leave in place when a key is absent or
// unreadable; operator== lets whole structs be compared.
struct Sample
{
    QString name = u"výchozí"_s;
    int count = 7;
    bool enabled = true;
    bool online = false;
    QString secret = u"heslo"_s;

    bool operator==(const Sample &other) const = default;
};

// Normalizer for Count, which keeps it between 0 and 100.
int clampCount(int count)
{
    return std::clamp(count, 0, 100);
}

// Stores a text as the uppercase hex of its UTF-8 bytes, so abc becomes 616263; hexDecoded
// reverses this.
QString hexEncoded(const QString &text)
{
    return QString::fromLatin1(text.toUtf8().toHex().toUpper());
}

QString hexDecoded(const QString &text)
{
    return QString::fromUtf8(QByteArray::fromHex(text.toLatin1()));
}

// The field kinds are a plain member, a member with a normalizer, a positive switch that reads -1
// as off and 2 as on, and an encoded member given its decode and then its encode function.
const Orv::IniFields<Sample> Fields{
    {"Name", &Sample::name},
    {"Count", &Sample::count, clampCount},
    {"Enabled", &Sample::enabled},
    Orv::IniFields<Sample>::Field::positive("Online", &Sample::online),
    Orv::IniFields<Sample>::Field::encoded("Secret", &Sample::secret, hexDecoded, hexEncoded),
};

const QString Section = u"Sample"_s;

} // namespace

Q_DECLARE_METATYPE(Sample)

class tst_IniFields : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void loads_data();
    void loads();
    void savesEveryKeyInTableOrder();
    void savedValuesLoadBack();

private:
    [[nodiscard]] bool writeFile(const QByteArray &content);

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_path;
};

void tst_IniFields::init()
{
    // init runs before each row, so every row starts with its own empty directory and no file.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_path = m_dir->filePath(u"sample.ini"_s);
}

bool tst_IniFields::writeFile(const QByteArray &content)
{
    QFile file(m_path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

void tst_IniFields::loads_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<Sample>("expected");

    const Sample defaults;
    QTest::newRow("no file keeps every current value") << QByteArray() << defaults;
    QTest::newRow("other section keeps every current value") << "[Jiná]\nName=x\nCount=3\n"_ba << defaults;

    Sample all;
    all.name = u"Alfa"_s;
    all.count = 42;
    all.enabled = false;
    all.online = true;
    all.secret = u"tajné"_s;
    QTest::newRow("every key") << "[Sample]\nName=Alfa\nCount=42\nEnabled=0\nOnline=1\nSecret=74616A6EC3A9\n"_ba << all;

    Sample clamped;
    clamped.count = 100;
    QTest::newRow("normalizer runs on the value read") << "[Sample]\nCount=9000\n"_ba << clamped;
    clamped.count = 0;
    QTest::newRow("normalizer on a negative value") << "[Sample]\nCount=-5\n"_ba << clamped;

    Sample unreadable;
    // A number that does not parse keeps the member at 7 instead of writing 0.
    QTest::newRow("a number that does not parse keeps the current value") << "[Sample]\nCount=sedm\n"_ba << unreadable;

    Sample positive;
    positive.online = false;
    QTest::newRow("positive switch: -1 is off") << "[Sample]\nOnline=-1\n"_ba << positive;
    positive.online = true;
    QTest::newRow("positive switch: 2 is on") << "[Sample]\nOnline=2\n"_ba << positive;

    Sample emptyName;
    emptyName.name.clear();
    // An empty value clears the name, unlike a missing key.
    QTest::newRow("an empty value is a value") << "[Sample]\nName=\n"_ba << emptyName;
}

void tst_IniFields::loads()
{
    QFETCH(QByteArray, content);
    QFETCH(Sample, expected);
    // Empty content writes no file, which is how the first row tests a missing file.
    if (!content.isEmpty())
        QVERIFY(writeFile(content));

    const Orv::IniFile ini(m_path);
    Sample loaded;
    Fields.load(loaded, ini, Section);
    QCOMPARE(loaded, expected);
}

void tst_IniFields::savesEveryKeyInTableOrder()
{
    Sample sample;
    // 500 is saved as 100, so the normalizer also runs on save.
    sample.count = 500;
    sample.online = true;
    sample.secret = u"abc"_s;
    {
        Orv::IniFile ini(m_path);
        Fields.save(sample, ini, Section);
        ini.save();
    }
    QFile file(m_path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Every key is written, defaults included, in the order of the table.
    QCOMPARE(file.readAll(), "[Sample]\nName=výchozí\nCount=100\nEnabled=1\nOnline=1\nSecret=616263\n"_ba);
    QCOMPARE(Fields.keys(), (QStringList{u"Name"_s, u"Count"_s, u"Enabled"_s, u"Online"_s, u"Secret"_s}));
}

void tst_IniFields::savedValuesLoadBack()
{
    Sample sample;
    // Leading and trailing blanks and inner quotes must survive IniFile's quoting.
    sample.name = u" mezery a \"uvozovky\" "_s;
    sample.count = 0;
    sample.enabled = false;
    sample.secret = u"Příliš žluťoučký kůň"_s;
    {
        Orv::IniFile ini(m_path);
        Fields.save(sample, ini, Section);
        ini.save();
    }
    const Orv::IniFile ini(m_path);
    Sample loaded;
    // A different starting name proves that the load overwrote it.
    loaded.name = u"jiné"_s;
    Fields.load(loaded, ini, Section);
    QCOMPARE(loaded, sample);
}

QTEST_GUILESS_MAIN(tst_IniFields)
#include "tst_IniFields.moc"
