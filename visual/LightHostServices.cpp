/*
 * Keeps one process-wide set of host services behind a function-local static, starting with an
 * implementation that has no host. install swaps that set. lightGuarded runs a form's handler,
 * logs system errors outside debug mode instead of rethrowing them, and reports whether the
 * handler threw.
 */
#include "visual/LightHostServices.h"

#include "base/Errors.h"
#include "base/Guarded.h"
#include "base/Version.h"

#include <QLoggingCategory>

namespace Visual {

namespace {

Q_LOGGING_CATEGORY(lcLight, "orvanta.visual.light")

class WithoutHost : public LightHostServices
{
public:
    std::unique_ptr<LightWizardStore> openWizardStore(const QString &, bool) override { return nullptr; }
    QString progressRecordText(int position, int maximum) const override
    {
        // Example: position 3 and maximum 10 give "3/10".
        return QStringLiteral("%1/%2").arg(position).arg(maximum);
    }
    QString versionWord() const override { return {}; }
    QString fileVersion(const QString &) const override { return Orv::fileVersion(); }
    bool debugMode() const override { return false; }
};

std::unique_ptr<LightHostServices> &installed()
{
    // The static is created on first use, so instance() works before any install.
    static std::unique_ptr<LightHostServices> services = std::make_unique<WithoutHost>();
    return services;
}

} // namespace

LightHostServices::~LightHostServices() = default;

LightHostServices &LightHostServices::instance()
{
    return *installed();
}

void LightHostServices::install(std::unique_ptr<LightHostServices> services)
{
    // A null argument is ignored, so instance() always has an object to return.
    if (services)
        installed() = std::move(services);
}

bool lightGuarded(const std::function<void()> &body)
{
    bool succeeded = true;
    Orv::guarded([&] {
        try {
            body();
        } catch (const EOrvSystemError &error) {
            succeeded = false;
            if (LightHostServices::instance().debugMode())
                throw;
            qCWarning(lcLight).noquote() << "System error not shown:" << error.userText() << "|" << error.detail();
        } catch (...) {
            succeeded = false;
            throw;
        }
    });
    return succeeded;
}

} // namespace Visual
