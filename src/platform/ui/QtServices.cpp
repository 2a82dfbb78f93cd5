#include "platform/ui/QtServices.h"

#include "platform/ui/WindowPlacement.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QProcess>
#include <QUrl>
#include <QWidget>

namespace ui {

namespace {
const QString kTitle = QStringLiteral("系统提示");

QWidget *activeParent() {
    return QApplication::activeWindow();
}
} // namespace

int QtServices::showMess(const QString &text, int kind) {
    QWidget *p = activeParent();
    switch (kind) {
    case mkQuestion:
        return QMessageBox::question(p, kTitle, text, QMessageBox::Yes | QMessageBox::No,
                                     QMessageBox::Yes) == QMessageBox::Yes
                   ? 1
                   : 2;
    case mkWarning:
        QMessageBox::warning(p, kTitle, text);
        return 0;
    case mkError:
        QMessageBox::critical(p, kTitle, text);
        return 0;
    default:
        QMessageBox::information(p, kTitle, text);
        return 0;
    }
}

bool QtServices::confirm(const QString &text, const QString &title) {
    return QMessageBox::question(activeParent(), title, text, QMessageBox::Ok | QMessageBox::Cancel,
                                 QMessageBox::Cancel) == QMessageBox::Ok;
}

void QtServices::plainMessage(const QString &text, const QString &title) {
    QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Ok, activeParent());
    box.exec();
}

bool QtServices::inputBox(const QString &title, const QString &prompt, QString &value,
                          bool password) {
    bool ok = false;
    const QString v =
        QInputDialog::getText(activeParent(), title, prompt,
                              password ? QLineEdit::Password : QLineEdit::Normal, value, &ok);
    if (ok)
        value = v;
    return ok;
}

QString QtServices::openFileName(QWidget *parent, const QString &title, const QString &dir,
                                 const QString &filter) {
    return QFileDialog::getOpenFileName(parent ? parent : activeParent(), title, dir, filter);
}

QString QtServices::saveFileName(QWidget *parent, const QString &title, const QString &path,
                                 const QString &filter) {
    return QFileDialog::getSaveFileName(parent ? parent : activeParent(), title, path, filter);
}

QString QtServices::folderName(QWidget *parent, const QString &title, const QString &dir) {
    return QFileDialog::getExistingDirectory(parent ? parent : activeParent(), title, dir);
}

int QtServices::execDialog(QDialog *dialog) {
    return dialog->exec();
}

bool QtServices::openUrl(const QString &urlOrPath) {
    const QUrl url = QFileInfo::exists(urlOrPath) ? QUrl::fromLocalFile(urlOrPath)
                                                  : QUrl::fromUserInput(urlOrPath);
    return QDesktopServices::openUrl(url);
}

bool QtServices::startProgram(const QString &program, const QStringList &arguments) {
    return QProcess::startDetached(program, arguments);
}

void QtServices::dispFormPos(QWidget *form, int mode) {
    if (!form)
        return;
    const QRect avail = screenArea(form);
    switch (mode) {
    case 2: {
        // The main window takes most of the screen, a little inset so it reads as a window.
        const QRect r = avail.adjusted(avail.width() / 20, avail.height() / 20, -avail.width() / 20,
                                       -avail.height() / 20);
        form->setGeometry(r);
        return;
    }
    case 0:
        form->move(avail.topLeft());
        return;
    default:
        // Centred on the window it was opened from: over the main window, on its window area.
        centreOn(form, openingArea(form->parentWidget()));
    }
}

} // namespace ui
