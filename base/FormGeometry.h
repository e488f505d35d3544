#pragma once

#include <QRect>

#include <memory>
#include <optional>

class QWidget;

namespace Orv {

// Where a form stands: its normal (not maximised) geometry and whether it is maximised.
// `centred` places the geometry's size in the middle of the screen, ignoring its position.
struct FormPlacement
{
    QRect geometry;
    bool maximized = false;
    bool centred = false;

    bool operator==(const FormPlacement &other) const = default;
};

// Where one form's placement is kept (a registry key, an ini section ...). `load()` gives
// nothing when nothing worth restoring is stored; `save()` may throw EOrvError.
class FormPlacementStore
{
public:
    virtual ~FormPlacementStore();
    virtual std::optional<FormPlacement> load() = 0;
    virtual void save(const FormPlacement &placement) = 0;
};

// The one way every form and dialog keeps its window position: the form calls `restore()`
// where the system restores it (on creation or first activation) and `save()` where the
// system stores it (on close or destruction); the store decides where and in which keys.
// A restored placement is moved and shrunk onto the screen it lands on. Owned by its form,
// which it must not outlive; GUI thread only.
class FormGeometry
{
public:
    FormGeometry(QWidget *form, std::unique_ptr<FormPlacementStore> store);
    ~FormGeometry();
    FormGeometry(const FormGeometry &) = delete;
    FormGeometry &operator=(const FormGeometry &) = delete;

    // Puts the stored placement on the form, the first time only (a form shown again after a
    // dialog keeps where the user moved it). False when nothing was put on it.
    bool restore();
    // Stores where the form stands now. A failure is logged: a position is not worth an error box.
    void save() const;

    static FormPlacement placementOf(const QWidget *form);
    static void place(QWidget *form, const FormPlacement &placement);

private:
    QWidget *m_form;
    std::unique_ptr<FormPlacementStore> m_store;
    bool m_restored = false;
};

} // namespace Orv
