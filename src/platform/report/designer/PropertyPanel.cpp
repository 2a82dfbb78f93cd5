/*
 * Shows the properties of the selected objects, or of the selected band, and turns edits into
 * changes of the DesignModel. Data runs in a circle: refresh fills the controls from the model, a
 * control's signal calls apply or applyBand, and the model's templateChanged and selectionChanged
 * signals lead to refresh again. The flag loading_ breaks that circle, because filling a control
 * fires the same signals as a user's edit. With several objects selected the controls show the
 * current one, while an edit goes to the whole selection. Faulty band expressions are reported by
 * checkBand but do not stop the edit.
 */
#include "platform/report/designer/PropertyPanel.h"

#include "platform/report/designer/BandRules.h"
#include "platform/report/designer/ExpressionCatalog.h"
#include "platform/report/designer/TextEditPanel.h"
#include "platform/ui/Named.h"
#include "platform/ui/Services.h"

#include <QBuffer>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

namespace report::designer {

namespace {

// Box for a length in millimetres with one decimal. The low default minimum allows positions left
// of the origin and negative extents; callers pass a higher minimum where that makes no sense,
// such as 0 for the top or 1 for a band's height.
QDoubleSpinBox *mmSpin(QWidget *parent, const char *name, double min = -1000) {
    auto *s = named<QDoubleSpinBox>(parent, name);
    s->setRange(min, 2000);
    s->setDecimals(1);
    s->setSingleStep(1);
    s->setSuffix(QStringLiteral(" mm"));
    // Typing 125 then reports one value when the entry is finished, instead of 1, 12 and 125, each
    // of which would change the template.
    s->setKeyboardTracking(false);
    return s;
}

// Puts a 16 × 16 swatch on the button. An invalid QColor means no colour is set and shows as white
// with a red diagonal, which tells it apart from real white.
void showColor(QToolButton *b, const QColor &c) {
    QPixmap px(16, 16);
    if (c.isValid()) {
        px.fill(c);
    } else {
        px.fill(Qt::white);
        QPainter p(&px);
        p.setPen(Qt::red);
        p.drawLine(0, 15, 15, 0);
    }
    b->setIcon(QIcon(px));
}

// These three arrays and chkFrame_ share one index, so index 0 is the left side in all of them;
// reorder them only together.
const char *const FrameNames[4] = {"chkFrameLeft", "chkFrameTop", "chkFrameRight",
                                   "chkFrameBottom"};
const char *const FrameCaptions[4] = {"左", "上", "右", "下"};
const int FrameBits[4] = {FrameLeft, FrameTop, FrameRight, FrameBottom};

} // namespace

// The first entry matters: it is the pattern an object gets when its format is switched to
// numbers, here "0".
QStringList PropertyPanel::numberPatterns() {
    return {QStringLiteral("0"),      QStringLiteral("0.00"),     QStringLiteral("0.##"),
            QStringLiteral("#,##0"),  QStringLiteral("#,##0.00"), QStringLiteral("#,##0.##"),
            QStringLiteral("0.0000"), QStringLiteral("0.00%"),    QStringLiteral("¥#,##0.00")};
}

// As with the numbers, the first entry is the default, so switching to dates stores yyyy-mm-dd.
QStringList PropertyPanel::datePatterns() {
    return {QStringLiteral("yyyy-mm-dd"),       QStringLiteral("yyyy年mm月dd日"),
            QStringLiteral("yyyy/mm/dd"),       QStringLiteral("yy-mm-dd"),
            QStringLiteral("yyyy-mm-dd hh:nn"), QStringLiteral("mm-dd")};
}

PropertyPanel::PropertyPanel(DesignModel *model, const ExpressionCatalog *catalog, QWidget *parent)
    : QWidget(parent), model_(model), catalog_(catalog) {
    setObjectName(QStringLiteral("PropertyPanel"));
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(4, 4, 4, 4);
    buildObjectGroup();
    buildTextGroup();
    buildBandGroup();
    lblHint_ = named<QLabel>(this, "lblHint");
    lblHint_->setWordWrap(true);
    lblHint_->setText(QStringLiteral(
        "点选页面上的对象编辑它的属性：Shift 或 Ctrl 加点可多选，在空白处拖动可框选，"
        "多选时一次修改对全部对象生效。\n\n"
        "拖动对象移动位置（按 1 毫米对齐，按住 Alt 或 Ctrl 不对齐），拖动选中对象的小方块改变大小，"
        "拖动带区的下边线改变带区高度；方向键移动 1 毫米（加 Alt 或 Ctrl 移动 0.1 "
        "毫米），Shift+方向键改变大小。\n\n"
        "双击文本对象直接编辑文字；左边的字段、变量和函数可拖到页面上。\n\n"
        "点带区的标题条编辑带区。"));
    lay->addWidget(lblHint_);
    // The build methods have to run first, since they create the groups listed here. The list sets
    // the order from top to bottom; refresh decides which of them are visible.
    for (QGroupBox *g :
         {grpBand_, grpObject_, grpText_, grpFont_, grpFrame_, grpFormat_, grpPicture_})
        lay->addWidget(g);
    lay->addStretch();
    connect(model_, &DesignModel::templateChanged, this, &PropertyPanel::refresh);
    connect(model_, &DesignModel::selectionChanged, this, &PropertyPanel::refresh);
    // Brings the panel into step with a model that may already have a template and a selection; it
    // needs every control to exist.
    refresh();
}

void PropertyPanel::buildObjectGroup() {
    grpObject_ = named<QGroupBox>(this, "grpObject");
    grpObject_->setTitle(QStringLiteral("对象"));
    auto *f = new QFormLayout(grpObject_);
    edtName_ = named<QLineEdit>(grpObject_, "edtName");
    f->addRow(QStringLiteral("名称"), edtName_);
    // A rename goes through only with exactly one object selected, as names are unique. The size
    // test stands before the reads of o, because currentObject gives null when nothing is
    // selected. Leaving the field with the name unchanged ends here too, so it makes no change in
    // the template.
    connect(edtName_, &QLineEdit::editingFinished, this, [this] {
        const QString n = edtName_->text().trimmed();
        const ReportObject *o = model_->currentObject();
        if (loading_ || model_->selection().objects.size() != 1 || n == o->name ||
            !acceptName(n, o->name))
            return;
        apply(QStringLiteral("改名"), [&](ReportObject &obj) { obj.name = n; });
    });
    spnLeft_ = mmSpin(grpObject_, "spnLeft");
    spnTop_ = mmSpin(grpObject_, "spnTop", 0);
    spnWidth_ = mmSpin(grpObject_, "spnWidth");
    spnHeight_ = mmSpin(grpObject_, "spnHeight");
    auto *pos = new QHBoxLayout;
    pos->addWidget(spnLeft_);
    pos->addWidget(spnTop_);
    auto *size = new QHBoxLayout;
    size->addWidget(spnWidth_);
    size->addWidget(spnHeight_);
    f->addRow(QStringLiteral("左 / 上"), pos);
    f->addRow(QStringLiteral("宽 / 高"), size);
    // One handler serves all four boxes: each is paired with the member it edits, and that member
    // pointer is captured by value because the handler outlives this method.
    const std::pair<QDoubleSpinBox *, double ReportObject::*> geometry[] = {
        {spnLeft_, &ReportObject::left},
        {spnTop_, &ReportObject::top},
        {spnWidth_, &ReportObject::width},
        {spnHeight_, &ReportObject::height}};
    for (const auto &[spin, member] : geometry)
        connect(spin, &QDoubleSpinBox::valueChanged, this, [this, spin, member](double v) {
            apply(QStringLiteral("改变位置"), [&](ReportObject &o) {
                // Width and height of anything but a line are raised to at least 1 mm, so 0.4
                // typed for a text becomes 1.0. The limit sits here and not in the box because
                // lines may be flat or run backwards, and the same box edits both.
                if (o.kind != ObjectKind::Line && member != &ReportObject::left &&
                    member != &ReportObject::top)
                    v = std::max(1.0, v);
                o.*member = v;
            });
        });
    chkVisible_ = named<QCheckBox>(grpObject_, "chkVisible");
    chkVisible_->setText(QStringLiteral("打印"));
    f->addRow(QString(), chkVisible_);
    connect(chkVisible_, &QCheckBox::toggled, this, [this](bool on) {
        apply(QStringLiteral("可见"), [&](ReportObject &o) { o.visible = on; });
    });

    grpPicture_ = named<QGroupBox>(this, "grpPicture");
    grpPicture_->setTitle(QStringLiteral("图片"));
    auto *pl = new QHBoxLayout(grpPicture_);
    tbLoadPicture_ = named<QToolButton>(grpPicture_, "tbLoadPicture");
    tbLoadPicture_->setText(QStringLiteral("载入图片..."));
    chkKeepAspect_ = named<QCheckBox>(grpPicture_, "chkKeepAspect");
    chkKeepAspect_->setText(QStringLiteral("保持比例"));
    pl->addWidget(tbLoadPicture_);
    pl->addWidget(chkKeepAspect_);
    pl->addStretch();
    connect(tbLoadPicture_, &QToolButton::clicked, this, &PropertyPanel::loadPicture);
    connect(chkKeepAspect_, &QCheckBox::toggled, this, [this](bool on) {
        apply(QStringLiteral("保持比例"), [&](ReportObject &o) { o.keepAspect = on; });
    });
}

void PropertyPanel::buildTextGroup() {
    grpText_ = named<QGroupBox>(this, "grpText");
    grpText_->setTitle(QStringLiteral("文本"));
    auto *tl = new QVBoxLayout(grpText_);
    text_ = new TextEditPanel(model_, catalog_, grpText_);
    tl->addWidget(text_);

    // The font, frame and format groups are built here with the text group, but refresh shows and
    // hides them separately: lines use the frame group too.
    grpFont_ = named<QGroupBox>(this, "grpFont");
    grpFont_->setTitle(QStringLiteral("字体与对齐"));
    auto *f = new QFormLayout(grpFont_);
    cbbFont_ = named<QFontComboBox>(grpFont_, "cbbFont");
    cbbFontSize_ = named<QComboBox>(grpFont_, "cbbFontSize");
    f->addRow(QStringLiteral("字体"), cbbFont_);
    f->addRow(QStringLiteral("字号"), cbbFontSize_);
    connect(cbbFont_, &QFontComboBox::currentFontChanged, this, [this](const QFont &font) {
        apply(QStringLiteral("字体"), [&](ReportObject &o) { o.font.family = font.family(); });
    });
    cbbFontSize_->setEditable(true);
    // Formatted with QString::number just as refresh formats the current size, so 10.5 reads
    // "10.5" and 12.0 reads "12" in both places.
    for (double s : {6.0, 7.0, 8.0, 9.0, 10.0, 10.5, 11.0, 12.0, 14.0, 16.0, 18.0, 20.0, 22.0, 24.0,
                     28.0, 36.0})
        cbbFontSize_->addItem(QString::number(s));
    // Takes the size from the text of the box, whether picked or typed. Text that is no number, or
    // a size outside 4 to 200, is ignored and leaves the objects as they are.
    const auto setSize = [this] {
        bool ok = false;
        const double v = cbbFontSize_->currentText().toDouble(&ok);
        if (ok && v >= 4 && v <= 200)
            apply(QStringLiteral("字号"), [&](ReportObject &o) { o.font.size = v; });
    };
    connect(cbbFontSize_, &QComboBox::textActivated, this, setSize);
    // Leaving the box without typing changes nothing (several objects may differ in size).
    connect(cbbFontSize_->lineEdit(), &QLineEdit::editingFinished, this, [this, setSize] {
        if (cbbFontSize_->currentText() != shownSize_)
            setSize();
    });
    auto *style = new QHBoxLayout;
    // Makes one checkable button for a bool of FontSpec. The outer lambda runs only within this
    // method and may capture by reference; the connected one lives as long as the button and so
    // holds the member pointer by value.
    auto toggle = [&](const char *name, const QString &text, bool FontSpec::*member) {
        auto *b = named<QToolButton>(grpFont_, name);
        b->setText(text);
        b->setCheckable(true);
        style->addWidget(b);
        connect(b, &QToolButton::toggled, this, [this, member](bool on) {
            apply(QStringLiteral("字形"), [&](ReportObject &o) { o.font.*member = on; });
        });
        return b;
    };
    tbBold_ = toggle("tbBold", QStringLiteral("粗"), &FontSpec::bold);
    tbItalic_ = toggle("tbItalic", QStringLiteral("斜"), &FontSpec::italic);
    tbUnderline_ = toggle("tbUnderline", QStringLiteral("下划线"), &FontSpec::underline);
    QFont bf = tbBold_->font();
    bf.setBold(true);
    tbBold_->setFont(bf);
    tbColor_ = named<QToolButton>(grpFont_, "tbColor");
    tbColor_->setText(QStringLiteral("颜色"));
    tbColor_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    tbFill_ = named<QToolButton>(grpFont_, "tbFill");
    tbFill_->setText(QStringLiteral("底色"));
    tbFill_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    style->addWidget(tbColor_);
    style->addWidget(tbFill_);
    style->addStretch();
    f->addRow(QStringLiteral("字形"), style);
    connect(tbColor_, &QToolButton::clicked, this, [this] {
        pickColor(
            QStringLiteral("文字颜色"), [](const ReportObject &o) { return o.color; },
            [](ReportObject &o, const QColor &c) { o.color = c; });
    });
    connect(tbFill_, &QToolButton::clicked, this, [this] {
        pickColor(
            QStringLiteral("底色"), [](const ReportObject &o) { return o.fill; },
            [](ReportObject &o, const QColor &c) { o.fill = c; });
    });

    // The item order must follow the values of HAlign, and that of cbbVAlign_ the values of
    // VAlign: the handlers cast the index to the enum and refresh casts the enum back to an index.
    cbbHAlign_ = named<QComboBox>(grpFont_, "cbbHAlign");
    cbbHAlign_->addItems(
        {QStringLiteral("左对齐"), QStringLiteral("居中"), QStringLiteral("右对齐")});
    cbbVAlign_ = named<QComboBox>(grpFont_, "cbbVAlign");
    cbbVAlign_->addItems(
        {QStringLiteral("顶端"), QStringLiteral("垂直居中"), QStringLiteral("底端")});
    auto *align = new QHBoxLayout;
    align->addWidget(cbbHAlign_);
    align->addWidget(cbbVAlign_);
    f->addRow(QStringLiteral("对齐"), align);
    // The activated signal comes only from the user's choice, not from setCurrentIndex, unlike the
    // toggled signals of the check boxes.
    connect(cbbHAlign_, &QComboBox::activated, this, [this](int i) {
        apply(QStringLiteral("对齐"), [&](ReportObject &o) { o.hAlign = HAlign(i); });
    });
    connect(cbbVAlign_, &QComboBox::activated, this, [this](int i) {
        apply(QStringLiteral("对齐"), [&](ReportObject &o) { o.vAlign = VAlign(i); });
    });
    chkWordWrap_ = named<QCheckBox>(grpFont_, "chkWordWrap");
    chkWordWrap_->setText(QStringLiteral("自动换行"));
    chkCanGrow_ = named<QCheckBox>(grpFont_, "chkCanGrow");
    chkCanGrow_->setText(QStringLiteral("自动增高"));
    auto *wrap = new QHBoxLayout;
    wrap->addWidget(chkWordWrap_);
    wrap->addWidget(chkCanGrow_);
    wrap->addStretch();
    f->addRow(QString(), wrap);
    connect(chkWordWrap_, &QCheckBox::toggled, this, [this](bool on) {
        apply(QStringLiteral("自动换行"), [&](ReportObject &o) { o.wordWrap = on; });
    });
    connect(chkCanGrow_, &QCheckBox::toggled, this, [this](bool on) {
        apply(QStringLiteral("自动增高"), [&](ReportObject &o) { o.canGrow = on; });
    });

    grpFrame_ = named<QGroupBox>(this, "grpFrame");
    grpFrame_->setTitle(QStringLiteral("边框与线条"));
    auto *fl = new QFormLayout(grpFrame_);
    auto *sides = new QHBoxLayout;
    for (int i = 0; i < 4; ++i) {
        chkFrame_[i] = named<QCheckBox>(grpFrame_, FrameNames[i]);
        chkFrame_[i]->setText(QString::fromUtf8(FrameCaptions[i]));
        sides->addWidget(chkFrame_[i]);
        connect(chkFrame_[i], &QCheckBox::toggled, this, [this, i](bool on) {
            apply(QStringLiteral("边框"), [&](ReportObject &o) {
                // Sets or clears one side's bit in each object and keeps that object's other
                // sides: switching on left for one with top and bottom gives it three sides, while
                // another with none gets only the left.
                o.frame = on ? (o.frame | FrameBits[i]) : (o.frame & ~FrameBits[i]);
            });
        });
    }
    sides->addStretch();
    fl->addRow(QStringLiteral("边框"), sides);
    spnFrameWidth_ = named<QDoubleSpinBox>(grpFrame_, "spnFrameWidth");
    spnFrameWidth_->setRange(0.05, 5);
    spnFrameWidth_->setDecimals(2);
    spnFrameWidth_->setSingleStep(0.1);
    spnFrameWidth_->setSuffix(QStringLiteral(" mm"));
    spnFrameWidth_->setKeyboardTracking(false);
    tbFrameColor_ = named<QToolButton>(grpFrame_, "tbFrameColor");
    tbFrameColor_->setText(QStringLiteral("颜色"));
    tbFrameColor_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    auto *width = new QHBoxLayout;
    width->addWidget(spnFrameWidth_);
    width->addWidget(tbFrameColor_);
    width->addStretch();
    fl->addRow(QStringLiteral("线宽"), width);
    connect(spnFrameWidth_, &QDoubleSpinBox::valueChanged, this, [this](double v) {
        apply(QStringLiteral("线宽"), [&](ReportObject &o) { o.frameWidth = v; });
    });
    connect(tbFrameColor_, &QToolButton::clicked, this, [this] {
        pickColor(
            QStringLiteral("线条颜色"), [](const ReportObject &o) { return o.frameColor; },
            [](ReportObject &o, const QColor &c) { o.frameColor = c; });
    });

    grpFormat_ = named<QGroupBox>(this, "grpFormat");
    grpFormat_->setTitle(QStringLiteral("显示格式"));
    auto *ff = new QFormLayout(grpFormat_);
    cbbFormatKind_ = named<QComboBox>(grpFormat_, "cbbFormatKind");
    cbbFormatKind_->addItems(
        {QStringLiteral("原样"), QStringLiteral("数字"), QStringLiteral("日期")});
    cbbFormat_ = named<QComboBox>(grpFormat_, "cbbFormat");
    cbbFormat_->setEditable(true);
    ff->addRow(QStringLiteral("类型"), cbbFormatKind_);
    ff->addRow(QStringLiteral("格式"), cbbFormat_);
    chkHideZeros_ = named<QCheckBox>(grpFormat_, "chkHideZeros");
    chkHideZeros_->setText(QStringLiteral("零值不显示"));
    ff->addRow(QString(), chkHideZeros_);
    connect(cbbFormatKind_, &QComboBox::activated, this, [this](int kind) {
        // The list has to be refilled first, because the default pattern is read from its first
        // entry. Choosing dates stores yyyy-mm-dd, choosing the first kind stores an empty
        // pattern. Kind and pattern go into one change, so no object is left with a date kind and
        // a number pattern. The refresh at the end puts the stored pattern into the box and into
        // shownFormat_.
        fillFormats(kind);
        const QString pattern = kind == 0 ? QString() : cbbFormat_->itemText(0);
        apply(QStringLiteral("显示格式"), [&](ReportObject &o) {
            o.formatKind = FormatKind(kind);
            o.format = pattern;
        });
        refresh();
    });
    // A pattern picked from the list, or typed and finished: one step either way.
    const auto setPattern = [this] {
        const QString t = cbbFormat_->currentText();
        // The first kind has no pattern, so whatever the box holds is not stored for it.
        if (cbbFormatKind_->currentIndex() > 0)
            apply(QStringLiteral("显示格式"), [&](ReportObject &o) { o.format = t; });
    };
    connect(cbbFormat_, &QComboBox::textActivated, this, setPattern);
    connect(cbbFormat_->lineEdit(), &QLineEdit::editingFinished, this, [this, setPattern] {
        // Compares with what refresh last showed. Just passing through the box would otherwise
        // give the current object's pattern to all selected objects, even where theirs differ.
        if (cbbFormat_->currentText() != shownFormat_)
            setPattern();
    });
    connect(chkHideZeros_, &QCheckBox::toggled, this, [this](bool on) {
        apply(QStringLiteral("零值不显示"), [&](ReportObject &o) { o.hideZeros = on; });
    });
}

void PropertyPanel::buildBandGroup() {
    grpBand_ = named<QGroupBox>(this, "grpBand");
    grpBand_->setTitle(QStringLiteral("带区"));
    auto *f = new QFormLayout(grpBand_);
    edtBandName_ = named<QLineEdit>(grpBand_, "edtBandName");
    f->addRow(QStringLiteral("名称"), edtBandName_);
    connect(edtBandName_, &QLineEdit::editingFinished, this, [this] {
        const QString n = edtBandName_->text().trimmed();
        // The band may be null when no band is selected, so it is tested before its name is read.
        // Bands share acceptName with objects, so both kinds of name pass the same check.
        const Band *b = model_->band(model_->selection().band);
        if (loading_ || !b || n == b->name || !acceptName(n, b->name))
            return;
        applyBand([&](Band &band) { band.name = n; });
    });
    spnBandHeight_ = mmSpin(grpBand_, "spnBandHeight", 1);
    f->addRow(QStringLiteral("高度"), spnBandHeight_);
    connect(spnBandHeight_, &QDoubleSpinBox::valueChanged, this,
            [this](double v) { applyBand([&](Band &b) { b.height = v; }); });
    cbbBandDataSet_ = named<QComboBox>(grpBand_, "cbbBandDataSet");
    cbbBandDataSet_->addItems({QStringLiteral("frxDM"), QStringLiteral("frxDD")});
    f->addRow(QStringLiteral("数据集"), cbbBandDataSet_);
    connect(cbbBandDataSet_, &QComboBox::activated, this, [this](int) {
        const QString ds = cbbBandDataSet_->currentText();
        applyBand([&](Band &b) { b.dataSet = ds; });
    });
    edtRowsPerPage_ = named<QLineEdit>(grpBand_, "edtRowsPerPage");
    edtRowsPerPage_->setPlaceholderText(QStringLiteral("空：按高度分页；如 [PageMaxRow]"));
    f->addRow(QStringLiteral("每页行数"), edtRowsPerPage_);
    connect(edtRowsPerPage_, &QLineEdit::editingFinished, this, [this] {
        const QString v = edtRowsPerPage_->text().trimmed();
        applyBand([&](Band &b) { b.rowsPerPage = v; });
    });
    edtCondition_ = named<QLineEdit>(grpBand_, "edtCondition");
    edtCondition_->setPlaceholderText(QStringLiteral("如 frxDM.\"F_Client\""));
    f->addRow(QStringLiteral("分组条件"), edtCondition_);
    connect(edtCondition_, &QLineEdit::editingFinished, this, [this] {
        const QString v = edtCondition_->text().trimmed();
        applyBand([&](Band &b) { b.condition = v; });
    });
    lblBandError_ = named<QLabel>(grpBand_, "lblBandError");
    lblBandError_->setWordWrap(true);
    lblBandError_->setStyleSheet(QStringLiteral("color: #c02020"));
    f->addRow(lblBandError_);
    // The check runs at every keystroke, while the value itself is stored only when editing is
    // finished.
    connect(edtRowsPerPage_, &QLineEdit::textChanged, this, &PropertyPanel::checkBand);
    connect(edtCondition_, &QLineEdit::textChanged, this, &PropertyPanel::checkBand);
    chkReprint_ = named<QCheckBox>(grpBand_, "chkReprint");
    chkReprint_->setText(QStringLiteral("每页重复打印"));
    f->addRow(QString(), chkReprint_);
    connect(chkReprint_, &QCheckBox::toggled, this,
            [this](bool on) { applyBand([&](Band &b) { b.reprintOnNewPage = on; }); });
}

// Names tell objects apart and totals find their data band by name: they stay unique.
bool PropertyPanel::acceptName(const QString &name, const QString &current) {
    // Comparing without case against the present name lets an object change just the case of its
    // own name, say from Memo1 to memo1, without colliding with itself.
    const bool taken = name.compare(current, Qt::CaseInsensitive) != 0 && model_->nameTaken(name);
    if (name.isEmpty() || taken) {
        if (taken)
            ui::ShowMess(QStringLiteral("名称“%1”已经用过了，请换一个名称。").arg(name),
                         ui::mkWarning);
        // Puts the stored name back into the field. An empty name is undone without a message; a
        // taken one is reported first.
        refresh();
        return false;
    }
    return true;
}

// The rows per page are a text with [expressions]; the group condition is one bare expression.
void PropertyPanel::checkBand() {
    // One fault is shown at a time, and the rows per page come first: the condition is checked
    // only when they have none.
    QString e = catalog_->check(edtRowsPerPage_->text(), model_->tpl());
    const QString condition = edtCondition_->text().trimmed();
    // The catalog looks for expressions in brackets, so the bare condition is wrapped:
    // frxDM."F_Client" is checked as [frxDM."F_Client"]. An empty condition is allowed and
    // skipped, since wrapping it would give [].
    if (e.isEmpty() && !condition.isEmpty())
        e = catalog_->check(QLatin1Char('[') + condition + QLatin1Char(']'), model_->tpl());
    lblBandError_->setText(e.isEmpty() ? QString() : QStringLiteral("表达式有误 ") + e);
    lblBandError_->setVisible(!e.isEmpty());
}

// The way for edits of objects into the model; text names the change. While refresh fills the
// controls it does nothing, or showing the current object would copy its values to the rest of the
// selection. Callers pass lambdas that capture locals by reference, so f must be run before this
// returns and must not be kept.
void PropertyPanel::apply(const QString &text, const std::function<void(ReportObject &)> &f) {
    if (!loading_)
        model_->applyToSelection(text, f);
}

// The counterpart of apply for the one selected band; a negative index means there is none. The
// band is looked up in the template that change hands over, as the pointers from model_->band
// serve only for reading. The index must be valid for the current page.
void PropertyPanel::applyBand(const std::function<void(Band &)> &f) {
    const int band = model_->selection().band;
    if (loading_ || band < 0)
        return;
    model_->change(QStringLiteral("带区属性"), [&](Template &t, Selection &) {
        f(t.pages[size_t(model_->pageIndex())].bands[size_t(band)]);
    });
}

// The get function supplies the starting colour from the current object only, while set writes the
// choice to every selected object. An unset colour starts the dialog at white. Cancelling changes
// nothing, so an unset colour stays unset.
void PropertyPanel::pickColor(const QString &title,
                              const std::function<QColor(const ReportObject &)> &get,
                              const std::function<void(ReportObject &, const QColor &)> &set) {
    const ReportObject *o = model_->currentObject();
    if (!o)
        return;
    QColorDialog dlg(get(*o).isValid() ? get(*o) : QColor(Qt::white), this);
    dlg.setWindowTitle(title);
    if (ui::services().execDialog(&dlg) != QDialog::Accepted)
        return;
    const QColor c = dlg.selectedColor();
    apply(title, [&](ReportObject &obj) { set(obj, c); });
}

// Offers the patterns that suit the kind. For the first kind the list stays empty and the box is
// disabled.
void PropertyPanel::fillFormats(int kind) {
    const bool was = loading_;
    loading_ = true;
    cbbFormat_->clear();
    if (kind == int(FormatKind::Number))
        cbbFormat_->addItems(numberPatterns());
    else if (kind == int(FormatKind::Date))
        cbbFormat_->addItems(datePatterns());
    cbbFormat_->setEnabled(kind != 0);
    // Restores the former value instead of false: refresh calls this in the middle of its work,
    // and clearing the flag there would make the check boxes it fills afterwards write back to the
    // selection.
    loading_ = was;
}

void PropertyPanel::loadPicture() {
    const QString file =
        ui::services().openFileName(this, QStringLiteral("载入图片"), QString(),
                                    QStringLiteral("图片 (*.png *.jpg *.jpeg *.bmp *.gif)"));
    if (file.isEmpty())
        return;
    // The file is decoded and encoded again as PNG, so the template holds one format whatever was
    // chosen. A file that cannot be decoded is reported and the present picture stays.
    QImage img(file);
    if (img.isNull()) {
        ui::ShowMess(QStringLiteral("无法读取图片文件：") + file, ui::mkWarning);
        return;
    }
    QByteArray png;
    QBuffer buf(&png);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    apply(QStringLiteral("载入图片"), [&](ReportObject &o) {
        // The group is also visible for a mixed selection, so objects of other kinds have to be
        // passed over here.
        if (o.kind == ObjectKind::Picture)
            o.picture = png;
    });
}

// Fills the controls from the model. The flag loading_ is set first and cleared last, so the
// signals fired in between change nothing; an early return added here would leave it set and make
// the panel ignore later edits.
void PropertyPanel::refresh() {
    loading_ = true;
    const ReportObject *o = model_->currentObject();
    const Band *band = model_->band(model_->selection().band);
    bool anyText = false, anyPicture = false;
    // One text or picture among the selected objects is enough to show its groups, even if the
    // current object is of another kind. Each selected reference must lead to an object, as the
    // result is used without a test.
    for (const auto &r : model_->selection().objects) {
        anyText = anyText || model_->object(r)->kind == ObjectKind::Text;
        anyPicture = anyPicture || model_->object(r)->kind == ObjectKind::Picture;
    }
    grpObject_->setVisible(o);
    grpText_->setVisible(anyText);
    grpFont_->setVisible(anyText);
    grpFormat_->setVisible(anyText);
    grpFrame_->setVisible(o && o->kind != ObjectKind::Picture);
    grpPicture_->setVisible(anyPicture);
    // Objects take precedence: the band group appears only when no object is selected, and the
    // hint only when there is neither.
    grpBand_->setVisible(!o && band);
    lblHint_->setVisible(!o && !band);
    if (o) {
        edtName_->setText(o->name);
        // Renaming several objects at once would give them all the same name.
        edtName_->setEnabled(model_->selection().objects.size() == 1);
        spnLeft_->setValue(o->left);
        spnTop_->setValue(o->top);
        spnWidth_->setValue(o->width);
        spnHeight_->setValue(o->height);
        chkVisible_->setChecked(o->visible);
        cbbFont_->setCurrentFont(QFont(o->font.family));
        // Kept so that leaving the size box can be told from typing in it.
        shownSize_ = QString::number(o->font.size);
        cbbFontSize_->setCurrentText(shownSize_);
        tbBold_->setChecked(o->font.bold);
        tbItalic_->setChecked(o->font.italic);
        tbUnderline_->setChecked(o->font.underline);
        showColor(tbColor_, o->color);
        showColor(tbFill_, o->fill);
        showColor(tbFrameColor_, o->frameColor);
        cbbHAlign_->setCurrentIndex(int(o->hAlign));
        cbbVAlign_->setCurrentIndex(int(o->vAlign));
        chkWordWrap_->setChecked(o->wordWrap);
        chkCanGrow_->setChecked(o->canGrow);
        for (int i = 0; i < 4; ++i) {
            chkFrame_[i]->setChecked(o->frame & FrameBits[i]);
            // Sides can be ticked only when the current object is a text; for other kinds the
            // group offers line width and colour.
            chkFrame_[i]->setEnabled(o->kind == ObjectKind::Text);
        }
        spnFrameWidth_->setValue(o->frameWidth);
        cbbFormatKind_->setCurrentIndex(int(o->formatKind));
        // Must come before the pattern is set, because refilling the list also discards the text
        // in the box. Setting the text afterwards also shows a typed pattern that is not in the
        // list.
        fillFormats(int(o->formatKind));
        shownFormat_ = o->format;
        cbbFormat_->setCurrentText(o->format);
        chkHideZeros_->setChecked(o->hideZeros);
        chkKeepAspect_->setChecked(o->keepAspect);
    }
    // Runs even when an object is selected and the group is hidden, so the band fields stay up to
    // date.
    if (band) {
        grpBand_->setTitle(QStringLiteral("带区：") + bandKindCaption(band->type));
        edtBandName_->setText(band->name);
        spnBandHeight_->setValue(band->height);
        cbbBandDataSet_->setCurrentText(band->boundDataSet());
        // Data set and rows per page can be edited only for data bands, the condition only for
        // group headers; other bands still show their values.
        cbbBandDataSet_->setEnabled(band->isData());
        edtRowsPerPage_->setText(band->rowsPerPage);
        edtRowsPerPage_->setEnabled(band->isData());
        edtCondition_->setText(band->condition);
        edtCondition_->setEnabled(band->type == BandType::GroupHeader);
        chkReprint_->setChecked(band->reprintOnNewPage);
        // Called outright, since setText sends no textChanged when the text stays the same, yet a
        // change in the template's variables can make the same expression right or wrong.
        checkBand();
        chkReprint_->setEnabled(band->type == BandType::Header ||
                                band->type == BandType::GroupHeader);
    }
    text_->load();
    loading_ = false;
}

} // namespace report::designer
