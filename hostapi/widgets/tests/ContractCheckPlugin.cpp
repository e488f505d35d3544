// A plug-in that checks the host's side of the contract: it writes every call it gets,
// with its arguments and what it found of the host, one line each, to the file named by
// $ORV_CONTRACT_LOG, and runs its wizard over the chosen data source. With
// $ORV_CONTRACT_LOG set the wizard walks its pages by itself (for tests), otherwise it is
// shown to the user.
#include "hostapi/OrvPluginInterface.h"
#include "hostapi/TApplicationInfo.h"
#include "hostapi/TExternalContactModul.h"
#include "hostapi/widgets/TFM_OrvPluginWizard.h"
#include "hostapi/TModuleClassRegistry.h"
#include "hostapi/TProfil.h"
#include "hostapi/TProfileManager.h"

#include <QFile>
#include <QObject>
#include <QStackedWidget>

namespace {

// Appends one UTF-8 line to the file named by ORV_CONTRACT_LOG. It returns silently when the
// variable is unset or empty, or when the file cannot be opened, so the plug-in also works outside
// tests. The file is opened and closed again on each call.
void log(const QString &line)
{
    QFile file(qEnvironmentVariable("ORV_CONTRACT_LOG"));
    if (file.fileName().isEmpty() || !file.open(QIODevice::Append | QIODevice::Text))
        return;
    file.write(line.toUtf8() + '\n');
}

class ContractCheckWizard : public Host::TFM_OrvPluginWizard
{
public:
    explicit ContractCheckWizard(Host::TExternalContactModul *module)
        : TFM_OrvPluginWizard(module)
    {
        setObjectName(QStringLiteral("FM_ContractCheck"));
        // Runs before the records are handed over and logs the count that the operator reports.
        // With three records the test expects "BeforeRun 3".
        PO_PluginOperator.BeforeRun = [this] {
            log(QStringLiteral("BeforeRun %1").arg(PO_PluginOperator.RecordCount()));
        };
        // Logs each record passed to OnDataChange as kind, cpc and c. The test expects one line
        // per record, in its own list order.
        PO_PluginOperator.OnDataChange = [](const Host::TContactObject &record) {
            log(QStringLiteral("Record %1 %2 %3").arg(record.kind).arg(record.key.cpc).arg(record.key.c));
        };
    }

    void EndPlugin(bool cancelled) override
    {
        // The flag is logged as a number, and a finished run gives "EndPlugin 0".
        log(QStringLiteral("EndPlugin %1").arg(cancelled));
        // Only a run that was not cancelled asks the host to refresh all data. The base class's
        // EndPlugin runs after this in both cases.
        if (!cancelled)
            Host::ApplicationInfo().Refresh(Host::TApplicationInfo::RefreshAllData, 0, 0);
        TFM_OrvPluginWizard::EndPlugin(cancelled);
    }

    // Presses Next until the last page, GetPageCount() - 1, is active, then presses Finish. With
    // three pages starting at 0, it goes to page 1, then page 2, and stops there. If a press
    // leaves the page unchanged, the loop breaks so that a refusing page cannot make it spin
    // forever.
    void walkAllPages()
    {
        for (int page = PC_Wizard->activePageIndex(); page < PC_Wizard->GetPageCount() - 1;
             page = PC_Wizard->activePageIndex()) {
            NextPressed();
            if (PC_Wizard->activePageIndex() == page)
                break; // the wizard refused to go on
        }
        FinishPressed();
    }
};

class TPluginContractCheck : public Host::TExternalContactModul
{
public:
    explicit TPluginContractCheck(Host::TOrvBaseModul *owner)
        : TExternalContactModul(owner)
    {
        log(QStringLiteral("Construct owner=%1").arg(owner != nullptr));
    }
    ~TPluginContractCheck() override { log(QStringLiteral("Destroy")); }

    void Create() override { log(QStringLiteral("Create")); }

    bool Init() override
    {
        const bool result = TExternalContactModul::Init();
        // Logs whether a profile is current once the base class's Init has run.
        log(QStringLiteral("Init profile=%1").arg(Host::PM().currentProfile() != nullptr));
        // Execute uses the form without a check, so Init must run before Execute.
        m_form = std::make_unique<ContractCheckWizard>(this);
        return result;
    }

    bool Execute(int p1, int p2, int p3, int p4, int p5, int p6, const QString &s1, const QString &s2) override
    {
        TExternalContactModul::Execute(p1, p2, p3, p4, p5, p6, s1, s2);
        log(QStringLiteral("Execute %1 %2 %3 %4 %5 %6 '%7' '%8' initialized=%9")
                .arg(p1)
                .arg(p2)
                .arg(p3)
                .arg(p4)
                .arg(p5)
                .arg(p6)
                .arg(s1, s2)
                .arg(isInitialized()));
        // If the form's Execute refuses, the method returns false and keeps the form. Close frees
        // it later.
        if (!m_form->Execute())
            return false;
        // When the log variable is set, the wizard walks its pages without a user. Otherwise it
        // runs as a modal dialog.
        if (qEnvironmentVariableIsSet("ORV_CONTRACT_LOG"))
            m_form->walkAllPages();
        else
            m_form->exec();
        m_form->Done();
        // Frees the form as soon as the run ends, so Close usually finds it already empty.
        m_form.reset();
        return true;
    }

    bool Close() override
    {
        log(QStringLiteral("Close"));
        // Frees a form left by Init or by a refused Execute before the base class closes the
        // module.
        m_form.reset();
        return TExternalContactModul::Close();
    }

private:
    std::unique_ptr<ContractCheckWizard> m_form;
};

} // namespace

class ContractCheckPlugin : public QObject, public Host::IOrvPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID OrvPlugin_iid FILE "OrvPlugin.json")
    Q_INTERFACES(Host::IOrvPlugin)

public:
    void RegisterModuleClass(Host::TModuleClassRegistry &registry) override
    {
        // The test finds this class under the lower-case spelling "tpluginContractCheck".
        registry.RegisterClass<TPluginContractCheck>(QStringLiteral("TPluginContractCheck"));
    }
};

#include "ContractCheckPlugin.moc"
