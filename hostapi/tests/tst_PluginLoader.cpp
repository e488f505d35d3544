/*
 * Tests how plug-ins are loaded and run: loading shared libraries from a folder into a class
 * registry, the rule for which host versions a plug-in may be built for, reporting a class nobody
 * registered, reading version metadata, and picking the plug-in folder for a build tree or an
 * install. Failing libraries come from FAILING_PLUGIN_DIR and the working one from
 * GOOD_PLUGIN_FILE, both given at build time. Each failing case is copied alone into a temporary
 * folder, so the loader finds one file at a time. init installs a scripted message service that
 * answers No and records requests.
 */
#include "hostapi/PluginLoader.h"
#include "hostapi/PluginRunner.h"
#include "hostapi/TExternalContactModul.h"
#include "hostapi/TModuleClassRegistry.h"
#include "hostapi/TProfileManager.h"
#include "hostapi/VersionInfo.h"

#include "base/MessageService.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using Host::PluginInfo;

class tst_PluginLoader : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void failingPluginLeavesHostRunning_data();
    void failingPluginLeavesHostRunning();
    void hostVersionRule_data();
    void hostVersionRule();
    void unknownClassIsReportedNotThrown();
    void versionComesFromMetadata();
    void directoryForBuildTreeAndInstall_data();
    void directoryForBuildTreeAndInstall();

private:
    // Non-owning pointer to the service installed in init, kept only to read the recorded
    // requests.
    Orv::ScriptedMessageService *m_messages = nullptr;
};

void tst_PluginLoader::init()
{
    // No is the answer every recorded message request receives here.
    auto messages = std::make_unique<Orv::ScriptedMessageService>(Orv::MsgButton::No);
    m_messages = messages.get();
    Orv::MessageService::install(std::move(messages));
}

void tst_PluginLoader::failingPluginLeavesHostRunning_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("errorPart");
    const QString failing = QStringLiteral(FAILING_PLUGIN_DIR);
    // %1 takes the version the plug-in was built for and %2 the host's version, matching the order
    // of arg() in the rows below.
    const QString builtFor = u"byl sestaven pro verzi %1 programu, tento program má verzi %2."_s;
    const QString host = Host::PluginLoader::hostVersion().toString();
    QTest::newRow("unresolved symbol") << failing + u"/libLoaderCheck_unresolved.so"_s << u"nelze načíst"_s;
    QTest::newRow("registers another class")
        << failing + u"/libLoaderCheck_wrong_class.so"_s << u"nezaregistroval třídu TPluginLoaderCheck"_s;
    QTest::newRow("throws while registering") << failing + u"/libLoaderCheck_throws.so"_s << u"Registrace selhala."_s;
    // An empty file name tells the test to write a junk file instead of copying a library.
    QTest::newRow("not a plug-in") << QString() << u"není zásuvný modul"_s;
    QTest::newRow("built for the next major version")
        << failing + u"/libLoaderCheck_host_%1.so"_s.arg(QStringLiteral(NEXT_MAJOR_HOST).replace(u'.', u'_'))
        << builtFor.arg(QStringLiteral(NEXT_MAJOR_HOST), host);
    QTest::newRow("built for a newer minor version")
        << failing + u"/libLoaderCheck_host_%1.so"_s.arg(QStringLiteral(NEXT_MINOR_HOST).replace(u'.', u'_'))
        << builtFor.arg(QStringLiteral(NEXT_MINOR_HOST), host);
}

void tst_PluginLoader::failingPluginLeavesHostRunning()
{
    QFETCH(QString, file);
    QFETCH(QString, errorPart);
    QTemporaryDir folder;
    // Every case is loaded under the same name, so the error text cannot depend on the source file
    // name.
    const QString target = folder.filePath(u"libplugin.so"_s);
    if (file.isEmpty()) {
        QFile junk(target);
        QVERIFY(junk.open(QIODevice::WriteOnly));
        // The junk file starts like an ELF header but holds nothing more, so it must be rejected
        // as no plug-in rather than crash the loader.
        junk.write("\x7f"
                   "ELF but nothing more");
    } else {
        QVERIFY(QFile::copy(file, target));
    }

    Host::TModuleClassRegistry registry;
    Host::PluginLoader loader(registry);
    // loadFrom returns one entry per file it found, including files that failed to load.
    const QList<PluginInfo> found = loader.loadFrom(folder.path());
    QCOMPARE(found.size(), 1);
    QCOMPARE(found.first().state, PluginInfo::State::Failed);
    // QVERIFY2 prints the actual error text when the expected part is missing.
    QVERIFY2(found.first().errorText.contains(errorPart), qPrintable(found.first().errorText));
    // Nothing of it is registered, also not by a plug-in whose own code would have worked.
    QVERIFY(registry.classNames().isEmpty());

    // The same host goes on loading and running plug-ins.
    loader.loadFrom(QFileInfo(QStringLiteral(GOOD_PLUGIN_FILE)).absolutePath());
    // The good plug-in registers its class on the same registry and loader that just saw a
    // failure.
    QVERIFY(registry.contains(u"TPluginLoaderCheck"_s));
    // plugins() keeps the failed entry from the first call beside the good one, hence two.
    QCOMPARE(loader.plugins().size(), 2);
}

void tst_PluginLoader::hostVersionRule_data()
{
    QTest::addColumn<QString>("builtFor");
    QTest::addColumn<QString>("host");
    QTest::addColumn<bool>("compatible");
    // The rows expect compatibility only when the major numbers are equal and the plug-in's minor
    // is not above the host's. For example, 1.3.0 against 1.2.0 fails on minor 3 > 2, while 1.2.7
    // against 1.2.0 passes because the patch number is not compared.
    QTest::newRow("same version") << u"1.2.0"_s << u"1.2.0"_s << true;
    QTest::newRow("older minor") << u"1.0.0"_s << u"1.2.0"_s << true;
    QTest::newRow("other patch") << u"1.2.7"_s << u"1.2.0"_s << true;
    QTest::newRow("newer minor") << u"1.3.0"_s << u"1.2.0"_s << false;
    QTest::newRow("next major") << u"2.0.0"_s << u"1.9.0"_s << false;
    QTest::newRow("previous major") << u"0.9.0"_s << u"1.0.0"_s << false;
    // An empty string parses to a null QVersionNumber, and a version that is not stated counts as
    // incompatible.
    QTest::newRow("not stated") << QString() << u"1.0.0"_s << false;
}

void tst_PluginLoader::hostVersionRule()
{
    QFETCH(QString, builtFor);
    QFETCH(QString, host);
    QFETCH(bool, compatible);
    QCOMPARE(Host::PluginLoader::isCompatible(QVersionNumber::fromString(builtFor), QVersionNumber::fromString(host)),
             compatible);
}

void tst_PluginLoader::unknownClassIsReportedNotThrown()
{
    Host::TModuleClassRegistry registry;
    // An unregistered class makes run return false and show a message naming it, instead of
    // throwing to the caller.
    QVERIFY(!Host::PluginRunner(registry).run(u"TPluginNobodyRegistered"_s, Host::dsSelection));
    QCOMPARE(m_messages->requests().size(), 1);
    QVERIFY(m_messages->requests().first().text.contains(u"TPluginNobodyRegistered"_s));
    // The failed run must not leave the manager marked as running a plug-in, which would hold back
    // later profile switches.
    QVERIFY(!Host::PM().isPluginRunning());
}

void tst_PluginLoader::versionComesFromMetadata()
{
    const QString file = QStringLiteral(GOOD_PLUGIN_FILE);
    // FileVersion is read from the plug-in file's own metadata.
    QCOMPARE(Host::GetVersionInfo(file, u"FileVersion"_s), u"1.2.3.4"_s);
    // A key the metadata does not hold gives an empty string.
    QCOMPARE(Host::GetVersionInfo(file, u"ProductName"_s), QString());
    // The test executable itself is also expected to carry a FileVersion.
    QVERIFY(!Host::GetVersionInfo(QCoreApplication::applicationFilePath(), u"FileVersion"_s).isEmpty());

    Host::TModuleClassRegistry registry;
    Host::PluginLoader loader(registry);
    const QList<PluginInfo> found = loader.loadFrom(QFileInfo(file).absolutePath());
    QCOMPARE(found.size(), 1);
    QCOMPARE(found.first().state, PluginInfo::State::Registered);
    // A plug-in that loads records the host version it was checked against, as a string.
    QCOMPARE(found.first().hostVersion, Host::PluginLoader::hostVersion().toString());
}

void tst_PluginLoader::directoryForBuildTreeAndInstall_data()
{
    QTest::addColumn<QStringList>("folders"); // below a root; the program lives in "bin"
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("expected");
    const QString installed = u"lib/orvanta/plugins"_s;
    // Each row lists folders to create under a temporary root, plain files to create, and the
    // folder expected relative to that root.
    QTest::newRow("build tree") << QStringList{u"bin"_s, u"plugins"_s} << QStringList() << u"plugins"_s;
    QTest::newRow("installed") << QStringList{u"bin"_s, installed} << QStringList() << installed;
    // When both candidate folders exist, the build tree's plugins folder next to bin is chosen.
    QTest::newRow("build tree wins") << QStringList{u"bin"_s, u"plugins"_s, installed} << QStringList() << u"plugins"_s;
    // With neither folder present, the installed location is still returned, so a caller gets a
    // path even before it exists.
    QTest::newRow("none yet: the installed folder") << QStringList{u"bin"_s} << QStringList() << installed;
    // A plain file named plugins is not taken for the build tree's folder.
    QTest::newRow("a file named plugins is no folder")
        << QStringList{u"bin"_s, installed} << QStringList{u"plugins"_s} << installed;
}

void tst_PluginLoader::directoryForBuildTreeAndInstall()
{
    QFETCH(QStringList, folders);
    QFETCH(QStringList, files);
    QFETCH(QString, expected);
    QTemporaryDir root;
    QVERIFY(root.isValid());
    for (const QString &folder : folders)
        QVERIFY(QDir(root.path()).mkpath(folder));
    for (const QString &name : files) {
        QFile file(root.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    // A program folder given with ".." still gives a clean answer.
    const QString programDirectory = root.filePath(u"bin/../bin"_s);
    // The expected path goes through QDir::cleanPath too, so the comparison demands an answer
    // without the ".." segment.
    QCOMPARE(Host::PluginLoader::directoryFor(programDirectory), QDir::cleanPath(root.filePath(expected)));
}

QTEST_GUILESS_MAIN(tst_PluginLoader)
#include "tst_PluginLoader.moc"
