/*
 * Shows the real dialogs on screen and passes addresses and programs on to the desktop. The three
 * file choosers differ only in how they set up their QFileDialog; one shared helper then sizes it,
 * centres it, runs it and returns the first path chosen. execDialog gives a file dialog built
 * elsewhere the same fitting before running it. Message and input boxes take the active window as
 * parent, and so do the choosers when the caller names none.
 */
#include "platform/ui/QtServices.h"

#include "platform/ui/WindowPlacement.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QInputDialog>
#include <QMessageBox>
#include <QProcess>
#include <QSplitter>
#include <QTreeView>
#include <QUrl>
#include <QWidget>

namespace ui {

namespace {
const QString kTitle = QStringLiteral("系统提示");

// Null while no window of the application is active; the dialog then opens without a parent.
QWidget *activeParent() {
    return QApplication::activeWindow();
}
} // namespace

int QtServices::showMess(const QString &text, int kind) {
    QWidget *p = activeParent();
    switch (kind) {
    case mkQuestion:
        // Yes is the default button, so Enter answers 1; Escape or closing the box counts as No
        // and gives 2.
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
    // Here Cancel is the default, so a hasty Enter does not confirm.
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
    // value is also the text the box starts with, and a cancel leaves it untouched. Empty text
    // accepted with OK still returns true.
    if (ok)
        value = v;
    return ok;
}

void fitFileDialog(QFileDialog &dialog) {
    // Grows to at least 860 x 520, then is cut to the screen's share: with 1366 x 768 available, a
    // dialog of 1400 x 500 becomes 1400 x 520 and then 1284 x 520.
    dialog.resize(sizeOnScreen(&dialog, dialog.size().expandedTo(QSize(860, 520))));
    // The places beside the list ("计算机", the home folder) show their names whole.
    if (auto *split = dialog.findChild<QSplitter *>(QStringLiteral("splitter"));
        split && split->count() == 2)
        split->setSizes({150, dialog.width() - 150});
    if (auto *list = dialog.findChild<QTreeView *>(QStringLiteral("treeView"))) {
        // The name takes what the size, type and date leave; those show whole.
        QHeaderView *header = list->header();
        // A stretched last section would override its fit to contents and take the room meant for
        // the name in column 0.
        header->setStretchLastSection(false);
        header->setSectionResizeMode(0, QHeaderView::Stretch);
        for (int column = 1; column < header->count(); ++column)
            header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    }
    // Must follow the resize, since centring goes by the size the dialog has now. Without a parent
    // the area is invalid and centreOn uses the screen.
    centreOn(&dialog, openingArea(dialog.parentWidget()));
}

namespace {
// The program's own file dialog, sized for its list; the chosen path, empty when cancelled.
QString runFileDialog(QFileDialog &dialog) {
    fitFileDialog(dialog);
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    return dialog.selectedFiles().value(0);
}
} // namespace

QString QtServices::openFileName(QWidget *parent, const QString &title, const QString &dir,
                                 const QString &filter) {
    QFileDialog dialog(parent ? parent : activeParent(), title, dir, filter);
    dialog.setFileMode(QFileDialog::ExistingFile);
    return runFileDialog(dialog);
}

QString QtServices::saveFileName(QWidget *parent, const QString &title, const QString &path,
                                 const QString &filter) {
    QFileDialog dialog(parent ? parent : activeParent(), title, path, filter);
    // The file need not exist yet; the dialog asks before an existing one is overwritten.
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    return runFileDialog(dialog);
}

QString QtServices::folderName(QWidget *parent, const QString &title, const QString &dir) {
    QFileDialog dialog(parent ? parent : activeParent(), title, dir);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    return runFileDialog(dialog);
}

int QtServices::execDialog(QDialog *dialog) {
    if (auto *files = qobject_cast<QFileDialog *>(dialog))
        fitFileDialog(*files);
    return dialog->exec();
}

bool QtServices::openUrl(const QString &urlOrPath) {
    // An existing path is tried first, so that a file such as "a#1.pdf" is not cut at the "#" as a
    // URL would be.
    const QUrl url = QFileInfo::exists(urlOrPath) ? QUrl::fromLocalFile(urlOrPath)
                                                  : QUrl::fromUserInput(urlOrPath);
    return QDesktopServices::openUrl(url);
}

bool QtServices::startProgram(const QString &program, const QStringList &arguments) {
    // The arguments go as a list without a shell, so one holding blanks needs no quoting.
    return QProcess::startDetached(program, arguments);
}

void QtServices::dispFormPos(QWidget *form, int mode) {
    if (!form)
        return;
    const QRect avail = screenArea(form);
    switch (mode) {
    // A twentieth goes off each side: 1366 x 728 gives insets of 68 and 36 and a window of 1230 x
    // 656.
    case 2: {
        // The main window takes most of the screen, a little inset so it reads as a window.
        const QRect r = avail.adjusted(avail.width() / 20, avail.height() / 20, -avail.width() / 20,
                                       -avail.height() / 20);
        form->setGeometry(r);
        return;
    }
    // Moves only; the window keeps its size.
    case 0:
        form->move(avail.topLeft());
        return;
    default:
        // Centred on the window it was opened from: over the main window, on its window area.
        centreOn(form, openingArea(form->parentWidget()));
    }
}

} // namespace ui
