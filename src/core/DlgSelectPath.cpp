/*
 * Lets the user walk through volumes and folders and hands the chosen path back as text.
 * openFolder is the centre: the constructor, a drive change, an activated row and SelectPath all
 * go through it, and it updates folder_, the drive box, the label and the list together. Changes
 * the code itself makes to the drive box are signal-blocked, since driveChanged would otherwise
 * open the drive's root. OK returns the label's path, so a row that is merely highlighted does not
 * count.
 */
#include "core/DlgSelectPath.h"

#include "platform/ui/Services.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QStorageInfo>
#include <QVBoxLayout>

namespace {

// Holds each row's full path, as its text is indented and mostly shows just the last part.
const int PathRole = Qt::UserRole;

// Makes the path absolute and resolves "." and ".." in the text, so "/data/a/../b" becomes
// "/data/b". The volume tests compare strings and rely on this form.
QString cleanFolder(const QString &path) {
    return QDir::cleanPath(QDir(path).absolutePath());
}

// Whether folder lies on the volume mounted at root.
bool onVolume(const QString &folder, const QString &root) {
    // The root needs its own case: adding a slash to it would give "//", which no cleaned folder
    // starts with.
    if (root == QLatin1String("/"))
        return folder.startsWith('/');
    // The added slash keeps "/mnt/usb2" from counting as part of "/mnt/usb".
    return folder == root || folder.startsWith(root + '/');
}

} // namespace

TDlgSelectPath::TDlgSelectPath(QWidget *parent) : QDialog(parent) {
    setObjectName("DlgSelectPath");
    setWindowTitle(QStringLiteral("选择文件路径"));
    DriveComboBox1 = new QComboBox(this);
    DriveComboBox1->setObjectName("DriveComboBox1");
    DirectoryListBox1 = new QListWidget(this);
    DirectoryListBox1->setObjectName("DirectoryListBox1");
    lblPath = new QLabel(this);
    lblPath->setObjectName("lblPath");
    btnOk = new QPushButton(QStringLiteral("确定[&O]"), this);
    btnOk->setObjectName("btnOk");
    btnOk->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("取消[&C]"), this);
    btnCancel->setObjectName("btnCancel");

    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("驱动器:"), this), 0, 0);
    grid->addWidget(DriveComboBox1, 0, 1);
    grid->addWidget(DirectoryListBox1, 1, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("路径名："), this), 2, 0);
    grid->addWidget(lblPath, 2, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    resize(420, 380);

    // The drives must be listed before openFolder runs, because it selects one of them.
    fillDrives();
    connect(DriveComboBox1, &QComboBox::currentIndexChanged, this, &TDlgSelectPath::driveChanged);
    connect(DirectoryListBox1, &QListWidget::itemActivated, this, &TDlgSelectPath::folderActivated);
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    openFolder(QDir::currentPath());
}

void TDlgSelectPath::fillDrives() {
    QStringList roots;
    for (const QStorageInfo &volume : QStorageInfo::mountedVolumes()) {
        if (volume.isValid() && volume.isReady() && !roots.contains(volume.rootPath()))
            roots << volume.rootPath();
    }
    if (!roots.contains(QStringLiteral("/")))
        roots << QStringLiteral("/");
    roots.sort();
    // Adding the first item to an empty box makes it current and emits a change signal, which must
    // not open a folder.
    const QSignalBlocker block(DriveComboBox1);
    for (const QString &root : roots)
        DriveComboBox1->addItem(root, root);
}

// The drive of a folder is the volume with the longest root that contains it.
void TDlgSelectPath::selectDriveOf(const QString &folder) {
    int best = -1;
    int bestLength = -1;
    for (int i = 0; i < DriveComboBox1->count(); ++i) {
        const QString root = DriveComboBox1->itemData(i).toString();
        // For "/mnt/usb/docs", both "/" (length 1) and "/mnt/usb" (length 8) match, and the longer
        // wins. Without a match best stays -1 and the box shows no drive.
        if (onVolume(folder, root) && root.length() > bestLength) {
            best = i;
            bestLength = int(root.length());
        }
    }
    const QSignalBlocker block(DriveComboBox1);
    DriveComboBox1->setCurrentIndex(best);
}

void TDlgSelectPath::openFolder(const QString &folder) {
    folder_ = cleanFolder(folder);
    selectDriveOf(folder_);
    lblPath->setText(folder_);

    DirectoryListBox1->clear();
    const QString root = DriveComboBox1->currentData().toString();
    QStringList chain;
    // Climbs from the open folder to the volume's root, putting each parent in front, so the chain
    // reads from the top down. selectDriveOf has to run first, as it determines that root.
    for (QDir dir(folder_);;) {
        chain.prepend(dir.absolutePath());
        if (dir.absolutePath() == root || dir.isRoot() || !dir.cdUp())
            break;
    }
    int depth = 0;
    for (const QString &path : chain) {
        // The top row shows its whole path, since a root such as "/" has no file name to show.
        const QString name = depth == 0 ? path : QFileInfo(path).fileName();
        auto *item = new QListWidgetItem(QString(depth * 2, ' ') + name, DirectoryListBox1);
        item->setData(PathRole, path);
        ++depth;
    }
    DirectoryListBox1->setCurrentRow(int(chain.size()) - 1);
    const QStringList children =
        QDir(folder_).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString &child : children) {
        auto *item = new QListWidgetItem(QString(depth * 2, ' ') + child, DirectoryListBox1);
        item->setData(PathRole, QDir(folder_).filePath(child));
    }
}

QString TDlgSelectPath::SelectPath(const QString &initial) {
    const QString trimmed = initial.trimmed();
    const QFileInfo info(trimmed);
    // An existing folder is opened; other text only moves the drive box to its volume, and a blank
    // one leaves the dialog where it stood.
    if (!trimmed.isEmpty() && info.isDir())
        openFolder(trimmed);
    else if (!trimmed.isEmpty())
        selectDriveOf(cleanFolder(trimmed));
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    if (ui::services().execDialog(this) != QDialog::Accepted)
        return initial;
    return lblPath->text().trimmed();
}

void TDlgSelectPath::driveChanged(int index) {
    if (index >= 0)
        openFolder(DriveComboBox1->itemData(index).toString());
}

void TDlgSelectPath::folderActivated(QListWidgetItem *item) {
    // The path is copied out of the item before the call, because openFolder clears the list and
    // so deletes the item.
    if (item)
        openFolder(item->data(PathRole).toString());
}
