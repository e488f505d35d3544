/*
 * Runs the ContractCheck plug-in end to end for three data source kinds. Each row fills only the
 * chosen source with three records, loads plug-ins from the directory of CONTRACT_PLUGIN_FILE and
 * runs the module through PluginRunner. It then compares the plug-in's log with the full expected
 * call order. Before each row, init installs a scripted message service answering No and points
 * ORV_CONTRACT_LOG at a fresh file. The run must raise exactly one refresh, and only after it
 * returns, and must ask for no message.
 */
#include "hostapi/PluginLoader.h"
#include "hostapi/PluginRunner.h"
#include "hostapi/TApplicationInfo.h"
#include "hostapi/TContactObject.h"
#include "hostapi/TDataProfil.h"
#include "hostapi/TExternalContactModul.h"
#include "hostapi/TModuleClassRegistry.h"
#include "hostapi/TProfil.h"
#include "hostapi/TRecordListServer.h"
#include "hostapi/TTreeServer.h"

#include "testsupport/OpenedProfile.h"

#include "base/MessageService.h"

#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;
using Host::PluginInfo;
using Orv::Test::OpenedProfile;

// The whole plug-in contract with a plug-in that runs its wizard over the data source.
class tst_PluginContract : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void runsModuleInCallingOrder_data();
    void runsModuleInCallingOrder();

private:
    QStringList logLines() const;

    QTemporaryDir m_dir;
    Orv::ScriptedMessageService *m_messages = nullptr;
};

void tst_PluginContract::init()
{
    auto messages = std::make_unique<Orv::ScriptedMessageService>(Orv::MsgButton::No);
    m_messages = messages.get();
    Orv::MessageService::install(std::move(messages));
    // The plug-in appends, so without this removal the lines of earlier rows would come before
    // this row's lines.
    QFile::remove(m_dir.filePath(u"contract.log"_s));
    qputenv("ORV_CONTRACT_LOG", m_dir.filePath(u"contract.log"_s).toUtf8());
}

QStringList tst_PluginContract::logLines() const
{
    QFile file(m_dir.filePath(u"contract.log"_s));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    // SkipEmptyParts drops the empty piece after the last newline. A missing file gives an empty
    // list, which fails the comparison.
    return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

void tst_PluginContract::runsModuleInCallingOrder_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("tree folder") << int(Host::dsTreeLink);
    QTest::newRow("selection") << int(Host::dsSelection);
    QTest::newRow("search result") << int(Host::dsFilter);
}

void tst_PluginContract::runsModuleInCallingOrder()
{
    QFETCH(int, kind);
    OpenedProfile profile;
    const Host::TContactObjectList records = profile.subjects(3);
    QCOMPARE(records.size(), 3);
    Host::TProfil &profil = profile.profile();
    // Only the chosen source holds records, so a run on another one would show.
    switch (kind) {
    // Builds folder (7, 1) with one member per record. The SORTSTRING values "0", "1" and "2" keep
    // the members in the order of the records list. The table is reloaded before the folder is
    // made current, so the server sees the new rows.
    case Host::dsTreeLink: {
        Db::Connection &db = profil.Data().connection();
        db.execute(u"INSERT INTO TREEFOLDER (CPCOB, COB, NAZEV) VALUES (7, 1, 'Zákazníci')"_s);
        for (int i = 0; i < records.size(); ++i)
            db.execute(u"INSERT INTO TREEMEMBER (ID, CPCX, CX, CPCOB, COB, SORTSTRING) VALUES (?, ?, ?, 7, 1, ?)"_s,
                       {80 + records[i].kind, records[i].key.cpc, records[i].key.c, QString::number(i)});
        profil.treeServer().ReloadTable();
        profil.treeServer().setCurrentFolder({7, 1});
        break;
    }
    case Host::dsSelection:
        profil.selectionServer().setRecords(u"Výběr"_s, records);
        break;
    case Host::dsFilter:
        profil.searchResultServer().setRecords(u"Hledání"_s, records);
        break;
    }

    Host::TModuleClassRegistry registry;
    Host::PluginLoader loader(registry);
    loader.loadFrom(QFileInfo(QStringLiteral(CONTRACT_PLUGIN_FILE)).absolutePath());
    // The lookup passes with a lower-case first letter, while registration used
    // "TPluginContractCheck".
    const PluginInfo *info = loader.pluginForClass(u"tpluginContractCheck"_s);
    QVERIFY(info);
    QCOMPARE(info->id, u"ContractCheck"_s);
    QCOMPARE(info->caption, u"Kontrola rozhraní modulů"_s);

    // The spy is attached before the run so that a refresh emitted during it would be counted.
    QSignalSpy refreshed(&Host::ApplicationInfo(), &Host::TApplicationInfo::refreshed);
    QVERIFY(Host::PluginRunner(registry).run(u"TPluginContractCheck"_s, kind));

    // Each module call is expected in order. Execute gets the kind as its first argument, zeros
    // for the other five numbers and empty strings.
    QStringList expected = {u"Construct owner=1"_s, u"Create"_s, u"Init profile=1"_s,
                            u"Execute %1 0 0 0 0 0 '' '' initialized=1"_s.arg(kind), u"BeforeRun 3"_s};
    for (const Host::TContactObject &record : records)
        expected.append(u"Record %1 %2 %3"_s.arg(record.kind).arg(record.key.cpc).arg(record.key.c));
    expected << u"EndPlugin 0"_s << u"Close"_s << u"Destroy"_s;
    QCOMPARE(logLines(), expected);

    // The host hears of the change only after the plug-in's handlers have returned.
    QCOMPARE(refreshed.count(), 0);
    // The count is 0 right after run() returns and reaches 1 only once the event loop runs, so the
    // refresh is delivered later.
    QTRY_COMPARE(refreshed.count(), 1);
    QCOMPARE(refreshed.first(), (QList<QVariant>{210, 0, 0}));
    QVERIFY(m_messages->requests().isEmpty());
}

QTEST_MAIN(tst_PluginContract)
#include "tst_PluginContract.moc"
