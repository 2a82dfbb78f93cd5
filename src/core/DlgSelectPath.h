#pragma once

#include <QDialog>
#include <QString>

class QComboBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;

// Folder chooser of the backup window. The drive list holds the mounted volumes (this system's
// drives); the folder list shows the chain from the volume's root down to the open folder and
// the open folder's subfolders, and a double-click (or Enter) opens a folder.
class TDlgSelectPath : public QDialog {
    Q_OBJECT
public:
    explicit TDlgSelectPath(QWidget *parent = nullptr);

    // The chosen folder on OK; initial unchanged on cancel.
    QString SelectPath(const QString &initial);

    // The folder the folder list stands in.
    QString currentFolder() const { return folder_; }
    // Opens a folder in the folder list (and its volume in the drive list).
    void openFolder(const QString &folder);

private:
    void fillDrives();
    void selectDriveOf(const QString &folder);
    void driveChanged(int index);
    void folderActivated(QListWidgetItem *item);

    QComboBox *DriveComboBox1;
    QListWidget *DirectoryListBox1;
    QLabel *lblPath;
    QPushButton *btnOk;
    QPushButton *btnCancel;
    QString folder_;
};
