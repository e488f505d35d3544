#pragma once

#include <QFrame>

namespace MailUi {

// A flat panel: no bevel inside or outside, filled with the button-face colour.
class TOrvPanel : public QFrame
{
    Q_OBJECT

public:
    explicit TOrvPanel(QWidget *parent = nullptr);
};

} // namespace MailUi
