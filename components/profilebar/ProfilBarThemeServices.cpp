/*
 * Draws the profile bar's buttons in two families of themes and keeps the process-wide list of
 * themes that the buttons paint through. The bitmap theme ("Classic") loads pictures named from
 * the theme name, the button's image name and a state index from a bitmap folder, and composes
 * them with captions. The button theme draws frames with the palette and the platform style and
 * shades a grey picture into what is already on the canvas. Transparency and shading both read
 * back the canvas's image, which is the panel's buffer, and treat pure white in a picture as the
 * transparent colour. TpbThemeServices holds the themes in a fixed order and forwards every draw
 * and size query to the active one; pbThemes() creates it on first use and pbResetThemes() drops
 * it.
 */
#include "components/profilebar/ProfilBarThemeServices.h"

#include "components/profilebar/ProfilBarCore.h"

#include "visual/Look.h"
#include "visual/PaintHelpers.h"
#include "visual/TextLayout.h"

#include "base/Paths.h"
#include "base/VclColor.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QPainter>
#include <QPolygon>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionToolBar>
#include <qdrawutil.h>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace ProfilBar {

namespace {

// Gives tr() with the context ProfilBar::TpbThemeServices, so the theme descriptions below are
// translated under that context.
struct Tr
{
    Q_DECLARE_TR_FUNCTIONS(ProfilBar::TpbThemeServices)
};

// The bitmap folder set by pbSetBitmapFolder, kept with a trailing slash; s_folderSet tells an
// override from none, since the folder text is cleared when unset.
QString s_folder;
bool s_folderSet = false;
// Replaces QApplication::beep in pbBeep while it holds a callable.
std::function<void()> s_beep;
// Created by pbThemes() on first use and destroyed by pbResetThemes().
std::unique_ptr<TpbThemeServices> s_themes;

const QColor Silver(192, 192, 192);
const QColor Grey(128, 128, 128);
const QColor Aqua(0, 255, 255);
const QColor Navy(0, 0, 128);
const QColor Green(0, 128, 0);
const QColor Red(255, 0, 0);

// The colour that clBtnFace maps to through Visual::vcl; it fills every area that a theme leaves
// without a picture.
QColor buttonFace()
{
    return Visual::vcl(clBtnFace);
}

// A rectangle from its edges, right and bottom exclusive as the drawing rules give them.
QRect ltrb(int left, int top, int right, int bottom)
{
    // Example: ltrb(10, 5, 30, 25) gives x 10, y 5, width 20, height 20; a right edge left of the
    // left edge gives width 0 rather than a negative width.
    return QRect(left, top, std::max(0, right - left), std::max(0, bottom - top));
}

int rightOf(const QRect &rect)
{
    // One past the last column, unlike QRect::right(), which is x + width - 1; ltrb takes edges in
    // this form.
    return rect.x() + rect.width();
}

int bottomOf(const QRect &rect)
{
    return rect.y() + rect.height();
}

QImage toRgb888(const QImage &image)
{
    // The pixel loops below step three bytes per pixel, which holds only in this format; an image
    // already in it is returned as it is.
    return image.format() == QImage::Format_RGB888 ? image : image.convertToFormat(QImage::Format_RGB888);
}

bool isWhite(const uchar *pixel)
{
    // Expects three bytes of an RGB888 pixel; white in all three is the transparent key of the
    // pictures.
    return pixel[0] == 255 && pixel[1] == 255 && pixel[2] == 255;
}

QFont arial(int points)
{
    return Visual::vclFont(u"Arial"_s, points);
}

// The canvas is a painter on an image (the panel's buffer); its pixels are read back.
QImage *canvasImage(QPainter &canvas)
{
    // Only an image device can be read back; for a widget or any other device this gives nullptr
    // and the callers take their fallback.
    QPaintDevice *device = canvas.device();
    return device && device->devType() == QInternal::Image ? static_cast<QImage *>(device) : nullptr;
}

// Combines `picture` with the canvas under `target` (the picture's size) and draws the
// result there; false when the canvas cannot be read or the combination failed.
bool combineWithCanvas(QPainter &canvas, const QRect &target, const QImage &picture,
                       const std::function<bool(QImage &, const QImage &)> &combine)
{
    QImage *image = canvasImage(canvas);
    if (!image)
        return false;
    // deviceTransform maps the target from painter coordinates to the image's pixels, so the copy
    // holds the pixels actually under the target even when the painter is translated.
    QImage work = toRgb888(image->copy(canvas.deviceTransform().mapRect(target)));
    if (!combine(work, picture))
        return false;
    // The combined work is drawn back in painter coordinates at the same place it was copied from.
    canvas.drawImage(target.topLeft(), work);
    return true;
}

// White is the key: the same result as the overlay, for a canvas that cannot be read.
void drawKeyed(QPainter &canvas, const QRect &target, const QImage &picture)
{
    // ARGB32 gives the picture an alpha channel: every pixel whose colour bits are all set becomes
    // fully transparent (0), and all the others stay opaque.
    QImage keyed = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < keyed.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(keyed.scanLine(y));
        for (int x = 0; x < keyed.width(); ++x) {
            if ((line[x] & 0xFFFFFF) == 0xFFFFFF)
                line[x] = 0;
        }
    }
    canvas.drawImage(target.topLeft(), keyed);
}

void drawOverlay(QPainter &canvas, const QRect &target, const QImage &picture)
{
    // Reading the canvas back is tried first; when the canvas is not an image or the sizes do not
    // match, the alpha-keyed copy draws the same shape.
    if (!combineWithCanvas(canvas, target, picture, pbTransparentOverlay))
        drawKeyed(canvas, target, picture);
}

QString findFile(const QString &folder, const QString &fileName)
{
    // The exact name is tried first; then the folder's files are compared without case, so a file
    // whose name differs only in case is still found. Empty when the folder is missing or nothing
    // matches. `folder` must end in a slash, since the name is appended directly.
    const QString exact = folder + fileName;
    if (QFile::exists(exact))
        return exact;
    const QDir dir(folder);
    if (!dir.exists())
        return {};
    const QStringList names = dir.entryList(QDir::Files);
    const auto match = std::find_if(names.cbegin(), names.cend(), [&](const QString &name) {
        return name.compare(fileName, Qt::CaseInsensitive) == 0;
    });
    return match == names.cend() ? QString() : folder + *match;
}

QString withSlash(const QString &folder)
{
    // "a/b" becomes "a/b/"; "a/b/" stays as it is.
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

// The height of two lines of the caption font, which captions are centred in.
int twoLineHeight(const QFontMetrics &metrics)
{
    // "Wg" on two lines holds a tall capital and a descender, so the band is the same height for
    // every caption, whatever its text.
    return Visual::textSize(metrics, u"Wg\nWg"_s, Visual::TextFlag::NoPrefix).height();
}

} // namespace

namespace {

// Calls apply(from, to) for every pixel of `picture` that is not the transparent white, on
// `target` turned to 24 bits; false when either is empty or their sizes differ.
template<typename Apply>
bool forEachOpaquePixel(QImage &target, const QImage &picture, Apply apply)
{
    // Both images are turned to RGB888 before the loop, so the three-byte steps of `from` and `to`
    // stay in step; rows are taken one scanLine at a time, so row padding is never walked.
    if (target.isNull() || picture.isNull() || target.size() != picture.size())
        return false;
    target = toRgb888(target);
    const QImage source = toRgb888(picture);
    for (int y = 0; y < source.height(); ++y) {
        const uchar *from = source.constScanLine(y);
        uchar *to = target.scanLine(y);
        for (int x = 0; x < source.width(); ++x, from += 3, to += 3) {
            if (!isWhite(from))
                apply(from, to);
        }
    }
    return true;
}

} // namespace

bool pbTransparentOverlay(QImage &target, const QImage &picture)
{
    // Where the picture is not white its three bytes replace the target's; white leaves the target
    // as it was.
    return forEachOpaquePixel(target, picture, [](const uchar *from, uchar *to) { std::copy(from, from + 3, to); });
}

bool pbShade(QImage &target, const QImage &picture, double factor)
{
    return forEachOpaquePixel(target, picture, [factor](const uchar *from, uchar *to) {
        // The picture's first byte, less 128, scaled by `factor`, is added to all three channels
        // of the target and clamped to 0..255. Example: byte 200, factor 1.3 gives delta
        // qRound(93.6) = 94, so a target channel of 150 becomes 244; byte 50, factor 0.6 gives
        // -47. A byte of 128 leaves the target unchanged.
        const int delta = qRound(factor * (from[0] - 128));
        for (int c = 0; c < 3; ++c)
            to[c] = uchar(std::clamp(to[c] + delta, 0, 255));
    });
}

QString pbBitmapFolder()
{
    // The override wins; otherwise the installed Bitmaps/ProfilBar is used when it is a directory,
    // else the resource prefix. Without an override this is worked out again on each call.
    if (s_folderSet)
        return s_folder;
    const QString installed = Orv::programFile(u"Bitmaps/ProfilBar"_s);
    return QFileInfo(installed).isDir() ? withSlash(installed) : u":/profilbar/"_s;
}

void pbSetBitmapFolder(const QString &folder)
{
    // An empty folder clears the override and brings back the default lookup.
    s_folderSet = !folder.isEmpty();
    s_folder = s_folderSet ? withSlash(folder) : QString();
}

void pbBeep()
{
    if (s_beep)
        s_beep();
    else
        QApplication::beep();
}

void pbSetBeepHook(std::function<void()> hook)
{
    s_beep = std::move(hook);
}

// --- TpbThemeService ---

TpbThemeService::~TpbThemeService() = default;

bool TpbThemeService::GetBitmap(const QString &imageName, int index, QImage &bitmap) const
{
    // Cleared first, so on every false return the caller holds a null image.
    bitmap = QImage();
    if (imageName.isEmpty())
        return false;
    // Example: GetName() "Classic", image name "Mail" and index 1 look for "Classic-Mail1.bmp" in
    // the bitmap folder.
    const QString path = findFile(pbBitmapFolder(), GetName() + u'-' + imageName + QString::number(index) + u".bmp"_s);
    if (path.isEmpty())
        return false;
    QImage loaded;
    if (!loaded.load(path))
        return false;
    // Stored as RGB888 so that the overlay and shade loops can work on it byte by byte.
    bitmap = toRgb888(loaded);
    return !bitmap.isNull();
}

// --- TpbThemeBitmap ---

QString TpbThemeBitmap::GetName() const
{
    // The name is also the prefix of this theme's bitmap files, so it must match them.
    return u"Classic"_s;
}

QString TpbThemeBitmap::GetDesc() const
{
    return Tr::tr("Standardní vzhled");
}

void TpbThemeBitmap::DrawBitmap(const QString &imageName, int index, bool transparent, TpbBitmapAlign align,
                                const QRect &rect, QPainter &canvas)
{
    QImage picture;
    // Without a picture the place is still filled, so nothing older shows through.
    if (!GetBitmap(imageName, index, picture)) {
        canvas.fillRect(rect, buttonFace());
        return;
    }
    QRect target;
    // baClient stretches the picture over the whole rectangle, ignoring its aspect. The other
    // alignments centre it horizontally, but never shift it left of the rectangle: a 100-pixel
    // picture in a 94-pixel place starts at rect.x() and its right part is clipped. A 80-pixel
    // picture starts at rect.x() + 7.
    if (align == baClient) {
        picture = picture.scaled(rect.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
        target = rect;
    } else {
        const int x = rect.x() + std::max(0, (rect.width() - picture.width()) / 2);
        const int y = align == baTopCenter ? rect.y() : bottomOf(rect) - picture.height();
        target = QRect(QPoint(x, y), picture.size());
    }
    canvas.save();
    // The clip keeps pictures that are larger than their place, or bottom-aligned above its top,
    // off the neighbouring buttons; save and restore limit it to this call.
    canvas.setClipRect(rect, Qt::IntersectClip);
    if (transparent) {
        drawOverlay(canvas, target, picture);
    } else {
        // A picture smaller than its place would leave the rest undrawn.
        if (!target.contains(rect))
            canvas.fillRect(rect, buttonFace());
        canvas.drawImage(target.topLeft(), picture);
    }
    canvas.restore();
}

bool TpbThemeBitmap::DrawButton(TpbButton &button, QPainter &canvas, const QRect &rect)
{
    // Index 0 is the normal picture, 1 the highlighted one.
    DrawBitmap(button.ImageName(), button.Highlight() ? 1 : 0, false, baTopCenter, rect, canvas);
    return true;
}

bool TpbThemeBitmap::DrawButtonAgenda(TpbButtonAgenda &button, QPainter &canvas, const QRect &rect)
{
    // Active outranks highlighted: index 2, then 1, then 0.
    const int index = button.Active() ? 2 : button.Highlight() ? 1 : 0;
    DrawBitmap(button.ImageName(), index, true, baTopCenter, rect, canvas);
    canvas.setFont(arial(8));
    canvas.setPen(button.Highlight() || button.Active() ? Qt::white : Silver);
    // The caption sits 33 pixels below the top with 7 and 8 pixels of margin; the 15 pixels that
    // GetButtonAgendaHeight takes from the width match these margins.
    Visual::drawText(canvas, ltrb(rect.x() + 7, rect.y() + 33, rightOf(rect) - 8, bottomOf(rect)), button.Caption(),
                     Visual::TextFlag::WordBreak | Visual::TextFlag::HCenter | Visual::TextFlag::NoPrefix);
    return true;
}

bool TpbThemeBitmap::DrawButtonProfil(TpbButtonProfil &button, QPainter &canvas, const QRect &rect)
{
    const int header = GetButtonProfilHeight();
    const int left = rect.x(), top = rect.y(), right = rightOf(rect), bottom = bottomOf(rect);
    // Collapsed, one picture covers the whole button: index 1 when logged, else 0. Expanded,
    // header 2 sits at the top, footer 4 at the bottom and 3 is stretched over the part between
    // them, so the three never overlap.
    if (!button.Expanded()) {
        DrawBitmap(button.ImageName(), button.GetLogged() ? 1 : 0, false, baTopCenter, rect, canvas);
    } else {
        DrawBitmap(button.ImageName(), 2, false, baTopCenter, ltrb(left, top, right, top + header), canvas);
        DrawBitmap(button.ImageName(), 4, false, baBottomCenter, ltrb(left, bottom - header, right, bottom), canvas);
        DrawBitmap(button.ImageName(), 3, false, baClient, ltrb(left, top + header, right, bottom - header), canvas);
    }
    canvas.setFont(arial(8));
    const int sample = twoLineHeight(QFontMetrics(canvas.font()));
    // The caption band is centred in the header less 8 pixels, which lifts it 4 pixels above the
    // centre. Example: header 49 and band 28 give captionTop = top + (49 - 28 - 8) / 2 = top + 6.
    const int captionTop = top + (header - sample - 8) / 2;
    canvas.setPen(button.Highlight() ? Aqua : QColor(Qt::white));
    Visual::drawText(canvas, ltrb(left + 4, captionTop, right - 5, captionTop + sample), button.Caption(),
                     Visual::TextFlag::WordBreak | Visual::TextFlag::HCenter | Visual::TextFlag::VCenter
                         | Visual::TextFlag::NoPrefix);
    // The visible application buttons are drawn one below the other from the header down, each at
    // its own GetHeight(); hidden ones take no room.
    if (button.Expanded()) {
        int y = top + header;
        for (int i = 0; i < button.ButtonCount(); ++i) {
            TpbButtonAgenda *application = button.GetButton(i);
            if (!application->Visible())
                continue;
            const int height = application->GetHeight();
            application->Draw(canvas, ltrb(left, y, right, y + height));
            y += height;
        }
    }
    return true;
}

bool TpbThemeBitmap::DrawButtonScroll(TpbButtonScroll &button, QPainter &canvas, const QRect &rect)
{
    // A disabled scroll strip shows only the button face.
    if (!button.Enabled()) {
        canvas.fillRect(rect, buttonFace());
        return true;
    }
    // Index 1 when no half is hovered, 2 for the left half and 3 for the right.
    const int index = button.HoveredHalf() == 1 ? 2 : button.HoveredHalf() == 2 ? 3 : 1;
    DrawBitmap(button.ImageName(), index, false, baTopCenter, rect, canvas);
    return true;
}

int TpbThemeBitmap::GetButtonAgendaHeight(const TpbButtonAgenda &button) const
{
    const QFontMetrics metrics(arial(8));
    const int text = Visual::textSize(metrics, button.Caption(),
                                      Visual::TextFlag::WordBreak | Visual::TextFlag::NoPrefix, GetButtonWidth() - 15)
                         .height();
    // The caption's wrapped height at the button width less 15, plus 42 pixels; a button whose ID
    // is 4 gets 2 pixels more.
    return text + 42 + (button.ID() == 4 ? 2 : 0);
}

// --- TpbThemeButton ---

QString TpbThemeButton::GetName() const
{
    return u"Button"_s;
}

QString TpbThemeButton::GetDesc() const
{
    // bsElegant breaks out of the switch to the Elegant text after it, which also answers any
    // style not listed.
    switch (m_style) {
    case bsButtonXP:
        return Tr::tr("Tlačítkový vzhled - XP");
    case bsButton:
        return Tr::tr("Tlačítkový vzhled - Standard");
    case bsElegant:
        break;
    }
    return Tr::tr("Tlačítkový vzhled - Elegant");
}

bool TpbThemeButton::DrawButton(TpbButton &button, QPainter &canvas, const QRect &rect)
{
    const QPalette palette = QGuiApplication::palette();
    canvas.fillRect(rect, buttonFace());
    // Only the XP style draws a toolbar background through the platform style, inset 2 pixels at
    // the left, top and bottom.
    if (m_style == bsButtonXP) {
        QStyleOptionToolBar option;
        option.rect = ltrb(rect.x() + 2, rect.y() + 2, rightOf(rect), bottomOf(rect) - 2);
        option.palette = palette;
        option.state = QStyle::State_Enabled | QStyle::State_Horizontal;
        Visual::themedStyle()->drawControl(QStyle::CE_ToolBar, &option, &canvas);
    }
    qDrawShadeRect(&canvas, rect, palette, true, 1, 0);
    QImage picture;
    // The picture is centred and shaded into the canvas: 1.3 strengthens its departures from grey
    // when highlighted, 0.6 weakens them. When the canvas cannot be read back, no picture is
    // drawn.
    if (GetBitmap(button.ImageName(), 0, picture)) {
        const QRect target(QPoint(rect.x() + (rect.width() - picture.width()) / 2,
                                  rect.y() + (rect.height() - picture.height()) / 2),
                           picture.size());
        const double factor = button.Highlight() ? 1.3 : 0.6;
        combineWithCanvas(canvas, target, picture,
                          [factor](QImage &work, const QImage &shade) { return pbShade(work, shade, factor); });
    }
    QFont font = canvas.font();
    // The caption font's pixel size is worked out from 7 points, so it follows the display's
    // density.
    font.setPixelSize(Visual::pointsToPixels(7));
    canvas.setFont(font);
    canvas.setPen(button.Highlight() ? Grey : Silver);
    // One line, at the bottom, centred and cut with an ellipsis when it does not fit.
    Visual::drawText(canvas, ltrb(rect.x() + 2, rect.y() + 4, rightOf(rect) - 2, bottomOf(rect) - 4), button.Caption(),
                     Visual::TextFlag::SingleLine | Visual::TextFlag::Bottom | Visual::TextFlag::HCenter
                         | Visual::TextFlag::EndEllipsis | Visual::TextFlag::NoPrefix);
    return true;
}

bool TpbThemeButton::DrawButtonAgenda(TpbButtonAgenda &button, QPainter &canvas, const QRect &rect)
{
    QFont font = arial(8);
    // The active application is underlined; the highlighted one is drawn in black.
    font.setUnderline(button.Active());
    canvas.setFont(font);
    canvas.setPen(button.Highlight() ? QColor(Qt::black) : Grey);
    QImage picture;
    // The icon sits 2 pixels in from the top left, its white left out.
    if (GetBitmap(button.ImageName(), 0, picture))
        drawOverlay(canvas, QRect(QPoint(rect.x() + 2, rect.y() + 2), picture.size()), picture);
    // The text box starts at x 22, right of the icon, and wraps within it; GetButtonAgendaHeight
    // measures at GetButtonWidth() - 22 to match.
    Visual::drawText(canvas, ltrb(22, rect.y() + 2, rightOf(rect) - 2, bottomOf(rect) - 2), button.Caption(),
                     Visual::TextFlag::WordBreak | Visual::TextFlag::NoPrefix);
    return true;
}

bool TpbThemeButton::DrawButtonProfil(TpbButtonProfil &button, QPainter &canvas, const QRect &rect)
{
    const QPalette palette = QGuiApplication::palette();
    const int header = GetButtonProfilHeight();
    const int left = rect.x(), top = rect.y(), right = rightOf(rect), bottom = bottomOf(rect);
    canvas.fillRect(rect, buttonFace());
    // The frame depends on the style. XP draws a push-button bevel with mouse-over and default
    // states. Standard draws a Windows-style button, sunken when active. Elegant draws a rounded
    // outline whose colour shows highlight and activity.
    switch (m_style) {
    case bsButtonXP: {
        QStyleOptionButton option;
        option.rect = rect;
        option.palette = palette;
        option.state = QStyle::State_Enabled | QStyle::State_Raised;
        if (button.Highlight())
            option.state |= QStyle::State_MouseOver;
        if (button.Active())
            option.features |= QStyleOptionButton::DefaultButton;
        Visual::themedStyle()->drawControl(QStyle::CE_PushButtonBevel, &option, &canvas);
        break;
    }
    case bsButton:
        qDrawWinButton(&canvas, ltrb(left + 2, top + 1, right - 2, bottom - 1), palette, button.Active());
        break;
    case bsElegant:
        canvas.save();
        canvas.setRenderHint(QPainter::Antialiasing);
        canvas.setPen(button.Highlight() ? QColor(Qt::black) : button.Active() ? Navy : Silver);
        canvas.setBrush(Qt::NoBrush);
        // The half-pixel inset puts the antialiased one-pixel line on pixel centres, so it is not
        // smeared over two columns.
        canvas.drawRoundedRect(QRectF(ltrb(left + 2, top + 1, right - 2, bottom - 1)).adjusted(0.5, 0.5, -0.5, -0.5),
                               3.5, 3.5);
        canvas.restore();
        break;
    }
    // A logged profile shows a 5×5 square in its top left: green when active, red otherwise.
    if (button.GetLogged())
        canvas.fillRect(QRect(left + 5, top + 5, 5, 5), button.Active() ? Green : Red);
    canvas.setFont(arial(8));
    canvas.setPen(button.Highlight() ? QColor(Qt::black) : button.Active() ? Navy : Grey);
    const int sample = twoLineHeight(QFontMetrics(canvas.font()));
    // Here the band is centred in the full header, without the 8 pixels that the bitmap theme
    // takes off.
    const int captionTop = top + (header - sample) / 2;
    Visual::drawText(canvas, ltrb(left + 4, captionTop, right - 4, captionTop + sample), button.Caption(),
                     Visual::TextFlag::WordBreak | Visual::TextFlag::HCenter | Visual::TextFlag::VCenter
                         | Visual::TextFlag::EndEllipsis | Visual::TextFlag::NoPrefix);
    // Expanded, a separator runs 3 pixels above the header's bottom. The applications are inset 4
    // pixels on each side and drawn 4 pixels shorter than their height, which leaves a gap between
    // them.
    if (button.Expanded()) {
        canvas.setPen(Silver);
        canvas.drawLine(8, top + header - 3, right - 9, top + header - 3);
        int y = top + header;
        for (int i = 0; i < button.ButtonCount(); ++i) {
            TpbButtonAgenda *application = button.GetButton(i);
            if (!application->Visible())
                continue;
            const int height = application->GetHeight();
            application->Draw(canvas, ltrb(left + 4, y, right - 4, y + height - 4));
            y += height;
        }
    }
    return true;
}

bool TpbThemeButton::DrawButtonScroll(TpbButtonScroll &button, QPainter &canvas, const QRect &rect)
{
    const QPalette palette = QGuiApplication::palette();
    canvas.fillRect(rect, buttonFace());
    // Example: a strip at x 0 with width 94 splits at 47 into halves covering columns 0..46 and
    // 47..93.
    const int middle = rect.x() + rect.width() / 2;
    const QRect halves[] = {ltrb(rect.x(), rect.y(), middle, bottomOf(rect)),
                            ltrb(middle, rect.y(), rightOf(rect), bottomOf(rect))};
    canvas.save();
    canvas.setPen(Qt::NoPen);
    canvas.setBrush(Visual::vcl(button.Enabled() ? clBtnText : clGrayText));
    for (int half = 0; half < 2; ++half) {
        const QRect &area = halves[half];
        // The hovered half is raised only while the strip is enabled; HoveredHalf() counts from 1,
        // the loop from 0.
        if (button.Enabled() && button.HoveredHalf() == half + 1)
            qDrawShadePanel(&canvas, area.adjusted(1, 1, -1, -1), palette, false, 1);
        const QPoint centre = area.center();
        // Left half: up (towards the first profiles); right half: down.
        const int tip = half == 0 ? -2 : 2;
        // With tip -2 the base lies 2 pixels below the centre and the apex 2 above, so the left
        // arrow points up; tip 2 mirrors it for the right arrow.
        canvas.drawPolygon(QPolygon({QPoint(centre.x() - 4, centre.y() - tip), QPoint(centre.x() + 4, centre.y() - tip),
                                     QPoint(centre.x(), centre.y() + tip)}));
    }
    canvas.restore();
    return true;
}

int TpbThemeButton::GetButtonAgendaHeight(const TpbButtonAgenda &button) const
{
    // A fixed 22 pixels unless AutoSize; then the wrapped caption plus 8, never below 22. Example:
    // 13 pixels of text give 22, 28 pixels give 36.
    if (!button.AutoSize())
        return 22;
    const QFontMetrics metrics(arial(8));
    const int text = Visual::textSize(metrics, button.Caption(),
                                      Visual::TextFlag::WordBreak | Visual::TextFlag::NoPrefix, GetButtonWidth() - 22)
                         .height();
    return std::max(22, text + 8);
}

// --- TpbThemeServices ---

TpbThemeServices::TpbThemeServices()
{
    // Classic is always first and starts active; XP is listed only when Visual::themesInUse() says
    // so; Standard follows. GetService indexes this order.
    m_services.push_back(std::make_unique<TpbThemeBitmap>());
    if (Visual::themesInUse())
        m_services.push_back(std::make_unique<TpbThemeButton>(bsButtonXP));
    m_services.push_back(std::make_unique<TpbThemeButton>(bsButton));
    m_active = m_services.front().get();
}

TpbThemeServices::~TpbThemeServices() = default;

TpbThemeService *TpbThemeServices::GetService(int index) const
{
    // An index outside the list gives nullptr.
    return index >= 0 && index < Count() ? m_services.at(std::size_t(index)).get() : nullptr;
}

void TpbThemeServices::SetActive(TpbThemeService *service)
{
    // A null service leaves the active theme as it is.
    if (service && service != m_active)
        m_active = service;
}

bool TpbThemeServices::DrawButton(TpbButton &button, QPainter &canvas, const QRect &rect)
{
    // Each draw answers false without an active theme; the size queries below fall back to fixed
    // numbers then.
    return m_active && m_active->DrawButton(button, canvas, rect);
}

bool TpbThemeServices::DrawButtonAgenda(TpbButtonAgenda &button, QPainter &canvas, const QRect &rect)
{
    return m_active && m_active->DrawButtonAgenda(button, canvas, rect);
}

bool TpbThemeServices::DrawButtonProfil(TpbButtonProfil &button, QPainter &canvas, const QRect &rect)
{
    return m_active && m_active->DrawButtonProfil(button, canvas, rect);
}

bool TpbThemeServices::DrawButtonScroll(TpbButtonScroll &button, QPainter &canvas, const QRect &rect)
{
    return m_active && m_active->DrawButtonScroll(button, canvas, rect);
}

int TpbThemeServices::GetButtonWidth() const
{
    return m_active ? m_active->GetButtonWidth() : 94;
}

int TpbThemeServices::GetButtonHeight() const
{
    return m_active ? m_active->GetButtonHeight() : 58;
}

int TpbThemeServices::GetButtonProfilHeight() const
{
    return m_active ? m_active->GetButtonProfilHeight() : 49;
}

int TpbThemeServices::GetButtonAgendaHeight(const TpbButtonAgenda &button) const
{
    return m_active ? m_active->GetButtonAgendaHeight(button) : 49;
}

int TpbThemeServices::GetButtonProfilFooterHeight() const
{
    return m_active ? m_active->GetButtonProfilFooterHeight() : 0;
}

TpbThemeServices &pbThemes()
{
    // Created on the first call. After pbResetThemes() the next call builds a new list with
    // Classic active again, so no service pointer from the old list outlives the reset.
    if (!s_themes)
        s_themes = std::make_unique<TpbThemeServices>();
    return *s_themes;
}

void pbResetThemes()
{
    s_themes.reset();
}

} // namespace ProfilBar
