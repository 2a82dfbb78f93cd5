#pragma once

#include "core/OneLineEntryDialog.h"

// The name entry of the category tree editor; the prompt is the window title.
class TDLGenterCaption : public TOneLineEntryDialog {
    Q_OBJECT
public:
    explicit TDLGenterCaption(QWidget *parent = nullptr);

    // The text as typed on OK (blanks kept), an empty text on cancel. initial pre-fills the box
    // (the current name when renaming).
    QString EnterCaption(const QString &prompt, const QString &initial = QString());
};
