#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

// One sample of a control for the gallery: a name and a factory building it, filled with
// sample data, inside a frame of a fixed size.
struct Showcase
{
    QString name;
    std::function<QWidget *()> create;
};

// Every sample: those of the enhanced controls, then the light controls and forms.
QList<Showcase> showcases();
QList<Showcase> lightShowcases();

// A sample's frame: a plain panel of the given size.
QWidget *frame(int width, int height);

// Puts `control` on `host` at (x, y), with the given width and height (the control's own
// height when none is given).
template<typename T>
T *placed(QWidget *host, T *control, int x, int y, int width = -1, int height = -1)
{
    control->setParent(host);
    control->move(x, y);
    if (width > 0)
        control->resize(width, height > 0 ? height : control->sizeHint().height());
    return control;
}
