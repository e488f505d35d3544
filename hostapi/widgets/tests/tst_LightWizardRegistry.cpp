/*
 * Tests the light wizard's state in the contact registry and the texts of the light host services,
 * which initTestCase installs before any test runs. In the first test, a new wizard shows its
 * welcome page and only reads its position key. After Cancel, the key holds HideWelcome and the
 * size, and a second wizard starts past the welcome page at that size. The second test checks two
 * host texts and that debug mode follows the DebugMode value under the contact key.
 */
#include "hostapi/TContactRegistry.h"
#include "hostapi/widgets/LightWizardRegistry.h"

#include "visual/LightHostServices.h"
#include "visual/TFM_LightWizard.h"
#include "visual/TPageControl98.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

const QString WizardName = u"TFM_TestLightWizard"_s;

class TestWizard : public Visual::TFM_LightWizard
{
public:
    TestWizard()
    {
        setObjectName(WizardName);
        // Lets show() run the wizard's show-time logic, such as reading the registry, without
        // putting a window on screen.
        setAttribute(Qt::WA_DontShowOnScreen);
    }
};

} // namespace

class tst_LightWizardRegistry : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void wizardStateLivesInItsPositionKey();
    void hostTextsAndDebugSwitch();
};

void tst_LightWizardRegistry::initTestCase()
{
    Host::installLightHostServices();
}

void tst_LightWizardRegistry::wizardStateLivesInItsPositionKey()
{
    // Nothing stored yet: the key is not created by reading, and the welcome page shows.
    {
        TestWizard wizard;
        wizard.show();
        QCOMPARE(wizard.PC_Wizard->activePage(), wizard.TS_Welcome);
        QVERIFY(!Host::TContactRegistry().keyExists(Host::TContactRegistry::positionKey(WizardName)));
        wizard.CX_HideWelcome->setChecked(true);
        wizard.resize(470, 350);
        // Cancel still stores the state. The closing brace destroys the wizard before the registry
        // is read below.
        wizard.BT_Cancel->click();
    }
    Host::TContactRegistry registry;
    // The false argument opens the key without creating it, so this passes only if the wizard
    // wrote it.
    QVERIFY(registry.openKey(Host::TContactRegistry::positionKey(WizardName), false));
    QVERIFY(registry.readBool(u"HideWelcome"_s));
    const std::optional<Host::TFormPosition> position = registry.readPosition();
    QVERIFY(position);
    QCOMPARE(position->rect.size(), QSize(470, 350));
    QVERIFY(!position->maximized);

    TestWizard again;
    again.show();
    // Because HideWelcome is stored, the page control starts on the finish page rather than the
    // welcome page.
    QCOMPARE(again.PC_Wizard->activePage(), again.TS_Finish);
    QVERIFY(again.CX_HideWelcome->isChecked());
    QCOMPARE(again.size(), QSize(470, 350));
}

void tst_LightWizardRegistry::hostTextsAndDebugSwitch()
{
    const Visual::LightHostServices &host = Visual::LightHostServices::instance();
    QCOMPARE(host.progressRecordText(3, 10), u"3 z 10"_s);
    QCOMPARE(host.versionWord(), u"Verze"_s);
    QVERIFY(!host.debugMode());
    {
        Host::TContactRegistry registry;
        registry.openKey(QLatin1String(Host::RegistryContact), true);
        registry.writeBool(u"DebugMode"_s, true);
        registry.CloseKey();
    }
    // The same services instance returned false above, so debugMode reads the registry on each
    // call instead of keeping a value from construction.
    QVERIFY(host.debugMode());
}

QTEST_MAIN(tst_LightWizardRegistry)
#include "tst_LightWizardRegistry.moc"
