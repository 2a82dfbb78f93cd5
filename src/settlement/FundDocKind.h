#pragma once

#include <QString>

enum class TDocKind;
struct DocKindInfo;

// The fixed values of one fund document kind (account transfer, other income, other expense):
// a header row of cashPayM without lines, listed and audited in its list window and written by
// its editor. Flag, sign, prefix and action come from the kind table.
struct TFundDocKind {
    TDocKind kind;
    QString listName;    // the list's designer name, "frmAccountMoveMan"
    QString listCaption; // "帐户转帐管理"
    QString editName;    // the editor's designer name, "frmAccountMoveEdit"
    QString layoutKey;
    QString printTitle;
    QString exportName;
    QString deleteNoun; // "帐户转帐单", as the delete question names the document
    QString newCaption, changeCaption;
    QString accountLabel; // the account F_Account names: receiving or paying
    QString payModeLabel; // empty for a transfer, which has no pay mode or type
    QString memLabel;

    const DocKindInfo &info() const;
    bool isTransfer() const;
};

// The description of dkAccountTransfer, dkOtherIncome or dkOtherExpense.
const TFundDocKind &fundDocKind(TDocKind kind);
