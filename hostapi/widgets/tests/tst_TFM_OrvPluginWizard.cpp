/*
 * Tests how a plugin wizard runs its operation. RecordingWizard hooks the operator's per-record
 * callback to log each record and run a test hook, which can pause the operator, close the wizard
 * or throw. It also logs every EndPlugin call. init installs a fresh scripted message service for
 * each test, so queued answers drive the "cancel?" questions and every message shown is recorded.
 * Each test calls Execute, then moves the wizard onto its progress page. The checks right after
 * that assume the whole run has finished by then.
 */
#include "hostapi/HostTexts.h"
#include "hostapi/TContactObject.h"
#include "hostapi/TProfil.h"
#include "hostapi/widgets/TFM_OrvPluginWizard.h"

#include "visual/TWizard.h"

#include "testsupport/OpenedProfile.h"

#include "base/Errors.h"
#include "base/MessageService.h"

#include <QStackedWidget>
#include <QTest>

using namespace Qt::StringLiterals;
using Orv::MsgButton;
using Orv::Test::OpenedProfile;

namespace {

// A wizard whose operation records the records it gets and the end it was told of.
class RecordingWizard : public Host::TFM_OrvPluginWizard
{
public:
    RecordingWizard()
        : TFM_OrvPluginWizard(nullptr)
    {
        setObjectName(u"FM_RecordingWizard"_s);
        // The record is appended before onRecord is called, so onRecord gets the 1-based count of
        // records handled so far. A throw from onRecord comes after its record is already logged.
        PO_PluginOperator.OnDataChange = [this](const Host::TContactObject &record) {
            processed.append(record);
            if (onRecord)
                onRecord(int(processed.size()));
        };
    }

    // Logs the cancelled flag before the base handling, so ends holds one entry per end the wizard
    // was told of.
    void EndPlugin(bool cancelled) override
    {
        ends.append(cancelled);
        TFM_OrvPluginWizard::EndPlugin(cancelled);
    }

    void nextUntilProgress()
    {
        // Compares page indexes, so it presses Next only while the active page lies before the
        // progress page; from a later page it does nothing.
        while (PC_Wizard->activePageIndex() < TS_Progress->pageIndex())
            NextPressed();
    }

    std::function<void(int recordNumber)> onRecord;
    Host::TContactObjectList processed;
    QList<bool> ends;
};

} // namespace

class tst_TFM_OrvPluginWizard : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void runPluginWithPauses_data();
    void runPluginWithPauses();
    void closingDuringRunAsksToCancel();
    void failingRecordEndsRunCancelled();

private:
    Orv::ScriptedMessageService *m_messages = nullptr;
};

void tst_TFM_OrvPluginWizard::init()
{
    // m_messages keeps a plain pointer for queuing answers and reading requests, while the service
    // itself is handed over to MessageService by install.
    auto messages = std::make_unique<Orv::ScriptedMessageService>(MsgButton::Ok);
    m_messages = messages.get();
    Orv::MessageService::install(std::move(messages));
}

void tst_TFM_OrvPluginWizard::runPluginWithPauses_data()
{
    QTest::addColumn<QList<int>>("pauseAt");       // records during which the user pauses
    QTest::addColumn<QList<MsgButton>>("answers"); // to "cancel the operation?"
    QTest::addColumn<int>("processed");
    QTest::addColumn<bool>("cancelled");
    // Worked row "No then Yes": a pause during record 1 is answered No and the run goes on, a
    // pause during record 2 is answered Yes, so records 1 and 2 are handled and the run ends
    // cancelled. The "last record" row queues no answer and expects no question at all.
    QTest::newRow("no pause") << QList<int>{} << QList<MsgButton>{} << 3 << false;
    QTest::newRow("pause answered No") << QList<int>{1} << QList<MsgButton>{MsgButton::No} << 3 << false;
    QTest::newRow("No then Yes") << QList<int>{1, 2} << QList<MsgButton>{MsgButton::No, MsgButton::Yes} << 2 << true;
    QTest::newRow("Yes at once") << QList<int>{1} << QList<MsgButton>{MsgButton::Yes} << 1 << true;
    QTest::newRow("pause on the last record") << QList<int>{3} << QList<MsgButton>{} << 3 << false;
}

void tst_TFM_OrvPluginWizard::runPluginWithPauses()
{
    QFETCH(QList<int>, pauseAt);
    QFETCH(QList<MsgButton>, answers);
    QFETCH(int, processed);
    QFETCH(bool, cancelled);
    OpenedProfile profile;
    const Host::TContactObjectList records = profile.selectThree();
    for (MsgButton answer : answers)
        m_messages->enqueue(answer);

    RecordingWizard wizard;
    // Pausing from inside the record callback acts as a pause pressed while that record is being
    // handled.
    wizard.onRecord = [&](int number) {
        if (pauseAt.contains(number))
            wizard.PO_PluginOperator.Pause();
    };
    QVERIFY(wizard.Execute());
    wizard.nextUntilProgress();

    // mid(0, processed) is the prefix of the three selected records that should have been handled,
    // in selection order.
    QCOMPARE(wizard.processed, records.mid(0, processed));
    QCOMPARE(wizard.ends, QList<bool>{cancelled});
    QCOMPARE(wizard.PC_Wizard->activePage(), wizard.TS_Work);
    QVERIFY(!wizard.PO_PluginOperator.isRunning());
    const QList<Orv::MessageRequest> asked = m_messages->requests();
    // A cancelled run shows one message more after the questions; only the questions' caption,
    // text and buttons are checked.
    QCOMPARE(asked.size(), answers.size() + (cancelled ? 1 : 0)); // the questions, then the end message
    for (int i = 0; i < answers.size(); ++i) {
        QCOMPARE(asked[i].caption, Host::_cMsgAtention.text());
        QCOMPARE(asked[i].text, Host::_cPluginOperationCancel.text());
        QCOMPARE(asked[i].buttons, Orv::MsgButtons::YesNo);
    }
}

void tst_TFM_OrvPluginWizard::closingDuringRunAsksToCancel()
{
    OpenedProfile profile;
    profile.selectThree();
    m_messages->enqueue(MsgButton::Yes);
    RecordingWizard wizard;
    wizard.show();
    // Closing during the first record, with Yes queued for the question, ends the run as cancelled
    // after one record.
    wizard.onRecord = [&](int) { wizard.close(); };
    QVERIFY(wizard.Execute());
    wizard.nextUntilProgress();

    QCOMPARE(wizard.processed.size(), 1);
    QCOMPARE(wizard.ends, QList<bool>{true});
    // The close during the run leaves the wizard visible; once the run is over, a second close
    // must succeed.
    QVERIFY(wizard.isVisible()); // the close waited for the run; now the form may go
    QVERIFY(wizard.close());
}

void tst_TFM_OrvPluginWizard::failingRecordEndsRunCancelled()
{
    OpenedProfile profile;
    profile.selectThree();
    RecordingWizard wizard;
    // A throw on the second record ends the run as cancelled, and the error's text is the last
    // message shown.
    wizard.onRecord = [](int number) {
        if (number == 2)
            throw EOrvUserError(u"Záznam nelze zpracovat."_s);
    };
    QVERIFY(wizard.Execute());
    // Reaches the run by jumping to the filter page and emitting the wizard's nextClicked signal,
    // instead of calling NextPressed through nextUntilProgress.
    wizard.PC_Wizard->SetActivePage(wizard.TS_Filter);
    emit wizard.WZ_Wizard->nextClicked();

    QCOMPARE(wizard.processed.size(), 2);
    QCOMPARE(wizard.ends, QList<bool>{true});
    QVERIFY(!wizard.PO_PluginOperator.isRunning());
    QCOMPARE(m_messages->requests().constLast().text, u"Záznam nelze zpracovat."_s);
}

QTEST_MAIN(tst_TFM_OrvPluginWizard)
#include "tst_TFM_OrvPluginWizard.moc"
