/*
 * Checks that a help call opens the local HTML page that matches the help file, with the component
 * name as the URL fragment, and that a missing page is reported through the message service
 * instead of being opened. A scripted message service answering Ok stands in for dialogs, and a
 * lambda that records URLs stands in for the help opener, so nothing is shown or launched.
 */
#include "hostapi/widgets/HelpService.h"

#include "hostapi/TProfileManager.h"

#include "base/MessageService.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class tst_HelpService : public QObject
{
    Q_OBJECT

private slots:
    void helpOpensLocalHtml();
};

void tst_HelpService::helpOpensLocalHtml()
{
    auto service = std::make_unique<Orv::ScriptedMessageService>(Orv::MsgButton::Ok);
    Orv::ScriptedMessageService *messages = service.get();
    Orv::MessageService::install(std::move(service));
    QTemporaryDir helpDir;
    QFile page(helpDir.filePath(u"Helvora.html"_s));
    QVERIFY(page.open(QIODevice::WriteOnly));
    page.close();
    Host::PM().setHelpDirectory(helpDir.path());
    QList<QUrl> opened;
    Host::setHelpOpener([&](const QUrl &url) {
        opened.append(url);
        return true;
    });

    // The caller names a .chm file, but the page looked for is the .html file of the same base
    // name in the help directory. The second call has no such page, so it adds no URL and gives
    // one message that names Missing.html.
    Host::CallHelpExternal(nullptr, u"FM_User"_s, u"TS_Identification"_s, u"Helvora.chm"_s);
    Host::CallHelpExternal(nullptr, u"FM_User"_s, u"TS_Identification"_s, u"Missing.chm"_s);

    QCOMPARE(opened.size(), 1);
    QCOMPARE(opened.first().toLocalFile(), page.fileName());
    QCOMPARE(opened.first().fragment(), u"TS_Identification"_s);
    QCOMPARE(messages->requests().size(), 1);
    QVERIFY(messages->requests().first().text.contains(u"Missing.html"_s));
    // Resets the opener because the installed lambda captures the local list, which goes away when
    // the test returns.
    Host::setHelpOpener({});
}

QTEST_GUILESS_MAIN(tst_HelpService)
#include "tst_HelpService.moc"
