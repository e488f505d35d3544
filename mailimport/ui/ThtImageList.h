#pragma once

#include <QImage>
#include <QList>
#include <QPixmap>

namespace MailUi {

// An icon strip: one picture cut into cells of a fixed size, numbered row by row. Only
// whole cells count: (strip width div cell width) × (strip height div cell height) images;
// a ragged right or bottom edge is not used.
class ThtImageList
{
public:
    ThtImageList() = default;
    ThtImageList(const QImage &strip, int cellWidth, int cellHeight);

    int Count() const { return m_count; }
    // Image `index` as a 32-bit image with alpha of one cell; a null image outside 0 … Count-1.
    QImage Image(int index) const;
    // Every image, in order, for the list markup's icons.
    QList<QPixmap> pixmaps() const;

private:
    QImage m_strip;
    int m_cellWidth = 0;
    int m_cellHeight = 0;
    int m_count = 0;
};

} // namespace MailUi
