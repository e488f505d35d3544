#include "components/diary/moon/TMoon.h"

#include "components/diary/moon/MoonAstronomy.h"

#include "base/Clock.h"

#include <QPainter>
#include <QRadialGradient>

#include <cmath>
#include <numbers>

namespace Diary {

namespace {

// Picture size and the disc within it, one row per TMoonSize.
struct SizeRow
{
    int extent;
    QPoint centre;
    int radius;
};

SizeRow sizeRow(TMoonSize size)
{
    return size == ms64 ? SizeRow{64, {31, 28}, 28} : SizeRow{32, {15, 14}, 14};
}

// Dark "seas" of the near side, as fractions of the radius from the disc's centre
// (x to the right, y downwards) with their half-axes.
struct Mare
{
    double x, y, rx, ry;
};
constexpr Mare Maria[] = {
    {-0.38, -0.42, 0.22, 0.18}, // Imbrium
    {-0.02, -0.32, 0.17, 0.14}, // Serenitatis
    {0.12, -0.04, 0.18, 0.15},  // Tranquillitatis
    {0.52, -0.22, 0.11, 0.10},  // Crisium
    {-0.58, 0.05, 0.22, 0.34},  // Oceanus Procellarum
    {-0.28, 0.34, 0.16, 0.12},  // Nubium
    {0.30, 0.26, 0.12, 0.14},   // Fecunditatis
};

} // namespace

TMoon::TMoon(QWidget *parent)
    : QWidget(parent)
{
    const QDateTime now = Orv::Clock::now().toUTC();
    m_date = Orv::toDelphi(now.date(), now.time().msecsSinceStartOfDay());
    Set_Size(ms64);
}

QImage TMoon::fullMoonPicture(TMoonSize size)
{
    const SizeRow row = sizeRow(size);
    QImage image(row.extent, row.extent, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QPointF centre(row.centre.x() + 0.5, row.centre.y() + 0.5);
    const double r = row.radius; // the shadow's spans reach round(h), so no lit rim is left
    QRadialGradient light(centre, r, centre - QPointF(r / 4, r / 4));
    light.setColorAt(0.0, QColor(238, 236, 226));
    light.setColorAt(0.8, QColor(206, 204, 194));
    light.setColorAt(1.0, QColor(160, 158, 150));
    painter.setBrush(light);
    painter.drawEllipse(centre, r, r);
    painter.setBrush(QColor(128, 126, 122, 150));
    for (const Mare &mare : Maria)
        painter.drawEllipse(centre + QPointF(mare.x * r, mare.y * r), mare.rx * r, mare.ry * r);
    return image;
}

void TMoon::SetDate(Orv::TDateTime date)
{
    m_date = date;
    m_angle = moonPhaseAngle(date);
    SetBitmap();
}

void TMoon::Set_Size(TMoonSize size)
{
    m_size = size;
    const int extent = sizeRow(size).extent;
    setFixedSize(extent, extent);
    SetDate(m_date);
}

QSize TMoon::sizeHint() const
{
    return m_bitmap.size();
}

void TMoon::SetBitmap()
{
    m_bitmap = fullMoonPicture(m_size);
    Draw_Moon();
    update();
}

// Row by row over the disc: the terminator lies at f·h from the centre line, f = cos(angle).
// A waxing Moon is dark on the left, a waning one on the right; each span stops before its
// end pixel, as the platform's lines do.
void TMoon::Draw_Moon()
{
    const SizeRow row = sizeRow(m_size);
    const int cx = row.centre.x(), cy = row.centre.y(), r = row.radius;
    const double f = std::cos(m_angle * std::numbers::pi / 180.0);
    QPainter painter(&m_bitmap);
    const auto span = [&](int y, int from, int to) {
        const int left = from < to ? from : to + 1;
        const int right = from < to ? to - 1 : from;
        painter.fillRect(QRect(QPoint(left, y), QPoint(right, y)), Qt::black);
    };
    for (int g = 0; g <= r; ++g) {
        const double h = std::sqrt(double(r * r - g * g));
        const int l = int(Orv::delphiRound(h));
        const int m = int(Orv::delphiRound(f * h));
        const int from = m_angle >= 180 ? cx + m : cx - m;
        const int to = m_angle >= 180 ? cx + l + 1 : cx - l - 1;
        if (from == to)
            continue;
        span(cy + g, from, to);
        if (g != 0)
            span(cy - g, from, to);
    }
}

void TMoon::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawImage(0, 0, m_bitmap);
}

} // namespace Diary
