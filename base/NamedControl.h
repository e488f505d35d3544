#pragma once

#include <QLatin1String>
#include <QObject>

namespace Orv {

// Gives a control the name the system knows it by (`BT_OK`, `ED_Name` ...) and returns it,
// for controls a form only builds and never touches again.
template<typename Control>
Control *named(Control *control, const char *name)
{
    control->setObjectName(QLatin1String(name));
    return control;
}

} // namespace Orv

// Stores a control in the form's member of the same name and names the control after that
// member, so that a form's members and its controls' object names cannot differ:
//     ORV_CONTROL(BT_OK, new QPushButton(tr("&OK"), this));
//     ORV_CONTROL(MI_Save, actions->addAction(tr("&Uložit")));
#define ORV_CONTROL(member, control) (member = ::Orv::named((control), #member))
