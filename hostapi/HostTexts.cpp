/*
 * Turns HostText constants into translated strings and picks the Czech singular or plural form of
 * a diary type name.
 */
#include "hostapi/HostTexts.h"

#include <QCoreApplication>

namespace Host {

QString HostText::text() const
{
    return QCoreApplication::translate("Host", source);
}

QString diarTypeName(int type, qint64 count)
{
    static constexpr const HostText *Names[6][3] = {{&_cDiarType0, &_cDiarType0s2, &_cDiarType0s5},
                                                    {&_cDiarType1, &_cDiarType1s2, &_cDiarType1s5},
                                                    {&_cDiarType2, &_cDiarType2s2, &_cDiarType2s5},
                                                    {&_cDiarType3, &_cDiarType3s2, &_cDiarType3s5},
                                                    {&_cDiarType4, &_cDiarType4s2, &_cDiarType4s5},
                                                    {&_cDiarType5, &_cDiarType5s2, &_cDiarType5s5}};
    if (type < 0 || type > 5)
        return {};
    // Negative counts are chosen by their size, so -2 reads like 2.
    const qint64 n = count < 0 ? -count : count;
    // 1 picks form 0, 2 to 4 pick form 1, and anything else, 0 included, picks form 2. A count of
    // 3 gives the s2 text and 11 gives the s5 text.
    const int form = n == 1 ? 0 : (n >= 2 && n <= 4) ? 1 : 2;
    return Names[type][form]->text();
}

} // namespace Host
