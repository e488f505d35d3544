/*
 * Hands out the host's shared actions. Each accessor keeps its own function-local QPointer, and
 * the first call, or the first call after the action has been deleted, creates a QAction parented
 * to the running application.
 */
#include "hostapi/widgets/HostActions.h"

#include "hostapi/HostTexts.h"

#include <QAction>
#include <QCoreApplication>
#include <QPointer>

namespace Host {

namespace {

struct Tr
{
    Q_DECLARE_TR_FUNCTIONS(Host::HostActions)
};

// Made again when the application that owned the former one is gone (tests make several).
QAction *action(QPointer<QAction> &slot, const char *objectName, const QString &text)
{
    // QPointer turns null when the action is deleted along with its owning application, so the
    // next call builds a fresh action instead of returning a dangling pointer.
    if (!slot) {
        slot = new QAction(text, QCoreApplication::instance());
        // The object name is fixed per accessor, for example "A_ProfilManager", so others can find
        // the action by name.
        slot->setObjectName(QLatin1String(objectName));
    }
    return slot;
}

} // namespace

QAction *HostActions::profileManager()
{
    static QPointer<QAction> slot;
    // The text is applied only when the action is created; later calls return the existing action
    // with its text unchanged.
    return action(slot, "A_ProfilManager", _cProfilManager);
}

QAction *HostActions::informationBrowser()
{
    static QPointer<QAction> slot;
    return action(slot, "A_OrvantaPlus", Tr::tr("Orvanta plus"));
}

QAction *HostActions::profileProperties()
{
    static QPointer<QAction> slot;
    return action(slot, "A_ProfilProperties", Tr::tr("Vlastnosti profilu"));
}

} // namespace Host
