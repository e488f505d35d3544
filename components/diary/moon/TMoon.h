#pragma once

#include "components/ComponentsGlobal.h"

#include "base/DelphiDateTime.h"

#include <QImage>
#include <QWidget>

namespace Diary {

enum TMoonSize { ms64, ms32 };

// The Moon as it looks on a date (Universal Time): a full-Moon picture with the unlit part
// painted black. The control keeps the fixed size of its picture. GUI thread only.
class ORV_COMPONENTS_EXPORT TMoon : public QWidget
{
    Q_OBJECT

public:
    explicit TMoon(QWidget *parent = nullptr); // today, 64 pixels

    Orv::TDateTime Date() const { return m_date; }
    void SetDate(Orv::TDateTime date);
    TMoonSize MoonSize() const { return m_size; }
    void Set_Size(TMoonSize size);
    double phaseAngle() const { return m_angle; } // degrees, 0 ≤ angle < 360

    QSize sizeHint() const override;
    // The full-Moon picture of a size, before any shadow is drawn.
    static QImage fullMoonPicture(TMoonSize size);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void SetBitmap();
    void Draw_Moon();

    QImage m_bitmap;
    TMoonSize m_size = ms64;
    Orv::TDateTime m_date = 0;
    double m_angle = 0;
};

} // namespace Diary
