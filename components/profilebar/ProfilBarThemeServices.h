#pragma once

#include "components/ComponentsGlobal.h"

#include <QImage>
#include <QRect>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QPainter;

// The profile bar's themes: a bitmap theme ("Classic") that draws pictures read from the
// picture folder, and button themes that draw with the style's primitives. A theme answers
// the bar's metrics and draws its buttons on a canvas, a painter on a QImage whose pixels
// the shading and transparency read. GUI thread only.
namespace ProfilBar {

enum TpbBitmapAlign { baTopCenter, baBottomCenter, baClient };
enum TpbThemeButtonStyle { bsButtonXP, bsButton, bsElegant };
// What a button needs repainted: nothing, itself, or itself and everything below it (its
// height may have changed). Ordered: a stronger change is never lowered by a weaker one.
enum TpbStateChange { schNone, schGraphics, schSize };

class TpbButton;
class TpbButtonAgenda;
class TpbButtonProfil;
class TpbButtonScroll;

// Pixel operations on 24-bit pictures (converted to Format_RGB888 when they are not).
// Both leave the target unchanged and answer false unless the two have equal sizes.
// Every picture pixel that is not pure white replaces the target pixel.
ORV_COMPONENTS_EXPORT bool pbTransparentOverlay(QImage &target, const QImage &picture);
// Every picture pixel that is not pure white adds round(factor × (R − 128)) to the three
// components of the target pixel, each clamped to 0..255 (R: the picture pixel's red).
ORV_COMPONENTS_EXPORT bool pbShade(QImage &target, const QImage &picture, double factor);

// The picture folder: <program directory>/Bitmaps/ProfilBar/ when it exists, else the
// artwork built into the library. The file of a picture is <theme>-<image><index>.bmp; the
// exact name is tried first, then the folder's names ignoring case.
ORV_COMPONENTS_EXPORT QString pbBitmapFolder();
// Replaces the folder (a missing folder means no pictures); an empty text restores the default.
ORV_COMPONENTS_EXPORT void pbSetBitmapFolder(const QString &folder);
// The information beep of scrolling past an end; tests and the dump count it.
ORV_COMPONENTS_EXPORT void pbBeep();
ORV_COMPONENTS_EXPORT void pbSetBeepHook(std::function<void()> hook); // empty: the system beep

class ORV_COMPONENTS_EXPORT TpbThemeService
{
public:
    virtual ~TpbThemeService();

    virtual QString GetName() const = 0; // part of the picture file names
    virtual QString GetDesc() const = 0; // the theme menu's text
    // Each answers whether it drew.
    virtual bool DrawButton(TpbButton &button, QPainter &canvas, const QRect &rect) = 0;
    virtual bool DrawButtonAgenda(TpbButtonAgenda &button, QPainter &canvas, const QRect &rect) = 0;
    virtual bool DrawButtonProfil(TpbButtonProfil &button, QPainter &canvas, const QRect &rect) = 0;
    virtual bool DrawButtonScroll(TpbButtonScroll &button, QPainter &canvas, const QRect &rect) = 0;
    virtual int GetButtonWidth() const = 0;
    virtual int GetButtonHeight() const = 0;
    virtual int GetButtonProfilHeight() const = 0;
    virtual int GetButtonAgendaHeight(const TpbButtonAgenda &button) const = 0;
    virtual int GetButtonScrollHeight() const = 0;
    // What an expanded profile adds below its applications (the bitmap theme's bottom picture).
    virtual int GetButtonProfilFooterHeight() const { return 0; }

    // Reads the picture <name><index> of this theme as 24 bits per pixel; false when the
    // file is missing or unreadable.
    bool GetBitmap(const QString &imageName, int index, QImage &bitmap) const;
};

class ORV_COMPONENTS_EXPORT TpbThemeBitmap : public TpbThemeService
{
public:
    QString GetName() const override;
    QString GetDesc() const override;
    bool DrawButton(TpbButton &button, QPainter &canvas, const QRect &rect) override;
    bool DrawButtonAgenda(TpbButtonAgenda &button, QPainter &canvas, const QRect &rect) override;
    bool DrawButtonProfil(TpbButtonProfil &button, QPainter &canvas, const QRect &rect) override;
    bool DrawButtonScroll(TpbButtonScroll &button, QPainter &canvas, const QRect &rect) override;
    int GetButtonWidth() const override { return 80; }
    int GetButtonHeight() const override { return 58; }
    int GetButtonProfilHeight() const override { return 58; }
    int GetButtonAgendaHeight(const TpbButtonAgenda &button) const override;
    int GetButtonScrollHeight() const override { return 23; }
    int GetButtonProfilFooterHeight() const override { return GetButtonProfilHeight(); }

    // Draws the picture into `rect`; without a picture the rectangle gets button face.
    void DrawBitmap(const QString &imageName, int index, bool transparent, TpbBitmapAlign align, const QRect &rect,
                    QPainter &canvas);
};

class ORV_COMPONENTS_EXPORT TpbThemeButton : public TpbThemeService
{
public:
    explicit TpbThemeButton(TpbThemeButtonStyle style = bsButton)
        : m_style(style)
    {
    }
    TpbThemeButtonStyle style() const { return m_style; }
    void SetStyle(TpbThemeButtonStyle style) { m_style = style; }

    QString GetName() const override;
    QString GetDesc() const override;
    bool DrawButton(TpbButton &button, QPainter &canvas, const QRect &rect) override;
    bool DrawButtonAgenda(TpbButtonAgenda &button, QPainter &canvas, const QRect &rect) override;
    bool DrawButtonProfil(TpbButtonProfil &button, QPainter &canvas, const QRect &rect) override;
    // The strip's two halves scroll up and down: button face with an arrow in each half,
    // grey while scrolling is not needed, the hovered half raised.
    bool DrawButtonScroll(TpbButtonScroll &button, QPainter &canvas, const QRect &rect) override;
    int GetButtonWidth() const override { return 80; }
    int GetButtonHeight() const override { return 58; }
    int GetButtonProfilHeight() const override { return 49; }
    int GetButtonAgendaHeight(const TpbButtonAgenda &button) const override;
    int GetButtonScrollHeight() const override { return 23; }

private:
    TpbThemeButtonStyle m_style;
};

// The theme list and the active theme; the metrics of a bar without an active theme are
// fixed (94 wide, 58, 49, 49, 23).
class ORV_COMPONENTS_EXPORT TpbThemeServices
{
public:
    TpbThemeServices();
    ~TpbThemeServices();

    int Count() const { return int(m_services.size()); }
    TpbThemeService *GetService(int index) const; // nullptr outside the list
    TpbThemeService *active() const { return m_active; }
    void SetActive(TpbThemeService *service); // ignores nullptr and the active one

    bool DrawButton(TpbButton &button, QPainter &canvas, const QRect &rect);
    bool DrawButtonAgenda(TpbButtonAgenda &button, QPainter &canvas, const QRect &rect);
    bool DrawButtonProfil(TpbButtonProfil &button, QPainter &canvas, const QRect &rect);
    bool DrawButtonScroll(TpbButtonScroll &button, QPainter &canvas, const QRect &rect);
    int GetButtonWidth() const;
    int GetButtonHeight() const;
    int GetButtonProfilHeight() const;
    int GetButtonAgendaHeight(const TpbButtonAgenda &button) const;
    int GetButtonScrollHeight() const { return 23; }
    int GetButtonProfilFooterHeight() const;

private:
    std::vector<std::unique_ptr<TpbThemeService>> m_services;
    TpbThemeService *m_active = nullptr;
};

// The one theme list, made on first use: the bitmap theme (active), an XP button theme
// when the themed look is in use, a standard button theme.
ORV_COMPONENTS_EXPORT TpbThemeServices &pbThemes();
// Makes the list again on next use, as at start (after the look changed; tests).
ORV_COMPONENTS_EXPORT void pbResetThemes();

} // namespace ProfilBar
