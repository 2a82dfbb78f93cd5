#pragma once

#include "core/OneLineEntryDialog.h"

// The entry of a new option name (the option-code picker). Enter in the box moves on to the
// buttons, as in every editor of the system.
class TDLGaddText : public TOneLineEntryDialog {
    Q_OBJECT
public:
    explicit TDLGaddText(QWidget *parent = nullptr);

    // True on OK with text as typed (blanks kept); false on 关闭 with text unchanged.
    bool InputText(QString &text);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
