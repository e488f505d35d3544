/*
 * Prints the moon computations and renders the moon-phase control for a given instant, which is
 * always treated as Universal Time. print takes exactly one positional instant and writes
 * NAME<TAB>VALUE lines: first the scalar functions with six decimals, then the last and next
 * instant of each of the four phases. screenshot builds a TMoon of size 64 or 32, sets its date,
 * sizes it to its size hint and grabs it into a PNG. The PNG is written through QSaveFile, and its
 * absolute path is printed.
 */
#include "DiaryMoon.h"

#include "ArgumentReader.h"
#include "HostCommand.h"

#include "components/diary/moon/MoonAstronomy.h"
#include "components/diary/moon/TMoon.h"

#include "base/Errors.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QImage>
#include <QSaveFile>

using namespace Qt::StringLiterals;

namespace Host {

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("Host::DiaryMoon", text);
}

// Universal Time as written: the moon's functions never look at the time zone.
Orv::TDateTime instant(const QString &text)
{
    const std::optional<Orv::TDateTime> value = Orv::wallTimeFromText(text.trimmed());
    if (!value)
        throw UsageError(tr("Zadejte okamžik jako \"YYYY-MM-DD\" nebo \"YYYY-MM-DD HH:MM\" (UT): %1").arg(text));
    return *value;
}

QString instantText(Orv::TDateTime value)
{
    // Unlike the diary's time fields, a zero instant prints as "0" rather than an empty field.
    return value == 0 ? u"0"_s : Orv::wallTimeText(value).left(19).replace(u'T', u' ');
}

} // namespace

int DiaryMoon::print(const QStringList &arguments, QTextStream &out)
{
    ArgumentReader reader(arguments);
    const QStringList rest = reader.rest();
    // Exactly one positional argument is required; a date and time must therefore be quoted as one
    // argument.
    if (rest.size() != 1)
        throw UsageError(tr("Zadejte jeden okamžik (UT)."));
    const Orv::TDateTime date = instant(rest.first());
    const auto line = [&](const char *name, const QString &value) { out << name << '\t' << value << '\n'; };
    // Six decimals for every floating value; lunation is an integer and printed as one.
    const auto number = [](double value) { return QString::number(value, 'f', 6); };
    line("julian_date", number(Diary::julian_date(date)));
    line("age_of_moon", number(Diary::age_of_moon(date)));
    line("current_phase", number(Diary::current_phase(date)));
    line("phase_angle", number(Diary::moonPhaseAngle(date)));
    line("lunation", QString::number(Diary::lunation(date)));
    line("sun_distance", number(Diary::sun_distance(date)));
    line("moon_distance", number(Diary::moon_distance(date)));
    line("sun_diameter", number(Diary::sun_diameter(date)));
    line("moon_diameter", number(Diary::moon_diameter(date)));
    const std::pair<Diary::TMoonPhase, const char *> phases[] = {{Diary::Newmoon, "newmoon"},
                                                                 {Diary::FirstQuarter, "firstquarter"},
                                                                 {Diary::Fullmoon, "fullmoon"},
                                                                 {Diary::LastQuarter, "lastquarter"}};
    // Each phase gives a last_ and then a next_ line, in the order newmoon, firstquarter,
    // fullmoon, lastquarter.
    for (const auto &[phase, name] : phases) {
        out << "last_" << name << '\t' << instantText(Diary::last_phase(phase, date)) << '\n';
        out << "next_" << name << '\t' << instantText(Diary::next_phase(phase, date)) << '\n';
    }
    return 0;
}

int DiaryMoon::screenshot(const QStringList &arguments, QTextStream &out)
{
    ArgumentReader reader(arguments);
    const QString component = reader.takeValue(u"--component"_s);
    const QString date = reader.takeValue(u"--date"_s);
    const int size = reader.takeInteger(u"--size"_s, 64);
    const QString file = reader.takeValue(u"--out"_s);
    if (!reader.rest().isEmpty())
        throw UsageError(tr("Nadbytečný argument: %1").arg(reader.rest().first()));
    if (component != u"moon"_s)
        throw UsageError(tr("Snímek umí jen komponentu moon."));
    // Only sizes 64 and 32 exist; any other --size is a usage error.
    if (date.isEmpty() || file.isEmpty() || (size != 64 && size != 32))
        throw UsageError(tr("Použití: diary screenshot --component moon --date D [--size 64|32] --out FILE.png"));
    Diary::TMoon moon;
    // 32 selects ms32, and the check above leaves 64 as the only other case.
    moon.Set_Size(size == 32 ? Diary::ms32 : Diary::ms64);
    moon.SetDate(instant(date));
    // Resizing to the size hint before grab makes the image the control's natural size for the
    // chosen moon size.
    moon.resize(moon.sizeHint());
    const QImage image = moon.grab().toImage();
    QSaveFile saved(file);
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // open, encode or commit leaves any earlier file in place and raises an I/O error.
    if (!saved.open(QIODevice::WriteOnly) || !image.save(&saved, "PNG") || !saved.commit())
        throw EOrvIoError(tr("Soubor %1 nelze zapsat.").arg(file), saved.errorString());
    out << QFileInfo(file).absoluteFilePath() << '\n';
    return 0;
}

} // namespace Host
