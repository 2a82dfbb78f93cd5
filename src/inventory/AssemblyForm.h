#pragma once

#include "core/PickMode.h"
#include "trade/DocumentForm.h"

class QDoubleSpinBox;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;
enum class TDocKind;

// What the assembly and the disassembly share of their description: the finished-goods depot
// cbbDepot and the materials depot cbbDept, both required; the materials depot's stock tested and
// its cost taken for the material lines; only the material lines in the grid; audit and un-audit
// moving the document to the day of the change.
TDocumentDescription assemblyDescription(TDocKind kind);

// What sets the assembly apart from the disassembly beyond its description.
struct TAssemblySettings {
    TPickMode productPickMode = TPickMode::None; // the goods picker on the product box
    // The day list also carries the product line's cost (F_CBprice).
    bool dayListWithCost = false;
    QString copyButtonName; // objectName of 复制
};

// An assembly or disassembly document: one finished good (the product) in the header, stored as
// the document's one product line (depotD.F_flag 1), and its materials in the grid. The header
// names two depots: the finished-goods depot (F_Depot) and the materials depot (F_Client). The
// materials can come from a bill of materials (cbeMBcode) and then follow the product quantity.
class TAssemblyForm : public TDocumentForm {
    Q_OBJECT
public:
    // Rebuilds the material lines from the bill in cbeMBcode for the product quantity, each at
    // its goods' cost price; nothing without a bill or when the bill has no components.
    void RefreshMaterialLines();

protected:
    TAssemblyForm(const TDocumentDescription &description, const TAssemblySettings &settings,
                  const QString &formName, QWidget *parent);

    void createMemberControls() override;
    void browseStateChanged(bool browse) override;
    QString dayListStatement() const override;
    void saveChecks(const QString &code, const TSaveAnswers &answers) override;
    void saveStatements(const QString &code, bool editing) override;

    // The product must be an active goods; its boxes are refreshed from it. False (and said,
    // with the focus on cbeGoodCode) for an empty or unknown code.
    // The product must be an active goods; its boxes take the goods' stored texts. Throws the
    // refusal otherwise.
    void CheckFinishedGood(const QString &productCode);

    QLineEdit *cbeMBcode = nullptr, *cbeGoodCode = nullptr, *edtGoodName = nullptr;
    QLineEdit *edttype = nullptr, *edtspec = nullptr, *edtUnit = nullptr;
    QLineEdit *ProductAddress = nullptr; // the product's origin, kept out of sight
    QDoubleSpinBox *cePrice = nullptr, *rceAmount = nullptr, *ceTotalPrice = nullptr;
    QTabWidget *PageControl1 = nullptr;

private:
    void buildProductTab();
    void buildCustomFieldTab();
    void productQuantityChanged();
    void updateProductTotal();

    const TAssemblySettings settings_;
};
