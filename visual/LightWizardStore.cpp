/*
 * Defines the store interface's virtual destructor out of line, defaulted.
 */
#include "visual/LightWizardStore.h"

namespace Visual {

LightWizardStore::~LightWizardStore() = default;

} // namespace Visual
