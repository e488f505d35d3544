#pragma once

#include "visual/VisualGlobal.h"

#include <QDialog>

class QLabel;
class QProgressBar;

namespace Visual {

// A small window showing a long operation's text and progress; the caller shows it, calls
// ShowProgress as the work goes on and closes it. GUI thread only.
class ORV_VISUAL_EXPORT TFM_LightProgress : public QDialog
{
    Q_OBJECT
public:
    static constexpr int FormWidth = 361;
    static constexpr int FormHeight = 70;

    explicit TFM_LightProgress(QWidget *parent = nullptr);

    // Sets the text, and the maximum and position where they are not negative; processes
    // pending events so that the window repaints during the work.
    void ShowProgress(const QString &text, int max, int position);

    QLabel *LB_Progress = nullptr;
    QProgressBar *PB_Progress = nullptr;
};

} // namespace Visual
