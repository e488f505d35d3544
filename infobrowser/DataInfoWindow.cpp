/*
 * Loads and saves the main window's placement in its own section of the settings file, keeping
 * Maximize apart from the four place fields.
 */
#include "infobrowser/DataInfoWindow.h"

#include "base/IniFields.h"

namespace InfoBrowser {

namespace {

const QString Section = QStringLiteral("TFM_OrvantaPlus");

using Window = DataInfoWindow;

const Orv::IniFields<Window> MaximizeField{
    {"Maximize", &Window::maximize},
};

const Orv::IniFields<Window> PlaceFields{
    {"Left", &Window::left},
    {"Top", &Window::top},
    {"Width", &Window::width},
    {"Height", &Window::height},
};

} // namespace

DataInfoWindow DataInfoWindow::load(const QString &fileName)
{
    const Orv::IniFile ini(fileName);
    DataInfoWindow window;
    MaximizeField.load(window, ini, Section);
    PlaceFields.load(window, ini, Section);
    return window;
}

void DataInfoWindow::save(const QString &fileName) const
{
    Orv::IniFile ini(fileName);
    MaximizeField.save(*this, ini, Section);
    // While maximised, the place fields are not written, so the file keeps the last normal
    // position and size for when the window is restored.
    if (!maximize)
        PlaceFields.save(*this, ini, Section);
    ini.save();
}

} // namespace InfoBrowser
