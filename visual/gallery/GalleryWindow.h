#pragma once

#include "Showcase.h"

#include <QPointer>
#include <QWidget>

class QCheckBox;
class QHBoxLayout;
class QListWidget;

// The gallery's window: the samples listed at the left, the chosen one at the right, and a
// switch between the themed and the classic look. GUI thread only.
class GalleryWindow : public QWidget
{
    Q_OBJECT

public:
    explicit GalleryWindow(QWidget *parent = nullptr);

    QListWidget *LX_Samples = nullptr;
    QCheckBox *CX_Themes = nullptr;

private:
    void buildSampleList();
    void connectCommands();
    void showSample();

    const QList<Showcase> m_samples;
    QHBoxLayout *m_layout;
    QPointer<QWidget> m_shown;
};

// Switches the application between the themed (Fusion) and the classic look.
void applyLook(bool themed);
