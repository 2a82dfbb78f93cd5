#pragma once

#include "basedata/MasterEditForm.h"

#include <QPointer>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class TNumberBox;
enum class TDocKind;
struct TFundDocKind;

// The editor of one fund document kind, opened by its list: number, making day, handler,
// voucher number, the account (a transfer's receiving one, with the paying one beside it), pay
// mode and type (income and expense), memo and amount. A new document takes the next number of
// its kind and day; a number that any money document already carries is replaced by the next
// free one when it is saved. The save refuses an empty handler and an amount of 0 (a negative
// one is kept) and a document audited meanwhile; it writes the header row in one transaction,
// stamped with the saving operator as maker.
class TfrmFundDocEdit : public TMasterEditForm {
    Q_OBJECT
public:
    TfrmFundDocEdit(TDocKind kind, QWidget *parent = nullptr);

    // Runs the editor for a new document or for the list's current one; the dialog's result.
    int ShowEditor(bool modify);

    QLineEdit *edtCode, *edtMaker, *edtOLDcode;
    QDateEdit *dtpMakeDate;
    QComboBox *cbbEmpName, *cbbAccount;
    QComboBox *cbbOutAccount = nullptr;                     // transfers only
    QComboBox *cbbPayMode = nullptr, *cbbPayType = nullptr; // income and expense only
    QPlainTextEdit *Mem;
    TNumberBox *ceTotalPrice;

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
    QString savedNotice() const override;

private:
    // The next number of the kind for today; lets db::DbError through.
    QString nextNumber() const;

    const TFundDocKind &kind_;
    QString drawnNumber_;   // the number proposed for a new document
    QString replacedTyped_; // a typed number found taken by the last save
};

// The form reference of the fund document editor while it is shown.
extern QPointer<TfrmFundDocEdit> frmFundDocEdit;

// Creates the editor of the kind with the owner and the list, runs it (mode 0 new, 1 change the
// list's current row) and frees it: the result.
int EditFundDocument(QWidget *owner, IMasterRecordList *list, TDocKind kind, int mode);
