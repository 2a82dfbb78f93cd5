#pragma once

#include <QDialog>
#include <QImage>

class QAction;
class QLabel;
class QMenuBar;
class QScrollArea;
class QStatusBar;
class QToolBar;
class QWidget;

// The picture viewer "图像显示": one picture, zoom steps, load, export, clear; OK hands the
// picture back to the caller.
class TfrmImageDisp : public QDialog {
    Q_OBJECT
public:
    explicit TfrmImageDisp(QWidget *parent = nullptr);

    // Zoom factors by index 1..15; index 9 is the picture's own size.
    static double ZoomFactor(int index);

    void LoadPicture(const QString &fileName);
    void SetPicture(const QImage &picture) {
        picture_ = picture;
        Fit();
    }
    const QImage &Picture() const { return picture_; }
    const QString &CurrentFile() const { return currentFile_; }
    void SetCurrentFile(const QString &fileName) {
        currentFile_ = fileName;
        UpdateStatus();
    }
    int ZoomIndex() const { return zoomIndex_; }
    QString StatusText(int panel) const;
    bool FullScreen() const { return fullScreen_; }

    void Fit();
    void ZoomIn();
    void ZoomOut();
    void ExportTo(const QString &fileName, int filterIndex);

    QAction *ActAdd, *ActExport, *ActClear, *ActMax, *ActMin, *ActOld, *ActFull, *ActSave,
        *ActCancel, *ActFirst, *ActPrior, *ActNext, *ActLast;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void Zoom();
    void Show();
    void SetFullScreen(bool on);
    void UpdateStatus();

    QImage picture_;
    QString currentFile_;
    int zoomIndex_ = 9;
    bool fullScreen_ = false;
    QMenuBar *menu_;
    QToolBar *tools_;
    QScrollArea *scroll_;
    QLabel *image_;
    QStatusBar *status_;
    QLabel *panels_[4];
};

// Shows the viewer on a picture; on OK the picture and the file name come back. Returns true
// on OK.
bool EditPicture(const QString &fileName, QImage &picture, int flag, QString &newFileName);
