#pragma once

#include "platform/ui/Services.h"

class QFileDialog;

namespace ui {

// Gives a file dialog room for its list: a size that shows the names, sizes, types and whole
// modification dates, within the screen, centred where it was opened from.
void fitFileDialog(QFileDialog &dialog);

// Real dialogs on screen.
class QtServices : public Services {
public:
    int showMess(const QString &text, int kind) override;
    bool confirm(const QString &text, const QString &title) override;
    void plainMessage(const QString &text, const QString &title) override;
    bool inputBox(const QString &title, const QString &prompt, QString &value,
                  bool password) override;
    QString openFileName(QWidget *parent, const QString &title, const QString &dir,
                         const QString &filter) override;
    QString saveFileName(QWidget *parent, const QString &title, const QString &path,
                         const QString &filter) override;
    QString folderName(QWidget *parent, const QString &title, const QString &dir) override;
    int execDialog(QDialog *dialog) override;
    bool openUrl(const QString &urlOrPath) override;
    bool startProgram(const QString &program, const QStringList &arguments) override;
    void dispFormPos(QWidget *form, int mode) override;
};

} // namespace ui
