/*
 * Shows one picture in a scrollable label, with zoom steps, loading, export and a full-screen
 * mode. The picture, its file name and the zoom index are the shared state. Loading, setting or
 * clearing a picture and switching full screen all end in Fit, which runs through Zoom and Show to
 * UpdateStatus, so buttons, label and status bar stay in step. EditPicture wraps the dialog for
 * callers and writes back only when it is accepted.
 */
#include "core/FrmImageDisp.h"

#include "core/Session.h"
#include "platform/image/Jpeg.h"
#include "platform/ui/Services.h"

#include <QAction>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

#include <cmath>

namespace {

const double kZoom[] = {0.05, 0.07, 0.1, 0.15, 0.2, 0.3, 0.5, 0.7,
                        1.0,  1.5,  2.0, 3.0,  5.0, 7.0, 10.0};
// Indexes count from 1, so index 9 is the ninth entry, 1.0: Fit shows the picture at its own size
// and does not scale it to the window. Inserting a factor before 1.0 would mean moving this index
// and the initial zoomIndex_ in the header too.
const int kFitIndex = 9;

const QString kFilterA =
    QStringLiteral("图像文件 (*.bmp *.jpg *.jpeg);;JPEG 图像 (*.jpg *.jpeg);;位图文件 (*.bmp)");
// No GIF choice: Qt has no GIF writer.
const QString kFilterB = QStringLiteral("JPEG 图像 (*.jpg *.jpeg);;位图文件 (*.bmp)");

} // namespace

// The index is clamped first, so 0 gives 0.05 and 20 gives 10.0 instead of reading past the table;
// 9 reads element 8.
double TfrmImageDisp::ZoomFactor(int index) {
    return kZoom[std::clamp(index, 1, 15) - 1];
}

TfrmImageDisp::TfrmImageDisp(QWidget *parent) : QDialog(parent) {
    setObjectName("frmImageDisp");
    setWindowTitle(QStringLiteral("图像显示"));
    resize(640, 480);
    auto make = [this](const char *name, const QString &caption, const QString &icon) {
        auto *a = new QAction(QIcon::fromTheme(icon), caption, this);
        a->setObjectName(name);
        return a;
    };
    ActAdd = make("ActAdd", QStringLiteral("载入"), "document-open");
    ActExport = make("ActExport", QStringLiteral("输出"), "document-save-as");
    ActClear = make("ActClear", QStringLiteral("清空"), "edit-clear");
    ActMax = make("ActMax", QStringLiteral("放大"), "zoom-in");
    ActMin = make("ActMin", QStringLiteral("缩小"), "zoom-out");
    ActOld = make("ActOld", QStringLiteral("原始尺寸"), "zoom-original");
    ActFull = make("ActFull", QStringLiteral("全屏"), "view-fullscreen");
    ActSave = make("ActSave", QStringLiteral("保存"), "document-save");
    ActCancel = make("ActCancel", QStringLiteral("取消"), "dialog-cancel");
    ActFirst = make("ActFirst", QStringLiteral("首项"), "go-first");
    ActPrior = make("ActPrior", QStringLiteral("前项"), "go-previous");
    ActNext = make("ActNext", QStringLiteral("后项"), "go-next");
    ActLast = make("ActLast", QStringLiteral("末项"), "go-last");
    for (QAction *a : {ActFirst, ActPrior, ActNext, ActLast})
        a->setEnabled(false);

    menu_ = new QMenuBar(this);
    QMenu *edit = menu_->addMenu(QStringLiteral("编辑"));
    edit->addActions({ActAdd, ActExport, ActClear});
    QMenu *browse = menu_->addMenu(QStringLiteral("浏览"));
    browse->addActions({ActFirst, ActPrior, ActNext, ActLast});
    QMenu *zoom = menu_->addMenu(QStringLiteral("缩放"));
    zoom->addActions({ActMax, ActMin, ActOld, ActFull});
    QMenu *quit = menu_->addMenu(QStringLiteral("退出"));
    quit->addActions({ActSave, ActCancel});

    tools_ = new QToolBar(this);
    tools_->setObjectName("ToolBar1");
    tools_->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    tools_->addActions({ActAdd, ActExport, ActClear});
    tools_->addSeparator();
    tools_->addActions({ActFirst, ActPrior, ActNext, ActLast});
    tools_->addSeparator();
    tools_->addActions({ActMax, ActMin, ActOld, ActFull});
    tools_->addSeparator();
    tools_->addActions({ActSave, ActCancel});

    scroll_ = new QScrollArea(this);
    scroll_->setObjectName("ScrollBox1");
    scroll_->setAlignment(Qt::AlignCenter); // a smaller picture stands in the middle
    scroll_->setBackgroundRole(QPalette::Dark);
    image_ = new QLabel;
    image_->setObjectName("Image1");
    // The label stretches its pixmap to its own size, so zooming needs only a resize of the label
    // and picture_ keeps its full resolution.
    image_->setScaledContents(true);
    // The label's own action list serves as its context menu. It stays within reach in full
    // screen, where the menu bar and toolbar are hidden.
    image_->setContextMenuPolicy(Qt::ActionsContextMenu);
    image_->addActions({ActAdd, ActExport, ActClear, ActMax, ActMin, ActOld, ActFull});
    // The scroll area takes ownership of the label here, which is why it was created without a
    // parent.
    scroll_->setWidget(image_);

    status_ = new QStatusBar(this);
    status_->setObjectName("StatusBar1");
    for (auto &p : panels_) {
        p = new QLabel(status_);
        status_->addWidget(p);
    }

    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    lay->setMenuBar(menu_);
    lay->addWidget(tools_);
    lay->addWidget(scroll_, 1);
    lay->addWidget(status_);

    connect(ActAdd, &QAction::triggered, this, [this] {
        const QString f =
            ui::services().openFileName(this, QStringLiteral("载入"), QString(), kFilterA);
        if (f.isEmpty())
            return;
        LoadPicture(f);
    });
    connect(ActExport, &QAction::triggered, this, [this] {
        const QString f =
            ui::services().saveFileName(this, QStringLiteral("输出"), currentFile_, kFilterB);
        if (f.isEmpty())
            return;
        // Only the extension decides the format: "a.BMP" is lowered to "bmp" and gives 2, while
        // any other or missing extension gives 1, JPEG.
        const QString ext = QFileInfo(f).suffix().toLower();
        ExportTo(f, ext == "bmp" ? 2 : 1);
    });
    connect(ActClear, &QAction::triggered, this, [this] {
        // A null picture and an empty name are a valid state: the label shrinks to 0x0, and
        // accepting the dialog then hands both back to the caller.
        picture_ = QImage();
        currentFile_.clear();
        Fit();
    });
    connect(ActMax, &QAction::triggered, this, &TfrmImageDisp::ZoomIn);
    connect(ActMin, &QAction::triggered, this, &TfrmImageDisp::ZoomOut);
    connect(ActOld, &QAction::triggered, this, &TfrmImageDisp::Fit);
    connect(ActFull, &QAction::triggered, this, [this] { SetFullScreen(true); });
    connect(ActSave, &QAction::triggered, this, &QDialog::accept);
    connect(ActCancel, &QAction::triggered, this, &QDialog::reject);
    Fit();
}

// A path that does not exist is ignored without a message, and the current picture stays.
void TfrmImageDisp::LoadPicture(const QString &fileName) {
    if (!QFileInfo::exists(fileName))
        return;
    QString error;
    const QImage img = image::loadPicture(fileName, &error);
    if (img.isNull()) {
        // The previous picture stays.
        ui::ShowMess(QStringLiteral("读取文件：") + fileName + QStringLiteral("时发生错误！") +
                         "\n" + QStringLiteral("该文件不是标准格式的文件，或者该文件已经被损坏！"),
                     ui::mkError);
        return;
    }
    // The file becomes the viewer's only once it has loaded.
    currentFile_ = fileName;
    picture_ = img;
    Fit();
}

// The extension of the given name is replaced by the one for filterIndex: "a.b.jpeg" loses its
// suffix of 4 characters and the dot, leaving "a.b", and is written as "a.b.jpg". A filterIndex of
// 2 means BMP, anything else JPEG.
void TfrmImageDisp::ExportTo(const QString &fileName, int filterIndex) {
    QString base = fileName;
    const QString suffix = QFileInfo(fileName).suffix();
    if (!suffix.isEmpty())
        base.chop(suffix.size() + 1);
    // Each choice writes the format its extension names.
    bool written = false;
    QString target;
    if (filterIndex == 2) {
        target = base + ".bmp";
        written = picture_.save(target, "BMP");
    } else {
        target = base + ".jpg";
        QFile f(target);
        const QByteArray jpeg = image::encodeJpeg(picture_);
        // The order matters: encoding is checked before the file is opened, so a failed encode
        // does not truncate a file already there. Comparing the byte count also reports a short
        // write as a failure.
        written = !jpeg.isEmpty() && f.open(QIODevice::WriteOnly) && f.write(jpeg) == jpeg.size();
    }
    if (!written)
        ui::ShowMess(QStringLiteral("文件“%1”无法写入").arg(target), ui::mkError);
}

void TfrmImageDisp::Fit() {
    zoomIndex_ = kFitIndex;
    Zoom();
}

// At the last step the index stays at 15 and the picture is merely redrawn; ZoomOut does the same
// at 1.
void TfrmImageDisp::ZoomIn() {
    if (zoomIndex_ < 15)
        ++zoomIndex_;
    Zoom();
}

void TfrmImageDisp::ZoomOut() {
    if (zoomIndex_ > 1)
        --zoomIndex_;
    Zoom();
}

// Each change of zoomIndex_ must pass through here, so that the zoom actions are disabled at the
// ends of the table, the same limits ZoomIn and ZoomOut keep.
void TfrmImageDisp::Zoom() {
    ActMax->setEnabled(zoomIndex_ < 15);
    ActMin->setEnabled(zoomIndex_ > 1);
    Show();
}

void TfrmImageDisp::Show() {
    const double f = ZoomFactor(zoomIndex_);
    // Each side is scaled from the original and rounded, so repeated zooming adds up no error: a
    // width of 333 at 0.15 is 49.95 and becomes 50. A null picture has width and height 0, giving
    // an empty label.
    const QSize size(int(std::lround(picture_.width() * f)),
                     int(std::lround(picture_.height() * f)));
    image_->setPixmap(picture_.isNull() ? QPixmap() : QPixmap::fromImage(picture_));
    image_->resize(size);
    UpdateStatus();
}

// Panels count from 1: file name, pixel size of the unscaled picture, zoom percentage. Other
// numbers, including the fourth label's, give an empty text.
QString TfrmImageDisp::StatusText(int panel) const {
    switch (panel) {
    case 1:
        return currentFile_;
    case 2:
        return QStringLiteral("%1x%2").arg(picture_.width()).arg(picture_.height());
    case 3:
        // Rounding is needed because factors such as 0.07 are not exact in binary; 1.5 shows as
        // "150%".
        return QStringLiteral("%1%").arg(std::lround(ZoomFactor(zoomIndex_) * 100));
    default:
        return QString();
    }
}

void TfrmImageDisp::UpdateStatus() {
    for (int i = 0; i < 4; ++i) {
        panels_[i]->setText(StatusText(i + 1));
        // Each label is as wide as its text plus 20 pixels and must be measured again after every
        // text change. The fourth has no text and gets width 0.
        panels_[i]->setFixedWidth(
            i == 3 ? 0 : panels_[i]->fontMetrics().horizontalAdvance(panels_[i]->text()) + 20);
    }
}

// Switching in either direction also resets the zoom to the picture's own size through Fit. The
// flag is what lets keyPressEvent tell whether Escape has a mode to leave.
void TfrmImageDisp::SetFullScreen(bool on) {
    fullScreen_ = on;
    menu_->setVisible(!on);
    tools_->setVisible(!on);
    status_->setVisible(!on);
    if (on)
        showFullScreen();
    else
        showNormal();
    layout()->setContentsMargins(on ? 2 : 0, on ? 2 : 0, on ? 2 : 0, on ? 2 : 0);
    Fit();
}

// Handled keys return without reaching QDialog, whose own Escape handling would reject the dialog.
// The scrolling keys trigger the scroll bars' own steps, which stop at the ends of their range.
void TfrmImageDisp::keyPressEvent(QKeyEvent *event) {
    switch (event->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Space:
    case Qt::Key_Slash:
        Fit();
        return;
    case Qt::Key_Escape:
        // Escape leaves full screen; outside it the viewer stays open.
        if (fullScreen_)
            SetFullScreen(false);
        return;
    case Qt::Key_PageUp:
        scroll_->verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepSub);
        return;
    case Qt::Key_PageDown:
        scroll_->verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
        return;
    case Qt::Key_Up:
        scroll_->verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
        return;
    case Qt::Key_Down:
        scroll_->verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        return;
    case Qt::Key_Left:
        scroll_->horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
        return;
    case Qt::Key_Right:
        scroll_->horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

bool EditPicture(const QString &fileName, QImage &picture, int, QString &newFileName) {
    TfrmImageDisp dlg;
    dlg.SetPicture(picture);
    dlg.SetCurrentFile(fileName);
    ui::DispFormPos(&dlg, 0);
    // The viewer works on its own QImage, so the caller's picture changes only here, on
    // acceptance. Both values are copied out before dlg goes out of scope, since its getters
    // return references to members. Otherwise the picture is left alone and newFileName repeats
    // the name passed in.
    if (ui::services().execDialog(&dlg) == QDialog::Accepted) {
        picture = dlg.Picture();
        newFileName = dlg.CurrentFile();
        return true;
    }
    newFileName = fileName;
    return false;
}
