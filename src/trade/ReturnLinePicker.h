#pragma once

#include "trade/LinePickerForm.h"

// The line pickers of the returns: the partner's source documents above, every line of the
// current one below, each taken with its order number, goods, price and full quantity. What was
// returned before does not reduce what is offered.

// 采购退货 - 采购入库单选择: the supplier's purchase receipts.
TLinePickerDescription purchaseReceiptLines();
// 销售退货 - 销售出库单选择: the client's sales deliveries.
TLinePickerDescription salesDeliveryLines();
