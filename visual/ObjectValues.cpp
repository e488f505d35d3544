/*
 * Searches a model's first column, row by row, for the first row whose object role holds a given
 * integer.
 */
#include "visual/ObjectValues.h"

#include <QAbstractItemModel>

namespace Visual {

int findObjectRow(const QAbstractItemModel &model, int value)
{
    for (int row = 0; row < model.rowCount(); ++row) {
        bool isNumber = false;
        const int object = model.index(row, 0).data(ObjectRole).toInt(&isNumber);
        // Items whose object does not convert to an integer are skipped, so they never match, even
        // when `value` is 0.
        if (isNumber && object == value)
            return row;
    }
    return -1;
}

} // namespace Visual
