/*
 * Tests the message service, which is one installed service per process behind the showMessage,
 * showError and guarded shortcuts. Before anything is installed, showMessage answers with a
 * default button. ScriptedMessageService answers first from a queue of answers and then from a
 * fallback mapped onto the buttons in the box. It records every request, and copies of it see the
 * same queue and record. Because QtTest runs the slots in declaration order, the test that expects
 * nothing installed must stay first; every later install replaces the service for the rest of the
 * process.
 */
#include "base/Errors.h"
#include "base/Guarded.h"
#include "base/MessageService.h"

#include <QRegularExpression>
#include <QTest>
#include <QThread>

#include <functional>

using namespace Qt::StringLiterals;
using Orv::MsgButton;
using Orv::MsgButtons;

using Thrower = std::function<void()>;
// Registers the lambda type so data rows can carry a body that throws.
Q_DECLARE_METATYPE(Thrower)

class tst_MessageService : public QObject
{
    Q_OBJECT

private slots:
    // Runs first: nothing installed yet.
    void answersDefaultButtonBeforeInstall();
    void scriptedAnswers_data();
    void scriptedAnswers();
    void queueComesBeforeFallbackAndIsRecorded();
    void shortcutsGoThroughInstalledService();
    void askedFromManyThreads();
    void guardedShowsErrors_data();
    void guardedShowsErrors();
    void guardedReportsToCallback();
};

// With no service installed, the answer is the given default button, or else the first button of
// the box, so YesNo gives Yes.
void tst_MessageService::answersDefaultButtonBeforeInstall()
{
    QCOMPARE(Orv::showMessage(u"Otázka"_s, u"Pokračovat?"_s, Orv::MsgIcon::Question, MsgButtons::YesNo),
             MsgButton::Yes);
    QCOMPARE(Orv::showMessage(u"Otázka"_s, u"Pokračovat?"_s, Orv::MsgIcon::Question, MsgButtons::YesNo, MsgButton::No),
             MsgButton::No);
}

// Rows for a service with an empty queue. With no fallback, the default button wins if it is in
// the box, otherwise the first button. A fallback of Yes picks Yes or Ok, and No picks No, Cancel
// or Abort. If the box has none of these, the default or first button is used.
void tst_MessageService::scriptedAnswers_data()
{
    QTest::addColumn<MsgButtons>("buttons");
    QTest::addColumn<MsgButton>("defaultButton");
    QTest::addColumn<MsgButton>("fallback");
    QTest::addColumn<MsgButton>("expected");
    QTest::newRow("ok box") << MsgButtons::Ok << MsgButton::None << MsgButton::None << MsgButton::Ok;
    QTest::newRow("first button by default")
        << MsgButtons::RetryCancel << MsgButton::None << MsgButton::None << MsgButton::Retry;
    QTest::newRow("chosen default") << MsgButtons::YesNoCancel << MsgButton::Cancel << MsgButton::None
                                    << MsgButton::Cancel;
    // Ok is not among Yes and No, so the default is ignored and the first button, Yes, is the
    // answer.
    QTest::newRow("default not in the box") << MsgButtons::YesNo << MsgButton::Ok << MsgButton::None << MsgButton::Yes;
    QTest::newRow("fallback yes") << MsgButtons::YesNo << MsgButton::No << MsgButton::Yes << MsgButton::Yes;
    QTest::newRow("fallback no") << MsgButtons::YesNoCancel << MsgButton::Yes << MsgButton::No << MsgButton::No;
    QTest::newRow("yes means ok") << MsgButtons::OkCancel << MsgButton::Cancel << MsgButton::Yes << MsgButton::Ok;
    QTest::newRow("no means cancel") << MsgButtons::OkCancel << MsgButton::None << MsgButton::No << MsgButton::Cancel;
    QTest::newRow("no means abort") << MsgButtons::AbortRetryIgnore << MsgButton::Retry << MsgButton::No
                                    << MsgButton::Abort;
    QTest::newRow("yes without ok is default")
        << MsgButtons::AbortRetryIgnore << MsgButton::Ignore << MsgButton::Yes << MsgButton::Ignore;
    QTest::newRow("no on an ok box") << MsgButtons::Ok << MsgButton::None << MsgButton::No << MsgButton::Ok;
}

void tst_MessageService::scriptedAnswers()
{
    QFETCH(MsgButtons, buttons);
    QFETCH(MsgButton, defaultButton);
    QFETCH(MsgButton, fallback);
    QFETCH(MsgButton, expected);
    // Nothing is enqueued, so each answer comes only from the fallback and default rules above.
    Orv::ScriptedMessageService service(fallback);
    QCOMPARE(service.ask({u"Titulek"_s, u"Text"_s, Orv::MsgIcon::Question, buttons, defaultButton}), expected);
}

// Queued answers are used in the order they were added, and the fallback applies only once the
// queue is empty. The echo callback sees every answer, whatever its source, and the request record
// keeps each request in full.
void tst_MessageService::queueComesBeforeFallbackAndIsRecorded()
{
    Orv::ScriptedMessageService service(MsgButton::Yes);
    QList<MsgButton> echoed;
    service.setEcho([&](const Orv::MessageRequest &, MsgButton answer) { echoed.append(answer); });
    service.enqueue(MsgButton::No);
    service.enqueue(MsgButton::Cancel);
    const Orv::MessageRequest request{u"Titulek"_s, u"Smazat?"_s, Orv::MsgIcon::Warning, MsgButtons::YesNoCancel};
    QCOMPARE(service.ask(request), MsgButton::No);
    QCOMPARE(service.ask(request), MsgButton::Cancel);
    QCOMPARE(service.ask(request), MsgButton::Yes);
    QCOMPARE(echoed, (QList<MsgButton>{MsgButton::No, MsgButton::Cancel, MsgButton::Yes}));
    QCOMPARE(service.requests().size(), 3);
    QCOMPARE(service.requests().first().text, u"Smazat?"_s);
    QCOMPARE(service.requests().first().icon, Orv::MsgIcon::Warning);
}

void tst_MessageService::shortcutsGoThroughInstalledService()
{
    auto installed = std::make_unique<Orv::ScriptedMessageService>();
    // The copy is taken before install, because install takes ownership of the pointer. The
    // asserts below only work because the copy sees the requests made through the installed
    // instance.
    const Orv::ScriptedMessageService probe = *installed; // shares the script and the record
    installed->enqueue(MsgButton::No);
    Orv::MessageService::install(std::move(installed));

    QCOMPARE(Orv::showMessage(u"Dotaz"_s, u"Uložit?"_s, Orv::MsgIcon::Question, MsgButtons::YesNo), MsgButton::No);
    // showError needs no answer; its request is checked below as caption Chyba, icon Error and an
    // Ok box.
    Orv::showError(u"Soubor chybí."_s);

    const QList<Orv::MessageRequest> requests = probe.requests();
    QCOMPARE(requests.size(), 2);
    QCOMPARE(requests.at(0).caption, u"Dotaz"_s);
    QCOMPARE(requests.at(1).caption, u"Chyba"_s);
    QCOMPARE(requests.at(1).icon, Orv::MsgIcon::Error);
    QCOMPARE(requests.at(1).buttons, MsgButtons::Ok);
}

// Four threads ask 500 times each, 2000 asks in all, against 1000 queued Yes answers and a No
// fallback. Exactly 1000 Yes answers means no queued answer was lost or handed out twice under
// contention. All 2000 requests must also be recorded.
void tst_MessageService::askedFromManyThreads()
{
    Orv::ScriptedMessageService service(MsgButton::No);
    constexpr int Threads = 4;
    constexpr int Asks = 500;
    for (int i = 0; i < Threads * Asks / 2; ++i)
        service.enqueue(MsgButton::Yes);
    QAtomicInt yes;
    QList<QThread *> threads;
    for (int t = 0; t < Threads; ++t) {
        // The lambda captures service and yes by reference; both outlive the threads because each
        // thread is waited for before the function returns.
        threads.append(QThread::create([&] {
            for (int i = 0; i < Asks; ++i) {
                if (service.ask({u"T"_s, u"Q"_s, Orv::MsgIcon::Question, MsgButtons::YesNo}) == MsgButton::Yes)
                    yes.fetchAndAddRelaxed(1);
            }
        }));
        threads.last()->start();
    }
    for (QThread *thread : std::as_const(threads)) {
        // wait returns false after 60 seconds, so a hung thread fails the test instead of blocking
        // it.
        QVERIFY(thread->wait(60'000));
        delete thread;
    }
    QCOMPARE(yes.loadRelaxed(), Threads * Asks / 2);
    QCOMPARE(service.requests().size(), Threads * Asks);
}

// Rows per exception kind. Orv exceptions show their user text and log their detail. A std
// exception shows the generic Czech text and logs what(). Any other thrown type logs unknown type.
void tst_MessageService::guardedShowsErrors_data()
{
    QTest::addColumn<Thrower>("body");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("logged");
    QTest::newRow("user error") << Thrower([] { throw EOrvUserError(u"Firma nebyla nalezena."_s, u"CF=12"_s); })
                                << u"Firma nebyla nalezena."_s << u"CF=12"_s;
    QTest::newRow("database error") << Thrower([] { throw EOrvDatabaseError(u"Uložení selhalo."_s, u"disk I/O"_s); })
                                    << u"Uložení selhalo."_s << u"disk I/O"_s;
    QTest::newRow("std exception") << Thrower([] { throw std::runtime_error("boom"); })
                                   << u"Nastala neočekávaná chyba."_s << u"boom"_s;
    QTest::newRow("anything else") << Thrower([] { throw 42; }) << u"Nastala neočekávaná chyba."_s << u"unknown type"_s;
}

void tst_MessageService::guardedShowsErrors()
{
    QFETCH(Thrower, body);
    QFETCH(QString, shown);
    QFETCH(QString, logged);
    auto installed = std::make_unique<Orv::ScriptedMessageService>();
    const Orv::ScriptedMessageService probe = *installed;
    Orv::MessageService::install(std::move(installed));

    // The logged detail is matched as a literal, escaped so that characters with a regex meaning
    // match themselves. QtTest fails the test if the expected warning never arrives.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QRegularExpression::escape(logged)));
    // guarded returns false when the body throws, after showing exactly one error request.
    QVERIFY(!Orv::guarded(body));
    QCOMPARE(probe.requests().size(), 1);
    QCOMPARE(probe.requests().first().text, shown);
    QCOMPARE(probe.requests().first().caption, u"Chyba"_s);
    QCOMPARE(probe.requests().first().icon, Orv::MsgIcon::Error);

    // A body that does not throw returns true and adds no request, so the count stays 1.
    QVERIFY(Orv::guarded([] {}));
    QCOMPARE(probe.requests().size(), 1);
}

void tst_MessageService::guardedReportsToCallback()
{
    QStringList reported;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"Chybí adresa"_s));
    // With a callback, the user text is handed to it, and the warning with the text is still
    // logged.
    QVERIFY(!Orv::guarded([] { throw EOrvUserError(u"Chybí adresa."_s); },
                          [&](const QString &text) { reported.append(text); }));
    QCOMPARE(reported, QStringList{u"Chybí adresa."_s});

    // A report that fails itself must not let the exception out of the boundary.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"first"_s));
    // When the callback itself throws, guarded logs this second warning and still returns false
    // instead of letting the exception escape.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"Reporting the error failed"_s));
    QVERIFY(!Orv::guarded([] { throw std::runtime_error("first"); },
                          [](const QString &) { throw std::runtime_error("second"); }));
}

// Creates a QCoreApplication only, so the tests run without a display.
QTEST_GUILESS_MAIN(tst_MessageService)
#include "tst_MessageService.moc"
