#pragma once

#include <QGroupBox>
#include <QStringList>

class QButtonGroup;
class QRadioButton;

// A titled group of radio buttons read and set by item index, the way the system's windows
// speak of their choices ("the radio index"). Each button is named <group>Item<i> for tests.
class TRadioGroup : public QGroupBox {
    Q_OBJECT
public:
    TRadioGroup(const QString &objectName, const QString &title, const QStringList &items,
                QWidget *parent = nullptr);

    int itemIndex() const;
    void setItemIndex(int index);
    QRadioButton *item(int index) const;

signals:
    // Fired when the operator or the code changes the chosen item.
    void indexChanged(int index);

private:
    QButtonGroup *buttons_;
};
