/*
 * Wraps a QButtonGroup whose button ids are the item positions, so that reading, setting and the
 * signal all speak of the same index.
 */
#include "core/RadioGroup.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QVBoxLayout>

TRadioGroup::TRadioGroup(const QString &objectName, const QString &title, const QStringList &items,
                         QWidget *parent)
    : QGroupBox(title, parent), buttons_(new QButtonGroup(this)) {
    setObjectName(objectName);
    auto *lay = new QVBoxLayout(this);
    for (int i = 0; i < items.size(); ++i) {
        auto *b = new QRadioButton(items[i], this);
        b->setObjectName(objectName + QStringLiteral("Item%1").arg(i));
        // The explicit id matters: without it Qt hands out negative ids.
        buttons_->addButton(b, i);
        lay->addWidget(b);
    }
    // A change toggles two buttons, one off and one on; passing on only the checked one gives a
    // single signal.
    connect(buttons_, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (checked)
            emit indexChanged(id);
    });
}

// Gives -1 while no item is chosen.
int TRadioGroup::itemIndex() const {
    return buttons_->checkedId();
}

// An index without a button, such as -1, leaves the choice as it is.
void TRadioGroup::setItemIndex(int index) {
    if (QAbstractButton *b = buttons_->button(index))
        b->setChecked(true);
}

QRadioButton *TRadioGroup::item(int index) const {
    return qobject_cast<QRadioButton *>(buttons_->button(index));
}
