/*
 * An info panel with an 18-point bold title label across the top 40 pixels and a button strip
 * across the bottom; its contents margins reserve both areas so the dialog's controls fill the
 * space between. The strip's Help, Cancel and OK clicks are forwarded as the bar's own signals,
 * and nothing here closes a dialog. layoutStrips sets both strips and the margins after
 * construction, after a resize and after a bevel change, reading the strip height from the strip
 * each time. The index-based setters map numeric slots onto the named caption setters.
 */
#include "visual/TGradientTitleBar.h"

#include "visual/Look.h"
#include "visual/TButton95.h"
#include "visual/TCoolLabel.h"
#include "visual/TDialogButtonStrip.h"

namespace Visual {

TGradientTitleBar::TGradientTitleBar(QWidget *parent)
    : TInfoPanel(parent)
    , m_title(new TCoolLabel(this))
    , m_strip(new TDialogButtonStrip(this))
{
    m_title->setFont(Visual::vclFont(QStringLiteral("ARIAL"), 18, true));
    m_title->setTransparent(true);
    m_title->setShowAccelChar(false);
    m_title->setShowEllipses(TEllipsesStyle::esEnd);
    m_title->setVerticalAlignment(TVerticalAlignment::vaCenter);
    m_title->setFontColor(m_labelColor);
    // The leading blank is added here and in setWindowString, so the shown title always starts one
    // space in.
    m_title->setCaption(QLatin1Char(' ') + m_windowString);

    // The buttons are added in the order Help, Cancel, OK, the same order as the SetButCaption
    // indices.
    m_help = m_strip->addButton(Visual::_cButHelp());
    m_cancel = m_strip->addButton(Visual::_cButCancel());
    m_ok = m_strip->addButton(Visual::_cButOK());
    m_ok->setDefault(true);
    m_cancel->setCancel(true);
    connect(m_ok, &QPushButton::clicked, this, &TGradientTitleBar::okClicked);
    connect(m_cancel, &QPushButton::clicked, this, &TGradientTitleBar::cancelClicked);
    connect(m_help, &QPushButton::clicked, this, &TGradientTitleBar::helpClicked);
    layoutStrips();
}

void TGradientTitleBar::setCaption(const QString &caption)
{
    m_caption = caption;
    // The window title changes only when the direct parent is a window; a bar nested in another
    // widget just stores the caption.
    if (parentWidget() && parentWidget()->isWindow())
        parentWidget()->setWindowTitle(caption);
}

void TGradientTitleBar::setWindowString(const QString &text)
{
    m_windowString = text;
    m_title->setCaption(QLatin1Char(' ') + text);
}

void TGradientTitleBar::setLabelColor(TColor color)
{
    m_labelColor = color;
    m_title->setFontColor(color);
}

bool TGradientTitleBar::noBevel() const
{
    return m_strip->noBevel();
}

void TGradientTitleBar::setNoBevel(bool noBevel)
{
    m_strip->setNoBevel(noBevel);
    // Relaid because the strip height is read from the strip and may differ with the bevel
    // setting.
    layoutStrips();
}

QString TGradientTitleBar::helpCaption() const
{
    return m_help->text();
}

QString TGradientTitleBar::cancelCaption() const
{
    return m_cancel->text();
}

QString TGradientTitleBar::okCaption() const
{
    return m_ok->text();
}

void TGradientTitleBar::setHelpCaption(const QString &caption)
{
    m_help->setText(caption);
}

void TGradientTitleBar::setCancelCaption(const QString &caption)
{
    m_cancel->setText(caption);
}

void TGradientTitleBar::setOKCaption(const QString &caption)
{
    m_ok->setText(caption);
}

void TGradientTitleBar::SetString(int index, const QString &text)
{
    // Only index 0 is handled; any other index is ignored.
    if (index == 0)
        setCaption(text);
}

void TGradientTitleBar::SetButCaption(int index, const QString &caption)
{
    switch (index) {
    case 0:
        setHelpCaption(caption);
        break;
    case 1:
        setCancelCaption(caption);
        break;
    case 2:
        setOKCaption(caption);
        break;
    // Indices outside 0 to 2 change nothing.
    default:
        break;
    }
}

void TGradientTitleBar::resizeEvent(QResizeEvent *event)
{
    // The base panel handles the resize first; then the strips are fitted to the new size.
    TInfoPanel::resizeEvent(event);
    layoutStrips();
}

void TGradientTitleBar::mouseDoubleClickEvent(QMouseEvent *event)
{
    TInfoPanel::mouseDoubleClickEvent(event);
    // The base handler runs before the signal is emitted.
    emit doubleClicked();
}

void TGradientTitleBar::layoutStrips()
{
    m_title->setGeometry(0, 0, width(), TitleHeight);
    // Example: with a height of 300 and a 40-pixel strip, the strip sits at y 260 and the margins
    // of 40 top and 40 bottom leave 220 for the controls.
    const int strip = m_strip->stripHeight();
    m_strip->setGeometry(0, height() - strip, width(), strip);
    setContentsMargins(0, TitleHeight, 0, strip);
}

} // namespace Visual
