/*
 * Holds the process-wide background picture. Every change goes through assign, which records
 * whether a picture is set, emits changed and repaints every widget of the application.
 */
#include "visual/TBackgroundPicture.h"

#include <QApplication>
#include <QWidget>

namespace Visual {

TBackgroundPicture &TBackgroundPicture::instance()
{
    // A function-local static, so it is built once, on the first call.
    static TBackgroundPicture picture;
    return picture;
}

void TBackgroundPicture::assign(const QPixmap &picture)
{
    m_picture = picture;
    m_set = !picture.isNull();
    emit changed();
    // Repaints all widgets, since any of them may tile the picture.
    for (QWidget *widget : QApplication::allWidgets())
        widget->update();
}

bool TBackgroundPicture::loadFromFile(const QString &fileName)
{
    QPixmap loaded;
    if (!loaded.load(fileName))
        return false;
    assign(loaded);
    return true;
}

void TBackgroundPicture::clear()
{
    assign(QPixmap());
}

} // namespace Visual
