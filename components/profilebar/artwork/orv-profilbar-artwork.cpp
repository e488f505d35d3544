// orv-profilbar-artwork DIR: writes the profile bar's pictures, 24-bit BMPs named as the
// bar reads them (<theme>-<image><index>.bmp), for the build to put into the library.
// Pure white is the transparent key of the application pictures and of the shading maps,
// so those are drawn without antialiasing: a blended edge pixel would not be keyed out.

#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QTextStream>

#include <functional>

namespace {

// Width of every picture but the 16- and 24-pixel application and shading pictures; both themes in
// the header answer 80 for the button width.
constexpr int Width = 80;
// Height of the full-size pictures (the two plain buttons, the folder headers and the footer), the
// same 58 the bitmap theme answers for its buttons and profiles.
constexpr int Header = 58;
// Pure white, the one colour pbTransparentOverlay and pbShade skip; a pixel differing by a single
// unit is drawn.
const QColor Key(255, 255, 255);

// The output folder from the command line; main sets it before the first picture is saved.
QString s_dir;
// Pictures that could not be written; writing goes on past a failure, and main turns any count
// above zero into exit status 1.
int s_failures = 0;

// Writes <name>.bmp into s_dir, converted to Format_RGB888 so each file is a 24-bit BMP; a failure
// is reported on stderr and counted, never fatal.
void save(const QString &name, const QImage &image)
{
    const QString path = s_dir + QLatin1Char('/') + name + QStringLiteral(".bmp");
    if (!image.convertToFormat(QImage::Format_RGB888).save(path, "BMP")) {
        QTextStream(stderr) << "orv-profilbar-artwork: cannot write " << path << '\n';
        ++s_failures;
    }
}

// Every picture starts as one colour over its whole area; the format is converted only when
// saving.
QImage canvas(int width, int height, const QColor &fill)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(fill);
    return image;
}

// A pixel size, not a point size, so a caption's size does not depend on the screen's dots per
// inch.
QFont captionFont(int pixels, bool bold = false)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// A panel of the bar: a vertical gradient with a light top edge and a dark bottom edge.
void panel(QPainter &p, const QRect &rect, const QColor &top, const QColor &bottom)
{
    // The gradient runs from the rectangle's top-left to its bottom-left, so it varies only
    // vertically.
    QLinearGradient gradient(rect.topLeft(), rect.bottomLeft());
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, bottom);
    p.fillRect(rect, gradient);
    // lighter(140) gives a 40% brighter edge; darker(160) divides the bottom colour's brightness
    // by 1.6.
    p.setPen(top.lighter(140));
    p.drawLine(rect.topLeft(), rect.topRight());
    p.setPen(bottom.darker(160));
    p.drawLine(rect.bottomLeft(), rect.bottomRight());
}

// The words of the profile manager and information buttons: the bitmap theme draws no
// caption of its own on them.
void words(QPainter &p, const QRect &rect, const QString &text, const QColor &colour)
{
    // Word wrap lets a caption wider than the rectangle break between words; the last line sits on
    // the rectangle's bottom edge.
    p.setFont(captionFont(11, true));
    p.setPen(colour);
    p.drawText(rect, Qt::AlignHCenter | Qt::AlignBottom | Qt::TextWordWrap, text);
}

// Three 14×10 rectangles drawn back to front: i = 2 at (6, 0) first, i = 0 at (0, 6) last, so the
// front one covers the lower left of the others.
void managerIcon(QPainter &p, const QPoint &at, const QColor &line, const QColor &fill)
{
    p.setPen(line);
    p.setBrush(fill);
    for (int i = 2; i >= 0; --i)
        p.drawRect(at.x() + i * 3, at.y() + 6 - i * 3, 14, 10);
}

// A 16-pixel circle with an "i": a 2-pixel stroke from y 7 to 12 and a dot at y 4.
void infoIcon(QPainter &p, const QPoint &at, const QColor &line, const QColor &fill)
{
    p.setPen(line);
    p.setBrush(fill);
    p.drawEllipse(QRect(at, QSize(16, 16)));
    p.setPen(QPen(line, 2));
    p.drawLine(at + QPoint(8, 7), at + QPoint(8, 12));
    p.drawPoint(at + QPoint(8, 4));
}

// These pictures are never keyed, so antialiasing is allowed; `hot` picks the lighter colours and
// the file's index 1.
void plainButton(const QString &name, const QString &text, bool hot,
                 const std::function<void(QPainter &, const QPoint &, const QColor &, const QColor &)> &icon)
{
    // The black fill is wholly covered by the panel gradient.
    QImage image = canvas(Width, Header, Qt::black);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    panel(p, image.rect(), hot ? QColor(86, 128, 196) : QColor(58, 88, 142),
          hot ? QColor(40, 70, 128) : QColor(28, 44, 84));
    icon(p, QPoint(32, 5), Qt::white, hot ? QColor(255, 214, 90) : QColor(170, 190, 220));
    // The caption box spans x 2..77 and 35 rows from y 20, below the icon drawn at y 5.
    words(p, QRect(2, 20, Width - 4, Header - 23), text, hot ? QColor(255, 240, 170) : Qt::white);
    save(name, image);
}

// Index 1 is the plain strip; 2 and 3 light the left or the right half, each 40 pixels wide.
void scrollStrip(int index)
{
    QImage image = canvas(Width, 23, Qt::black);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QRect left(0, 0, Width / 2, 23), right(Width / 2, 0, Width / 2, 23);
    panel(p, left, index == 2 ? QColor(86, 128, 196) : QColor(58, 88, 142), QColor(28, 44, 84));
    panel(p, right, index == 3 ? QColor(86, 128, 196) : QColor(58, 88, 142), QColor(28, 44, 84));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    const QPoint a = left.center(), b = right.center();
    // The left arrow's apex is 3 above centre (pointing up), the right one's 3 below (pointing
    // down).
    p.drawPolygon(QPolygon({a + QPoint(-5, 3), a + QPoint(5, 3), a + QPoint(0, -3)}));
    p.drawPolygon(QPolygon({b + QPoint(-5, -3), b + QPoint(5, -3), b + QPoint(0, 3)}));
    save(QStringLiteral("Classic-ButtonC%1").arg(index), image);
}

const QColor Body(44, 66, 110);
const QColor BodyLight(70, 100, 158);

void folderHeader(int index)
{
    QImage image = canvas(Width, Header, Body);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The expanded header ends in BodyLight, the colour of the body strip and of the footer's top,
    // so the three pictures meet without a seam.
    const bool expanded = index == 2;
    panel(p, image.rect(), expanded ? QColor(96, 140, 210) : QColor(64, 92, 146),
          expanded ? BodyLight : QColor(34, 52, 92));
    // A folder tab along the top edge.
    p.setPen(Qt::NoPen);
    p.setBrush(expanded ? QColor(255, 214, 90) : QColor(214, 180, 90));
    p.drawRoundedRect(QRect(6, 3, 22, 6), 2, 2);
    // Only index 1 gets the green dot; it is otherwise the same as index 0.
    if (index == 1) {
        p.setBrush(QColor(90, 220, 110));
        p.drawEllipse(QRect(Width - 12, 3, 7, 7));
    }
    save(QStringLiteral("Classic-Folder%1").arg(index), image);
}

// An 8-row strip of one colour.
void folderBody()
{
    QImage image = canvas(Width, 8, BodyLight);
    save(QStringLiteral("Classic-Folder3"), image);
}

void folderFooter()
{
    QImage image = canvas(Width, Header, Body);
    QPainter p(&image);
    QLinearGradient gradient(0, 0, 0, Header);
    gradient.setColorAt(0, BodyLight);
    gradient.setColorAt(1, QColor(24, 36, 66));
    p.fillRect(image.rect(), gradient);
    save(QStringLiteral("Classic-Folder4"), image);
}

// The four applications' symbols, in a box of `size` at `at`, without antialiasing.
void applicationSymbol(QPainter &p, int application, const QRect &box, const QColor &line, const QColor &fill)
{
    p.setPen(line);
    p.setBrush(fill);
    // All parts are fractions of the box with integer division; for the classic 28×28 box the
    // building is 16×23 at (x + 5, y + 3), its 4×4 windows at x + 7 and x + 15 and rows y + 7, y +
    // 14, y + 21.
    const int x = box.x(), y = box.y(), w = box.width(), h = box.height();
    switch (application) {
    case 0: // firms: a building
        p.drawRect(x + w / 5, y + h / 8, w * 3 / 5, h * 7 / 8 - 1);
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 2; ++column)
                p.fillRect(x + w / 5 + 2 + column * w * 3 / 10, y + h / 4 + row * h / 4, w / 8 + 1, h / 8 + 1, line);
        }
        break;
    case 1: // persons: a head and shoulders
        p.drawEllipse(QRect(x + w * 3 / 10, y, w * 2 / 5, h * 2 / 5));
        p.drawRoundedRect(QRect(x + w / 8, y + h / 2, w * 3 / 4, h / 2 - 1), 3, 3);
        break;
    case 2: // diary: a calendar sheet
        p.drawRect(x + 1, y + h / 8, w - 3, h * 7 / 8 - 1);
        p.fillRect(x + 1, y + h / 8, w - 2, h / 4, line);
        for (int row = 0; row < 2; ++row) {
            for (int column = 0; column < 3; ++column)
                p.fillRect(x + 3 + column * (w - 4) / 3, y + h / 2 + row * h / 5, w / 8 + 1, h / 10 + 1, line);
        }
        break;
    default: // notes: a sheet with lines and a folded corner
        p.drawPolygon(QPolygon({QPoint(x + w / 6, y), QPoint(x + w * 2 / 3, y), QPoint(x + w * 5 / 6, y + h / 5),
                                QPoint(x + w * 5 / 6, y + h - 1), QPoint(x + w / 6, y + h - 1)}));
        for (int row = 1; row < 4; ++row)
            p.drawLine(x + w / 4, y + row * h / 4 + 1, x + w * 3 / 4, y + row * h / 4 + 1);
        break;
    }
}

// Picture names in the order of the application numbers 0..3 that applicationSymbol switches on.
const char *const Applications[] = {"AgendaA", "AgendaB", "AgendaC", "AgendaD"};

// Three 80×33 pictures per application: index 0 with dark lines, 1 with a yellow fill, 2 on a blue
// plate.
void classicApplication(int application, int index)
{
    // White outside the symbol: the canvas under the button shows through.
    QImage image = canvas(Width, 33, Key);
    QPainter p(&image);
    // The 28-pixel box is centred: x 26..53, y 3..30.
    const QRect box(Width / 2 - 14, 3, 28, 28);
    // The plate reaches 3 pixels to each side, 2 above and 1 below: x 23..56, y 1..31, inside the
    // 80×33 picture.
    if (index == 2)
        p.fillRect(box.adjusted(-3, -2, 3, 1), QColor(96, 140, 210));
    applicationSymbol(p, application, box, index == 0 ? QColor(20, 30, 60) : QColor(10, 10, 10),
                      index == 1 ? QColor(255, 214, 90) : QColor(214, 226, 244));
    save(QStringLiteral("Classic-%1%2").arg(QLatin1String(Applications[application])).arg(index), image);
}

// The button themes get one 16×16 picture per application, index 0 only.
void buttonApplication(int application)
{
    static const QColor fills[] = {QColor(90, 140, 220), QColor(230, 170, 80), QColor(200, 80, 80),
                                   QColor(240, 220, 90)};
    // A one-pixel white border around the 14-pixel symbol is keyed out when drawn.
    QImage image = canvas(16, 16, Key);
    QPainter p(&image);
    applicationSymbol(p, application, QRect(1, 1, 14, 14), QColor(30, 30, 30), fills[application]);
    save(QStringLiteral("Button-%1%2").arg(QLatin1String(Applications[application])).arg(0), image);
}

// A shading map: dark lines darken the button face, light fills brighten it.
void buttonShadingMap(const QString &name,
                      const std::function<void(QPainter &, const QPoint &, const QColor &, const QColor &)> &icon)
{
    // By pbShade's rule the line's red 40 gives factor × (−88) and the fill's red 230 gives factor
    // × 102; with 1.3 that is −114 and +133 on each component.
    QImage image = canvas(24, 24, Key);
    QPainter p(&image);
    icon(p, QPoint(4, 4), QColor(40, 40, 40), QColor(230, 230, 230));
    save(name, image);
}

} // namespace

int main(int argc, char *argv[])
{
    // Text drawing needs the font machinery a QGuiApplication sets up, even though only QImages
    // are painted.
    QGuiApplication app(argc, argv);
    // Status 2 for wrong usage, 1 for an uncreatable folder or any unwritten picture.
    if (argc != 2) {
        QTextStream(stderr) << "Usage: orv-profilbar-artwork DIR\n";
        return 2;
    }
    s_dir = QString::fromLocal8Bit(argv[1]);
    // mkpath also makes missing parent folders and succeeds when the folder already exists.
    if (!QDir().mkpath(s_dir)) {
        QTextStream(stderr) << "orv-profilbar-artwork: cannot create " << s_dir << '\n';
        return 1;
    }
    for (const bool hot : {false, true}) {
        const int index = hot ? 1 : 0;
        plainButton(QStringLiteral("Classic-ButtonA%1").arg(index), QStringLiteral("Správce profilů"), hot,
                    managerIcon);
        plainButton(QStringLiteral("Classic-ButtonB%1").arg(index), QStringLiteral("Orvanta plus"), hot, infoIcon);
    }
    // The strip has no index 0 picture.
    for (const int index : {1, 2, 3})
        scrollStrip(index);
    for (const int index : {0, 1, 2})
        folderHeader(index);
    folderBody();
    folderFooter();
    // Per application three classic pictures and one button-theme picture.
    for (int application = 0; application < 4; ++application) {
        for (const int index : {0, 1, 2})
            classicApplication(application, index);
        buttonApplication(application);
    }
    // The shading maps reuse the button icons' painters at 24×24.
    buttonShadingMap(QStringLiteral("Button-ButtonA0"), managerIcon);
    buttonShadingMap(QStringLiteral("Button-ButtonB0"), infoIcon);
    return s_failures == 0 ? 0 : 1;
}
