#pragma once

#include "trade/LinePickerForm.h"

// The order line pickers: the partner's orders with something still to fulfil above, their lines
// below with ordered, done, returned and outstanding quantities (outstanding = ordered − done +
// returned), each taken at the order price for what is outstanding, naming the order in
// F_JHcode.

// 采购订单货品选择: the supplier's purchase orders, fulfilled by receipts.
TLinePickerDescription purchaseOrderLines();
// 销售订单货品选择: the client's sales orders, fulfilled by deliveries.
TLinePickerDescription salesOrderLines();
