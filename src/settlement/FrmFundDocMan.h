#pragma once

#include "basedata/MasterListForm.h"

#include <QPointer>

enum class TDocKind;
struct TFundDocKind;

// The list of one fund document kind: every document of the kind in number order, narrowed by
// the search column, its text and the two date pickers on the making day; new, change, delete,
// audit and un-audit under the operator's document rights; the grid printed and exported as
// shown. An audited document is neither changed nor deleted.
class TfrmFundDocMan : public TMasterListForm {
    Q_OBJECT
public:
    TfrmFundDocMan(TDocKind kind, QWidget *parent = nullptr);

    const TFundDocKind &fundKind() const { return kind_; }

protected:
    void createMemberControls() override;
    void listShown() override;
    QString baseCondition(db::Params &params) override;
    QString deleteConfirmText() const override;
    void openEditor(int mode) override;

private:
    const TFundDocKind &kind_;
};

// "帐户转帐管理"
class TfrmAccountMoveMan : public TfrmFundDocMan {
    Q_OBJECT
public:
    explicit TfrmAccountMoveMan(QWidget *parent = nullptr);
};

// "其他收入管理"
class TfrmOtherEnterMan : public TfrmFundDocMan {
    Q_OBJECT
public:
    explicit TfrmOtherEnterMan(QWidget *parent = nullptr);
};

// "其他支出管理"
class TfrmOtherOutMan : public TfrmFundDocMan {
    Q_OBJECT
public:
    explicit TfrmOtherOutMan(QWidget *parent = nullptr);
};

// The form references of the three lists.
extern QPointer<TfrmAccountMoveMan> frmAccountMoveMan;
extern QPointer<TfrmOtherEnterMan> frmOtherEnterMan;
extern QPointer<TfrmOtherOutMan> frmOtherOutMan;
