#include "mailimport/ui/ThtImageList.h"

namespace MailUi {

ThtImageList::ThtImageList(const QImage &strip, int cellWidth, int cellHeight)
    : m_strip(strip.convertToFormat(QImage::Format_ARGB32))
    , m_cellWidth(cellWidth)
    , m_cellHeight(cellHeight)
{
    if (cellWidth > 0 && cellHeight > 0)
        m_count = (strip.width() / cellWidth) * (strip.height() / cellHeight);
}

QImage ThtImageList::Image(int index) const
{
    if (index < 0 || index >= m_count)
        return {};
    // The cells run along the usable width of the strip, then on to the next row.
    const int usableWidth = (m_strip.width() / m_cellWidth) * m_cellWidth;
    const int offset = index * m_cellWidth;
    return m_strip.copy(offset % usableWidth, offset / usableWidth * m_cellHeight, m_cellWidth, m_cellHeight);
}

QList<QPixmap> ThtImageList::pixmaps() const
{
    QList<QPixmap> result;
    for (int i = 0; i < m_count; ++i)
        result << QPixmap::fromImage(Image(i));
    return result;
}

} // namespace MailUi
