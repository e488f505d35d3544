#pragma once

#include "visual/VisualGlobal.h"

#include "base/FormGeometry.h"

#include <optional>

namespace Visual {

// Where a light wizard keeps its state between runs: the values of one key per form (the
// host's registry key of the form's position). A store is opened for one load or one save
// and used by one form; GUI thread. Reads of missing values give the default.
class ORV_VISUAL_EXPORT LightWizardStore
{
public:
    virtual ~LightWizardStore();

    virtual bool readBool(const QString &name, bool defaultValue) const = 0;
    virtual int readInteger(const QString &name, int defaultValue) const = 0;
    virtual QString readString(const QString &name, const QString &defaultValue) const = 0;
    virtual void writeBool(const QString &name, bool value) = 0;
    virtual void writeInteger(const QString &name, int value) = 0;
    virtual void writeString(const QString &name, const QString &value) = 0;

    // The form's normal frame and maximised state as the host keeps positions; nothing when
    // no complete position is stored.
    virtual std::optional<Orv::FormPlacement> readPlacement() const = 0;
    virtual void writePlacement(const Orv::FormPlacement &placement) = 0;

    // Writes what was changed; throws EOrvError when it cannot.
    virtual void commit() = 0;
};

} // namespace Visual
