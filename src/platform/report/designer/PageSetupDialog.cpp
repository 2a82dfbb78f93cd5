/*
 * Builds the page setup form and carries paper size, orientation and margins between a
 * TemplatePage and its controls. The constructor copies the page in, and nothing goes back until
 * the caller runs apply; the OK button only closes the dialog as accepted. The list of common
 * sizes and the two size boxes follow each other: a choice in the list fills the boxes, and a
 * typed size selects the matching entry or the custom one at the end. Each direction blocks the
 * signals of the side it sets, so neither calls the other back.
 */
#include "platform/report/designer/PageSetupDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>

namespace report::designer {

namespace {

struct Paper {
    // UTF-8 text, converted with fromUtf8 when the list is filled, since it holds × and Chinese
    // captions.
    const char *name;
    double width, height; // portrait
};
// Continuous forms of 241 mm width are what dot-matrix printers of small offices take: whole,
// halved and in thirds.
const Paper Papers[] = {
    {"A4 (210 × 297 mm)", 210, 297},         {"A5 (148 × 210 mm)", 148, 210},
    {"B5 (176 × 250 mm)", 176, 250},         {"A3 (297 × 420 mm)", 297, 420},
    {"Letter (216 × 279 mm)", 215.9, 279.4}, {"连续纸 241 × 280 mm", 241, 280},
    {"连续纸二等分 241 × 140 mm", 241, 140}, {"连续纸三等分 241 × 93 mm", 241, 93},
};

// The boxes hold one decimal, so half a step absorbs rounding but keeps neighbouring sizes apart:
// 215.9 matches Letter, while 216.0 is 0.1 off and does not.
bool same(double a, double b) {
    return std::abs(a - b) < 0.05;
}

// A value set on such a box is rounded to 0.1 mm and clamped to 0..max, and apply reads back that
// result.
QDoubleSpinBox *spin(QWidget *parent, const char *name, double max) {
    auto *s = new QDoubleSpinBox(parent);
    s->setObjectName(QString::fromLatin1(name));
    s->setRange(0, max);
    s->setDecimals(1);
    s->setSuffix(QStringLiteral(" mm"));
    return s;
}

} // namespace

PageSetupDialog::PageSetupDialog(const TemplatePage &page, QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("PageSetupDialog"));
    setWindowTitle(QStringLiteral("页面设置"));
    auto *lay = new QVBoxLayout(this);

    auto *paper = new QGroupBox(QStringLiteral("纸张"), this);
    auto *pf = new QFormLayout(paper);
    cbbPaper_ = new QComboBox(paper);
    cbbPaper_->setObjectName(QStringLiteral("cbbPaper"));
    for (const auto &p : Papers)
        cbbPaper_->addItem(QString::fromUtf8(p.name));
    // Stands behind the table entries, so its index equals std::size(Papers); paperChosen and
    // sizeTyped both rely on that.
    cbbPaper_->addItem(QStringLiteral("自定义"));
    pf->addRow(QStringLiteral("纸张大小"), cbbPaper_);
    spnPaperWidth_ = spin(paper, "spnPaperWidth", 2000);
    spnPaperHeight_ = spin(paper, "spnPaperHeight", 5000);
    spnPaperWidth_->setMinimum(30);
    spnPaperHeight_->setMinimum(30);
    auto *size = new QHBoxLayout;
    size->addWidget(spnPaperWidth_);
    size->addWidget(spnPaperHeight_);
    pf->addRow(QStringLiteral("宽 × 高"), size);
    rbPortrait_ = new QRadioButton(QStringLiteral("纵向"), paper);
    rbPortrait_->setObjectName(QStringLiteral("rbPortrait"));
    rbLandscape_ = new QRadioButton(QStringLiteral("横向"), paper);
    rbLandscape_->setObjectName(QStringLiteral("rbLandscape"));
    auto *orient = new QHBoxLayout;
    orient->addWidget(rbPortrait_);
    orient->addWidget(rbLandscape_);
    orient->addStretch();
    pf->addRow(QStringLiteral("方向"), orient);
    lay->addWidget(paper);

    auto *margins = new QGroupBox(QStringLiteral("页边距"), this);
    auto *mf = new QFormLayout(margins);
    // The order left, top, right, bottom fixes the meaning of spnMargin_[0..3] for the loading
    // below and for apply.
    const char *names[4] = {"spnMarginLeft", "spnMarginTop", "spnMarginRight", "spnMarginBottom"};
    const char *captions[4] = {"左", "上", "右", "下"};
    for (int i = 0; i < 4; ++i) {
        spnMargin_[i] = spin(margins, names[i], 100);
        mf->addRow(QString::fromUtf8(captions[i]), spnMargin_[i]);
    }
    lay->addWidget(margins);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("确定"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("取消"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    lay->addWidget(buttons);

    spnPaperWidth_->setValue(page.paperWidth);
    spnPaperHeight_->setValue(page.paperHeight);
    (page.orientation == Orientation::Landscape ? rbLandscape_ : rbPortrait_)->setChecked(true);
    spnMargin_[0]->setValue(page.marginLeft);
    spnMargin_[1]->setValue(page.marginTop);
    spnMargin_[2]->setValue(page.marginRight);
    spnMargin_[3]->setValue(page.marginBottom);
    // The size signals are connected only below, so the list entry for the loaded size has to be
    // selected by hand once.
    sizeTyped();
    connect(cbbPaper_, &QComboBox::activated, this, &PageSetupDialog::paperChosen);
    connect(spnPaperWidth_, &QDoubleSpinBox::valueChanged, this, &PageSetupDialog::sizeTyped);
    connect(spnPaperHeight_, &QDoubleSpinBox::valueChanged, this, &PageSetupDialog::sizeTyped);
}

void PageSetupDialog::paperChosen(int index) {
    // The custom entry has no table row: choosing it leaves the size as it stands.
    if (index < 0 || index >= int(std::size(Papers)))
        return;
    // Unblocked, going from A4 to A5 would run sizeTyped at 148 × 297, between the two calls, and
    // flip the list to custom on the way.
    const QSignalBlocker bw(spnPaperWidth_), bh(spnPaperHeight_);
    spnPaperWidth_->setValue(Papers[index].width);
    spnPaperHeight_->setValue(Papers[index].height);
}

void PageSetupDialog::sizeTyped() {
    // Starts at the custom entry, which stays selected when no row fits both width and height.
    int found = int(std::size(Papers));
    for (int i = 0; i < int(std::size(Papers)); ++i)
        if (same(Papers[i].width, spnPaperWidth_->value()) &&
            same(Papers[i].height, spnPaperHeight_->value()))
            found = i;
    const QSignalBlocker b(cbbPaper_);
    cbbPaper_->setCurrentIndex(found);
}

void PageSetupDialog::apply(TemplatePage &page) const {
    page.paperWidth = spnPaperWidth_->value();
    page.paperHeight = spnPaperHeight_->value();
    // Orientation is stored apart from the size; width and height are written as shown and are not
    // swapped for landscape.
    page.orientation = rbLandscape_->isChecked() ? Orientation::Landscape : Orientation::Portrait;
    page.marginLeft = spnMargin_[0]->value();
    page.marginTop = spnMargin_[1]->value();
    page.marginRight = spnMargin_[2]->value();
    page.marginBottom = spnMargin_[3]->value();
}

} // namespace report::designer
