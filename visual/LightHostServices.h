#pragma once

#include "visual/LightWizardStore.h"

#include <functional>
#include <memory>

namespace Visual {

// What the light wizard and the progress window take from the host: the store of a form's
// state, the progress-record and version texts, the host's version of a module file and the
// debug-mode switch. The host installs its services at start-up
// (Host::installLightHostServices); until then, and in programs without the host, no state
// is stored, the texts are plain and debug mode is off. Install and use on the GUI thread.
class ORV_VISUAL_EXPORT LightHostServices
{
public:
    virtual ~LightHostServices();

    // The store of the form's key; nullptr when the key cannot be opened (`forWriting`
    // false: also when it does not exist), so the form keeps its defaults.
    virtual std::unique_ptr<LightWizardStore> openWizardStore(const QString &formName, bool forWriting) = 0;
    // "position of maximum" as the host words a record counter.
    virtual QString progressRecordText(int position, int maximum) const = 0;
    // The word the version line starts with.
    virtual QString versionWord() const = 0;
    // The "FileVersion" of a module file; empty when unknown.
    virtual QString fileVersion(const QString &moduleFile) const = 0;
    // True: system errors are shown to the user, not only logged.
    virtual bool debugMode() const = 0;

    static LightHostServices &instance();
    static void install(std::unique_ptr<LightHostServices> services);
};

// Runs `body` at a light form's event boundary: user errors are shown through the message
// service, system errors (the database layer's among them) only in debug mode and logged
// always. False when `body` threw.
ORV_VISUAL_EXPORT bool lightGuarded(const std::function<void()> &body);

} // namespace Visual
