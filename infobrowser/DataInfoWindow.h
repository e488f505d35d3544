#pragma once

#include <QString>

namespace InfoBrowser {

// Where the main window stands, kept in section "TFM_OrvantaPlus" of the settings file:
// Maximize, and the last position and size it had when not maximised.
struct DataInfoWindow
{
    bool maximize = false;
    int left = -1; // -1: centred on the screen
    int top = -1;
    int width = 640;
    int height = 480;

    static DataInfoWindow load(const QString &fileName);
    // A maximised window keeps the position stored before. Throws EOrvIoError when the
    // file cannot be written.
    void save(const QString &fileName) const;

    bool operator==(const DataInfoWindow &other) const = default;
};

} // namespace InfoBrowser
