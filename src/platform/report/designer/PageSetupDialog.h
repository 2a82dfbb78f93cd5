#pragma once

#include "platform/report/ReportModel.h"

#include <QDialog>

class QComboBox;
class QDoubleSpinBox;
class QRadioButton;

namespace report::designer {

// Paper size (a list of common sizes, or any size typed in), orientation and margins of a page.
class PageSetupDialog : public QDialog {
    Q_OBJECT
public:
    explicit PageSetupDialog(const TemplatePage &page, QWidget *parent = nullptr);

    // Writes the values shown into the page.
    void apply(TemplatePage &page) const;

private:
    void paperChosen(int index);
    void sizeTyped();

    QComboBox *cbbPaper_ = nullptr;
    QDoubleSpinBox *spnPaperWidth_ = nullptr, *spnPaperHeight_ = nullptr;
    QRadioButton *rbPortrait_ = nullptr, *rbLandscape_ = nullptr;
    QDoubleSpinBox *spnMargin_[4] = {};
};

} // namespace report::designer
