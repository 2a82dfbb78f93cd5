#pragma once

#include "platform/report/designer/DesignModel.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QFontComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QToolButton;

namespace report::designer {

class ExpressionCatalog;
class TextEditPanel;

// The properties of what is selected: of the objects (the first one's values are shown; a change
// goes to every selected object as one undo step), or of the band whose caption was clicked.
class PropertyPanel : public QWidget {
    Q_OBJECT
public:
    PropertyPanel(DesignModel *model, const ExpressionCatalog *catalog, QWidget *parent = nullptr);

    TextEditPanel *textPanel() const { return text_; }
    void refresh();
    // Asks for a picture file and puts it into the selected picture objects.
    void loadPicture();

    // The display patterns offered for numbers and for dates.
    static QStringList numberPatterns();
    static QStringList datePatterns();

private:
    void buildObjectGroup();
    void buildTextGroup();
    void buildBandGroup();
    void apply(const QString &text, const std::function<void(ReportObject &)> &f);
    void applyBand(const std::function<void(Band &)> &f);
    void pickColor(const QString &title, const std::function<QColor(const ReportObject &)> &get,
                   const std::function<void(ReportObject &, const QColor &)> &set);
    void fillFormats(int kind);
    void checkBand();
    bool acceptName(const QString &name, const QString &current);

    DesignModel *model_;
    const ExpressionCatalog *catalog_;
    bool loading_ = false;

    QGroupBox *grpObject_ = nullptr, *grpText_ = nullptr, *grpFont_ = nullptr, *grpFrame_ = nullptr,
              *grpFormat_ = nullptr, *grpPicture_ = nullptr, *grpBand_ = nullptr;
    QLineEdit *edtName_ = nullptr;
    QDoubleSpinBox *spnLeft_ = nullptr, *spnTop_ = nullptr, *spnWidth_ = nullptr,
                   *spnHeight_ = nullptr;
    QCheckBox *chkVisible_ = nullptr;
    TextEditPanel *text_ = nullptr;
    QFontComboBox *cbbFont_ = nullptr;
    QComboBox *cbbFontSize_ = nullptr;
    QToolButton *tbBold_ = nullptr, *tbItalic_ = nullptr, *tbUnderline_ = nullptr,
                *tbColor_ = nullptr, *tbFill_ = nullptr;
    QComboBox *cbbHAlign_ = nullptr, *cbbVAlign_ = nullptr;
    QCheckBox *chkWordWrap_ = nullptr, *chkCanGrow_ = nullptr;
    QCheckBox *chkFrame_[4] = {};
    QDoubleSpinBox *spnFrameWidth_ = nullptr;
    QToolButton *tbFrameColor_ = nullptr;
    QComboBox *cbbFormatKind_ = nullptr, *cbbFormat_ = nullptr;
    QCheckBox *chkHideZeros_ = nullptr;
    QToolButton *tbLoadPicture_ = nullptr;
    QCheckBox *chkKeepAspect_ = nullptr;
    QLineEdit *edtBandName_ = nullptr, *edtRowsPerPage_ = nullptr, *edtCondition_ = nullptr;
    QDoubleSpinBox *spnBandHeight_ = nullptr;
    QComboBox *cbbBandDataSet_ = nullptr;
    QCheckBox *chkReprint_ = nullptr;
    QLabel *lblHint_ = nullptr;
    QLabel *lblBandError_ = nullptr;
    // What refresh put into the editable boxes, to tell typing from merely passing through.
    QString shownSize_, shownFormat_;
};

} // namespace report::designer
