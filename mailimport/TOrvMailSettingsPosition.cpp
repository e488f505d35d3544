/*
 * Stores the main window's Left, Top, Width and Height in section "Position". isValid decides
 * whether a saved geometry may be reused. It needs a positive size and either the top-left or the
 * top-right point lying on one of the given monitor rectangles.
 */
#include "mailimport/TOrvMailSettingsPosition.h"

#include "base/IniFields.h"

namespace Mail {

namespace {

const QString Section = QStringLiteral("Position");

using Settings = TOrvMailSettingsPosition;

const Orv::IniFields<Settings> Fields{
    {"Left", &Settings::Left},
    {"Top", &Settings::Top},
    {"Width", &Settings::Width},
    {"Height", &Settings::Height},
};

} // namespace

QString TOrvMailSettingsPosition::GetSection() const
{
    return Section;
}

bool TOrvMailSettingsPosition::LoadFromIni(const Orv::IniFile &ini)
{
    Fields.load(*this, ini, Section);
    return true;
}

bool TOrvMailSettingsPosition::SaveToIni(Orv::IniFile &ini) const
{
    Fields.save(*this, ini, Section);
    return true;
}

bool TOrvMailSettingsPosition::isValid(const QList<QRect> &monitors) const
{
    if (Width <= 0 || Height <= 0)
        return false;
    // With an empty monitor list every geometry is invalid.
    const auto onMonitor = [&](const QPoint &point) {
        for (const QRect &monitor : monitors) {
            if (monitor.contains(point))
                return true;
        }
        return false;
    };
    // Widths beyond int range cannot come from a real window; compute in 64 bits anyway.
    const qint64 right = qint64(Left) + Width;
    return onMonitor(QPoint(Left, Top)) || (right <= INT_MAX && onMonitor(QPoint(int(right), Top)));
}

} // namespace Mail
