// Every top-level window of the three programs shows its program's icon: the icon main()
// installs, which no window or dialog replaces with another or with none. The About boxes
// show it too.
#include "HostShell.h"

#include "infobrowser/TFM_DataInfoItems.h"
#include "infobrowser/TFM_DataInfoSettings.h"
#include "infobrowser/TFM_OrvantaPlus.h"
#include "mailimport/TOrvMailGlobalSettings.h"
#include "mailimport/manager/TOrvMailManager.h"
#include "mailimport/ui/TFM_MailImportMain.h"
#include "mailimport/ui/TFM_OrvMailSettings.h"
#include "mailimport/ui/TFM_PickFolder.h"

#include "base/MessageService.h"
#include "base/Paths.h"
#include "base/ProgramIcon.h"
#include "base/WidgetMessageService.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

enum class Program { Host, MailImport, InfoBrowser };

// The windows a program opens, kept alive while the test looks at them.
struct OpenWindows
{
    std::unique_ptr<Host::HostShell> shell;
    std::vector<std::unique_ptr<QWidget>> widgets;

    void show(std::unique_ptr<QWidget> widget)
    {
        widget->show();
        widgets.push_back(std::move(widget));
    }
};

} // namespace

Q_DECLARE_METATYPE(Program)

class tst_WindowIcons : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void everyTopLevelWindowHasTheProgramIcon_data();
    void everyTopLevelWindowHasTheProgramIcon();
    void aboutBoxShowsTheProgramIcon_data();
    void aboutBoxShowsTheProgramIcon();

private:
    QTemporaryDir m_scratch;
    void open(Program program, OpenWindows &windows);
};

void tst_WindowIcons::initTestCase()
{
    QVERIFY(m_scratch.isValid());
    Orv::MessageService::install(std::make_unique<Orv::ScriptedMessageService>(Orv::MsgButton::No));
}

void tst_WindowIcons::open(Program program, OpenWindows &windows)
{
    switch (program) {
    case Program::Host: {
        // The shell's own start-up: demo profile, plug-ins, main window (rendered, not run).
        Host::ShellOptions options;
        options.screenshot = m_scratch.filePath(u"host.png"_s);
        windows.shell = std::make_unique<Host::HostShell>(options);
        QCOMPARE(windows.shell->exec(), 0);
        break;
    }
    case Program::MailImport: {
        QList<Mail::TOrvMailManager::ClientFactory> noClients;
        windows.show(std::make_unique<MailUi::TFM_MailImportMain>(std::make_unique<Mail::TOrvMailManager>(noClients)));
        windows.show(std::make_unique<MailUi::TFM_OrvMailSettings>(QList<Mail::TOrvMailClient *>(),
                                                                   Mail::TOrvMailGlobalSettings::instance()));
        windows.show(std::make_unique<MailUi::TFM_PickFolder>());
        break;
    }
    case Program::InfoBrowser:
        windows.show(std::make_unique<InfoBrowser::TFM_OrvantaPlus>(Orv::programFile(u"OrvantaPlus.ini"_s)));
        windows.show(std::make_unique<InfoBrowser::TFM_DataInfoSettings>());
        windows.show(std::make_unique<InfoBrowser::TFM_DataInfoItems>());
        break;
    }
}

void tst_WindowIcons::everyTopLevelWindowHasTheProgramIcon_data()
{
    QTest::addColumn<Program>("program");
    QTest::addColumn<QString>("programId");
    QTest::addColumn<int>("windowCount");
    QTest::newRow("velmora-host") << Program::Host << QString::fromLatin1(Orv::ProgramIds::Host) << 1;
    QTest::newRow("OrvantaMailImport") << Program::MailImport << QString::fromLatin1(Orv::ProgramIds::MailImport) << 3;
    QTest::newRow("OrvantaPlus") << Program::InfoBrowser << QString::fromLatin1(Orv::ProgramIds::InfoBrowser) << 3;
}

void tst_WindowIcons::everyTopLevelWindowHasTheProgramIcon()
{
    QFETCH(Program, program);
    QFETCH(QString, programId);
    QFETCH(int, windowCount);
    Orv::installProgramIcon(programId);
    const QImage expected = Orv::programIcon(programId).pixmap(32).toImage();
    QVERIFY(!expected.isNull());

    OpenWindows windows;
    open(program, windows);
    if (QTest::currentTestFailed())
        return;
    int seen = 0;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (!window->isVisible())
            continue;
        ++seen;
        const QString name = window->objectName();
        QVERIFY2(!window->windowIcon().isNull(), qPrintable(name));
        QVERIFY2(window->windowIcon().pixmap(32).toImage() == expected, qPrintable(name));
    }
    QCOMPARE(seen, windowCount);
}

void tst_WindowIcons::aboutBoxShowsTheProgramIcon_data()
{
    QTest::addColumn<Program>("program");
    QTest::addColumn<QString>("programId");
    QTest::newRow("OrvantaMailImport") << Program::MailImport << QString::fromLatin1(Orv::ProgramIds::MailImport);
    QTest::newRow("OrvantaPlus") << Program::InfoBrowser << QString::fromLatin1(Orv::ProgramIds::InfoBrowser);
}

void tst_WindowIcons::aboutBoxShowsTheProgramIcon()
{
    QFETCH(Program, program);
    QFETCH(QString, programId);
    Orv::installProgramIcon(programId);
    // The real boxes, as the programs show them; a timer looks at the modal box and closes it.
    Orv::MessageService::install(std::make_unique<Orv::WidgetMessageService>());
    auto restore = qScopeGuard(
        [] { Orv::MessageService::install(std::make_unique<Orv::ScriptedMessageService>(Orv::MsgButton::No)); });
    OpenWindows windows;
    open(program, windows);
    QAction *about = windows.widgets.front()->findChild<QAction *>(u"MI_About"_s);
    QVERIFY(about);

    QImage shown;
    QImage expected;
    QTimer looker;
    looker.setInterval(10);
    connect(&looker, &QTimer::timeout, this, [&] {
        auto *box = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!box)
            return;
        looker.stop();
        QPixmap icon;
        if (auto *messageBox = qobject_cast<QMessageBox *>(box)) {
            icon = messageBox->iconPixmap();
        } else {
            for (const QLabel *label : box->findChildren<QLabel *>()) {
                if (!label->pixmap().isNull())
                    icon = label->pixmap();
            }
        }
        shown = icon.toImage();
        expected = Orv::programIcon(programId).pixmap(icon.size()).toImage();
        box->reject();
    });
    looker.start();
    about->trigger();
    QVERIFY(!shown.isNull());
    QCOMPARE(shown, expected);
}

QTEST_MAIN(tst_WindowIcons)
#include "tst_WindowIcons.moc"
