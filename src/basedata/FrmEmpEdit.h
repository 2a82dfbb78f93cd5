#pragma once

#include "basedata/MasterEditForm.h"

#include <QByteArray>
#include <QImage>
#include <QPointer>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

// The employee editor "员工档案信息", with the photo. The photo is kept as bitmap bytes for a
// ".bmp" photo file and as JPEG bytes for a ".jpg" or ".jpeg" one; a picture of any other kind
// is stored as JPEG and its file name takes the ".jpg" extension, so it reads back as stored.
class TfrmEmpEdit : public TMasterEditForm {
    Q_OBJECT
public:
    explicit TfrmEmpEdit(QWidget *parent = nullptr);

    // The entry: mode 0 new, 1 change the list's current row.
    int EditEmployee(int mode);

    // 载入图片: the picture viewer on the photo; a new file chosen there becomes the photo.
    void LoadPicture();
    // 清空显示: no photo.
    void ClearPicture();
    // The photo's file: the stored name, the full path of a picture loaded from disk, or empty.
    QString PhotoFile;
    const QImage &Photo() const { return photo_; }

    QLineEdit *edtcode, *edtName, *edtphone;
    QComboBox *cbbsex, *cbbdept, *cbbduty;
    QPlainTextEdit *Mem;
    QCheckBox *cbFlag;
    QLabel *Image1;
    QAction *actLoadPicture, *actClearPicture;

protected:
    void createFields(QWidget *body) override;
    void LoadRecord(const db::DataSet *row) override;
    bool validate() override;
    void writeRecord() override;
    QLineEdit *codeBox() const override;
    QString duplicateCodeText() const override;
    bool mayEdit() const override;
    QString modeCaption(int mode) const override;
    void prepareMode() override;
    void readyForNext() override;
    QStringList ownState() const override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setPhoto(const QImage &picture, const QByteArray &storedBytes = {});

    QImage photo_;
    // The bytes the photo was read from while it is unchanged: saved again as they are, so a
    // JPEG photo does not lose quality with every save of its record.
    QByteArray storedBytes_;
};

// The form reference of the employee editor while it is shown.
extern QPointer<TfrmEmpEdit> frmEmpEdit;

// Creates the editor with the owner and the list, runs the entry and frees it: the result.
int EditEmployeeRecord(QWidget *owner, IMasterRecordList *list, int mode);
