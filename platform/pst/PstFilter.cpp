/*
 * Parses an Items.Find filter of one comparison, such as [ReceivedTime] >= '1/5/2023 10:00 PM',
 * into an ItemFilter holding a property, an operator and a date or text value. parse builds it and
 * throws EOrvUserError for any syntax, property or date it cannot use. matchesDate and matchesText
 * then compare an item's value against it.
 */
#include "platform/pst/PstFilter.h"

#include "base/Errors.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace Pst::Internal {

namespace {

// Gives tr() the "Pst::Filter" translation context for the user-facing error text.
struct Tr
{
    Q_DECLARE_TR_FUNCTIONS(Pst::Filter)
};

// Maps each Op to the matching C++ operator. For QString this is a case-sensitive comparison of
// UTF-16 code units.
template<typename T>
bool compare(const T &left, ItemFilter::Op op, const T &right)
{
    switch (op) {
    case ItemFilter::Op::Equal:
        return left == right;
    case ItemFilter::Op::NotEqual:
        return left != right;
    case ItemFilter::Op::Less:
        return left < right;
    case ItemFilter::Op::LessEqual:
        return left <= right;
    case ItemFilter::Op::Greater:
        return left > right;
    case ItemFilter::Op::GreaterEqual:
        return left >= right;
    }
    // Reached only for a value outside the six enumerators.
    return false;
}

} // namespace

ItemFilter ItemFilter::parse(const QString &filter)
{
    ItemFilter result;
    if (filter.trimmed().isEmpty())
        return result;

    // Accepts exactly one bracketed property name, one of six operators, and a value in double or
    // single quotes that contains no quote of the same kind.
    static const QRegularExpression re(
        QString::fromLatin1(R"re(^\s*\[(\w+)\]\s*(>=|<=|<>|=|>|<)\s*(?:"([^"]*)"|'([^']*)')\s*$)re"));
    const QRegularExpressionMatch m = re.match(filter);
    // Returns the error rather than throwing it: the user text is translated, and the technical
    // text holds the reason and the raw filter.
    const auto fail = [&filter](const QString &why) {
        return EOrvUserError(Tr::tr("Filtr zpráv „%1“ nelze použít.").arg(filter),
                             QStringLiteral("Items.Find: %1: %2").arg(why, filter));
    };
    if (!m.hasMatch())
        throw fail(QStringLiteral("unsupported filter syntax"));

    // Property names are matched case-insensitively.
    const QString name = m.captured(1).toLower();
    if (name == QLatin1String("receivedtime"))
        result.m_property = Property::ReceivedTime;
    else if (name == QLatin1String("senton"))
        result.m_property = Property::SentOn;
    else if (name == QLatin1String("creationtime"))
        result.m_property = Property::CreationTime;
    else if (name == QLatin1String("subject"))
        result.m_property = Property::Subject;
    else
        throw fail(QStringLiteral("unsupported property"));

    const QString op = m.captured(2);
    // The regular expression allows only six operators, so the last branch can only be ">=".
    result.m_op = op == QLatin1String("=")    ? Op::Equal
                  : op == QLatin1String("<>") ? Op::NotEqual
                  : op == QLatin1String("<")  ? Op::Less
                  : op == QLatin1String("<=") ? Op::LessEqual
                  : op == QLatin1String(">")  ? Op::Greater
                                              : Op::GreaterEqual;

    // Uses capturedStart, not isEmpty, so that "" (empty double quotes) is still read as the
    // double-quoted value.
    const QString value = m.capturedStart(3) >= 0 ? m.captured(3) : m.captured(4);
    if (result.m_property == Property::Subject) {
        result.m_text = value;
    } else {
        result.m_date = parseDate(value);
        if (!result.m_date.isValid())
            throw fail(QStringLiteral("unreadable date"));
    }
    return result;
}

QDateTime ItemFilter::parseDate(const QString &text)
{
    // Day/month/year with a four-digit year, an optional h:mm or h:mm:ss time, and an optional
    // AM/PM marker.
    static const QRegularExpression re(QString::fromLatin1(
        R"re(^\s*(\d{1,2})/(\d{1,2})/(\d{4})(?:\s+(\d{1,2}):(\d{2})(?::(\d{2}))?)?\s*([aApP][mM])?\s*$)re"));
    const QRegularExpressionMatch m = re.match(text);
    if (!m.hasMatch())
        return {};
    // QDate takes year, month, day, so "31/2/2024" makes an invalid date and the function returns
    // an invalid QDateTime.
    const QDate date(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
    int hour = m.captured(4).toInt();
    const int minute = m.captured(5).toInt();
    const int second = m.captured(6).toInt();
    const QString ampm = m.captured(7).toLower();
    // An hour above 12 is rejected when a marker is present. Otherwise "12:15 AM" becomes 00:15
    // and "3:00 pm" becomes 15:00.
    if (!ampm.isEmpty()) {
        if (hour < 1 && m.capturedLength(4) == 0)
            hour = 0;
        else if (hour > 12)
            return {};
        if (ampm == QLatin1String("am") && hour == 12)
            hour = 0;
        else if (ampm == QLatin1String("pm") && hour < 12)
            hour += 12;
    }
    const QTime time(hour, minute, second);
    if (!date.isValid() || !time.isValid())
        return {};
    // The result is built in local time.
    return QDateTime(date, time);
}

bool ItemFilter::matchesDate(const QDateTime &value) const
{
    if (m_property == Property::None)
        return true;
    // An item without a valid date never matches, not even for <>.
    if (!value.isValid())
        return false;
    return compare(value, m_op, m_date);
}

bool ItemFilter::matchesText(const std::optional<QString> &value) const
{
    if (m_property == Property::None)
        return true;
    // A missing text never matches, while an empty string is compared like any other.
    if (!value)
        return false;
    return compare(*value, m_op, m_text);
}

} // namespace Pst::Internal
