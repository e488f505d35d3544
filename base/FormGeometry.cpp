/*
 * Restores and stores one form's window placement through a FormPlacementStore, and fits a
 * placement onto the screen it would land on. restore() runs once per FormGeometry; it loads
 * inside guarded() with a handler that logs the error text as a warning, then hands any result to
 * place(). save() takes placementOf() and writes it the same guarded way. place() picks a screen,
 * moves and shrinks the rectangle into its available area minus the window frame, and sets the
 * geometry before maximising.
 */
#include "base/FormGeometry.h"

#include "base/Guarded.h"

#include <QGuiApplication>
#include <QLoggingCategory>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace Orv {

namespace {

Q_LOGGING_CATEGORY(lcForms, "orvanta.base.forms")

QRect fittedInto(QRect rect, const QRect &available)
{
    // Size is cut first so that the qBound limits below never cross.
    rect.setWidth(qMin(rect.width(), available.width()));
    rect.setHeight(qMin(rect.height(), available.height()));
    // A 1200-wide rectangle at x 1500 in an area 0..1919 moves to x 720, the last left edge that
    // keeps it inside (1919 − 1200 + 1).
    rect.moveLeft(qBound(available.left(), rect.left(), available.right() - rect.width() + 1));
    rect.moveTop(qBound(available.top(), rect.top(), available.bottom() - rect.height() + 1));
    return rect;
}

} // namespace

FormPlacementStore::~FormPlacementStore() = default;

FormGeometry::FormGeometry(QWidget *form, std::unique_ptr<FormPlacementStore> store)
    : m_form(form)
    , m_store(std::move(store))
{
}

FormGeometry::~FormGeometry() = default;

bool FormGeometry::restore()
{
    if (m_restored)
        return false;
    // Set before loading, so an empty or failed load is not tried again.
    m_restored = true;
    std::optional<FormPlacement> placement;
    guarded([&] { placement = m_store->load(); },
            [](const QString &userText) { qCWarning(lcForms).noquote() << "Window position not read:" << userText; });
    if (!placement)
        return false;
    place(m_form, *placement);
    return true;
}

void FormGeometry::save() const
{
    const FormPlacement placement = placementOf(m_form);
    guarded([&] { m_store->save(placement); },
            [](const QString &userText) { qCWarning(lcForms).noquote() << "Window position not saved:" << userText; });
}

FormPlacement FormGeometry::placementOf(const QWidget *form)
{
    // The normal geometry, so that a maximised window comes back to its former size.
    const bool maximized = form->isMaximized();
    return {maximized ? form->normalGeometry() : form->geometry(), maximized, false};
}

void FormGeometry::place(QWidget *form, const FormPlacement &placement)
{
    QRect rect = placement.geometry;
    // A position off every screen falls back to the primary screen.
    QScreen *screen = placement.centred ? QGuiApplication::primaryScreen() : QGuiApplication::screenAt(rect.center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (screen) {
        // The frame (title bar included) must land on the screen too, or the user cannot move the window.
        const QMargins frame = form->windowHandle() ? form->windowHandle()->frameMargins() : QMargins();
        const QRect available = screen->availableGeometry() - frame;
        if (placement.centred)
            rect.moveCenter(available.center());
        rect = fittedInto(rect, available);
    }
    // Geometry goes on before maximising, so the fitted rectangle is the size the window returns
    // to when un-maximised.
    form->setGeometry(rect);
    if (placement.maximized)
        form->setWindowState(form->windowState() | Qt::WindowMaximized);
}

} // namespace Orv
