#include "hostapi/widgets/FormPosition.h"

#include "hostapi/TContactRegistry.h"

#include "base/Guarded.h"

#include <QGuiApplication>
#include <QLoggingCategory>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace Host {

namespace {

Q_LOGGING_CATEGORY(lcForms, "orvanta.host.forms")

QString formKey(const QWidget *form)
{
    return form->objectName().isEmpty() ? QString::fromLatin1(form->metaObject()->className()) : form->objectName();
}

QRect fittedInto(QRect rect, const QRect &available)
{
    rect.setWidth(qMin(rect.width(), available.width()));
    rect.setHeight(qMin(rect.height(), available.height()));
    rect.moveLeft(qBound(available.left(), rect.left(), available.right() - rect.width() + 1));
    rect.moveTop(qBound(available.top(), rect.top(), available.bottom() - rect.height() + 1));
    return rect;
}

} // namespace

bool ReadPositionCorrect(const TContactRegistry &registry, QWidget *form)
{
    const std::optional<TFormPosition> stored = registry.readPosition();
    if (!stored)
        return false;
    QScreen *screen = QGuiApplication::screenAt(stored->rect.center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    // The frame (title bar included) must land on the screen too, or the user cannot move the window.
    const QMargins frame = form->windowHandle() ? form->windowHandle()->frameMargins() : QMargins();
    form->setGeometry(screen ? fittedInto(stored->rect, screen->availableGeometry() - frame) : stored->rect);
    if (stored->maximized)
        form->setWindowState(form->windowState() | Qt::WindowMaximized);
    return true;
}

void WritePosition(TContactRegistry &registry, const QWidget *form)
{
    // The normal geometry, so that a maximised window comes back to its former size.
    registry.writePosition({form->isMaximized() ? form->normalGeometry() : form->geometry(), form->isMaximized()});
}

bool loadFormPosition(QWidget *form)
{
    TContactRegistry registry;
    if (!registry.openKey(TContactRegistry::positionKey(formKey(form)), false))
        return false;
    return ReadPositionCorrect(registry, form);
}

void saveFormPosition(const QWidget *form)
{
    Orv::guarded(
        [form] {
            TContactRegistry registry;
            registry.OpenKeyPosition(formKey(form));
            WritePosition(registry, form);
            registry.CloseKey();
        },
        [](const QString &userText) { qCWarning(lcForms).noquote() << "Window position not saved:" << userText; });
}

} // namespace Host
