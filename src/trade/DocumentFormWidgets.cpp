/*
 * Builds the window of the document template from its description. buildWidgets makes the tool
 * bar, header panel, grid and footer, stacks them, and then adds the line buttons and the grid's
 * menu, which need the actions made with the header. Boxes are tied to columns and fields by
 * object name, and the form reads its header values through those ties when it saves.
 * trackHeaderChanges looks for boxes that already exist, so it has to run after the last header
 * field is added.
 */
#include "trade/DocumentForm.h"

#include "basedata/ListWindowParts.h"
#include "core/DocKinds.h"
#include "core/NumberBox.h"
#include "core/Session.h"
#include "platform/db/Currency.h"
#include "platform/db/DataSet.h"
#include "platform/grid/DataGrid.h"
#include "platform/ui/Named.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

// The window's widgets: tool bar, header, grid, barcode panel and footer, and the services
// members build their own controls with.

void TDocumentForm::buildWidgets() {
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    buildToolBar();
    buildPanel();
    buildGrid();
    buildFooter();
    outer->addWidget(ToolBar1);
    outer->addWidget(Panel1);
    // The grid alone has a stretch factor, so it takes the height the other parts leave over.
    outer->addWidget(DBGridEh1, 1);
    outer->addWidget(pTM);
    outer->addWidget(pZD);

    // Line buttons come after buildPanel, which creates their container and the actions they run.
    // With GoodsPicker the first button runs N5 but still carries the add-line caption.
    if (d.firstLineButton == TDocumentDescription::FirstLineButton::GoodsPicker)
        addLineButton("Button1", N5, d.addLineCaption);
    else
        addLineButton("Button1", actAdd);
    addLineButton("Button2", actDel);
    // Numbering goes on after the two fixed buttons, and moves on even for a member that brings
    // its own button name: if the first one does, the second is still Button4.
    int button = 3;
    for (const auto &member : d.memberActions) {
        QAction *a = addAction(member.name, member.caption, member.key);
        connect(a, &QAction::triggered, this, [this, member] { runMemberAction(member); });
        const QString buttonName = QString("Button%1").arg(button++);
        addLineButton(member.button.isEmpty() ? buttonName : member.button, a);
    }
    // Filled last, because the entries are found by object name among the actions made above,
    // member actions included. A name without an action is skipped.
    for (const QString &name : d.gridMenu) {
        if (name == "-")
            PopupMenu1->addSeparator();
        else if (auto *a = findChild<QAction *>(name))
            PopupMenu1->addAction(a);
    }
}

// What the operator types into the header counts as an unsaved change; ShowDocument clears the
// mark after filling the boxes itself.
void TDocumentForm::trackHeaderChanges() {
    // textEdited reports typing alone, but the combo, memo, date and number signals also fire when
    // code sets the box. That is why the mark has to be cleared after a fill.
    auto mark = [this] { headerDirty_ = true; };
    for (auto *e : Panel1->findChildren<QLineEdit *>())
        connect(e, &QLineEdit::textEdited, this, mark);
    for (auto *c : Panel1->findChildren<QComboBox *>())
        connect(c, &QComboBox::editTextChanged, this, mark);
    for (auto *m : Panel1->findChildren<QPlainTextEdit *>())
        connect(m, &QPlainTextEdit::textChanged, this, mark);
    for (auto *dt : Panel1->findChildren<QDateEdit *>())
        if (dt != dtpXzDate)
            connect(dt, &QDateEdit::dateChanged, this, mark);
    for (auto *n : Panel1->findChildren<QDoubleSpinBox *>())
        connect(n, &QDoubleSpinBox::valueChanged, this, mark);
    // edtDate sits in the footer, outside Panel1, so the searches above do not find it.
    connect(edtDate, &QLineEdit::textEdited, this, mark);
}

void TDocumentForm::buildToolBar() {
    ToolBar1 = named<QToolBar>(this, "ToolBar1");
    ToolBar1->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    ToolBar1->setIconSize(QSize(24, 24));
    // Makes one button and records the action the tool bar wraps around it, since a widget in a
    // QToolBar is shown, hidden and used as an insertion point through that action. A null slot
    // leaves the click to be connected separately.
    auto button = [this](const QString &name, const QString &caption, const QString &icon,
                         void (TDocumentForm::*slot)()) {
        auto *b = named<QToolButton>(ToolBar1, name);
        b->setText(caption);
        b->setIcon(QIcon::fromTheme(icon));
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        toolActions_[b] = ToolBar1->addWidget(b);
        if (slot)
            connect(b, &QToolButton::clicked, this, slot);
        return b;
    };
    tbNew = button("tbNew", "新增", "document-new", &TDocumentForm::tbNewClick);
    tbEdit = button("tbEdit", "修改", "document-edit", &TDocumentForm::tbEditClick);
    tbDel = button("tbDel", "删除", "edit-delete", &TDocumentForm::tbDelClick);
    if (d.copyButton)
        tbCopy = button("tbCopy", "复制", "edit-copy", &TDocumentForm::tbCopyClick);
    ToolBar1->addSeparator();
    tbFirst = button("tbFirst", "首项", "go-first", &TDocumentForm::tbFirstClick);
    tbPrior = button("tbPrior", "前项", "go-previous", &TDocumentForm::tbPriorClick);
    tbNext = button("tbNext", "后项", "go-next", &TDocumentForm::tbNextClick);
    tbLast = button("tbLast", "末项", "go-last", &TDocumentForm::tbLastClick);
    ToolBar1->addSeparator();
    tbSave = button("tbSave", "保存", "document-save", &TDocumentForm::tbSaveClick);
    tbCancel = button("tbCancel", "取消", "edit-undo", &TDocumentForm::tbCancelClick);
    tbCheck = button("tbCheck", "审核", "dialog-ok-apply", &TDocumentForm::tbCheckClick);
    tbFcheck = button("tbFcheck", "反审", "edit-redo", &TDocumentForm::tbFcheckClick);
    ToolBar1->addSeparator();
    tbPrint = button("tbPrint", "打印", "document-print", nullptr);
    tbSet = button("tbSet", "设置", "document-properties", nullptr);
    PopupMenu2 = named<QMenu>(this, "PopupMenu2");
    PopupMenu3 = named<QMenu>(this, "PopupMenu3");
    // The index is the variant number given to printTemplate, and the last variant is the one
    // without prices and amounts. Object names count from one, so nPrint3 prints variant 2.
    const QString variants[3] = {"", "(A4)", "(不含单价和金额)"};
    for (int i = 0; i < 3; ++i) {
        nPrint[i] = PopupMenu2->addAction("打印" + d.printWord + variants[i]);
        nPrint[i]->setObjectName(QString("nPrint%1").arg(i + 1));
        connect(nPrint[i], &QAction::triggered, this, [this, i] { printTemplate(i, false); });
        nSet[i] = PopupMenu3->addAction("设置" + d.printWord + variants[i]);
        nSet[i]->setObjectName(QString("nSet%1").arg(i + 1));
        connect(nSet[i], &QAction::triggered, this, [this, i] { printTemplate(i, true); });
    }
    // A member that prints by the current line has no variants to choose from.
    if (d.blankLineTemplate.isEmpty()) {
        // MenuButtonPopup keeps the button apart from its arrow: a click prints the default
        // template at once, and the arrow opens the variants.
        tbPrint->setMenu(PopupMenu2);
        tbPrint->setPopupMode(QToolButton::MenuButtonPopup);
        tbSet->setMenu(PopupMenu3);
        tbSet->setPopupMode(QToolButton::MenuButtonPopup);
    }
    // The button itself prints the first template, or the price-free one for an operator who
    // may not see prices.
    connect(tbPrint, &QToolButton::clicked, this,
            [this] { printTemplate(session().CanSeePrices ? 0 : 2, false); });
    connect(tbSet, &QToolButton::clicked, this,
            [this] { printTemplate(session().CanSeePrices ? 0 : 2, true); });
    ToolBar1->addSeparator();
    tbExit = button("tbExit", "退出", "application-exit", nullptr);
    connect(tbExit, &QToolButton::clicked, this, &QWidget::close);
}

// Written columns go to headerColumns_, from which collectHeaderValues saves, the others to
// shownColumns_. The object name is stored and not the pointer, so the box must be named before
// this call and keep that name.
void TDocumentForm::bindHeaderBox(const QString &column, QWidget *box, TColumnBinding::Kind kind,
                                  bool trimmed, std::optional<THeaderField> field, bool written) {
    (written ? headerColumns_ : shownColumns_).push_back({column, box->objectName(), kind, trimmed});
    if (field)
        fieldBoxes_.push_back({*field, box->objectName()});
}

// For a box that stands for a header field without a column of its own, such as the read-only
// total in the footer, which is therefore not collected for saving.
void TDocumentForm::bindHeaderField(THeaderField field, QWidget *box) {
    fieldBoxes_.push_back({field, box->objectName()});
}

// Inserts the button ahead of before, or at the end when before is null. before has to be a button
// of this tool bar, since its place is looked up in toolActions_.
QToolButton *TDocumentForm::addToolButton(const QString &name, const QString &caption,
                                          const QString &icon, QToolButton *before) {
    auto *b = named<QToolButton>(ToolBar1, name);
    b->setText(caption);
    b->setIcon(QIcon::fromTheme(icon));
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    toolActions_[b] = ToolBar1->insertWidget(before ? toolActions_[before] : nullptr, b);
    return b;
}

// Places label and control on a grid of six columns, three pairs to a row; span counts pairs and
// may be 3 at most. At column 4 a span of 2 needs 4 + 4 = 8 columns, so it starts a new row. Its
// control covers 2 * 2 - 1 = 3 columns, and the next field begins at column 4.
void TDocumentForm::addHeaderField(const QString &label, QWidget *control, int span) {
    if (headerColumn_ + 2 * span > 6) {
        ++headerRow_;
        headerColumn_ = 0;
    }
    auto *l = new QLabel(label, GroupBox1);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setBuddy(control);
    headerLayout->addWidget(l, headerRow_, headerColumn_);
    headerLayout->addWidget(control, headerRow_, headerColumn_ + 1, 1, 2 * span - 1);
    headerColumn_ += 2 * span;
}

// The order of the addHeaderField calls is the order on screen, as each takes the next free place.
// A box the description leaves out therefore leaves no gap.
void TDocumentForm::buildPanel() {
    Panel1 = named<QFrame>(this, "Panel1");
    auto *v = new QVBoxLayout(Panel1);
    auto *top = daySelectorRow = new QHBoxLayout;
    Label21 = named<QLabel>(Panel1, "Label21");
    Label21->setText("日  期：");
    dtpXzDate = named<QDateEdit>(Panel1, "dtpXzDate");
    dtpXzDate->setCalendarPopup(true);
    dtpXzDate->setDisplayFormat("yyyy-MM-dd");
    Label20 = named<QLabel>(Panel1, "Label20");
    Label20->setText(d.title);
    QFont f = Label20->font();
    f.setPointSize(f.pointSize() + 8);
    f.setBold(true);
    Label20->setFont(f);
    Label20->setAlignment(Qt::AlignCenter);
    Label22 = named<QLabel>(Panel1, "Label22");
    Label22->setText("未审核");
    QFont f22 = Label22->font();
    f22.setBold(true);
    Label22->setFont(f22);
    top->addWidget(Label21);
    top->addWidget(dtpXzDate);
    top->addStretch(1);
    top->addWidget(Label20);
    top->addStretch(1);
    top->addWidget(Label22);
    v->addLayout(top);

    GroupBox1 = named<QGroupBox>(Panel1, "GroupBox1");
    headerLayout = new QGridLayout(GroupBox1);
    // Controls sit in the odd columns and share the spare width; the label columns do not stretch.
    for (int c : {1, 3, 5})
        headerLayout->setColumnStretch(c, 1);
    // The number is not bound to a column here, because tbSaveClick hands it to the saver
    // directly.
    edtCode = named<QLineEdit>(GroupBox1, "edtCode");
    edtCode->setReadOnly(d.numberReadOnly);
    addHeaderField("单据编号：", edtCode);
    dtpMakeDate = named<QDateEdit>(GroupBox1, "dtpMakeDate");
    dtpMakeDate->setCalendarPopup(true);
    dtpMakeDate->setDisplayFormat("yyyy-MM-dd");
    addHeaderField(d.makeDateLabel, dtpMakeDate);
    bindHeaderBox("F_MakeDate", dtpMakeDate, TColumnBinding::Kind::Date, false,
                  THeaderField::MakeDate);
    if (!d.depotLabel.isEmpty()) {
        cbbDepot = named<QComboBox>(GroupBox1, "cbbDepot");
        cbbDepot->setEditable(true);
        addHeaderField(d.depotLabel, cbbDepot);
        bindHeaderBox("F_Depot", cbbDepot, TColumnBinding::Kind::Combo, true, THeaderField::Depot);
    }
    // A partner label brings one of two boxes: a combo in cbbClient for the kind Combo, otherwise
    // a line edit in cbeClient with a button for choosing. Both are bound as the Partner field, so
    // rules on that field hold for either.
    const TColumnBinding &partner = d.partnerBox;
    if (!d.partnerLabel.isEmpty() && partner.kind != TColumnBinding::Kind::Combo) {
        cbeClient = named<QLineEdit>(GroupBox1, partner.box);
        QAction *pick =
            cbeClient->addAction(QIcon::fromTheme("document-open"), QLineEdit::TrailingPosition);
        pick->setObjectName(partner.box + "Button");
        pick->setText("…");
        connect(pick, &QAction::triggered, this, &TDocumentForm::cbeClientButtonClick);
        addHeaderField(d.partnerLabel, cbeClient);
        bindHeaderBox(partner.column, cbeClient, TColumnBinding::Kind::Text, partner.trimmed,
                      THeaderField::Partner);
    } else if (!d.partnerLabel.isEmpty()) {
        cbbClient = named<QComboBox>(GroupBox1, partner.box);
        cbbClient->setEditable(true);
        addHeaderField(d.partnerLabel, cbbClient);
        bindHeaderBox(partner.column, cbbClient, TColumnBinding::Kind::Combo, partner.trimmed,
                      THeaderField::Partner);
    }
    if (d.standardBoxes) {
        cbbEmpName = named<QComboBox>(GroupBox1, "cbbEmpName");
        cbbEmpName->setEditable(true);
        addHeaderField("经 手 人：", cbbEmpName);
        bindHeaderBox("F_EmpName", cbbEmpName, TColumnBinding::Kind::Combo, false,
                      THeaderField::Employee);
        const TColumnBinding &paper = d.paperNumberBox;
        edtOldCode = named<QLineEdit>(GroupBox1, paper.box);
        addHeaderField("原始单号：", edtOldCode);
        bindHeaderBox(paper.column, edtOldCode, TColumnBinding::Kind::Text, paper.trimmed,
                      THeaderField::PaperNumber);
    }
    using Kind = TDocumentDescription::ExtraColumn::Kind;
    // The kind picks the widget and goes into the binding as well, so the two have to fit each
    // other. A new kind needs a case here, since bindHeaderBox dereferences box.
    for (const auto &extra : d.extraColumns) {
        QWidget *box = nullptr;
        switch (extra.kind) {
        case Kind::Date: {
            auto *date = named<QDateEdit>(GroupBox1, extra.control);
            date->setCalendarPopup(true);
            date->setDisplayFormat("yyyy-MM-dd");
            box = date;
            break;
        }
        case Kind::Combo: {
            auto *combo = named<QComboBox>(GroupBox1, extra.control);
            combo->setEditable(true);
            box = combo;
            break;
        }
        case Kind::Number:
            // Money at the amount decimals of the options, the stored amount kept exactly.
            box = listparts::moneyBox(GroupBox1, extra.control);
            break;
        case Kind::Memo:
            box = named<QPlainTextEdit>(GroupBox1, extra.control);
            break;
        case Kind::Text:
            box = named<QLineEdit>(GroupBox1, extra.control);
            break;
        }
        addHeaderField(extra.label, box);
        bindHeaderBox(extra.column, box, extra.kind, extra.trimmed, extra.field);
    }
    if (d.standardBoxes) {
        Mem = named<QPlainTextEdit>(GroupBox1, "Mem");
        Mem->setFixedHeight(Mem->fontMetrics().height() * 2 + 12);
        // The memo takes a whole row. From column 0 a span of 3 needs exactly 6 columns, which
        // still fits, so addHeaderField does not move on to yet another row.
        ++headerRow_;
        headerColumn_ = 0;
        addHeaderField("备    注：", Mem, 3);
        bindHeaderBox("F_Mem", Mem, TColumnBinding::Kind::Memo, false, THeaderField::Memo);
    }
    v->addWidget(GroupBox1);

    lineButtons = new QWidget(Panel1);
    auto *h = new QHBoxLayout(lineButtons);
    h->setContentsMargins(0, 0, 0, 0);
    h->addStretch(1);
    v->addWidget(lineButtons);

    // The actions are made before any line button, because the buttons take their text, key and
    // enabled state from them.
    actAdd = addAction("actAdd", d.addLineCaption, Qt::Key_F9);
    connect(actAdd, &QAction::triggered, this, &TDocumentForm::actAddExecute);
    actDel = addAction("actDel", d.deleteLineCaption, Qt::Key_F10);
    connect(actDel, &QAction::triggered, this, &TDocumentForm::actDelExecute);
    actDisp = addAction("actDisp", "显示字段列表", Qt::Key_F11);
    connect(actDisp, &QAction::triggered, this, &TDocumentForm::actDispExecute);
    actSave = addAction("actSave", "保存当前设置", Qt::Key_F12);
    connect(actSave, &QAction::triggered, this, &TDocumentForm::actSaveExecute);
    // An action of the list, so that it rests in the browse state like 增行 (a line button may
    // run it).
    N5 = addAction("N5", "货品资料");
    connect(N5, &QAction::triggered, this, [this] { pickGoods(); });
    PopupMenu1 = named<QMenu>(this, "PopupMenu1");
}

// Makes an action owned by the form, named so that findChild can find it, and listed in actions_,
// where actionNamed looks. A key of 0 gives no shortcut.
QAction *TDocumentForm::addAction(const QString &name, const QString &caption, int key) {
    auto *a = new QAction(caption, this);
    a->setObjectName(name);
    if (key)
        a->setShortcut(QKeySequence(key));
    a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    actions_.push_back(a);
    return a;
}

QAction *TDocumentForm::actionNamed(const QString &name) const {
    for (QAction *a : actions_)
        if (a->objectName() == name)
            return a;
    return nullptr;
}

// A button that stands for an action: a click triggers it, and the enabled state is copied now and
// whenever the action changes. To enable or disable the button, change the action. The caption is
// fixed when the button is made.
QPushButton *TDocumentForm::addLineButton(const QString &name, QAction *action,
                                          const QString &caption) {
    auto *b = named<QPushButton>(lineButtons, name);
    QString text = caption.isEmpty() ? action->text() : caption;
    // A caption that names its key already ("增行(&F9)") keeps it as it stands.
    const QString key = action->shortcut().toString();
    // The & is taken out before the comparison. 增行 with the key F9 becomes 增行(F9), while 增行(&F9)
    // already contains F9 and is left alone.
    if (!key.isEmpty() && !QString(text).remove('&').contains(key))
        text += "(" + key + ")";
    b->setText(text);
    b->setEnabled(action->isEnabled());
    connect(b, &QPushButton::clicked, action, &QAction::trigger);
    connect(action, &QAction::changed, b, [b, action] { b->setEnabled(action->isEnabled()); });
    lineButtons->layout()->addWidget(b);
    return b;
}

void TDocumentForm::buildFooter() {
    pTM = named<QFrame>(this, "pTM");
    auto *t = new QHBoxLayout(pTM);
    t->addWidget(new QLabel("条    码：", pTM));
    edtTM = named<QLineEdit>(pTM, "edtTM");
    t->addWidget(edtTM, 2);
    t->addWidget(new QLabel("数    量：", pTM));
    // A header that holds an assembly's product has its own rceAmount, the product's quantity:
    // the barcode quantity then keeps its other designer name.
    const TLineCost cost = d.kind ? d.kind->lines.lineCost : TLineCost::AsEntered;
    // A description without a kind counts as AsEntered and gets the usual name.
    const bool productHeader = cost == TLineCost::Assembled || cost == TLineCost::Disassembled;
    barcodeQuantity = named<QDoubleSpinBox>(pTM, productHeader ? "RxCalcEdit1" : "rceAmount");
    // A spin box runs from 0 to 99.99 by default, so without this range larger or negative
    // quantities could not be entered.
    barcodeQuantity->setRange(-1e9, 1e9);
    barcodeQuantity->setDecimals(session().QtyDecimals);
    barcodeQuantity->setValue(1);
    t->addWidget(barcodeQuantity, 1);
    t->addStretch(2);
    pTM->setVisible(false);

    pZD = named<QFrame>(this, "pZD");
    auto *z = new QHBoxLayout(pZD);
    // Makes one labelled entry of the footer. Of those made with it edtDate alone can be typed
    // into, and tbSaveClick checks that its text is a date.
    auto field = [this, z](const QString &label, const QString &name, bool readOnly) {
        z->addWidget(new QLabel(label, pZD));
        auto *e = named<QLineEdit>(pZD, name);
        e->setReadOnly(readOnly);
        z->addWidget(e, 1);
        return e;
    };
    edtMaker = field("制 单 人：", "edtMaker", true);
    edtAuditer = field("审 核 人：", "edtAuditer", true);
    edtDate = field("制单日期：", "edtDate", false);
    if (d.auditDateBox)
        edtAudDate = field("审核日期：", "edtAudDate", true);
    if (!d.totalBoxLabel.isEmpty()) {
        z->addWidget(new QLabel(d.totalBoxLabel, pZD));
        ceTotalPrice = listparts::moneyBox(pZD, "ceTotalPrice");
        ceTotalPrice->setReadOnly(true);
        z->addWidget(ceTotalPrice, 1);
        bindHeaderField(THeaderField::TotalAmount, ceTotalPrice);
    }
    sbTM = named<QToolButton>(pZD, "sbTM");
    sbTM->setText("条码输入");
    sbTM->setCheckable(true);
    connect(sbTM, &QToolButton::clicked, this, &TDocumentForm::sbTMClick);
    sbExcel = named<QToolButton>(pZD, "sbExcel");
    sbExcel->setText("Excel导入");
    connect(sbExcel, &QToolButton::clicked, this, [this] { importLines(); });
    z->addWidget(sbTM);
    z->addWidget(sbExcel);
    // The buttons are created in either case and merely hidden for lines that take no goods, so
    // their pointers stay usable.
    sbTM->setVisible(d.lineKind->takesGoods());
    sbExcel->setVisible(d.lineKind->takesGoods());
}

// QryDetail must exist by now. The grid starts read-only; makeGridEditable opens it for entry and
// lockGrid closes it again.
void TDocumentForm::buildGrid() {
    DBGridEh1 = named<grid::DataGrid>(this, "DBGridEh1");
    DBGridEh1->setDataSet(QryDetail);
    // Titles replace the defaults by position: two titles for five columns rename the first two,
    // and titles beyond the last column are ignored.
    std::vector<grid::GridColumn> columns = d.lineKind->defaultColumns();
    for (int i = 0; i < d.columnTitles.size() && i < int(columns.size()); ++i)
        columns[i].title = d.columnTitles[i];
    DBGridEh1->setColumns(columns);
    DBGridEh1->setReadOnly(true);
    DBGridEh1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGridEh1, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        // The enabled save button stands for the edit state, so no menu opens while browsing.
        if (tbSave->isEnabled())
            PopupMenu1->popup(DBGridEh1->viewport()->mapToGlobal(p));
    });
    // A line whose quantity (or amount, on money lines), rounded half-even to a whole number,
    // is below zero is red.
    DBGridEh1->setCellStyleHook([this](int pos, int, grid::CellStyle &style) {
        // pos is the row being painted, which need not be the current one. Rounding decides near
        // zero: -0.5 goes to 0 and looks normal, -0.6 goes to -1 and turns red.
        if (db::roundHalfEven(QryDetail->valueAt(pos, d.lineKind->signField()).toDouble(), 0) <
            0) {
            style.foreground = Qt::red;
            style.background = palette().color(QPalette::Button);
        }
    });
    // Return and the number pad's Enter are reported as handled; other keys give false and are
    // left to the grid.
    DBGridEh1->onKeyPress = [this](QKeyEvent *e) {
        if (e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter)
            return false;
        gridEnter();
        return true;
    };
    connect(DBGridEh1, &grid::DataGrid::editButtonClicked, this,
            [this](int column) { lineButton(column); });
}
