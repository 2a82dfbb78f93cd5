/*
 * Edits one employee, with the photo, on top of the shared record editor. Plain columns go through
 * the binding table set up in createFields(), while the photo takes its own path: LoadRecord()
 * decodes it, setPhoto() keeps and shows it, and writeRecord() adds its bytes and file name to the
 * same save. PhotoFile, photo_ and storedBytes_ describe one photo between them and have to change
 * together. The extension of PhotoFile decides how the bytes are read and written.
 */
#include "basedata/FrmEmpEdit.h"

#include "platform/ui/Named.h"
#include "basedata/ListWindowParts.h"
#include "basedata/MasterRecordList.h"
#include "core/DataModule.h"
#include "core/FrmImageDisp.h"
#include "core/Session.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/image/Jpeg.h"
#include "platform/ui/Services.h"

#include <QAction>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <memory>

QPointer<TfrmEmpEdit> frmEmpEdit;

namespace {

const QSize kPhotoSize(102, 100);

// These values are compared with the result of ImageKind(), so the numbers must stay in step with
// what it returns.
enum PhotoKind { pkNone = 0, pkBitmap = 1, pkJpeg = 2 };

QByteArray bitmapBytes(const QImage &picture) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "BMP");
    return bytes;
}

// The photo as the table keeps it: its bytes and the file name that tells their kind.
struct StoredPhoto {
    QVariant bytes; // null: no photo
    QString fileName;
};

// Turns the photo into the two values that are saved. The folder is dropped from the name, so a
// picture loaded from disk is stored under its bare file name. For a kind that is neither bitmap
// nor JPEG the name changes with the bytes: "my.photo.gif" becomes "my.photo.jpg", which lets
// photoFromBytes() pick the right decoder later.
StoredPhoto storedPhoto(const QImage &picture, const QString &photoFile,
                        const QByteArray &unchangedBytes) {
    // Without a picture or a name both values are emptied together. The null still carries the
    // byte array type, so it is bound as binary data and not as an untyped null.
    if (picture.isNull() || photoFile.isEmpty())
        return {QVariant(QMetaType(QMetaType::QByteArray)), QString()};
    const QFileInfo file(photoFile);
    switch (ImageKind(photoFile)) {
    case pkBitmap:
        // Bytes that came from the table are reused; only a newly loaded picture, which has none,
        // is encoded.
        return {unchangedBytes.isEmpty() ? bitmapBytes(picture) : unchangedBytes, file.fileName()};
    case pkJpeg:
        return {unchangedBytes.isEmpty() ? image::encodeJpeg(picture) : unchangedBytes,
                file.fileName()};
    default:
        // A kind the table does not keep (a GIF, say) is stored as JPEG rather than lost.
        return {image::encodeJpeg(picture), file.completeBaseName() + ".jpg"};
    }
}

// The kind comes from the file name and not from the bytes. Bytes under a name of another kind
// give a null image, the same as no bytes at all.
QImage photoFromBytes(const QByteArray &bytes, int kind) {
    if (bytes.isEmpty())
        return QImage();
    if (kind == pkBitmap)
        return QImage::fromData(bytes, "BMP");
    if (kind == pkJpeg)
        return image::decodeJpeg(bytes);
    return QImage();
}

} // namespace

TfrmEmpEdit::TfrmEmpEdit(QWidget *parent) : TMasterEditForm("frmEmpEdit", parent) {
    // This editor takes Enter only.
    saveAndCancelKeys = false;
    // Called from this constructor because virtual calls made while the base is being built would
    // not reach createFields() and the other overrides here.
    initialize();
}

void TfrmEmpEdit::createFields(QWidget *body) {
    auto *grid = new QGridLayout(body);
    edtcode = named<QLineEdit>(body, "edtcode");
    edtName = named<QLineEdit>(body, "edtName");
    cbbsex = named<QComboBox>(body, "cbbsex");
    cbbsex->setEditable(true);
    cbbsex->addItems({QStringLiteral("男"), QStringLiteral("女")});
    cbbdept = named<QComboBox>(body, "cbbdept");
    cbbdept->setEditable(true);
    cbbduty = named<QComboBox>(body, "cbbduty");
    cbbduty->setEditable(true);
    edtphone = named<QLineEdit>(body, "edtphone");
    Mem = named<QPlainTextEdit>(body, "Mem");
    Mem->setMaximumHeight(70);
    cbFlag = named<QCheckBox>(body, "cbFlag");
    cbFlag->setText(QStringLiteral("停用"));

    // The six labelled boxes take rows 0 to 5, which leaves row at 6 for the memo and 7 for the
    // flag. The photo sits beside them in column 3 over rows 0 to 3, with its two buttons in rows
    // 4 and 5.
    int row = 0;
    for (const auto &[label, box] : std::initializer_list<std::pair<QString, QWidget *>>{
             {QStringLiteral("员工编号："), edtcode},
             {QStringLiteral("员工姓名："), edtName},
             {QStringLiteral("性    别："), cbbsex},
             {QStringLiteral("部    门："), cbbdept},
             {QStringLiteral("职    务："), cbbduty},
             {QStringLiteral("电    话："), edtphone}}) {
        grid->addWidget(new QLabel(label, body), row, 0);
        grid->addWidget(box, row++, 1);
    }
    grid->addWidget(new QLabel(QStringLiteral("备注信息："), body), row, 0);
    grid->addWidget(Mem, row++, 1, 1, 3);
    grid->addWidget(cbFlag, row, 1);

    grid->addWidget(new QLabel(QStringLiteral("相    片："), body), 0, 2);
    Image1 = named<QLabel>(body, "Image1");
    Image1->setFixedSize(kPhotoSize);
    Image1->setFrameShape(QFrame::StyledPanel);
    Image1->setAlignment(Qt::AlignCenter);
    Image1->setToolTip(QStringLiteral("最佳大小：(102*100)"));
    // Lets eventFilter() catch the double click, for which a label has no signal.
    Image1->installEventFilter(this);
    grid->addWidget(Image1, 0, 3, 4, 1);

    actLoadPicture = new QAction(QStringLiteral("载入图片"), this);
    actLoadPicture->setObjectName("actLoadPicture");
    actClearPicture = new QAction(QStringLiteral("清空显示"), this);
    actClearPicture->setObjectName("actClearPicture");
    connect(actLoadPicture, &QAction::triggered, this, &TfrmEmpEdit::LoadPicture);
    connect(actClearPicture, &QAction::triggered, this, &TfrmEmpEdit::ClearPicture);
    // The context menu of the photo and the two buttons share these actions, so both ways run the
    // same slot.
    Image1->addActions({actLoadPicture, actClearPicture});
    Image1->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto *load = named<QPushButton>(body, "btnLoadPicture");
    load->setText(actLoadPicture->text());
    // Push buttons in a dialog are auto-default, and Enter could then press this one instead of
    // moving through the fields.
    load->setAutoDefault(false);
    auto *clear = named<QPushButton>(body, "btnClearPicture");
    clear->setText(actClearPicture->text());
    clear->setAutoDefault(false);
    connect(load, &QPushButton::clicked, actLoadPicture, &QAction::trigger);
    connect(clear, &QPushButton::clicked, actClearPicture, &QAction::trigger);
    grid->addWidget(load, 4, 3);
    grid->addWidget(clear, 5, 3);
    resize(520, 340);

    using Kind = TColumnBinding::Kind;
    // The second entry of each binding is the object name given to the box above; the two must be
    // renamed together. The photo columns are left out because writeRecord() supplies them.
    Columns = {{"F_Code", "edtcode", Kind::Text, true},
               {"F_Name", "edtName", Kind::Text, true},
               {"F_Sex", "cbbsex", Kind::Combo, true},
               {"F_duty", "cbbduty", Kind::Combo, true},
               {"F_dept", "cbbdept", Kind::Combo, true},
               {"F_phone", "edtphone", Kind::Text, true},
               {"F_Mem", "Mem", Kind::Memo},
               {"F_Flag", "cbFlag"}};
}

int TfrmEmpEdit::EditEmployee(int mode) {
    return runEditor(mode);
}

QString TfrmEmpEdit::modeCaption(int mode) const {
    return mode == 0 ? QStringLiteral("员工档案信息 - 新增")
                     : QStringLiteral("员工档案信息 - 修改");
}

void TfrmEmpEdit::prepareMode() {
    // A saved employee keeps the code: shown locked.
    const bool change = EditMode == 1;
    edtcode->setReadOnly(change);
    listparts::colourCodeBox(edtcode, change);
}

// Called without stored bytes, this marks the photo as new, so the next save encodes it. photo_
// keeps the full size and only the label shows a scaled copy: a picture of 408 by 200 is shown as
// 102 by 50.
void TfrmEmpEdit::setPhoto(const QImage &picture, const QByteArray &storedBytes) {
    photo_ = picture;
    storedBytes_ = picture.isNull() ? QByteArray() : storedBytes;
    if (picture.isNull())
        Image1->clear();
    else
        Image1->setPixmap(QPixmap::fromImage(picture).scaled(kPhotoSize, Qt::KeepAspectRatio,
                                                             Qt::SmoothTransformation));
}

void TfrmEmpEdit::LoadRecord(const db::DataSet *row) {
    loadColumns(row);
    PhotoFile = row ? row->asString("F_imagePath") : QString();
    const QByteArray bytes = row ? row->value("F_EmpImage").toByteArray() : QByteArray();
    // PhotoFile must be set before this, since its extension selects the decoder. When nothing can
    // be decoded the name is cleared as well, so name and picture stay in step.
    const QImage picture = photoFromBytes(bytes, ImageKind(PhotoFile));
    if (picture.isNull())
        PhotoFile.clear();
    setPhoto(picture, bytes);
}

// The name that comes back from the viewer decides: the same name changes nothing, an empty one
// clears the photo, and another one is loaded as the new photo.
void TfrmEmpEdit::LoadPicture() {
    QImage picture = photo_;
    QString newFile;
    { EditPicture(PhotoFile, picture, 1, newFile); }
    if (newFile == PhotoFile)
        return;
    if (newFile.isEmpty()) {
        ClearPicture();
        return;
    }
    // The viewer names a file only once it has loaded it; read it again as the photo.
    const QImage loaded = image::loadPicture(newFile);
    // If the second read fails the employee is left with no photo, not with the earlier one.
    PhotoFile = loaded.isNull() ? QString() : newFile;
    setPhoto(loaded);
}

void TfrmEmpEdit::ClearPicture() {
    PhotoFile.clear();
    setPhoto(QImage());
}

// The code is trimmed first, so blanks alone count as empty, and an empty code is refused before
// the database is asked.
bool TfrmEmpEdit::validate() {
    const QString code = edtcode->text().trimmed();
    if (code.isEmpty())
        return refuse(QStringLiteral("当前员工编号不能为空！"), edtcode);
    if (takenByOther("Select F_ID From t_employee Where F_Code = :Code", {{"Code", code}}))
        return refuse(duplicateCodeText(), edtcode);
    // An employee may be saved without a name.
    return true;
}

QString TfrmEmpEdit::duplicateCodeText() const {
    return QStringLiteral("员工编号重复，请重新输入！");
}

void TfrmEmpEdit::writeRecord() {
    const StoredPhoto photo = storedPhoto(photo_, PhotoFile, storedBytes_);
    writeColumns("t_employee", {{"F_imagePath", photo.fileName}, {"F_EmpImage", photo.bytes}});
}

QLineEdit *TfrmEmpEdit::codeBox() const {
    return edtcode;
}

bool TfrmEmpEdit::mayEdit() const {
    return session().CanEditEmployees;
}

// A photo loaded or cleared is a change too.
QStringList TfrmEmpEdit::ownState() const {
    // The cache key changes when another picture is put in place, while copies of one image share
    // it. Together with the file name it shows a change of photo without comparing pixels.
    return {PhotoFile, QString::number(photo_.cacheKey())};
}

void TfrmEmpEdit::readyForNext() {
    edtName->setFocus();
}

bool TfrmEmpEdit::eventFilter(QObject *watched, QEvent *event) {
    if (watched == Image1 && event->type() == QEvent::MouseButtonDblClick) {
        LoadPicture();
        // The double click is used up here and does not reach the label.
        return true;
    }
    // The department and position lists are read when their box is entered.
    if (event->type() == QEvent::FocusIn && (watched == cbbdept || watched == cbbduty)) {
        auto *box = static_cast<QComboBox *>(watched);
        // The refill may replace the text of the box, so it is saved first and restored
        // afterwards, including a value that is not in the list.
        const QString text = box->currentText();
        dmData->FillCombo(
            "select distinct F_name from t_code where F_name <> '' and F_type = :List ", box,
            {{"List", box == cbbdept ? QStringLiteral("department") : QStringLiteral("empduty")}});
        box->setEditText(text);
    }
    return TMasterEditForm::eventFilter(watched, event);
}

int EditEmployeeRecord(QWidget *owner, IMasterRecordList *list, int mode) {
    // Owned by this function, so the editor is destroyed on return and frmEmpEdit becomes null by
    // itself. The list is handed over before the run, because changing a record needs its current
    // row.
    auto editor = std::make_unique<TfrmEmpEdit>(owner);
    frmEmpEdit = editor.get();
    ui::DispFormPos(editor.get(), 1);
    editor->setList(list);
    return editor->EditEmployee(mode);
}
